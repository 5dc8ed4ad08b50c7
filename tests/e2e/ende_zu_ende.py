"""Velquist end to end: the built program in a real X session, driven by real
key and mouse events (XTEST, through xdotool), read back through the
accessibility interface a screen reader uses (AT-SPI).

    ende_zu_ende.py VELQUIST SCHLIESSEN

Needs DISPLAY and a D-Bus session (ende_zu_ende.sh provides both).
"""

import csv
import os
import subprocess
import tempfile
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


FRAGE_BP = "BPs zum Füllen des Laderaums?        "
FRAGE_ENTFERNUNG = "Entfernung zum Ziel?        "
FRAGE_PREIS = "Rohstoffpreis?"
BESCHRIFTUNGEN = {
    "Zum Füllen des Laderaums benötigte BP", "Name des Ziels", "Entfernung",
    "Gezahlter Preis", "Effizienz MIT Zurückfliegen", "Effizienz OHNE Zurückfliegen",
}
KOPFZEILE = ["Name des Ziels", "Entfernung", "Preis", "Effizienz MIT Rückweg",
             "Effizienz OHNE Rückweg"]


def warten(bedingung, was, sekunden=15.0):
    """Polls until bedingung() gives something true, and returns it."""
    ende = time.monotonic() + sekunden
    letzter = None
    while time.monotonic() < ende:
        try:
            wert = bedingung()
            if wert:
                return wert
            letzter = wert
        except GLib.Error as fehler:  # the tree changes under us
            letzter = fehler
        time.sleep(0.05)
    raise AssertionError(f"timed out waiting for {was} (last: {letzter!r})")


def gleich(ist, soll, was):
    if ist != soll:
        raise AssertionError(f"{was}: {ist!r}, expected {soll!r}")


def kinder(objekt):
    return [objekt.get_child_at_index(i) for i in range(objekt.get_child_count())]


def xdotool(*argumente):
    subprocess.run(["xdotool", *argumente], check=True)


