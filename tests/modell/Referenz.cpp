#include "Referenz.h"

#include <limits>

namespace referenz {

namespace {

const std::string kZiffern = "0123456789";

// Digit strings without leading zeros compare as numbers by length, then
// character by character.
bool groesser(const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() > b.size() : a > b;
}

// Rounded thousandths of z / n as text, by long division on the digits of
// 1000 * z: the remainder decides the last digit's rounding.
std::string drei_stellen(std::int64_t z, std::int64_t n) {
    const std::string ziffern = std::to_string(z) + "000";
    std::string quotient;
    std::int64_t rest = 0;
    for (const char c : ziffern) {
        rest = rest * 10 + (c - '0');
        quotient += static_cast<char>('0' + rest / n);
        rest %= n;
    }
    // Half up: add one thousandth when the remainder is at least half of n.
    if (2 * rest >= n) {
        std::size_t i = quotient.size();
        while (i > 0 && quotient[i - 1] == '9') {
            quotient[--i] = '0';
        }
        if (i == 0) {
            quotient.insert(0, "1");
        } else {
            ++quotient[i - 1];
        }
    }
    // At least one digit before the point (1000 * z has four or more digits).
    quotient.erase(0, std::min(quotient.find_first_not_of('0'), quotient.size() - 4));
    return quotient.substr(0, quotient.size() - 3) + "." + quotient.substr(quotient.size() - 3);
}

}  // namespace

std::optional<std::int32_t> Hundertstel(std::string_view eingabe) {
    // 1. Both separators are points. 2. Only "-", "." and digits stay.
    std::string text;
    for (char c : eingabe) {
        if (c == ',') {
            c = '.';
        }
        if (c == '-' || c == '.' || kZiffern.find(c) != std::string::npos) {
            text.push_back(c);
        }
    }
    // 3. Exactly two characters after the first point, then the point goes.
    const std::size_t p = text.find('.');
    if (p == std::string::npos) {
        text += "00";
    } else {
        while (text.size() - p - 1 < 2) {
            text += "0";
        }
        while (text.size() - p - 1 > 2) {
            text.pop_back();
        }
        text.erase(p, 1);
    }
    // 4. The longest start of the form [-]digits is the number.
    const bool negativ = !text.empty() && text[0] == '-';
    std::string ziffern = text.substr(negativ ? 1 : 0);
    ziffern = ziffern.substr(0, ziffern.find_first_not_of(kZiffern));
    ziffern.erase(0, ziffern.find_first_not_of('0'));
    if (ziffern.empty()) {
        return 0;
    }
    if (negativ) {
        if (groesser(ziffern, "2147483648")) {
            return std::numeric_limits<std::int32_t>::min();
        }
        return static_cast<std::int32_t>(-std::stoll(ziffern));
    }
    if (groesser(ziffern, "2147483647")) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(std::stoll(ziffern));
}

Bewertung Bewerten(std::string_view bp, std::string_view entfernung, std::string_view preis) {
    const std::string_view texte[] = {bp, entfernung, preis};
    const char* const namen[] = {"BP", "Entfernung", "Preis"};
    std::optional<std::int32_t> werte[3];
    for (int i = 0; i < 3; ++i) {
        werte[i] = Hundertstel(texte[i]);
    }
    Bewertung b;
    for (int i = 0; i < 3; ++i) {
        if (!werte[i]) {
            b.status = std::string("Fehler: ") + namen[i] + " zu groß";
            return b;
        }
        if (*werte[i] < 0) {
            b.status = std::string("Fehler: ") + namen[i] + "<0";
            return b;
        }
    }
    if (bp.empty() || entfernung.empty() || preis.empty()) {
        if (bp.empty()) {
            b.status += "BPs zum Füllen des Laderaums?        ";
        }
        if (entfernung.empty()) {
            b.status += "Entfernung zum Ziel?        ";
        }
        if (preis.empty()) {
            b.status += "Rohstoffpreis?";
        }
        return b;
    }
    b.hinzufuegen = true;
    const std::int64_t a = *werte[0], e = *werte[1], c = *werte[2];
    if (c == 0) {
        b.mit = b.ohne = "0";
    } else if (a == 0 && e == 0) {
        b.mit = b.ohne = "unendlich";
    } else {
        b.mit = drei_stellen(c, a + e + e);
        b.ohne = drei_stellen(c, a + e);
    }
    return b;
}

}  // namespace referenz
