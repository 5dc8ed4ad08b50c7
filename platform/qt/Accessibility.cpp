#include "Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QPointer>

#include "Native.h"

namespace {

// A push button as Qt's own accessible has it, but the default only where the
// form says so.
class TButtonAccessible : public QAccessibleWidget {
public:
    explicit TButtonAccessible(TPushButton* button)
        : QAccessibleWidget(button, QAccessible::PushButton) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return Button().text().remove(QLatin1Char('&'));
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = Button().isDown();
        state.defaultButton = Button().formDefault;
        return state;
    }

    QStringList actionNames() const override {
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == pressAction()) {
            Button().click();  // nothing while disabled
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

private:
    TPushButton& Button() const { return *static_cast<TPushButton*>(widget()); }
};

QAccessibleInterface* Accessible(const QString& /*className*/, QObject* object) {
    // A screen reader takes the form's window for what it is, a frame with a
    // title, where it looks for the window's status bar; Qt would make a
    // plain top-level widget a "filler".
    if (auto* window = dynamic_cast<TFormWindow*>(object)) {
        return new QAccessibleWidget(window, QAccessible::Window);
    }
    if (auto* text = dynamic_cast<TStatusText*>(object)) {
        return new QAccessibleWidget(text, QAccessible::Client);  // a filler without text
    }
    if (auto* notice = dynamic_cast<TNotice*>(object)) {
        return new QAccessibleWidget(notice, QAccessible::Notification);
    }
    if (auto* button = dynamic_cast<TPushButton*>(object)) {
        return new TButtonAccessible(button);
    }
    return nullptr;
}

// Qt reports a field's caret and selection as it gets the keyboard, before
// it reports the focus, and reports them too where the program sets the text
// of a field without the keyboard. Orca 43 takes a caret move in another text
// for the focus moving there, silently, and then has nothing left to say when
// the focus does move. So a reader hears of a field's caret and selection
// only once it was told that the field has the focus.
QAccessible::UpdateHandler passOn = nullptr;
QPointer<QObject> focused;  // what a reader was last told has the focus

void Filter(QAccessibleEvent* event) {
    const QAccessible::Event type = event->type();
    if (type == QAccessible::TextCaretMoved || type == QAccessible::TextSelectionChanged) {
        auto* edit = qobject_cast<QLineEdit*>(event->object());
        if (edit && (!edit->hasFocus() || edit != focused)) {
            return;
        }
    }
    if (type == QAccessible::Focus) {
        focused = event->object();
    }
    if (passOn) {
        passOn(event);
        return;
    }
    // Without a handler Qt hands the event to its own bridge.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(Filter);
}

}  // namespace

void InstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(Accessible);
        passOn = QAccessible::installUpdateHandler(Filter);
        return true;
    }();
    static_cast<void>(installed);
}

TNotice::TNotice(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void TNotice::Say(const QString& text) {
    // Orca speaks a notification as it shows, so it shows anew for each
    // text, and stays shown: hidden at once, it was now and then hidden
    // before a busy reader asked it for its text.
    hide();
    setAccessibleName(text);
    show();
}
