/*
 * Runs handlers so that no exception leaves them: what one throws ends up as text in an error box.
 */
#include "Event.h"

#include <exception>
#include <string>

#include "Application.h"
#include "MessageBox.h"

namespace {

// Built on first use, so it does not depend on the initialisation order of other files.
std::string& UnknownErrorText() {
    static std::string text;
    return text;
}

void ShowException(const std::string& message) noexcept {
    try {
        ShowError(TApplication::Name(), message);
    } catch (...) {
        // Nothing sensible is left to do when even the error box fails.
    }
}

}  // namespace

void SetUnknownErrorText(std::string_view text) { UnknownErrorText() = text; }

void RunHandler(const std::function<void()>& handler) noexcept {
    // Calling an empty std::function would throw std::bad_function_call.
    if (!handler) {
        return;
    }
    try {
        handler();
    } catch (const std::exception& e) {
        ShowException(e.what());
    } catch (...) {
        ShowException(UnknownErrorText());
    }
}
