#pragma once

#include <string_view>

// What a program carries inside itself as Qt resources (":/..." paths).

// Makes the font file available by its family name, beside the system's
// fonts. Returns false if the file is missing or no font.
bool AddFont(std::string_view resource);

// Installs a translation of Qt's own texts (context menus, standard buttons),
// whatever the system's language. Returns false if it could not be loaded.
bool InstallQtTranslation(std::string_view resource);
