#pragma once

#include <QPushButton>
#include <functional>
#include <string_view>

#include "Control.h"

// A push button. Enter on the focused button clicks it. The form's default
// button is also clicked by Enter from any control that leaves Enter alone,
// its cancel button by Escape from anywhere; see TFormWindow.
class TButton : public TControl<QPushButton> {
public:
    TButton(TForm& owner);

    void SetCaption(std::string_view caption) { widget_->setText(toQt(caption)); }
    bool Enabled() const { return widget_->isEnabled(); }
    void SetEnabled(bool enabled) { widget_->setEnabled(enabled); }
    void SetDefault();
    void SetCancel();
    // Clicks the button as the user would; nothing happens while it is disabled.
    void Click() { widget_->click(); }

    std::function<void()> OnClick;

private:
    TForm& owner_;
};
