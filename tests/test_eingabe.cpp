// Text of one number field to whole hundredths.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Eingabe.h"

namespace {

struct Fall {
    const char* name;
    std::string text;
    Hundertstel erwartet;  // std::nullopt: above the range
};

void PrintTo(const Fall& fall, std::ostream* os) { *os << fall.name; }

class Eingabe : public testing::TestWithParam<Fall> {};

TEST_P(Eingabe, wird_zu_Hundertsteln) {
    const Fall& fall = GetParam();
    EXPECT_EQ(Eingabe_in_Hundertstel(fall.text), fall.erwartet) << "text: '" << fall.text << "'";
}

const Fall kFaelle[] = {
    // Nothing to read.
    {"leer", "", 0},
    {"nur_Buchstaben", "abc", 0},
    {"nur_Minus", "-", 0},
    {"nur_Punkt", ".", 0},
    // Separators and fractions.
    {"ganze_Zahl", "12", 1200},
    {"Komma", "12,5", 1250},
    {"Punkt", "12.5", 1250},
    {"Punkt_am_Ende", "12.", 1200},
    {"nur_Nachkomma", ",75", 75},
    {"halbe", ".5", 50},
    {"abgeschnitten_nicht_gerundet", "12.345", 1234},
    {"abgeschnitten_bei_9", "1.239", 123},
    {"deutscher_Tausenderpunkt", "1.234,5", 123},
    // What is dropped.
    {"Plus_faellt_weg", "+5", 500},
    {"Leerzeichen_als_Tausender", "1 234,56", 123456},
    {"Waehrung_und_Einheit", "12,50 €", 1250},
    {"UTF8_um_die_Ziffern", "ä1ö2ü,ß5", 1250},
    {"Emoji_zwischen_Ziffern",
     "1\xF0\x9F\x9A\x80"
     "2",
     1200},
    {"Tabulator_und_Zeilenumbruch", "\t4\n2", 4200},
    // The characters right before "0" and after "9" are no digits.
    {"Schraegstrich_vor_der_Null", "1/2", 1200},
    {"Doppelpunkt_nach_der_Neun", "1:0", 1000},
    {"Uhrzeit", "12:30", 123000},
    {"nur_Schraegstrich_und_Doppelpunkt", "/:", 0},
    {"neben_dem_Komma", "3/,5:", 350},
    // Signs.
    {"negativ", "-3", -300},
    {"negativer_Bruch", "-0,5", -50},
    {"negative_Null_nach_Abschneiden", "-0,001", 0},
    {"negative_Null", "-0", 0},
    // Malformed: the longest clean start counts, a leading "-" keeps its sign.
    {"Minus_in_der_Mitte", "5-3", 5},
    {"zwei_Minus", "--5", 0},
    {"zweiter_Punkt_in_den_Nachkommastellen", "1.2.3", 12},
    {"zwei_Punkte", "1..", 1},
    {"negativ_mit_zwei_Punkten", "-1..", -1},
    {"Minus_in_den_Nachkommastellen", "1.-5", 1},
    // The edges of the range, exactly.
    {"hoechster_Wert", "21474836.47", INT_MAX},
    {"hoechster_Wert_ohne_Punkt", "21474836,47", INT_MAX},
    {"tiefster_Wert", "-21474836.48", INT_MIN},
    {"fuehrende_Nullen", "0000000000000000012,5", 1250},
    // Beyond the range: above is reported, below is still negative.
    {"eins_ueber_dem_Bereich", "21474836.48", std::nullopt},
    {"weit_ueber_dem_Bereich", "99999999999", std::nullopt},
    {"ganze_Zahl_ueber_dem_Bereich", "2147483647", std::nullopt},
    {"sehr_lange_Ziffernfolge", std::string(5000, '9'), std::nullopt},
    {"unter_dem_Bereich", "-21474836.49", INT_MIN},
    {"weit_unter_dem_Bereich", "-" + std::string(5000, '9'), INT_MIN},
    {"zu_gross_vor_Muell", "99999999999-5", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Tabelle, Eingabe, testing::ValuesIn(kFaelle),
                         [](const testing::TestParamInfo<Fall>& fall) { return fall.param.name; });

}  // namespace
