#pragma once

#include <memory>
#include <string_view>

class TForm;

// What stands for a control in the backend: a Qt widget on the desktop, the
// page's own element in the browser. Each backend defines it.
struct TNative;
struct TNativeDeleter {
    void operator()(TNative* native) const;
};

// The common ground of every control: it owns its backend's object, which
// lives on the form's client area. Positions are in the form's logical
// pixels; the backend scales them for high-DPI screens.
class TControl {
public:
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    void SetBounds(int left, int top, int width, int height);

    // The hint shows after the mouse rests on the control, for 2.5 s.
    void SetHint(std::string_view hint);

    // The name the program knows the control by. It is how tests and the
    // page find it (the element's id in the browser); the user never sees
    // it.
    void SetName(std::string_view name);

    // The backend's object, for the backend itself and its tests.
    TNative& Native() const { return *native_; }

protected:
    explicit TControl(TNative* native) : native_(native) {}
    ~TControl() = default;

private:
    std::unique_ptr<TNative, TNativeDeleter> native_;
};