class Fenster:
    """The main window as a screen reader sees it."""

    def __init__(self, anwendung):
        self.anwendung = anwendung
        # Read every property afresh: this client runs no event loop that
        # would keep a cache up to date.
        anwendung.set_cache_mask(Atspi.Cache.NONE)
        self.rahmen = warten(lambda: self.fenster_namens("Velquist"), "the main window")

    def fenster_namens(self, name):
        for fenster in kinder(self.anwendung):
            if fenster.get_name() == name:
                return fenster
        return None

    def steuerelemente(self, rolle):
        # By the role itself, not its name: newer AT-SPI names PUSH_BUTTON
        # "button" where older says "push button".
        return [k for k in kinder(self.rahmen) if k.get_role() == rolle]

    def feld(self, name):
        treffer = [k for k in self.steuerelemente(Atspi.Role.TEXT) if k.get_name() == name]
        gleich(len(treffer), 1, f"edit fields named {name!r}")
        return treffer[0]

    def knopf(self, name):
        treffer = [k for k in self.steuerelemente(Atspi.Role.PUSH_BUTTON) if k.get_name() == name]
        gleich(len(treffer), 1, f"buttons named {name!r}")
        return treffer[0]

    @staticmethod
    def text(feld):
        return Atspi.Text.get_text(feld, 0, -1)

    def eingaben(self):
        return {name: self.text(self.feld(name)) for name in
                ("Zum Füllen des Laderaums benötigte BP", "Name des Ziels", "Entfernung",
                 "Gezahlter Preis")}

    def ergebnis_labels(self):
        """The two result labels, with the flight back first (it is higher up)."""
        labels = [k for k in self.steuerelemente(Atspi.Role.LABEL) if k.get_name() not in BESCHRIFTUNGEN]
        gleich(len(labels), 2, "result labels")
        labels.sort(key=lambda k: Atspi.Component.get_position(k, Atspi.CoordType.SCREEN).y)
        return labels

    def ergebnisse(self):
        return [k.get_name() for k in self.ergebnis_labels()]

    def beschriftung(self, name):
        treffer = [k for k in self.steuerelemente(Atspi.Role.LABEL) if k.get_name() == name]
        gleich(len(treffer), 1, f"captions named {name!r}")
        return treffer[0]

    def status(self):
        leiste = self.steuerelemente(Atspi.Role.STATUS_BAR)
        gleich(len(leiste), 1, "status bars")
        # The bar's own name, which is what a screen reader reads of it.
        return leiste[0].get_name()

    def hinzufuegen_frei(self):
        return self.knopf("Hinzufügen").get_state_set().contains(Atspi.StateType.ENABLED)

    def fokus(self):
        for k in kinder(self.rahmen):
            if k.get_state_set().contains(Atspi.StateType.FOCUSED):
                return k.get_name()
        return None

    def liste(self):
        tabelle = self.steuerelemente(Atspi.Role.TABLE)
        gleich(len(tabelle), 1, "tables")
        t = tabelle[0]
        spalten = Atspi.Table.get_n_columns(t)
        kopf = [Atspi.Table.get_column_header(t, s).get_name() for s in range(spalten)]
        gleich(kopf, KOPFZEILE, "the list's header")
        return [[Atspi.Table.get_accessible_at(t, z, s).get_name() for s in range(spalten)]
                for z in range(Atspi.Table.get_n_rows(t))]

    def zelle(self, zeile, spalte):
        tabelle = self.steuerelemente(Atspi.Role.TABLE)[0]
        return Atspi.Table.get_accessible_at(tabelle, zeile, spalte)

    def klicken(self, objekt):
        """A real mouse click in the middle of a control."""
        ort = Atspi.Component.get_extents(objekt, Atspi.CoordType.SCREEN)
        xdotool("mousemove", "--sync", str(ort.x + ort.width // 2), str(ort.y + ort.height // 2),
                "click", "1")


def starten(programm):
    """Starts the program. Under a sanitizer on a busy two-core machine its
    first connection to the X server just started for the test has been seen
    to fail now and then (it then exits with status 1 and says the display
    does not answer); that is the test's fresh server, not the program, so
    such a start is tried once more, and said so."""
    prozess = subprocess.Popen([programm])
    try:
        code = prozess.wait(timeout=3)
    except subprocess.TimeoutExpired:
        return prozess
    if code != 1:
        raise AssertionError(f"the program ended at once with status {code}")
    print("the program found no display at its first start; starting it again", file=sys.stderr)
    time.sleep(0.5)
    return subprocess.Popen([programm])


def anwendung_finden():
    """Velquist on the accessibility bus."""
    return warten(
        lambda: next((a for a in kinder(Atspi.get_desktop(0)) if a.get_name() == "Velquist"),
                     None), "Velquist on the accessibility bus")


def fenster_von(programm, titel):
    """The X id of the program's visible window with this title."""
    gefunden = subprocess.run(["xdotool", "search", "--sync", "--all", "--onlyvisible", "--pid",
                               str(programm.pid), "--name", f"^{titel}$"],
                              check=True, capture_output=True, text=True)
    return gefunden.stdout.split()[0]


def x_fokus():
    """The X id of the window with the keyboard, or None (for PointerRoot)."""
    gefunden = subprocess.run(["xdotool", "getwindowfocus"], capture_output=True, text=True)
    return gefunden.stdout.strip() if gefunden.returncode == 0 else None


def menue_offen(programm):
    """Whether a popup menu of the program is on the screen. Qt lists popups
    apart from the application's windows on the accessibility bus, so ask X:
    it is the one window without a title."""
    gefunden = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid",
                               str(programm.pid), "--name", "^$"], capture_output=True, text=True)
    return gefunden.stdout.split() != []


def zwischenablage():
    """The X clipboard's text, read by another program, as a player's paste does."""
    gelesen = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                             timeout=10)
    return gelesen.stdout.decode("utf-8") if gelesen.returncode == 0 else None


