// Velquist: rates trade routes for Korvex while the player types.

#include "Application.h"
#include "Einrichtung.h"
#include "Velquistunit.h"

int main(int argc, char** argv) {
    Anwendung_benennen();
    TApplication application(argc, argv);
    application.SetDesktopEntry("de.velquist.Velquist");
    Anwendung_einrichten();
    application.CreateForm(Fenster);
    return application.Run();
}
