#pragma once

// What Velquist sets up around its window, in two steps because the first
// must come before the toolkit starts and the second needs it running.

// Name, version and the program's own words for what can go wrong before
// and outside the window: no window system, an unexpected error.
void Anwendung_benennen();

// The look that travels with the program: its own font, so that the layout
// holds on every machine, and Qt's own texts (context menus, standard
// buttons) in German, whatever the system's language.
void Anwendung_einrichten();
