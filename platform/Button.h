#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Control.h"

// A push button. Enter on the focused button clicks it. The form's default
// button is also clicked by Enter from any control that leaves Enter alone,
// its cancel button by Escape from anywhere; see TForm.
class TButton : public TControl {
public:
    explicit TButton(TForm& owner);

    std::string Caption() const;
    void SetCaption(std::string_view caption);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    void SetDefault();
    void SetCancel();
    // Clicks the button as the user would; nothing happens while it is disabled.
    void Click();

    TAccount Account() const override;

    std::function<void()> OnClick;

private:
    TForm& owner_;
};
