#include "Control.h"

#include <string>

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

// The browser's own tooltip; it keeps its own timing.
void TControl::SetHint(std::string_view hint) { native_->element.set("title", std::string(hint)); }

void TControl::SetName(std::string_view name) { native_->element.set("id", std::string(name)); }
