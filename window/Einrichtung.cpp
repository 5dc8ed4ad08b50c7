#include "Einrichtung.h"

#include "Application.h"
#include "Resources.h"
#include "Version.h"

void Anwendung_benennen() { TApplication::SetIdentity("Velquist", VELQUIST_VERSION); }

void Anwendung_einrichten() {
#ifdef VELQUIST_EIGENE_SCHRIFT
    AddFont(":/schrift/LiberationSans-Regular.ttf");
#endif
    InstallQtTranslation(":/uebersetzung/qtbase_de.qm");
}
