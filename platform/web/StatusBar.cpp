#include "StatusBar.h"

#include "Page.h"

namespace {

// A screen reader hears the status line's text once the player pauses, not
// for every keystroke: the page shows each text at once and announces it
// when nothing has changed for this long.
constexpr double kPause = 600;

struct TStatusBarNative : TNative {
    TStatusBarNative(const TForm& owner, val bar)
        : TNative(std::move(bar)), announce([this, &owner] {
              const std::string text = element["textContent"].as<std::string>();
              if (!text.empty()) {
                  Announce(owner, text);
              }
          }) {}

    TTimer announce;
};

TStatusBarNative& BarOf(const TStatusBar& bar) {
    return static_cast<TStatusBarNative&>(bar.Native());
}

}  // namespace

TStatusBar::TStatusBar(TForm& owner)
    : TControl(new TStatusBarNative(owner, CreateControl(owner, "div", "status"))) {}

std::string TStatusBar::SimpleText() const {
    return BarOf(*this).element["textContent"].as<std::string>();
}

void TStatusBar::SetSimpleText(std::string_view text) {
    TStatusBarNative& native = BarOf(*this);
    if (SimpleText() == text) {
        return;
    }
    native.element.set("textContent", std::string(text));
    native.announce.Start(kPause);
}
