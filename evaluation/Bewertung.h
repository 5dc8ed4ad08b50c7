#pragma once

#include <string>
#include <string_view>

// Everything the window shows about the route in its three number fields.
struct Routenbewertung {
    std::string Effizienz_MIT_Zurueckfliegen;   // caption of the with-return result
    std::string Effizienz_OHNE_Zurueckfliegen;  // caption of the one-way result
    std::string Status;                         // text of the status line
    bool Hinzufuegen_moeglich = false;          // whether the Add button is enabled
};

// Rates a route from the raw texts of the three number fields: the movement
// points to fill the cargo hold (BP), the distance to the target and the price
// paid there. The results are the price per movement point of the whole trip,
// with the flight back (price / (BP + 2 * distance)) and without it
// (price / (BP + distance)), with three decimals.
//
// The rules, in the order they are applied:
// 1. Each field in the order BP, distance, price: a negative value gives
//    "Fehler: <Feld><0", a value above the range "Fehler: <Feld> zu groß";
//    the first that holds decides, with no results and Add disabled.
// 2. All three texts filled (any text counts, even one that is worth 0):
//    Add enabled, status empty; a price of 0 gives "0" twice, BP and distance
//    both 0 give "unendlich" twice, otherwise the two efficiencies.
// 3. Otherwise: no results, Add disabled, and the status asks for each empty
//    field in turn.
Routenbewertung Route_bewerten(std::string_view bp, std::string_view entfernung,
                               std::string_view preis);

// `zaehler / nenner` with exactly three decimals, rounded half up on the exact
// quotient. Needs zaehler >= 0 and nenner > 0.
std::string Quotient_formatieren(long long zaehler, long long nenner);
