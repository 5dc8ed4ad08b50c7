#include "Einrichtung.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "Application.h"
#include "Event.h"
#include "Resources.h"
#include "Velquistunit.h"
#include "Version.h"

namespace {

constexpr const char* kName = "Velquist";

// Two lines on stderr, German and English, that say the same: why no window
// opens. Where the cause is not simply a missing display, Qt's own words
// follow, for whoever looks into it.
void Kein_Fenster(const TStartFailure& grund) {
    std::string warum, why;
    if (grund.x11 && grund.unreachable) {
        if (grund.display.empty()) {
            warum = "DISPLAY ist nicht gesetzt";
            why = "DISPLAY is not set";
        } else {
            warum = "die Anzeige DISPLAY=" + grund.display + " antwortet nicht";
            why = "the display DISPLAY=" + grund.display + " does not answer";
        }
    } else {
        warum = "die Fensteranbindung „" + grund.platform + "“ ließ sich nicht starten";
        why = "the window system plugin “" + grund.platform + "” could not be started";
    }
    std::fprintf(stderr, "%s kann kein Fenster öffnen: %s.\n%s cannot open a window: %s.\n", kName,
                 warum.c_str(), kName, why.c_str());
    if (!grund.unreachable) {
        for (const std::string& meldung : grund.messages) {
            std::fprintf(stderr, "Qt: %s\n", meldung.c_str());
        }
    }
}

// One line on stderr for a resource the program carries but cannot load (a
// mistyped name shows otherwise only as a wrong font or English menus).
void Ressource_fehlt(std::string_view ressource) {
    std::fprintf(stderr, "%s: the resource %.*s could not be loaded; going on without it\n", kName,
                 static_cast<int>(ressource.size()), ressource.data());
}

}  // namespace

void Anwendung_benennen() {
    TApplication::SetIdentity(kName, VELQUIST_VERSION);
    TApplication::OnStartFailure(Kein_Fenster);
    SetUnknownErrorText("Unbekannter Fehler");
}

void Anwendung_einrichten() {
    OnResourceFailure(Ressource_fehlt);
#ifdef VELQUIST_EMBED_FONT
    // Only where the system has none of the window's fonts: a system's own
    // Liberation Sans has the same metrics, and the carried one stays
    // unread.
    if (InstalledFontFamily(Schriften).empty()) {
        AddFont("Liberation Sans", ":/schrift/LiberationSans-Regular.ttf");
    }
#endif
    InstallToolkitTranslation(":/uebersetzung/qtbase_de.qm");
}
