#include "Edit.h"

#include <QLineEdit>
#include <QValidator>

#include "Accessibility.h"
#include "Event.h"
#include "Native.h"
#include "PlainText.h"
#include "Text.h"

namespace {

QLineEdit& Widget(const TEdit& edit) { return WidgetOf<QLineEdit>(edit); }

// Keeps the field to one line, however the text comes in (pasted, dropped,
// from an input method, set by the program): a line break becomes a blank.
// Qt applies the change before it reports one, so OnChange still fires once.
class TOneLine : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& text, int& position) const override {
        if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) ||
            text.contains(QChar(0x2028)) || text.contains(QChar(0x2029)) ||
            text.contains(QChar(0x85)) || text.contains(QLatin1Char('\v')) ||
            text.contains(QLatin1Char('\f'))) {
            const QString before = text.left(position);
            text = toQt(OneLine(fromQt(text)));
            position = static_cast<int>(toQt(OneLine(fromQt(before))).size());
        }
        return Acceptable;
    }
};

}  // namespace

TEdit::TEdit(TForm& owner) : TControl(new TNative(new TLineEdit(ClientOf(owner)))), owner_(owner) {
    QLineEdit& edit = Widget(*this);
    edit.setValidator(new TOneLine(&edit));
    QObject::connect(&edit, &QLineEdit::textChanged, &edit, [this] { RunHandler(OnChange); });
}

std::string TEdit::Text() const { return fromQt(Widget(*this).text()); }

void TEdit::SetText(std::string_view text) {
    const QString wanted = toQt(OneLine(text));
    if (wanted != Widget(*this).text()) {
        Widget(*this).setText(wanted);
    }
}

void TEdit::SetTakesNumbers() { Widget(*this).setInputMethodHints(Qt::ImhFormattedNumbersOnly); }
