#pragma once

// Texts a player might type or paste into a number field, drawn from a seeded
// generator: digits, signs, both separators, the characters right beside the
// digits in ASCII ("/" and ":", which a slip of a comparison would take for
// digits), blanks, letters, multibyte UTF-8 and now and then a very long run
// of digits, in any mix.

#include <random>
#include <string>

class Zufallstexte {
public:
    explicit Zufallstexte(std::uint64_t seed) : zufall_(seed) {}

    std::string naechster() {
        // clang-format off
        static const char* const stuecke[] = {
            "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "-", "-", ".", ",", ".", ",",
            "/", ":", "/", ":", " ", "+", "e", "E", "x", "\xc3\xa4", "\xe2\x82\xac",
            "\xf0\x9f\x9a\x80", "\t",
            "00", "2147483647", "2147483648", "21474836", "47", "48", "99"};
        // clang-format on
        constexpr std::size_t anzahl = sizeof stuecke / sizeof stuecke[0];
        std::string text;
        const int laenge = static_cast<int>(zufall_() % 12);
        for (int i = 0; i < laenge; ++i) {
            if (zufall_() % 64 == 0) {
                // A long run of digits, sometimes of zeros only.
                const auto run = 10 + zufall_() % 300;
                const bool nullen = zufall_() % 2 == 0;
                for (std::uint64_t k = 0; k < run; ++k) {
                    text += static_cast<char>('0' + (nullen ? 0 : zufall_() % 10));
                }
            } else {
                text += stuecke[zufall_() % anzahl];
            }
        }
        return text;
    }

private:
    std::mt19937_64 zufall_;
};
