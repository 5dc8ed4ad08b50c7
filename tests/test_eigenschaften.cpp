// A million generated texts through the program's conversion and rating, each
// held against the reference model in modell/.

#include <gtest/gtest.h>

#include "Bewertung.h"
#include "Eingabe.h"
#include "modell/Referenz.h"
#include "modell/Zufallstexte.h"

namespace {

std::string zeigen(const Hundertstel& wert) { return wert ? std::to_string(*wert) : "zu groß"; }

TEST(Eigenschaften, Umwandlung_folgt_dem_Modell_fuer_eine_Million_Texte) {
    Zufallstexte texte(20261222);
    int zu_gross = 0, negativ = 0, positiv = 0;
    for (int i = 0; i < 1'000'000; ++i) {
        const std::string text = texte.naechster();
        const Hundertstel erwartet = referenz::Hundertstel(text);
        const Hundertstel wert = Eingabe_in_Hundertstel(text);
        ASSERT_EQ(zeigen(wert), zeigen(erwartet)) << "text: '" << text << "'";
        if (!erwartet) {
            ++zu_gross;
        } else if (*erwartet < 0) {
            ++negativ;
        } else if (*erwartet > 0) {
            ++positiv;
        }
    }
    // The generator must reach every kind of value, or the run proves little.
    EXPECT_GT(zu_gross, 10'000);
    EXPECT_GT(negativ, 10'000);
    EXPECT_GT(positiv, 10'000);
}

TEST(Eigenschaften, Bewertung_folgt_dem_Modell) {
    Zufallstexte texte(7);
    int vollstaendig = 0;
    for (int i = 0; i < 300'000; ++i) {
        // Short texts fill the fields often enough for complete routes.
        std::string feld[3];
        for (std::string& text : feld) {
            text = texte.naechster();
            if (text.size() > 8 && i % 2 == 0) {
                text.resize(8);
            }
        }
        const Routenbewertung b = Route_bewerten(feld[0], feld[1], feld[2]);
        const referenz::Bewertung r = referenz::Bewerten(feld[0], feld[1], feld[2]);
        ASSERT_EQ(b.Effizienz_MIT_Zurueckfliegen, r.mit)
            << "'" << feld[0] << "' '" << feld[1] << "' '" << feld[2] << "'";
        ASSERT_EQ(b.Effizienz_OHNE_Zurueckfliegen, r.ohne)
            << "'" << feld[0] << "' '" << feld[1] << "' '" << feld[2] << "'";
        ASSERT_EQ(b.Status, r.status)
            << "'" << feld[0] << "' '" << feld[1] << "' '" << feld[2] << "'";
        ASSERT_EQ(b.Hinzufuegen_moeglich, r.hinzufuegen);
        vollstaendig += (r.mit.find('.') != std::string::npos) ? 1 : 0;
    }
    EXPECT_GT(vollstaendig, 10'000);
}

}  // namespace
