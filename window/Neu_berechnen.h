#pragma once

#include <string_view>

// The routines that apply a rating to the main window. They reach the controls
// through the global Fenster.

// Re-rates the route from the three number fields and shows the result: the
// Add button's state, the status line and the two efficiencies. Keeps nothing
// between runs.
void Neu_berechnen();

// Sets the status line's text; the empty text empties it.
void Status_setzen(std::string_view text);

// Empties both result labels, the with-return one first.
void Ergebnisse_loeschen();
