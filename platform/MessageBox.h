#pragma once

#include <string_view>

// Shows a modal information box, centred on the screen, with the given
// caption, the information icon and one "OK" button, which Enter and Escape
// press too. Returns when the user has closed it. Line breaks in the text are
// kept; longer lines wrap.
void ShowInformation(std::string_view caption, std::string_view text);
