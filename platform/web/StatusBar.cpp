#include "StatusBar.h"

#include "Page.h"

// The page shows each text at once; a screen reader hears it from the
// form's announcements once the player pauses, not for every keystroke.
TStatusBar::TStatusBar(TForm& owner)
    : TControl(new TNative(CreateControl(owner, "div", "status"))),
      owner_(owner),
      announced_(owner.Announcements().Watch("", "")) {
    owner.SetStatusBar(*this);
}

std::string TStatusBar::SimpleText() const {
    return ElementOf(*this)["textContent"].as<std::string>();
}

void TStatusBar::SetSimpleText(std::string_view text) {
    if (SimpleText() != text) {
        ElementOf(*this).set("textContent", std::string(text));
        TextChanged();
    }
}
