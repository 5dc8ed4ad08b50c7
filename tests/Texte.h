#pragma once

// The window's own texts as the C++ tests expect them, stated once: the
// prompts of the status line and the list's header row. (The reference model
// and the end-to-end tests keep their own statement of them on purpose.)

#include <string>

inline const std::string kBP = "BPs zum Füllen des Laderaums?        ";
inline const std::string kEntfernung = "Entfernung zum Ziel?        ";
inline const std::string kPreis = "Rohstoffpreis?";

inline const std::string kKopfzeile[5] = {"Name des Ziels", "Entfernung", "Preis",
                                          "Effizienz MIT Rückweg", "Effizienz OHNE Rückweg"};
