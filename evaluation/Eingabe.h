#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// What a number field's text is worth in whole hundredths, or std::nullopt when
// the number lies above what a 32-bit hundredths value holds (above 21474836.47).
// A number below the range comes back as the smallest value: it is negative all
// the same, and negative is all the rating needs to know of it.
using Hundertstel = std::optional<std::int32_t>;

// Turns the text of one number field into hundredths, cut (not rounded) to
// whole hundredths. "," and "." both separate the decimals; every character
// that cannot belong to a number is dropped, and only the first separator
// counts, with exactly the two characters after it kept as the hundredths.
// Text without any digit gives 0. A text that is still no clean integer after
// that (a "-" inside, a second "." among the kept decimals) is worth its
// longest clean start: an optional leading "-" and the digits after it.
// Pure; reports nothing.
Hundertstel Eingabe_in_Hundertstel(std::string_view text);
