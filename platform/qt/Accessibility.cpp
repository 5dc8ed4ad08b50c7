#include "Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QPointer>

#include "GridView.h"
#include "Native.h"

namespace {

// A push button as Qt's own accessible has it, but the default only where the
// form says so.
class TButtonAccessible : public QAccessibleWidget {
public:
    explicit TButtonAccessible(TPushButton* button)
        : QAccessibleWidget(button, QAccessible::PushButton) {}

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

// A field as Qt's own accessible has it (its name and description from its
// account, its value its text), but with the whole text one run of
// attributes.
class TFieldAccessible : public QAccessibleWidget,
                         public QAccessibleTextInterface,
                         public QAccessibleEditableTextInterface {
public:
    explicit TFieldAccessible(TLineEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return Edit().text();
        }
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString& text) override {
        if (t == QAccessible::Value) {
            Edit().setText(text);
        } else {
            QAccessibleWidget::setText(t, text);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !Edit().isReadOnly();
        state.readOnly = Edit().isReadOnly();
        state.selectableText = true;
        return state;
    }

    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index == 0 && Edit().hasSelectedText()) {
            *start = Edit().selectionStart();
            *end = Edit().selectionEnd();
        }
    }
    int selectionCount() const override { return Edit().hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { Edit().setSelection(start, end - start); }
    void removeSelection(int /*index*/) override { Edit().deselect(); }
    void setSelection(int index, int start, int end) override {
        if (index == 0) {
            Edit().setSelection(start, end - start);
        }
    }

    int cursorPosition() const override { return Edit().cursorPosition(); }
    void setCursorPosition(int position) override { Edit().setCursorPosition(position); }

    QString text(int start, int end) const override {
        return Edit().text().mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(Edit().text().size()); }

    QRect characterRect(int offset) const override {
        QRect rect = Edit().CharacterRect(offset);
        rect.moveTopLeft(Edit().mapToGlobal(rect.topLeft()));
        return rect;
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Edit().cursorPositionAt(Edit().mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int end) override {
        Edit().setCursorPosition(end);
        Edit().setCursorPosition(start);
    }

    // The field has one font and colour throughout: one run, without
    // attributes of its own.
    QString attributes(int /*offset*/, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

    void deleteText(int start, int end) override { replaceText(start, end, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        if (!Edit().isReadOnly()) {
            Edit().setText(Edit().text().replace(start, end - start, text));
        }
    }

private:
    TLineEdit& Edit() const { return *static_cast<TLineEdit*>(widget()); }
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
    if (auto* edit = dynamic_cast<TLineEdit*>(object)) {
        return new TFieldAccessible(edit);
    }
    if (auto* grid = dynamic_cast<TGridView*>(object)) {
        return NewGridAccessible(grid);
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
    // Without a handler Qt hands the event to its own bridge. Whatever
    // handler was installed over this one (a test's) stays installed.
    const QAccessible::UpdateHandler installed = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(installed);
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

QRect TLineEdit::CharacterRect(int offset) const {
    // From where the caret is drawn, which is all Qt tells of where the
    // text stands in the field.
    const QString shown = displayText();
    const QFontMetrics metrics = fontMetrics();
    const QRect caret = cursorRect();
    const int x = caret.center().x() + metrics.horizontalAdvance(shown.left(offset)) -
                  metrics.horizontalAdvance(shown.left(cursorPosition()));
    return {x, caret.top(), metrics.horizontalAdvance(shown.mid(offset, 1)), caret.height()};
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
