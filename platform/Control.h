#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Account.h"

class TForm;
class TLabel;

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

    // What a screen reader calls the control where no caption names it, or
    // where its caption is a sign ("?"), not a word.
    void SetAccessibleName(std::string_view name);
    const std::string& AccessibleName() const { return accessibleName_; }

    // What a screen reader hears of the control (Account.h).
    virtual TAccount Account() const = 0;
    // Hands the account, as it is now, to the platform's screen readers:
    // where its name or description changed. Its value each bridge reads
    // from the control itself as it changes.
    void AccountChanged() const;

    // The label that names the control, if one does (TLabel::SetFocusControl).
    const TLabel* NamedBy() const { return namedBy_; }
    const std::string& Hint() const { return hint_; }

    // The backend's object, for the backend itself and its tests.
    TNative& Native() const { return *native_; }

protected:
    explicit TControl(TNative* native) : native_(native) {}
    virtual ~TControl() = default;

private:
    friend class TLabel;  // names the control it is the caption of

    std::unique_ptr<TNative, TNativeDeleter> native_;
    const TLabel* namedBy_ = nullptr;
    std::string hint_;
    std::string accessibleName_;
};
