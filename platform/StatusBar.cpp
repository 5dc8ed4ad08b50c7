#include "StatusBar.h"

#include <QApplication>

TStatusBar::TStatusBar(TForm& owner) : TControl(owner), text_(new QLabel(widget_.get())) {
    widget_->setFont(QApplication::font(widget_.get()));
    widget_->setSizeGripEnabled(false);
    text_->setTextFormat(Qt::PlainText);
    text_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    text_->setContentsMargins(3, 0, 3, 0);
    widget_->addWidget(text_, 1);
}

void TStatusBar::SetSimpleText(std::string_view text) {
    const QString neu = toQt(text);
    if (neu != text_->text()) {
        text_->setText(neu);
    }
}
