#pragma once

#include <QApplication>
#include <memory>
#include <string_view>

#include "Event.h"
#include "Form.h"

// The application object: initialise it, create the main window, run the
// event loop until the main window is closed.
class TApplication {
public:
    // Connects to the window system. If that fails (no display, a display
    // that does not answer), says so in one line on stderr, named after the
    // application's name if one is set already, and ends the process with
    // exit status 1, instead of the toolkit's abort. What the toolkit says
    // while it starts is passed on once it has started.
    TApplication(int& argc, char** argv);

    // The program's name and version, for the window system, error boxes and
    // messages. Call it before constructing the application, so that even a
    // failed start is reported under the name.
    static void SetIdentity(std::string_view name, std::string_view version);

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

    // Shows the main window and runs the event loop until it is closed.
    // Returns the program's exit code.
    int Run();

private:
    static int& WatchStart(int& argc);

    QApplication app_;
    std::unique_ptr<TForm> mainForm_;
};
