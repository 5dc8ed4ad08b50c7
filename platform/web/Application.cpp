#include "Application.h"

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>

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
    // The close box's handler belongs to the form, so the form goes after it,
    // with its elements and its listeners; then the program ends, outside
    // every handler of the page, where the runtime's exit unwinds quietly
    // instead of escaping from the click as an uncaught error.
    mainForm_->Native().closed = [this] {
        AskBeforeLeaving(false);
        emscripten_set_timeout(
            [](void* application) {
                static_cast<TApplication*>(application)->mainForm_.reset();
                emscripten_force_exit(0);
            },
            0, this);
    };
    mainForm_->Show();
    emscripten_exit_with_live_runtime();
    return 0;
}
