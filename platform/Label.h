#pragma once

#include <string>
#include <string_view>

#include "Control.h"

// A single-line text that sizes itself to its caption, growing to the right
// from a fixed left edge; its height stays as set.
class TLabel : public TControl {
public:
    explicit TLabel(TForm& owner);

    std::string Caption() const;
    void SetCaption(std::string_view caption);

    // Lets the player select the caption with the mouse and copy it with
    // Ctrl+C; a double-click selects all of it, a number with its separators
    // included. The label still takes no part in the tab order.
    void SetSelectable();

    // The control this label names; screen readers read the caption as the
    // control's name.
    void SetFocusControl(const TControl& control);

private:
    bool selectable_ = false;
};
