#include "StatusBar.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QStatusBar>

#include "Accessibility.h"
#include "Native.h"
#include "Text.h"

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

// The text sits in a label of its own; screen readers find it as the bar's
// name (see TStatusText).
struct TStatusBarNative : TNative {
    explicit TStatusBarNative(QWidget* client) : TNative(new QStatusBar(client)) {
        auto& bar = static_cast<QStatusBar&>(*widget);
        text = new TStatusText(&bar);
        bar.setFont(QApplication::font(&bar));
        bar.setSizeGripEnabled(false);
        text->setTextFormat(Qt::PlainText);
        text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        text->setContentsMargins(3, 0, 3, 0);
        bar.addWidget(text, 1);
        bar.installEventFilter(new TFixTextSize(&bar, text));
    }

    QLabel* text;  // owned by the bar
};

QLabel& Text(const TStatusBar& bar) { return *static_cast<TStatusBarNative&>(bar.Native()).text; }

}  // namespace

TStatusBar::TStatusBar(TForm& owner)
    : TControl(new TStatusBarNative(ClientOf(owner))),
      owner_(owner),
      announced_(owner.Announcements().Watch("", "")) {
    owner.SetStatusBar(*this);
}

std::string TStatusBar::SimpleText() const { return fromQt(Text(*this).text()); }

void TStatusBar::SetSimpleText(std::string_view text) {
    const QString wanted = toQt(text);
    if (wanted != Text(*this).text()) {
        Text(*this).setText(wanted);
        AccountChanged();
        TextChanged();
    }
}
