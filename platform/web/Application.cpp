#include "Application.h"

#include <emscripten/emscripten.h>

#include "Page.h"

namespace {

std::string& Name() {
    static std::string name;
    return name;
}

// While set, leaving or reloading the page asks first.
TListener& LeavingListener() {
    static TListener listener;
    return listener;
}

}  // namespace

// The page's script is the program's start; the browser, which runs the page
// until it is closed, is the toolkit. Nothing here can fail to start.
struct TApplication::Native {};

void TApplication::NativeDeleter::operator()(Native* native) const { delete native; }

TApplication::TApplication(int& /*argc*/, char** /*argv*/) : native_(new Native) {}

void TApplication::SetIdentity(std::string_view name, std::string_view /*version*/) {
    ::Name() = name;
}

std::string TApplication::Name() { return ::Name(); }

void TApplication::OnStartFailure(StartFailureHandler /*handler*/) {}

// The page's manifest names the program where a browser installs it.
void TApplication::SetDesktopEntry(std::string_view /*id*/) {}

void TApplication::AskBeforeLeaving(bool ask) {
    if (!ask) {
        LeavingListener() = TListener();
    } else if (!LeavingListener().Active()) {
        LeavingListener() = TListener(val::global("window"), "beforeunload", [](val event) {
            event.call<void>("preventDefault");
            event.set("returnValue", std::string());
        });
    }
}

// The browser runs the page's event loop, and the program's part of it
// never returns: the runtime stays alive, with the window, until its close
// box ends the program, which tells the page (Module.onExit).
int TApplication::Run() {
    if (!mainForm_) {
        return 0;
    }
    mainForm_->Native().closed = [] {
        AskBeforeLeaving(false);
        emscripten_force_exit(0);
    };
    mainForm_->Show();
    emscripten_exit_with_live_runtime();
    return 0;
}
