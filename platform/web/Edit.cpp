#include "Edit.h"

#include "Page.h"
#include "PlainText.h"

namespace {

// The field's text as last reported, so that OnChange fires once for every
// real change and never for the same text: the page reports an input for
// every step of an input method's composition, and the program's own
// changes report none.
struct TEditNative : TNative {
    using TNative::TNative;
    std::string reported;
};

TEditNative& EditOf(const TEdit& edit) { return static_cast<TEditNative&>(edit.Native()); }

}  // namespace

// The page's own text field, with its own context menu, undo and input
// methods. It keeps to one line by itself, but drops a pasted line break;
// here it becomes a blank, as everywhere.
TEdit::TEdit(TForm& owner)
    : TControl(new TEditNative(CreateControl(owner, "input", "edit"))), owner_(owner) {
    TEditNative& native = EditOf(*this);
    val input = native.element;
    input.set("type", std::string("text"));
    input.set("autocomplete", std::string("off"));
    input.set("spellcheck", false);
    input.call<void>("setAttribute", std::string("autocapitalize"), std::string("off"));
    auto changed = [this](val) {
        TEditNative& n = EditOf(*this);
        const std::string text = n.element["value"].as<std::string>();
        if (text != n.reported) {
            n.reported = text;
            if (OnChange) {
                OnChange();
            }
        }
    };
    native.listeners.emplace_back(input, "input", [changed](val event) {
        if (!event["isComposing"].as<bool>()) {
            changed(event);
        }
    });
    native.listeners.emplace_back(input, "compositionend", changed);
    native.listeners.emplace_back(input, "paste", [](val event) {
        val data = event["clipboardData"];
        if (data.isUndefined() || data.isNull()) {
            return;
        }
        const std::string text = data.call<std::string>("getData", std::string("text/plain"));
        const std::string line = OneLine(text);
        if (line != text) {
            event.call<void>("preventDefault");
            // As typed: the field's undo keeps it, and it reports an input.
            val::global("document")
                .call<bool>("execCommand", std::string("insertText"), false, line);
        }
    });
}

std::string TEdit::Text() const { return EditOf(*this).element["value"].as<std::string>(); }

void TEdit::SetText(std::string_view text) {
    TEditNative& native = EditOf(*this);
    const std::string wanted = OneLine(text);
    if (wanted == native.element["value"].as<std::string>()) {
        return;
    }
    native.element.set("value", wanted);
    native.reported = wanted;
    if (OnChange) {
        OnChange();
    }
}

// The numeric on-screen keyboard, with a decimal separator.
void TEdit::SetTakesNumbers() { EditOf(*this).element.set("inputMode", std::string("decimal")); }
