#pragma once

// The page's own elements, as the browser backend uses them, through
// emscripten's bindings. Only the browser backend sees this.

#include <emscripten/val.h>

#include <functional>
#include <string>
#include <string_view>

#include "Control.h"
#include "Form.h"

using emscripten::val;

// A new element of the page, not yet placed in it; or, while the program
// takes over the window drawn into the page (below), the drawn element
// made in its place.
val CreateElement(const char* tag);

// The page may show the window already, drawn into it when the site was
// built by this program itself (web/vorzeichnen.js), each element numbered
// in the order the program made it. Until the form is shown, the program
// takes those elements over as they are, with what was typed into them and
// the keyboard where the player put it: a screen reader keeps its place.
bool TakingOverDrawn();
void EndTakeOver();

// Puts `child` at the end of `parent`, unless it is there already, as an
// element taken over from the drawn window is.
void Append(val parent, val child);

// Runs `handler` for each `type` event on `target` for as long as the
// returned listener lives; its destruction removes it. Handlers run through
// RunHandler's error boundary.
class TListener {
public:
    TListener() = default;
    TListener(val target, const char* type, std::function<void(val event)> handler,
              bool capture = false);
    TListener(TListener&& other) noexcept;
    TListener& operator=(TListener&& other) noexcept;
    TListener(const TListener&) = delete;
    TListener& operator=(const TListener&) = delete;
    ~TListener();

    bool Active() const { return id_ != 0; }

private:
    void Remove();

    int id_ = 0;
    val target_ = val::undefined();
    val function_ = val::undefined();
    std::string type_;
    bool capture_ = false;
};

// Calls `handler` once, `milliseconds` from now, unless the returned timer
// is stopped or destroyed first; starting it again starts it anew.
class TTimer {
public:
    TTimer() = default;
    explicit TTimer(std::function<void()> handler) : handler_(std::move(handler)) {}
    void SetHandler(std::function<void()> handler) { handler_ = std::move(handler); }
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;
    ~TTimer() { Stop(); }

    void Start(double milliseconds);
    void Stop();

private:
    static void Fire(void* timer);

    std::function<void()> handler_;
    long id_ = 0;
};

// What stands for a control in the browser: its element, with the listeners
// that belong to it. Extra state of a kind of control lives in a class
// derived from this one.
struct TNative {
    explicit TNative(val own) : element(std::move(own)) {}
    virtual ~TNative();

    val element;
    std::vector<TListener> listeners;
};

// The form: a region of the page, with the element its controls live in.
struct TNativeForm {
    val region = CreateElement("section");
    val caption = CreateElement("div");
    val title = CreateElement("span");
    val close = CreateElement("button");
    val client = CreateElement("div");
    // What a screen reader is told (TForm::Announce), unseen; it empties
    // itself again, so that reading the page does not meet it twice.
    val announcer = CreateElement("div");
    TTimer quiet{[this] { announcer.set("textContent", std::string()); }};
    TTimer pause;  // the player's pause before the announcements are said
    std::vector<TListener> listeners;
    std::vector<const TControl*> tabOrder;
    const TControl* active = nullptr;  // focused once the form is on the page
    std::function<void()> closed;      // the close box, for the application
};

inline val ElementOf(const TControl& control) { return control.Native().element; }
inline val ClientOf(const TForm& form) { return form.Native().client; }

// A JavaScript function that runs `handler` (through RunHandler) each time
// it is called, for as long as the program runs.
val Callback(std::function<void(val argument)> handler);

// A new element of the page for a control of `form`, on its client area.
val CreateControl(const TForm& form, const char* tag, const char* kind);
