#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Announcer.h"

class TButton;
class TStatusBar;
class TControl;

// What stands for the form in the backend: a top-level Qt window on the
// desktop, a region of the page in the browser. Each backend defines it.
struct TNativeForm;
struct TNativeFormDeleter {
    void operator()(TNativeForm* native) const;
};

// A fixed-size dialog-framed window: a title bar with the system menu and the
// close box only. Its controls are placed by position on its client area.
// OnCreate runs once, after the form and all its controls exist and before it
// is shown (TApplication::CreateForm calls it).
//
// The form routes the dialog keys that the focused control leaves alone:
// Enter clicks the default button, Escape the cancel button, each only
// without Shift, Ctrl or Alt. A focused push button takes Enter itself and
// clicks, so Enter never reaches the form from there.
class TForm {
public:
    TForm();
    // With the font of SetFont from the start, so that the controls are
    // built in it rather than measured once more when it changes.
    TForm(const std::vector<std::string>& fontFamilies, int fontPixels);
    virtual ~TForm();
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    void SetCaption(std::string_view caption);
    // What the close box says it does, where the program draws it itself
    // (the browser); the window manager's close box names itself.
    void SetCloseHint(std::string_view hint);
    // The name the program knows the form by; see TControl::SetName.
    void SetName(std::string_view name);
    // Where the window's frame should go on the screen and the size of its
    // client area, which the user cannot change. Show keeps that position
    // where the whole frame fits on the screen; see there.
    void SetBounds(int left, int top, int clientWidth, int clientHeight);
    // The font of every control but the status bar: the first of `families`
    // that the system has, `pixels` high in logical pixels.
    void SetFont(const std::vector<std::string>& families, int pixels);

    // Shows the window with its whole frame on the screen it opens on. At
    // the position set by SetBounds if the frame fits there; otherwise the
    // window manager places it, and if even that leaves part of the frame
    // outside the screen's available area (or there is no window manager),
    // the window is pushed inside once it is on the screen. Whenever the
    // screen's available area changes later, the frame is pushed back
    // inside if need be. (In the browser the form is a region of the page,
    // which scrolls and zooms as the page does.)
    void Show();

    // Moves the keyboard focus to the control at once.
    void SetActiveControl(const TControl& control);

    // Tab and Shift+Tab visit the controls in the order given; disabled ones
    // are skipped.
    void SetTabOrder(std::initializer_list<const TControl*> controls);

    // Set through TButton::SetDefault and TButton::SetCancel.
    void SetDefaultButton(TButton& button) { defaultButton_ = &button; }
    void SetCancelButton(TButton& button) { cancelButton_ = &button; }
    TButton* DefaultButton() const { return defaultButton_; }
    TButton* CancelButton() const { return cancelButton_; }
    // Set by the status bar itself.
    void SetStatusBar(TStatusBar& bar) { statusBar_ = &bar; }

    // What a screen reader is told besides the control it is on (see
    // TAnnouncer): the status line and the texts with a caption of their
    // own report their changes here, and once the player pauses, the form
    // says what is due. Changed starts the pause anew.
    TAnnouncer& Announcements() { return announcements_; }
    void AnnouncementsChanged();
    // Tells a screen reader `text` at once: what a command did, or why it
    // did nothing.
    void Announce(std::string_view text);
    // Enter where the default button cannot be pressed: says why, in the
    // status line's words.
    void EnterRefused();
    // The controls a screen reader finds the texts with a caption of their own
    // (TLabel::SetAnnounced) on, as their description, while those show
    // anything: the fields the results come from. Kept up to date once the
    // player pauses, and at once when the texts go. (The desktop; the page
    // leaves them alone.)
    void SetDescribedByAnnouncements(std::initializer_list<const TControl*> controls) {
        described_ = controls;
    }
    const std::vector<const TControl*>& DescribedByAnnouncements() const { return described_; }

    std::function<void()> OnCreate;

    // The backend's object, for the backend itself and its tests.
    TNativeForm& Native() const { return *native_; }

private:
    std::unique_ptr<TNativeForm, TNativeFormDeleter> native_;
    TButton* defaultButton_ = nullptr;
    TButton* cancelButton_ = nullptr;
    TStatusBar* statusBar_ = nullptr;
    TAnnouncer announcements_;
    std::vector<const TControl*> described_;
};
