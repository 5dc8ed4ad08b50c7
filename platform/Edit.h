#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Control.h"

// A one-line edit field.
//
// OnChange fires once, at once, for every real change of the text: typed,
// pasted, deleted or set by the program. Setting the text it already has fires
// nothing. A form binds OnChange after it has built and set up its controls,
// so nothing fires while the window is being built. A line break pasted into
// the field becomes a blank: the field holds one line.
class TEdit : public TControl {
public:
    explicit TEdit(TForm& owner);

    std::string Text() const;
    void SetText(std::string_view text);

    // Says that the field takes a number (digits, a decimal separator): an
    // on-screen keyboard then offers those keys. It accepts any text all the
    // same.
    void SetTakesNumbers();

    TAccount Account() const override;

    std::function<void()> OnChange;

private:
    TForm& owner_;
};
