#pragma once

#include <QLineEdit>
#include <functional>
#include <string>
#include <string_view>

#include "Control.h"

// A one-line edit field.
//
// OnChange fires once, at once, for every real change of the text: typed,
// pasted, deleted or set by the program. Setting the text it already has fires
// nothing. A form binds OnChange after it has built and set up its controls,
// so nothing fires while the window is being built.
class TEdit : public TControl<QLineEdit> {
public:
    explicit TEdit(TForm& owner);

    std::string Text() const { return fromQt(widget_->text()); }
    void SetText(std::string_view text);

    // Says that the field takes a number (digits, a decimal separator): an
    // on-screen keyboard then offers those keys. It accepts any text all the
    // same.
    void SetTakesNumbers() { widget_->setInputMethodHints(Qt::ImhFormattedNumbersOnly); }

    std::function<void()> OnChange;
};
