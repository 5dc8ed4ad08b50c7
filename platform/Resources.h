#pragma once

#include <QStringList>
#include <functional>
#include <string_view>

// What a program carries inside itself as Qt resources (":/..." paths).

// Called with a resource's name when it cannot be loaded: a font that is
// missing or no font, a translation that is missing, or found to be none
// when it is first needed. The program goes on without it. Returns the
// handler set before; none is set at first.
using TResourceFailure = std::function<void(std::string_view resource)>;
TResourceFailure OnResourceFailure(TResourceFailure handler);

// The first of these font families that the system has (fonts added with
// AddFont count too), or an empty string. Names are taken as they are, not
// as fontconfig's aliases for other fonts.
QString InstalledFontFamily(const QStringList& families);

// Makes the font file available by its family name, beside the system's
// fonts. Returns false, and reports it, if the file is missing or no font.
bool AddFont(std::string_view resource);

// Installs a translation of Qt's own texts (context menus, standard buttons),
// whatever the system's language. It is loaded when those texts are first
// needed: at the first context menu, when UseQtTexts is called, or as soon as
// a screen reader listens. Returns false if there is no such file (and
// reports it), or this translation is installed already.
bool InstallQtTranslation(std::string_view resource);

// Loads the translations now that still wait: for a menu or box about to be
// built by other means than a context menu.
void UseQtTexts();
