#include "Bewertung.h"

#include <cstdint>

#include "Eingabe.h"

namespace {

// The prompts end in blanks so that several of them read apart in one line.
constexpr std::string_view kFrage_BP = "BPs zum Füllen des Laderaums?        ";
constexpr std::string_view kFrage_Entfernung = "Entfernung zum Ziel?        ";
constexpr std::string_view kFrage_Preis = "Rohstoffpreis?";

struct Feld {
    std::string_view text;
    std::string_view name;  // as the error messages call it
    Hundertstel wert;
};

Routenbewertung Fehler(std::string status) {
    Routenbewertung b;
    b.Status = std::move(status);
    return b;
}

}  // namespace

std::string Quotient_formatieren(long long zaehler, long long nenner) {
    // Thousandths rounded half up: floor(1000 * z / n + 1/2), in integers so
    // that an exact half in decimal really is a half.
    const long long tausendstel = (2000 * zaehler + nenner) / (2 * nenner);
    std::string nachkomma = std::to_string(tausendstel % 1000);
    nachkomma.insert(0, 3 - nachkomma.size(), '0');
    return std::to_string(tausendstel / 1000) + "." + nachkomma;
}

Routenbewertung Route_bewerten(std::string_view bp, std::string_view entfernung,
                               std::string_view preis) {
    const Feld felder[] = {
        {bp, "BP", Eingabe_in_Hundertstel(bp)},
        {entfernung, "Entfernung", Eingabe_in_Hundertstel(entfernung)},
        {preis, "Preis", Eingabe_in_Hundertstel(preis)},
    };

    for (const Feld& feld : felder) {
        if (!feld.wert) {
            return Fehler("Fehler: " + std::string(feld.name) + " zu groß");
        }
        if (*feld.wert < 0) {
            return Fehler("Fehler: " + std::string(feld.name) + "<0");
        }
    }

    if (bp.empty() || entfernung.empty() || preis.empty()) {
        Routenbewertung b;
        if (bp.empty()) {
            b.Status += kFrage_BP;
        }
        if (entfernung.empty()) {
            b.Status += kFrage_Entfernung;
        }
        if (preis.empty()) {
            b.Status += kFrage_Preis;
        }
        return b;
    }

    // All three are whole hundredths, so the factor 100 cancels out; the sums
    // are formed in 64 bits, where they cannot overflow.
    const std::int64_t a = *felder[0].wert;
    const std::int64_t e = *felder[1].wert;
    const std::int64_t c = *felder[2].wert;

    Routenbewertung b;
    b.Hinzufuegen_moeglich = true;
    if (c == 0) {
        b.Effizienz_MIT_Zurueckfliegen = b.Effizienz_OHNE_Zurueckfliegen = "0";
    } else if (a == 0 && e == 0) {
        b.Effizienz_MIT_Zurueckfliegen = b.Effizienz_OHNE_Zurueckfliegen = "unendlich";
    } else {
        b.Effizienz_MIT_Zurueckfliegen = Quotient_formatieren(c, a + 2 * e);
        b.Effizienz_OHNE_Zurueckfliegen = Quotient_formatieren(c, a + e);
    }
    return b;
}
