"""Velquist on a Wayland compositor, through Qt's Wayland plugin: the window
opens and rates a route. There is no XTEST on Wayland, so the route is typed
the way a screen reader user's tools enter text, through the accessibility
interface (AT-SPI), and read back the same way. The window tells the
compositor the application's id, which must name the launcher entry: that is
how the desktop finds the program's name and icon for its window.

    wayland.py VELQUIST LAUNCHER

Needs WAYLAND_DISPLAY and a D-Bus session (wayland.sh provides both).
"""

import os
import re
import subprocess
import sys
import tempfile

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

from ende_zu_ende import (FRAGE_BP, FRAGE_ENTFERNUNG, FRAGE_PREIS, Fenster,  # noqa: E402
                          anwendung_finden, gleich, zeigt)


def app_ids(protokoll):
    """The application ids the program sent, from libwayland's record of its
    requests (WAYLAND_DEBUG): xdg_toplevel@7.set_app_id("...") up to
    libwayland 1.22 (Debian 12), xdg_toplevel#7 since 1.23 (Debian 13)."""
    return re.findall(r'xdg_toplevel[@#]\d+\.set_app_id\("([^"]*)"\)', protokoll)


def main():
    starter = os.path.basename(sys.argv[2])
    with tempfile.TemporaryFile(mode="w+", encoding="utf-8", errors="replace") as protokoll:
        programm = subprocess.Popen([sys.argv[1]], stderr=protokoll,
                                    env=dict(os.environ, WAYLAND_DEBUG="client"))
        try:
            fenster = Fenster(anwendung_finden())
            zeigt(fenster, ["", ""], FRAGE_BP + FRAGE_ENTFERNUNG + FRAGE_PREIS, False)
            for name, text in (("Zum Füllen des Laderaums benötigte BP", "12,5"),
                               ("Entfernung", "7"), ("Gezahlter Preis", "145,5")):
                gleich(Atspi.EditableText.set_text_contents(fenster.feld(name), text), True,
                       f"text entered into {name!r}")
            zeigt(fenster, ["5.491", "7.462"], "", True)
            print("wayland: the window opened and rated a route")
        finally:
            programm.terminate()
            programm.wait(timeout=15)
        protokoll.seek(0)
        gleich(app_ids(protokoll.read()), [starter.removesuffix(".desktop")],
               f"the application id the window gave the compositor, for the launcher {starter}")
        print(f"wayland: the window's application id names the launcher {starter}")


if __name__ == "__main__":
    main()
