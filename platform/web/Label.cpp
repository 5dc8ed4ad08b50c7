#include "Label.h"

#include "Page.h"

namespace {

// A caption is the page's <label>; a text the player may select and copy (a
// result) is an <output>, which a <label> can name as well.
val Element(const TLabel& label) { return ElementOf(label); }

}  // namespace

TLabel::TLabel(TForm& owner) : TControl(new TNative(CreateControl(owner, "label", "label"))) {}

std::string TLabel::Caption() const { return Element(*this)["textContent"].as<std::string>(); }

void TLabel::SetCaption(std::string_view caption) {
    if (Caption() != caption) {
        Element(*this).set("textContent", std::string(caption));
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
    // Pressed, it takes the focus, as a selectable label does in a window:
    // the keys stay with the form, and Ctrl+C copies what is selected.
    output.set("tabIndex", -1);
    output["style"].set("cssText", label["style"]["cssText"]);
    label.call<void>("replaceWith", output);
    Native().element = output;
    // A double-click selects all of it, a number with its point included.
    Native().listeners.emplace_back(output, "dblclick", [output](val event) {
        event.call<void>("preventDefault");
        val::global("getSelection")().call<void>("selectAllChildren", output);
    });
}

void TLabel::SetFocusControl(const TControl& control) {
    Element(*this).set("htmlFor", ElementOf(control)["id"]);
}
