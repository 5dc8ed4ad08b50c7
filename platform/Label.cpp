#include "Label.h"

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
