#include "StatusBar.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>

namespace {

// Holds the text's label at the size the bar's layout gives it, and fixed
// there: a label of fixed size lays nothing out again for a new text, where
// any other would have the bar lay itself out and repaint it whole.
class TFixTextSize : public QObject {
public:
    TFixTextSize(QStatusBar* bar, QLabel* text) : QObject(bar), text_(text) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            auto* bar = static_cast<QStatusBar*>(watched);
            text_->setMinimumSize(0, 0);
            text_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            bar->layout()->activate();
            text_->setFixedSize(text_->size());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLabel* text_;
};

}  // namespace

TStatusBar::TStatusBar(TForm& owner) : TControl(owner), text_(new QLabel(widget_.get())) {
    widget_->setFont(QApplication::font(widget_.get()));
    widget_->setSizeGripEnabled(false);
    text_->setTextFormat(Qt::PlainText);
    text_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    text_->setContentsMargins(3, 0, 3, 0);
    widget_->addWidget(text_, 1);
    widget_->installEventFilter(new TFixTextSize(widget_.get(), text_));
}

void TStatusBar::SetSimpleText(std::string_view text) {
    const QString neu = toQt(text);
    if (neu != text_->text()) {
        text_->setText(neu);
    }
}
