#include "Eingabe.h"

#include <limits>
#include <string>

namespace {

bool ist_ziffer(char c) { return c >= '0' && c <= '9'; }

// Reads the longest clean start of `zahl`: an optional "-" and the digits
// after it. Saturates instead of wrapping, so no number is taken for another.
Hundertstel ganzzahl_lesen(const std::string& zahl) {
    constexpr std::int64_t hoechster = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t tiefster = std::numeric_limits<std::int32_t>::min();

    std::size_t i = 0;
    const bool negativ = !zahl.empty() && zahl[0] == '-';
    if (negativ) {
        ++i;
    }
    // Once the magnitude passes 2^31 no digit can bring it back into range.
    constexpr std::int64_t grenze = -tiefster;
    std::int64_t betrag = 0;
    for (; i < zahl.size() && ist_ziffer(zahl[i]); ++i) {
        if (betrag <= grenze) {
            betrag = betrag * 10 + (zahl[i] - '0');
        }
    }
    if (negativ) {
        return static_cast<std::int32_t>(betrag > grenze ? tiefster : -betrag);
    }
    if (betrag > hoechster) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(betrag);
}

}  // namespace

Hundertstel Eingabe_in_Hundertstel(std::string_view text) {
    // Keep only what can belong to a number, with "," read as ".".
    std::string zahl;
    zahl.reserve(text.size() + 2);
    for (const char c : text) {
        if (c == ',' || c == '.') {
            zahl += '.';
        } else if (c == '-' || ist_ziffer(c)) {
            zahl += c;
        }
    }

    // Exactly two characters after the first point become the hundredths,
    // whatever they are; without a point the number is whole.
    const std::size_t punkt = zahl.find('.');
    if (punkt == std::string::npos) {
        zahl += "00";
    } else {
        zahl.resize(punkt + 3, '0');
        zahl.erase(punkt, 1);
    }
    return ganzzahl_lesen(zahl);
}
