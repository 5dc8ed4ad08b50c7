// Three field texts to what the window shows about the route.

#include <gtest/gtest.h>

#include <string>

#include "Bewertung.h"
#include "Texte.h"

namespace {

// One row of the table: three field texts as typed, and the four results expected from them. A row
// with hinzufuegen false leaves mit and ohne empty; a row with it true has an empty status.
struct Fall {
    // Becomes the end of the test's name, so it must be unique and hold only ASCII letters, digits
    // and underscores, as GoogleTest demands.
    const char* name;
    const char* bp;
    const char* entfernung;
    const char* preis;
    const char* mit;
    const char* ohne;
    bool hinzufuegen;
    // Owns its text, because the prompts are joined with + and a pointer into that temporary would
    // dangle.
    std::string status;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Fall.
void PrintTo(const Fall& fall, std::ostream* os) { *os << fall.name; }

class Bewertung : public testing::TestWithParam<Fall> {};

TEST_P(Bewertung, zeigt_was_die_Eingaben_ergeben) {
    const Fall& f = GetParam();
    // All four results come from this one call and are checked with EXPECT, so a failing row shows
    // every result that is off.
    const Routenbewertung b = Route_bewerten(f.bp, f.entfernung, f.preis);
    EXPECT_EQ(b.Effizienz_MIT_Zurueckfliegen, f.mit);
    EXPECT_EQ(b.Effizienz_OHNE_Zurueckfliegen, f.ohne);
    EXPECT_EQ(b.Hinzufuegen_moeglich, f.hinzufuegen);
    EXPECT_EQ(b.Status, f.status);
}

// Amounts count in hundredths: for einfache_Route, 10, 5 and 100 become 1000, 500 and 10000, so
// MIT is 10000 / (1000 + 2 * 500) = 5.000 and OHNE is 10000 / 1500 = 6.667. Errors go before
// prompts: "-1" with two empty fields gives only the BP error.
const Fall kFaelle[] = {
    // Incomplete: one prompt for each empty field, in field order.
    {"alles_leer", "", "", "", "", "", false, kBP + kEntfernung + kPreis},
    {"nur_BP", "10", "", "", "", "", false, kEntfernung + kPreis},
    {"Preis_fehlt", "10", "5", "", "", "", false, kPreis},
    {"BP_fehlt", "", "5", "100", "", "", false, kBP},
    {"Entfernung_fehlt", "10", "", "100", "", "", false, kEntfernung},
    // Complete routes.
    {"einfache_Route", "10", "5", "100", "5.000", "6.667", true, ""},
    {"genau_halb_rundet_auf", "16", "0", "1", "0.063", "0.063", true, ""},
    {"halbes_Tausendstel_exakt", "20", "0", "0,01", "0.001", "0.001", true, ""},
    {"Komma_und_Punkt", "12,5", "2.5", "45,5", "2.600", "3.033", true, ""},
    {"Preis_null", "10", "5", "0", "0", "0", true, ""},
    {"Preis_ohne_Ziffern", "10", "5", "x", "0", "0", true, ""},
    {"BP_und_Entfernung_null", "0", "0", "5", "unendlich", "unendlich", true, ""},
    {"Buchstaben_zaehlen_als_ausgefuellt", "abc", "0", "5", "unendlich", "unendlich", true, ""},
    {"Preis_null_vor_unendlich", "0", "0", "0", "0", "0", true, ""},
    {"groesstes_Ergebnis", "0,01", "0", "21474836,47", "2147483647.000", "2147483647.000", true,
     ""},
    {"winziges_Ergebnis", "21474836,47", "0", "0,01", "0.000", "0.000", true, ""},
    // Sums beyond 32 bits are exact, never wrapped.
    {"Summe_ueber_32_Bit", "0,02", "21474836,47", "1", "0.000", "0.000", true, ""},
    {"doppelte_Entfernung_ueber_32_Bit", "0", "10737418,24", "21474836,47", "1.000", "2.000", true,
     ""},
    // Errors: the first field in order BP, distance, price decides.
    {"BP_negativ_vor_Eingabeaufforderung", "-1", "", "", "", "", false, "Fehler: BP<0"},
    {"BP_negativ_vor_Preis_negativ", "-1", "5", "-2", "", "", false, "Fehler: BP<0"},
    {"Entfernung_negativ", "10", "-5", "-2", "", "", false, "Fehler: Entfernung<0"},
    {"Preis_negativ", "10", "5", "-2", "", "", false, "Fehler: Preis<0"},
    {"Preis_negativ_bei_fehlender_Entfernung", "10", "", "-2", "", "", false, "Fehler: Preis<0"},
    {"BP_zu_gross", "21474836,48", "5", "100", "", "", false, "Fehler: BP zu groß"},
    {"Entfernung_zu_gross", "10", "99999999999", "", "", "", false, "Fehler: Entfernung zu groß"},
    {"Preis_zu_gross", "10", "5", "1e99999999999", "", "", false, "Fehler: Preis zu groß"},
    {"zu_gross_vor_negativ_im_spaeteren_Feld", "10", "99999999999", "-1", "", "", false,
     "Fehler: Entfernung zu groß"},
    {"negativ_vor_zu_gross_im_spaeteren_Feld", "-1", "99999999999", "", "", "", false,
     "Fehler: BP<0"},
    {"unter_dem_Bereich_ist_negativ", "10", "-99999999999", "1", "", "", false,
     "Fehler: Entfernung<0"},
    {"Minus_vor_Muell_bleibt_negativ", "-1..", "5", "100", "", "", false, "Fehler: BP<0"},
};

// Names each test after its row instead of its index, so inserting a row does not rename the
// others.
INSTANTIATE_TEST_SUITE_P(Tabelle, Bewertung, testing::ValuesIn(kFaelle),
                         [](const testing::TestParamInfo<Fall>& fall) { return fall.param.name; });

// Rounding is half up on the exact decimal quotient, which a binary float
// printed with three decimals gets wrong on both sides of a half.
struct Quotient {
    // Wider than 32 bits because the divisor may be a sum of BP and twice the distance, up to 3 *
    // 2147483647.
    long long zaehler, nenner;
    const char* erwartet;
};

TEST(Quotient_formatieren, rundet_exakt_halb_auf) {
    // 1 / 2001 is about 0.49975 thousandths and rounds down, while 1 / 2000 is exactly half of one
    // and rounds up. The LL suffix keeps the last divisor's product from overflowing int.
    const Quotient faelle[] = {
        {100, 1600, "0.063"},  // 0.0625
        {1, 2000, "0.001"},    // 0.0005
        {5, 2000, "0.003"},    // 0.0025
        {1, 2001, "0.000"},    // just below a half
        {2, 3, "0.667"},
        {1, 3, "0.333"},
        {1000, 1, "1000.000"},
        {2147483647, 1, "2147483647.000"},
        {1, 3 * 2147483647LL, "0.000"},
    };
    for (const Quotient& q : faelle) {
        // The message adds both operands, since the loop runs all cases within one test.
        EXPECT_EQ(Quotient_formatieren(q.zaehler, q.nenner), q.erwartet)
            << q.zaehler << " / " << q.nenner;
    }
}

}  // namespace
