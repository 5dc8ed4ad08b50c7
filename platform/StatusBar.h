#pragma once

#include <string>
#include <string_view>

#include "Control.h"

// A status bar in simple mode: one left-aligned text across the whole bar, in
// the system's status-bar font; a text too long for the bar is clipped.
// Screen readers find it as the window's status, and are told each new text
// once the player pauses (TForm::Announcements).
class TStatusBar : public TControl {
public:
    explicit TStatusBar(TForm& owner);

    std::string SimpleText() const;
    void SetSimpleText(std::string_view text);

    TAccount Account() const override;

private:
    // Has the form announce the text as it is now.
    void TextChanged();

    TForm& owner_;
    int announced_;  // its number among what the form announces
};
