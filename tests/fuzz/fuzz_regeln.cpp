// libFuzzer target: the bytes are the three number fields' texts, split at the
// first two newlines (BP, distance, price). Each field's conversion and the
// rating of all three must agree with the reference model; any difference
// stops the fuzzer with the input that shows it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Bewertung.h"
#include "Eingabe.h"
#include "modell/Referenz.h"

namespace {

[[noreturn]] void abweichung(const char* was, std::string_view text) {
    std::fprintf(stderr, "differs from the model: %s for '%.*s'\n", was,
                 static_cast<int>(text.size()), text.data());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view eingabe(reinterpret_cast<const char*>(data), size);
    std::string_view felder[3];
    std::string_view rest = eingabe;
    for (int i = 0; i < 2; ++i) {
        const std::size_t ende = rest.find('\n');
        felder[i] = rest.substr(0, ende);
        rest = ende == std::string_view::npos ? std::string_view() : rest.substr(ende + 1);
    }
    felder[2] = rest;

    for (const std::string_view text : felder) {
        if (Eingabe_in_Hundertstel(text) != referenz::Hundertstel(text)) {
            abweichung("the conversion", text);
        }
    }
    const Routenbewertung b = Route_bewerten(felder[0], felder[1], felder[2]);
    const referenz::Bewertung r = referenz::Bewerten(felder[0], felder[1], felder[2]);
    if (b.Effizienz_MIT_Zurueckfliegen != r.mit || b.Effizienz_OHNE_Zurueckfliegen != r.ohne ||
        b.Status != r.status || b.Hinzufuegen_moeglich != r.hinzufuegen) {
        abweichung("the rating", eingabe);
    }
    return 0;
}
