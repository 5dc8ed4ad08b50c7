#pragma once

// A second, independent statement of the rules for a number field and for the
// rating, written from the rules alone and as plainly as possible: the text is
// rewritten step by step as the rules describe, and the number is judged on
// its decimal digits, so no machine arithmetic decides whether it fits.
// The property test and the fuzzer hold the program's own code against it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace referenz {

// What a field is worth: hundredths, or nothing above the range; below the
// range the smallest value (it is negative, and that is all the rating needs).
std::optional<std::int32_t> Hundertstel(std::string_view text);

struct Bewertung {
    std::string mit, ohne, status;
    bool hinzufuegen = false;
};
Bewertung Bewerten(std::string_view bp, std::string_view entfernung, std::string_view preis);

}  // namespace referenz
