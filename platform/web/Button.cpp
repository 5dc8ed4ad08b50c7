#include "Button.h"

#include "Page.h"

// The page's own button: Enter and Space click it, as any page's button.
TButton::TButton(TForm& owner)
    : TControl(new TNative(CreateControl(owner, "button", "button"))), owner_(owner) {
    val button = ElementOf(*this);
    button.set("type", std::string("button"));
    Native().listeners.emplace_back(button, "click", [this](val) {
        if (OnClick) {
            OnClick();
        }
    });
}

std::string TButton::Caption() const { return ElementOf(*this)["textContent"].as<std::string>(); }

void TButton::SetCaption(std::string_view caption) {
    ElementOf(*this).set("textContent", std::string(caption));
    AccountChanged();
}

bool TButton::Enabled() const { return !ElementOf(*this)["disabled"].as<bool>(); }
void TButton::SetEnabled(bool enabled) { ElementOf(*this).set("disabled", !enabled); }

// A button the player cannot press does nothing when clicked.
void TButton::Click() {
    if (Enabled()) {
        ElementOf(*this).call<void>("click");
    }
}

// Drawn as the default button (velquist.css).
void TButton::SetDefault() {
    ElementOf(*this)["classList"].call<void>("add", std::string("default"));
    owner_.SetDefaultButton(*this);
}

void TButton::SetCancel() { owner_.SetCancelButton(*this); }