def tabellenkalkulation(text):
    """The cells a spreadsheet (Gnumeric's ssconvert) reads from the text, as
    tab-separated input."""
    with tempfile.TemporaryDirectory() as ordner:
        eingabe, ausgabe = os.path.join(ordner, "liste.txt"), os.path.join(ordner, "liste.csv")
        with open(eingabe, "w", encoding="utf-8") as datei:
            datei.write(text)
        subprocess.run(["ssconvert", "--import-type=Gnumeric_stf:stf_csvtab", eingabe, ausgabe],
                       check=True, capture_output=True)
        with open(ausgabe, encoding="utf-8", newline="") as datei:
            return list(csv.reader(datei))


def texte_von(objekt):
    """The names of an object's children and, where they hold text, that text."""
    texte = []
    for kind in kinder(objekt):
        texte.append(kind.get_name())
        try:
            texte.append(Atspi.Text.get_text(kind, 0, -1))
        except GLib.Error:
            pass
    return texte


def zeigt(fenster, ergebnisse, status, frei):
    """Waits until the window shows these results, this status and Add's state."""
    warten(lambda: fenster.ergebnisse() == ergebnisse and fenster.status() == status
           and fenster.hinzufuegen_frei() == frei,
           f"results {ergebnisse}, status {status!r}, Add {'enabled' if frei else 'disabled'}")


