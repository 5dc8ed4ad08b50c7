#include "Label.h"

#include <QEvent>
#include <QMouseEvent>

namespace {

// Turns a double-click on a selectable label into selecting its whole text:
// Qt would select one "word", and "5.000" has two.
class TSelectAllOnDoubleClick : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            auto* label = static_cast<QLabel*>(watched);
            label->setSelection(0, static_cast<int>(label->text().size()));
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

TLabel::TLabel(TForm& owner) : TControl(owner) {
    widget_->setTextFormat(Qt::PlainText);
    widget_->setWordWrap(false);
}

void TLabel::SetCaption(std::string_view caption) {
    const QString neu = toQt(caption);
    if (neu == widget_->text()) {
        return;
    }
    widget_->setText(neu);
    widget_->resize(neu.isEmpty() ? 0 : widget_->sizeHint().width(), widget_->height());
}

void TLabel::SetSelectable() {
    widget_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    widget_->installEventFilter(new TSelectAllOnDoubleClick(widget_.get()));
}
