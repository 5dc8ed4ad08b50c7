#include "Label.h"

#include "Page.h"

namespace {

// A caption is the page's <label>; a text the player may select and copy (a
// result) is an <output>, which a <label> can name as well.
val Element(const TLabel& label) { return ElementOf(label); }

}  // namespace

TLabel::TLabel(TForm& owner)
    : TControl(new TNative(CreateControl(owner, "label", "label"))), owner_(owner) {}

std::string TLabel::Caption() const { return Element(*this)["textContent"].as<std::string>(); }

void TLabel::SetCaption(std::string_view caption) {
    if (Caption() != caption) {
        Element(*this).set("textContent", std::string(caption));
        CaptionChanged();
    }
}

// Its width is its text's own (velquist.css); the width set is ignored.
void TLabel::SetSelectable() {
    if (selectable_) {
        return;
    }
    selectable_ = true;
    val label = Element(*this);
    val output = CreateElement("output");
    for (const char* property : {"id", "className", "textContent"}) {
        output.set(property, label[property]);
    }
    output["classList"].call<void>("add", std::string("selectable"));
    // A click gives it the keyboard, for Ctrl+C, as on the desktop; Tab
    // passes it by.
    output.set("tabIndex", -1);
    // An output is a live region of its own; a screen reader hears the
    // results from the form's announcements instead, once the player
    // pauses, not at every keystroke.
    output.call<void>("setAttribute", std::string("aria-live"), std::string("off"));
    output["style"].set("cssText", label["style"]["cssText"]);
    // Taken over from the drawn window, the output is in its place already.
    if (output["parentNode"].isNull()) {
        label.call<void>("replaceWith", output);
    } else {
        label.call<void>("remove");
    }
    Native().element = output;
    // A double-click selects all of it, a number with its point included.
    Native().listeners.emplace_back(output, "dblclick", [output](val event) {
        event.call<void>("preventDefault");
        val::global("getSelection")().call<void>("selectAllChildren", output);
    });
}
