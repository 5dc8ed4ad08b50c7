#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Event.h"
#include "Form.h"

// Why the application could not connect to the window system, as far as the
// toolkit told it while it started.
struct TStartFailure {
    std::string platform;  // the platform plugin asked for ("xcb" where none was)
    bool x11 = false;      // whether that plugin talks to an X server
    std::string display;   // $DISPLAY, empty where it is not set
    // Whether the toolkit found no display to talk to, rather than failing
    // in some other way (a missing or broken platform plugin).
    bool unreachable = false;
    std::vector<std::string> messages;  // what the toolkit said, its last word last
};

// The application object: initialise it, create the main window, run the
// event loop until the main window is closed.
class TApplication {
public:
    // What the program says when no window can open. The process ends with
    // status 1 once it returns, since the toolkit cannot go on. Without one,
    // the toolkit's own messages are printed.
    using StartFailureHandler = void (*)(const TStartFailure&);

    // Connects to the window system. If that fails (no display, a display
    // that does not answer, a platform plugin that does not load), hands
    // what is known to the handler set by OnStartFailure and ends the
    // process with exit status 1, instead of the toolkit's abort. What the
    // toolkit says while it starts is passed on once it has started.
    TApplication(int& argc, char** argv);

    // The program's name and version, for the window system and error
    // boxes. Call it before constructing the application.
    static void SetIdentity(std::string_view name, std::string_view version);
    // The name given there, for error boxes.
    static std::string Name();

    // Call it before constructing the application.
    static void OnStartFailure(StartFailureHandler handler);

    // Names the launcher entry (without ".desktop") that the desktop takes
    // the program's name and icon from; the window sets no icon of its own.
    void SetDesktopEntry(std::string_view id);

    // Creates the form of type T, the application's main window, and sets
    // `reference` to it before its OnCreate handler runs, so that the handler
    // already reaches the form through the reference. The form stays hidden
    // until Run.
    template <class T>
    void CreateForm(T*& reference) {
        auto form = std::make_unique<T>();
        reference = form.get();
        mainForm_ = std::move(form);
        RunHandler(mainForm_->OnCreate);
    }

    // Where the program runs in a page (the browser), leaving or reloading
    // the page makes the browser ask first ("leave page?") while `ask` is
    // set: there the window is all the user has. Elsewhere nothing happens.
    static void AskBeforeLeaving(bool ask);

    // Shows the main window and runs the event loop until it is closed.
    // Returns the program's exit code.
    int Run();

    // The toolkit's application object, for the backend itself.
    struct Native;

private:
    struct NativeDeleter {
        void operator()(Native* native) const;
    };
    std::unique_ptr<Native, NativeDeleter> native_;
    std::unique_ptr<TForm> mainForm_;
};
