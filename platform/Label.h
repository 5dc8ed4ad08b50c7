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
    void SetFocusControl(TControl& control);

    // A text that changes as the player types elsewhere (a result): a screen
    // reader is told it after `caption`'s caption once the player pauses
    // (TForm::Announcements), and the page names it by that caption.
    void SetAnnounced(const TLabel& caption);

    TAccount Account() const override;

private:
    // Has the form announce the caption as it is now.
    void CaptionChanged();

    TForm& owner_;
    TControl* names_ = nullptr;  // the control it is the caption of
    bool selectable_ = false;
    int announced_ = -1;  // its number among what the form announces
};
