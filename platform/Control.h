#pragma once

#include <QWidget>
#include <memory>
#include <string_view>

#include "Form.h"
#include "Text.h"

// The common ground of every control: it owns its Qt widget, which lives on
// the form's client area, and exposes it for geometry and tests. Positions are
// in the form's logical pixels; Qt scales them for high-DPI screens.
template <class Widget>
class TControl {
public:
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    Widget* widget() const { return widget_.get(); }

    void SetBounds(int left, int top, int width, int height) {
        widget_->setGeometry(left, top, width, height);
    }

    // The hint shows after the mouse rests on the control, for 2.5 s.
    void SetHint(std::string_view hint) {
        widget_->setToolTip(toQt(hint));
        widget_->setToolTipDuration(2500);
    }

protected:
    explicit TControl(TForm& owner) : widget_(std::make_unique<Widget>(owner.client())) {}
    ~TControl() = default;

    std::unique_ptr<Widget> widget_;
};
