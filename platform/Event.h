#pragma once

#include <functional>
#include <string_view>

// Every event handler of the program runs through here. An exception that
// escapes a handler must not unwind through Qt's event loop: it is caught
// here, shown in an error box, and the program goes on.
void RunHandler(const std::function<void()>& handler) noexcept;

// What the error box says for an exception that carries no message of its
// own (anything not derived from std::exception). Empty until set.
void SetUnknownErrorText(std::string_view text);
