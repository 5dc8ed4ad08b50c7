#include "Label.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <algorithm>

#include "Native.h"
#include "Text.h"

namespace {

// Makes a label selectable when the mouse presses on it. A QLabel that can
// be selected keeps its text in a text document, which it lays out again for
// every new caption, and the results change on every keystroke. So the label
// stays a plain one until the player presses on it, and TLabel::SetCaption
// makes it plain again unless it has the keyboard (a selection in use).
//
// A double-click selects the whole text: Qt would select one "word", and
// "5.000" has two.
class TSelectableOnDemand : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress: {
                auto* label = static_cast<QLabel*>(watched);
                const auto* mouse = static_cast<QMouseEvent*>(event);
                // Qt hands out the focus of a click before the label sees it,
                // so a label that just turned selectable takes it itself, as
                // a selectable label does, for Ctrl+C.
                if (label->textInteractionFlags() == Qt::NoTextInteraction) {
                    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
                    label->setFocus(Qt::MouseFocusReason);
                }
                // Pressed on its selection, the label would drag the text
                // away in an event loop of Qt's own, which the browser's page
                // cannot run. A selection is copied instead, so a press
                // starts a new one, as in a field; Shift+click still extends
                // it, and the right button keeps it for the menu.
                if (mouse->button() == Qt::LeftButton &&
                    !(mouse->modifiers() & Qt::ShiftModifier) && label->hasSelectedText()) {
                    label->setSelection(0, 0);
                }
                break;
            }
            case QEvent::MouseButtonDblClick:
                if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                    auto* label = static_cast<QLabel*>(watched);
                    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
                    label->setSelection(0, static_cast<int>(label->text().size()));
                    return true;
                }
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }
};

QLabel& Widget(const TLabel& label) { return WidgetOf<QLabel>(label); }

// What QLabel's size hint comes to for one line without margins, with the
// text laid out once; the hint lays it out three times.
int Width(QLabel& label, const QString& caption) {
    if (caption.isEmpty()) {
        return 0;
    }
    label.ensurePolished();
    const QRect text =
        label.fontMetrics().boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft, caption);
    return std::max(text.width(), label.minimumWidth());
}

}  // namespace

TLabel::TLabel(TForm& owner) : TControl(new TNative(new QLabel(ClientOf(owner)))), owner_(owner) {
    Widget(*this).setTextFormat(Qt::PlainText);
    Widget(*this).setWordWrap(false);
}

std::string TLabel::Caption() const { return fromQt(Widget(*this).text()); }

void TLabel::SetCaption(std::string_view caption) {
    QLabel& label = Widget(*this);
    const QString wanted = toQt(caption);
    if (wanted == label.text()) {
        return;
    }
    if (selectable_ && !label.hasFocus()) {
        label.setTextInteractionFlags(Qt::NoTextInteraction);  // see TSelectableOnDemand
    }
    label.setText(wanted);
    label.resize(Width(label, wanted), label.height());
    CaptionChanged();
}

void TLabel::SetSelectable() {
    selectable_ = true;
    Widget(*this).installEventFilter(new TSelectableOnDemand(&Widget(*this)));
}
