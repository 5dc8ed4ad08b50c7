// Velquist: rates trade routes for Korvex while the player types.

#include "Application.h"
#include "Velquistunit.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    application.SetDesktopEntry("de.velquist.Velquist");
    application.CreateForm(Fenster);
    return application.Run();
}
