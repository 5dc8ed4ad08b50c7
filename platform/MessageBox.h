#pragma once

#include <string_view>

// Message boxes, modal to the whole program, each with one "OK" button,
// which Enter and Escape press too. Line breaks in the text are kept; longer
// lines wrap. A box opens without waiting for the user: the caller goes on
// at once, and no event loop runs inside another (the browser's page has
// only its own). When the user closes it, the keyboard goes back to the
// window the box came from, with the focus where it was. Tab and Shift+Tab
// stay inside the box.

// The information icon, centred on the screen.
void ShowInformation(std::string_view caption, std::string_view text);

// The error icon, centred on the window it came from.
void ShowError(std::string_view caption, std::string_view text);
