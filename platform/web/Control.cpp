#include "Control.h"

#include <string>

#include "Label.h"
#include "Page.h"

void TNativeDeleter::operator()(TNative* native) const { delete native; }

namespace {
std::string Pixels(int value) { return std::to_string(value) + "px"; }
}  // namespace

// Positions in the design's pixels, which are CSS pixels: the page scales
// them with its zoom and pixel ratio, as it does everything else.
void TControl::SetBounds(int left, int top, int width, int height) {
    val style = native_->element["style"];
    style.call<void>("setProperty", std::string("left"), Pixels(left));
    style.call<void>("setProperty", std::string("top"), Pixels(top));
    style.call<void>("setProperty", std::string("width"), Pixels(width));
    style.call<void>("setProperty", std::string("height"), Pixels(height));
}

// The page names its elements itself, from the ties made here. A field's
// caption is its <label>. A result is labelled by its caption, which the
// reader then does not meet once more on its own before it (Orca's reading
// cursor met it as a "clickable" of its own): hidden, it still names the
// result by reference, which a hidden <label> alone no longer would. A
// button goes by its text, or by an aria-label where its account's name is
// another (a sign); the list by an aria-label. The status line is a live
// region of the form's; the descriptions of the desktop the page leaves
// alone: a reader hears the results from the form's announcements.
void TControl::AccountChanged() const {
    const TAccount account = Account();
    val element = native_->element;
    switch (account.role) {
        case TRole::Field:
        case TRole::Result:
            if (namedBy_) {
                val caption = ElementOf(*namedBy_);
                caption.set("htmlFor", element["id"]);
                if (account.role == TRole::Result) {
                    caption.call<void>("setAttribute", std::string("aria-hidden"),
                                       std::string("true"));
                    element.call<void>("setAttribute", std::string("aria-labelledby"),
                                       caption["id"].as<std::string>());
                }
            }
            break;
        case TRole::Button:
        case TRole::Table:
            // A button's own text names it, unless it is a sign.
            if (!account.name.empty() &&
                (account.role == TRole::Table ||
                 account.name != element["textContent"].as<std::string>())) {
                element.call<void>("setAttribute", std::string("aria-label"), account.name);
            } else {
                element.call<void>("removeAttribute", std::string("aria-label"));
            }
            break;
        case TRole::Caption:
        case TRole::StatusLine:
            break;
    }
}

// The browser's own tooltip; it keeps its own timing.
void TControl::SetHint(std::string_view hint) {
    hint_ = hint;
    native_->element.set("title", hint_);
}

void TControl::SetName(std::string_view name) { native_->element.set("id", std::string(name)); }
