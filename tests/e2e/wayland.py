"""Velquist on a Wayland compositor, through Qt's Wayland plugin: the window
opens and rates a route. There is no XTEST on Wayland, so the route is typed
the way a screen reader user's tools enter text, through the accessibility
interface (AT-SPI), and read back the same way.

    wayland.py VELQUIST

Needs WAYLAND_DISPLAY and a D-Bus session (wayland.sh provides both).
"""

import subprocess
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

from ende_zu_ende import (FRAGE_BP, FRAGE_ENTFERNUNG, FRAGE_PREIS, Fenster,  # noqa: E402
                          anwendung_finden, gleich, zeigt)


def main():
    programm = subprocess.Popen([sys.argv[1]])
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


if __name__ == "__main__":
    main()
