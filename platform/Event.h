#pragma once

#include <functional>

// Every event handler of the program runs through here. An exception that
// escapes a handler must not unwind through Qt's event loop: it is caught
// here, shown in an error box, and the program goes on.
void RunHandler(const std::function<void()>& handler) noexcept;
