#pragma once

#include <QLabel>
#include <QStatusBar>
#include <string>
#include <string_view>

#include "Control.h"

// A status bar in simple mode: one left-aligned text across the whole bar, in
// the system's status-bar font. The text sits in a label of its own, so that
// screen readers find it; a text too long for the bar is clipped.
class TStatusBar : public TControl<QStatusBar> {
public:
    explicit TStatusBar(TForm& owner);

    std::string SimpleText() const { return fromQt(text_->text()); }
    void SetSimpleText(std::string_view text);

private:
    QLabel* text_;  // owned by the bar
};