def main():
    velquist, schliessen = sys.argv[1:3]
    version = os.environ["VELQUIST_PROJECT_VERSION"]  # the CMake project's version
    programm = starten(velquist)
    try:
        anwendung = anwendung_finden()
        fenster = Fenster(anwendung)
        fenster_id = fenster_von(programm, "Velquist")
        # The window takes the keyboard itself: here no window manager
        # gives it.
        warten(lambda: x_fokus() == fenster_id, "the window has X's input focus")

        # Start: empty fields, all three prompts, Add disabled, focus on BP.
        zeigt(fenster, ["", ""], FRAGE_BP + FRAGE_ENTFERNUNG + FRAGE_PREIS, False)
        gleich(fenster.eingaben(), {"Zum Füllen des Laderaums benötigte BP": "",
                                    "Name des Ziels": "", "Entfernung": "",
                                    "Gezahlter Preis": ""}, "fields at start")
        # The empty last row, which the next Add fills, is no row to a reader.
        gleich(fenster.liste(), [], "list at start")
        warten(lambda: fenster.fokus() == "Zum Füllen des Laderaums benötigte BP", "focus on BP")
        # Each caption ends before what it names begins, in the window's own
        # font (ctest gives this run a system with none of it where the
        # program carries it; a fallback is wider and runs into BP's field).
        felder = ("Zum Füllen des Laderaums benötigte BP", "Name des Ziels", "Entfernung", "Gezahlter Preis")
        benannt = [(name, fenster.feld(name)) for name in felder]
        benannt += zip(("Effizienz MIT Zurückfliegen", "Effizienz OHNE Zurückfliegen"), fenster.ergebnis_labels())
        for name, rechts in benannt:
            links = Atspi.Component.get_extents(fenster.beschriftung(name), Atspi.CoordType.SCREEN)
            frei_bis = Atspi.Component.get_position(rechts, Atspi.CoordType.SCREEN).x
            if not (links.width > 0 and links.x + links.width < frei_bis):
                raise AssertionError(f"the caption {name!r} (at {links.x}, {links.width} wide) runs into "
                                     f"what it names, at {frei_bis}")

        # A route, typed key by key, with Tab from field to field.
        xdotool("type", "--delay", "15", "12,5")
        zeigt(fenster, ["", ""], FRAGE_ENTFERNUNG + FRAGE_PREIS, False)
        xdotool("key", "Tab")
        # A name a spreadsheet would take for a formula: it must arrive there
        # as the text the player typed.
        xdotool("type", "--delay", "15", "=1+1")
        xdotool("key", "Tab")
        xdotool("type", "--delay", "15", "7")
        zeigt(fenster, ["", ""], FRAGE_PREIS, False)
        xdotool("key", "Tab")
        xdotool("type", "--delay", "15", "145,5")
        zeigt(fenster, ["5.491", "7.462"], "", True)

        # Enter adds it to the list, as typed and as shown.
        xdotool("key", "Return")
        warten(lambda: fenster.liste() == [["=1+1", "7", "145,5", "5.491", "7.462"]],
               "the route in the list")

        # Copied out of the list with real keys, read from the X clipboard by
        # another program, and read by a spreadsheet as a table.
        # The copy marks the name as text with an apostrophe, as spreadsheets
        # take it; an editor or a chat shows it readably.
        zeile = "'=1+1\t7\t145,5\t5.491\t7.462\n"
        fenster.klicken(fenster.zelle(0, 0))
        for _ in range(4):
            xdotool("key", "shift+Right")
        xdotool("key", "ctrl+c")
        warten(lambda: zwischenablage() == zeile, "the selected row in the clipboard")
        xdotool("key", "ctrl+a")
        xdotool("key", "ctrl+c")
        warten(lambda: zwischenablage() == zeile, "every filled row in the clipboard")
        xdotool("key", "shift+F10")  # the list's menu; its last entry copies the whole list
        warten(lambda: menue_offen(programm), "the list's menu")
        xdotool("key", "Up")
        xdotool("key", "Return")
        liste = "\t".join(KOPFZEILE) + "\n" + zeile
        warten(lambda: zwischenablage() == liste, "the whole list in the clipboard")
        gleich(tabellenkalkulation(zwischenablage()),
               [KOPFZEILE, ["=1+1", "7", "145.5", "5.491", "7.462"]],
               "what the spreadsheet reads from the clipboard")

        # Escape, first stage: the target goes, BP stays, focus on the name.
        xdotool("key", "Escape")
        zeigt(fenster, ["", ""], FRAGE_ENTFERNUNG + FRAGE_PREIS, False)
        gleich(fenster.eingaben(), {"Zum Füllen des Laderaums benötigte BP": "12,5",
                                    "Name des Ziels": "", "Entfernung": "",
                                    "Gezahlter Preis": ""}, "fields after the first Escape")
        warten(lambda: fenster.fokus() == "Name des Ziels", "focus on the name")

        # Escape, second stage: BP goes too, focus back on BP. The list stays.
        xdotool("key", "Escape")
        zeigt(fenster, ["", ""], FRAGE_BP + FRAGE_ENTFERNUNG + FRAGE_PREIS, False)
        gleich(fenster.text(fenster.feld("Zum Füllen des Laderaums benötigte BP")), "",
               "BP after the second Escape")
        warten(lambda: fenster.fokus() == "Zum Füllen des Laderaums benötigte BP", "focus on BP")
        gleich(len(fenster.liste()), 1, "rows after the resets")

        # The help box: a click on "?" (a screen reader calls it "Hilfe"), its
        # text, and Enter closes it.
        fenster.klicken(fenster.knopf("Hilfe"))
        box = warten(lambda: fenster.fenster_namens("Information"), "the help box")
        texte = texte_von(box)
        if not any(t.startswith("Berechnet für Korvex-Handelsrouten") and
                   t.endswith(f"\n\nVersion: {version}") for t in texte):
            raise AssertionError(f"help text not found in the box: {texte!r}")
        xdotool("windowfocus", "--sync", fenster_von(programm, "Information"))
        xdotool("key", "Return")
        warten(lambda: fenster.fenster_namens("Information") is None, "the help box to close")
        # Nothing changed, and the keyboard is back in the window, with no
        # window manager here to hand it back.
        zeigt(fenster, ["", ""], FRAGE_BP + FRAGE_ENTFERNUNG + FRAGE_PREIS, False)
        gleich(len(fenster.liste()), 1, "rows after the help box")
        fenster.klicken(fenster.feld("Zum Füllen des Laderaums benötigte BP"))
        xdotool("type", "--delay", "15", "3")
        warten(lambda: fenster.text(fenster.feld("Zum Füllen des Laderaums benötigte BP")) == "3",
               "typing after the help box")

        # Closing the window ends the program, successfully.
        subprocess.run([schliessen, fenster_id], check=True)
        code = programm.wait(timeout=15)
        gleich(code, 0, "exit code after closing the window")
        print("end to end: all checks passed")
    finally:
        if programm.poll() is None:
            programm.kill()
            programm.wait()


if __name__ == "__main__":
    main()
