/*
 * Wraps a Qt push button for a form: mouse, keyboard and Click() all reach OnClick through Qt's
 * clicked signal, while the owning form records which button answers Enter and Escape.
 */
#include "Button.h"

#include <QPushButton>

#include "Accessibility.h"
#include "Event.h"
#include "Native.h"
#include "Text.h"

namespace {
QPushButton& Widget(const TButton& button) { return WidgetOf<QPushButton>(button); }
}  // namespace

TButton::TButton(TForm& owner)
    : TControl(new TNative(new TPushButton(ClientOf(owner)))), owner_(owner) {
    QPushButton& button = Widget(*this);
    // Outside a QDialog Qt leaves Enter on a focused button alone unless
    // asked; every button of ours clicks on it.
    button.setAutoDefault(true);
    // OnClick is read at each click, so it can be set later; the captured this must keep its
    // address.
    QObject::connect(&button, &QPushButton::clicked, &button, [this] { RunHandler(OnClick); });
}

std::string TButton::Caption() const { return fromQt(Widget(*this).text()); }
void TButton::SetCaption(std::string_view caption) {
    Widget(*this).setText(toQt(caption));
    // The accessible name is stored apart from the text, so it is refreshed here.
    AccountChanged();
}
bool TButton::Enabled() const { return Widget(*this).isEnabled(); }
void TButton::SetEnabled(bool enabled) { Widget(*this).setEnabled(enabled); }
void TButton::Click() { Widget(*this).click(); }

void TButton::SetDefault() {
    Widget(*this).setDefault(true);
    // The cast holds because the constructor makes a TPushButton.
    static_cast<TPushButton&>(Widget(*this)).formDefault = true;
    owner_.SetDefaultButton(*this);
}

void TButton::SetCancel() { owner_.SetCancelButton(*this); }
