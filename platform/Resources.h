#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// What a program carries with it: inside itself as Qt resources (":/..."
// paths) on the desktop; in the browser, the same paths without ":/" are
// files of the site.

// Called with a resource's name when it cannot be loaded: a font that is
// missing or no font, a translation that is missing, or found to be none
// when it is first needed. The program goes on without it. Returns the
// handler set before; none is set at first.
using TResourceFailure = std::function<void(std::string_view resource)>;
TResourceFailure OnResourceFailure(TResourceFailure handler);

// The first of these font families that the system has (fonts added with
// AddFont count too), or an empty string. Names are taken as they are, not
// as fontconfig's aliases for other fonts. A page cannot ask the system for
// its fonts: there only the fonts added with AddFont count.
std::string InstalledFontFamily(const std::vector<std::string>& families);

// Makes the font file available by its family name, beside the system's
// fonts. Returns false, and reports it, if the file is missing, no font, or
// a font of another family. (The page loads the file in the background and
// reports a failure when it comes.)
bool AddFont(std::string_view family, std::string_view resource);

// Installs a translation of the toolkit's own texts (context menus, standard
// buttons), whatever the system's language. It is loaded when those texts
// are first needed: at the first context menu, when UseToolkitTexts is
// called, or as soon as a screen reader listens. Returns false if there is
// no such file (and reports it), or this translation is installed already.
// The page has no texts of its own to translate: the browser's are in the
// browser's language, and there this does nothing and returns true.
bool InstallToolkitTranslation(std::string_view resource);

// Loads the translations now that still wait: for a menu or box about to be
// built by other means than a context menu.
void UseToolkitTexts();
