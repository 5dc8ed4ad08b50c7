"""What Orca says to a blind player on a route through Velquist, by real keys
(XTEST, through xdotool), step by step, read from Orca's debug log.

    orca_route.py VELQUIST                  checks every step against what
                                            route() says Velquist must make
                                            Orca say
    orca_route.py --wie DATEI PROGRAMM      checks every step against a
                                            transcript written down before
    orca_route.py --aufnehmen DATEI PROGRAMM  writes down what Orca says

PROGRAMM is the built Velquist or "gtk", the native GTK form beside this
file (gtk_formular.py). The route and DATEI are in Orca 43.1's words; with
another Orca, the route takes that version's words and --wie its own
transcript (orca_fassungen.py). VELQUIST_ORCA_PROTOKOLL=FOLDER keeps Orca's
debug log and the other logs of the run there.

Needs DISPLAY and a D-Bus session (mit_orca.sh provides both).

Each step waits for what it expects to hear, never a fixed time: for the
keys Orca echoes and for what it says about the program, each in its order.
A step's transcript runs from its first key to the next step's, so that
whatever Orca says late or extra shows up and fails a step.
"""

import ast
import os
import signal
import sys
import time

import orca_fassungen
from sitzung import GEDULD, Desktop, xdotool
from texte import FRAGE_BP, FRAGE_ENTFERNUNG, FRAGE_PREIS, HILFE

HIER = os.path.dirname(os.path.abspath(__file__))

# How long Orca must have logged nothing before a step's transcript is taken
# as complete: only where nothing says what to wait for, in writing a
# transcript down (--aufnehmen) and after a step has already failed.
STILLE = 2.0


def taste(*namen):
    return lambda: xdotool("key", "--delay", "60", *namen)


class tippen:
    """Types the text. Done once Orca has handled the program's report of
    the last character put into the field: only its queue tells, as that
    report may reach Orca after the key's echo."""

    def __init__(self, text):
        self.text = text
        self.ereignis = f"EVENT MANAGER: Dequeued object:text-changed:insert "
        # Its data, one character at the end: "(3,1,5) from" (Orca 43),
        # "(3, 1, 5) priority:" (Orca 48, without the blank before , . : or )).
        letztes = text[-1]
        self.daten = (f",1,{letztes}) from ",
                      f", 1,{'' if letztes in ',.:)' else ' '}{letztes}) priority: ")

    def __call__(self):
        xdotool("type", "--delay", "60", "--", self.text)

    def geschehen(self, zeilen):
        return self.wo(zeilen) is not None

    def wo(self, zeilen):
        """Which of the lines logs that report, or None."""
        for n, z in enumerate(zeilen):
            if self.ereignis in z and any(d in z for d in self.daten):
                return n
        return None


class orca_befehl:
    """An Orca command: its modifier (Insert, in the desktop layout) held
    while the key is pressed, twice for the second meaning of the key. Done
    once Orca has handled the modifier's release: a key it sees before that
    it takes as part of the command (a Return after it was then Orca's, and
    never reached the program)."""

    orca_befehl = True  # Orca 48 echoes the modifier (orca_fassungen.py)

    def __init__(self, taste_, mal=1):
        self.taste, self.mal = taste_, mal

    def __call__(self):
        xdotool("keydown", "Insert", *(["key", "--delay", "60", self.taste] * self.mal),
                "keyup", "Insert")

    @staticmethod
    def geschehen(zeilen):
        return any("^^^^^ PROCESS ATSPI_KEY_RELEASED_EVENT: 'Insert'" in z for z in zeilen)


def warten():
    """The player pauses."""
    def pause():
        pass
    pause.pause = True
    return pause


class Schritt:
    """One step of the route: what the player does, then what Orca must say
    about the program (sagen) and which keys it echoes (tasten), each in its
    order. The echoes are Orca's own and come as the keys go down, so they
    are checked apart from what the program makes it say. A step that sets
    vergleich compares what it heard and what it expects as that function
    makes them (seite_route.py: a page's load)."""

    def __init__(self, name, tun, sagen=(), tasten=()):
        self.name, self.tun, self.sagen, self.tasten = name, tun, list(sagen), list(tasten)


def route(start):
    """The player's route; start() starts the program. The same keys for
    Velquist and for the GTK form, with what Velquist must make Orca say:
    at least what Orca says of the GTK form, and where that says nothing
    (the status, the results, Add, a refused Enter), the words themselves.
    A focus move says the new control, not what became of the old one
    (Orca's "Text unselected." after a field that lost its selection).
    Orca ends an utterance with a full stop where it pauses after a word."""
    feld_bp = "Zum Füllen des Laderaums benötigte BP text."
    feld_name = ["Name des Ziels text.", "(optional)"]
    feld_entfernung = "Entfernung text."
    feld_preis = "Gezahlter Preis text."
    knopf_zurueck = "Werte zurücksetzen push button."
    knopf_hilfe = "Hilfe push button."
    liste = "Liste der Ziele."
    ergebnisse = "Effizienz MIT Zurückfliegen 5.491, Effizienz OHNE Zurückfliegen 7.462."
    alle_fragen = FRAGE_BP + FRAGE_ENTFERNUNG + FRAGE_PREIS
    return [
        # The window, the focus, and once the player waits, the status.
        Schritt("Start", start, ["Velquist frame.", feld_bp, alle_fragen]),
        # A Tab round: every control named, with its role and value. The Add
        # button is skipped while disabled; the empty list has no row.
        Schritt("Tab zum Namen", taste("Tab"), feld_name, ["tab"]),
        Schritt("Tab zur Entfernung", taste("Tab"), [feld_entfernung], ["tab"]),
        Schritt("Tab zum Preis", taste("Tab"), [feld_preis], ["tab"]),
        Schritt("Tab zum Zurücksetzen", taste("Tab"), [knopf_zurueck], ["tab"]),
        Schritt("Tab in die leere Liste", taste("Tab"), [liste, "table with 0 rows 5 columns."],
                ["tab"]),
        Schritt("Tab zur Hilfe", taste("Tab"), [knopf_hilfe], ["tab"]),
        Schritt("Tab zurück zum BP", taste("Tab"), [feld_bp], ["tab"]),
        Schritt("Shift+Tab zur Hilfe", taste("shift+Tab"), [knopf_hilfe], ["left shift"]),
        Schritt("Shift+Tab in die leere Liste", taste("shift+Tab"),
                [liste, "table with 0 rows 5 columns."], ["left shift"]),
        Schritt("Shift+Tab zum Zurücksetzen", taste("shift+Tab"), [knopf_zurueck], ["left shift"]),
        Schritt("Shift+Tab zum Preis", taste("shift+Tab"), [feld_preis], ["left shift"]),
        Schritt("Shift+Tab zur Entfernung", taste("shift+Tab"), [feld_entfernung], ["left shift"]),
        Schritt("Shift+Tab zum Namen", taste("shift+Tab"), feld_name, ["left shift"]),
        Schritt("Shift+Tab zum BP", taste("shift+Tab"), [feld_bp], ["left shift"]),
        # A route typed. The status is said once the player pauses, not per key.
        Schritt("BP getippt", tippen("12,5"), [], ["1", "2", "comma", "5"]),
        Schritt("Pause nach dem BP", warten(), [FRAGE_ENTFERNUNG + FRAGE_PREIS]),
        Schritt("Tab zum Namen, getippt", taste("Tab"), feld_name, ["tab"]),
        Schritt("Name getippt", tippen("Station A"), [],
                ["left shift", "S", "t", "a", "t", "i", "o", "n", "space", "left shift", "A"]),
        Schritt("Tab zur Entfernung, getippt", taste("Tab"), [feld_entfernung], ["tab"]),
        Schritt("Entfernung getippt", tippen("7"), [], ["7"]),
        Schritt("Pause nach der Entfernung", warten(), [FRAGE_PREIS]),
        Schritt("Tab zum Preis, getippt", taste("Tab"), [feld_preis], ["tab"]),
        Schritt("Preis getippt", tippen("145,5"), [], ["1", "4", "5", "comma", "5"]),
        # The route is complete: the results, once, as the player pauses;
        # and the fields they come from carry them.
        Schritt("Pause nach dem Preis", warten(), [ergebnisse]),
        Schritt("Shift+Tab zur Entfernung mit Ergebnis", taste("shift+Tab"),
                [feld_entfernung, "7 selected.", ergebnisse], ["left shift"]),
        Schritt("Tab zum Preis mit Ergebnis", taste("Tab"),
                [feld_preis, "145,5 selected.", ergebnisse], ["tab"]),
        # A bad price, typed over the selected one: said once, after the
        # pause; Orca's command reads the status bar, and Enter says why it
        # adds nothing.
        Schritt("schlechter Preis getippt", tippen("-5"), ["Selection deleted."], ["dash", "5"]),
        Schritt("Pause nach dem schlechten Preis", warten(), ["Fehler: Preis<0."]),
        # Orca counts a KP_Enter soon after a Return as its second press, so
        # its command comes before Enter.
        Schritt("Status mit Orcas Befehl", orca_befehl("KP_Enter", 2),
                ["Velquist", "Fehler: Preis<0 statusbar."]),
        Schritt("Enter abgelehnt", taste("Return"), ["Fehler: Preis<0."], ["return"]),
        Schritt("Shift+Tab zur Entfernung, ohne Ergebnis", taste("shift+Tab"),
                [feld_entfernung, "7 selected."], ["left shift"]),
        Schritt("Tab zum Preis, ohne Ergebnis", taste("Tab"),
                [feld_preis, "-5 selected."], ["tab"]),
        Schritt("Preis berichtigt", tippen("145,5"), ["Selection deleted."],
                ["1", "4", "5", "comma", "5"]),
        Schritt("Pause nach dem berichtigten Preis", warten(), [ergebnisse]),
        # Enter adds the route, and says what it added.
        Schritt("Enter fügt hinzu", taste("Return"),
                ["Hinzugefügt: Station A, 7, 145,5, 5.491, 7.462."], ["return"]),
        # The list: entering it reads its size and the row, as Orca reads any
        # table's row it enters (GTK's too); every arrow reads the cell with
        # its header. The empty last row is neither counted nor a place to
        # land.
        Schritt("Tab zum Hinzufügen", taste("Tab"), ["Hinzufügen push button."], ["tab"]),
        Schritt("Tab zum Zurücksetzen, mit Ziel", taste("Tab"), [knopf_zurueck], ["tab"]),
        Schritt("Tab in die Liste", taste("Tab"),
                [liste, "table with 1 row 5 columns", "Station A.", "7.", "145,5.", "5.491.",
                 "7.462."],
                ["tab"]),
        Schritt("Pfeil rechts", taste("Right"), ["Entfernung column header 7."]),
        Schritt("Pfeil rechts, Preis", taste("Right"), ["Preis column header 145,5."]),
        Schritt("Pfeil ab, an der letzten Zeile", taste("Down"), []),
        Schritt("Pfeil links", taste("Left"), ["Entfernung column header 7."]),
        Schritt("Pfeil rechts, zurück zum Preis", taste("Right"), ["Preis column header 145,5."]),
        Schritt("Pfeil rechts, mit Rückweg", taste("Right"),
                ["Effizienz MIT Rückweg column header 5.491."]),
        Schritt("Pfeil rechts, ohne Rückweg", taste("Right"),
                ["Effizienz OHNE Rückweg column header 7.462."]),
        # '?' is "Hilfe" to the reader; its box is read out, and closing it
        # moves the focus back, said as any focus move.
        Schritt("Tab zur Hilfe, mit Ziel", taste("Tab"), [knopf_hilfe], ["tab"]),
        Schritt("Hilfe geöffnet", taste("Return"),
                ["alert Information.", HILFE + ".", "OK push button."], ["return"]),
        Schritt("Escape schließt die Hilfe", taste("Escape"), ["Velquist frame.", knopf_hilfe],
                ["escape"]),
        # Escape, twice: each focus move said, and the new status once.
        Schritt("Escape setzt das Ziel zurück", taste("Escape"), feld_name, ["escape"]),
        Schritt("Pause nach dem Zurücksetzen", warten(), [FRAGE_ENTFERNUNG + FRAGE_PREIS]),
        Schritt("Escape setzt den BP zurück", taste("Escape"), [feld_bp], ["escape"]),
        Schritt("Pause nach dem zweiten Zurücksetzen", warten(), [alle_fragen]),
        # Last: a command whose answer follows everything said before it.
        Schritt("Titel mit Orcas Befehl", orca_befehl("KP_Enter"), ["Velquist"]),
    ]


def starter(desktop, programm):
    if programm == "gtk":
        befehl = [sys.executable, os.path.join(HIER, "gtk_formular.py")]
    else:
        befehl = [programm]
    return lambda: desktop.programm(befehl)


def teile(aeusserungen):
    return ([a.text for a in aeusserungen if not a.taste],
            [a.text.strip() for a in aeusserungen if a.taste])


def vorwaerts(ist, soll):
    """None while ist can still become soll, True once it starts with it,
    False once it cannot."""
    if ist[:len(soll)] == soll:
        return True
    return None if soll[:len(ist)] == ist else False


def ruhe(protokoll, sekunden=STILLE):
    """Waits until Orca has logged nothing but its housekeeping for that long."""
    protokoll.lesen()
    regungen, still_seit = protokoll.regungen, time.monotonic()
    while time.monotonic() - still_seit < sekunden:
        time.sleep(0.05)
        protokoll.lesen()
        if protokoll.regungen != regungen:
            regungen, still_seit = protokoll.regungen, time.monotonic()


def pruefen(desktop, schritte):
    """Runs the steps, each until it heard what it expects, and returns the
    failed steps with what Orca said in them."""
    protokoll = desktop.protokoll
    fehler = []
    # Where each step's transcript starts: the keys Orca echoes, and what it
    # says of the program.
    marken, sagen_marken = [], []
    naechste_sagen_marke = None
    for schritt in schritte:
        marke = protokoll.marke()
        sagen_marke = marke if naechste_sagen_marke is None else naechste_sagen_marke
        naechste_sagen_marke = None
        marken.append(marke)
        sagen_marken.append(sagen_marke)
        zeile = len(protokoll.zeilen)
        schritt.tun()
        geschehen = getattr(schritt.tun, "geschehen", lambda zeilen: True)
        ende = time.monotonic() + GEDULD
        vergleich = getattr(schritt, "vergleich", None)
        while True:
            sagen = teile(protokoll.seit(sagen_marke))[0]
            tasten = teile(protokoll.seit(marke))[1]
            stand = [vorwaerts(sagen, schritt.sagen), vorwaerts(tasten, schritt.tasten)]
            if vergleich:  # complete once equal as compared, never failed early
                stand[0] = True if vergleich(sagen) == vergleich(schritt.sagen) else None
            if stand == [True, True] and not geschehen(protokoll.zeilen[zeile:]):
                stand = [None, True]
            if stand == [True, True]:
                break
            if False in stand or time.monotonic() > ende:
                # Failed. Let Orca finish what the step made it say, so that
                # it is reported here and the next step starts afresh.
                ruhe(protokoll)
                break
            time.sleep(0.02)
        desktop.nachgekommen()
        # Typing is done once Orca has handled the last character. What the
        # program says once the player pauses after it belongs to the pause,
        # even where a busy Orca takes it out of its queue before this step
        # has seen its queue run empty. (The keys it echoes late are still
        # this step's: the next one has pressed none yet.)
        wo = getattr(schritt.tun, "wo", lambda zeilen: None)(protokoll.zeilen[zeile:])
        if wo is not None:
            naechste_sagen_marke = protokoll.bis_zum_naechsten_ereignis(zeile + wo)
    marken.append(protokoll.marke())
    sagen_marken.append(marken[-1])
    for n, schritt in enumerate(schritte):
        bis = n + 1
        if getattr(schritt.tun, "pause", False) and n > 0 and hasattr(schritte[n - 1].tun, "wo"):
            continue  # compared with the typing before it
        soll = list(schritt.sagen)
        if hasattr(schritt.tun, "wo") and n + 1 < len(schritte) and getattr(schritte[n + 1].tun, "pause", False):
            # What the program says once the player pauses after typing is
            # the pause's. Where Orca takes the report of the last character
            # typed only after those words (Firefox now and then, with the
            # pause at 2 s; why is not known), they fall on the typing's side
            # of the border: the two steps are compared together, in order,
            # and anything said per key still shows.
            bis = n + 2
            soll += schritte[n + 1].sagen
        sagen = teile(protokoll.aeusserungen[sagen_marken[n]:sagen_marken[bis]])[0]
        tasten = teile(protokoll.aeusserungen[marken[n]:marken[bis]])[1]
        soll_tasten = [t for s in schritte[n:bis] for t in s.tasten]
        vergleich = getattr(schritt, "vergleich", None) or (lambda x: x)
        if vergleich(sagen) != vergleich(soll) or tasten != soll_tasten:
            fehler.append((Schritt(" + ".join(s.name for s in schritte[n:bis]), schritt.tun, soll,
                                   soll_tasten), sagen, tasten))
    return fehler


def berichten(schritte, fehler):
    """Prints each failed step with what Orca said and what it should have,
    then the count; the exit status: 1 where a step failed."""
    for schritt, sagen, tasten in fehler:
        print(f"FAILED: {schritt.name}:")
        if sagen != schritt.sagen:
            print(f"    Orca said     {sagen!r}\n    expected      {schritt.sagen!r}")
        if tasten != schritt.tasten:
            print(f"    keys echoed   {tasten!r}\n    expected      {schritt.tasten!r}")
    bestanden = len(schritte) - len(fehler)
    print(f"{bestanden} passed, {len(fehler)} failed")
    return 1 if fehler else 0


def aufnehmen(desktop, schritte, datei):
    """Runs the steps and writes down what Orca said in each, once it has
    been silent for STILLE seconds. What the program says once the player
    pauses after typing is written down for the step after it, as pruefen()
    counts it."""
    protokoll = desktop.protokoll
    marken, sagen_marken = [], []
    naechste_sagen_marke = None
    for schritt in schritte:
        marke = protokoll.marke()
        marken.append(marke)
        sagen_marken.append(marke if naechste_sagen_marke is None else naechste_sagen_marke)
        zeile = len(protokoll.zeilen)
        schritt.tun()
        desktop.nachgekommen()
        ruhe(protokoll)
        wo = getattr(schritt.tun, "wo", lambda zeilen: None)(protokoll.zeilen[zeile:])
        naechste_sagen_marke = (None if wo is None
                                else protokoll.bis_zum_naechsten_ereignis(zeile + wo))
    marken.append(protokoll.marke())
    sagen_marken.append(marken[-1])
    with open(datei, "w", encoding="utf-8") as aus:
        for n, schritt in enumerate(schritte):
            aus.write(f"## {schritt.name}\n")
            for i in range(min(marken[n], sagen_marken[n]), max(marken[n + 1], sagen_marken[n + 1])):
                a = protokoll.aeusserungen[i]
                von, bis = (marken if a.taste else sagen_marken)[n:n + 2]
                if von <= i < bis:
                    text = a.text.strip() if a.taste else a.text
                    aus.write(("Taste: " if a.taste else "") + repr(text) + "\n")
            aus.write("\n")


def mitschrift(datei):
    """A transcript that aufnehmen() wrote: each step's name with what Orca
    said, and which keys it echoed."""
    schritte = {}
    with open(datei, encoding="utf-8") as ein:
        for zeile in ein.read().splitlines():
            if zeile.startswith("## "):
                sagen, tasten = schritte[zeile[3:]] = ([], [])
            elif zeile.startswith("Taste: "):
                tasten.append(ast.literal_eval(zeile[len("Taste: "):]))
            elif zeile:
                sagen.append(ast.literal_eval(zeile))
    return schritte


def main():
    # Ended from outside (ctest's timeout): still end what was started.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    argumente = sys.argv[1:]
    art, datei = "soll", None
    if argumente[:1] in (["--aufnehmen"], ["--wie"]):
        art, datei, argumente = argumente[0], argumente[1], argumente[2:]
    programm, = argumente
    fassung = orca_fassungen.diese()
    desktop = Desktop()
    try:
        desktop.starten()
        schritte = route(starter(desktop, programm))
        for schritt in schritte:
            schritt.sagen = fassung.sagen(schritt.sagen)
            schritt.tasten = fassung.echo(schritt.tasten, hasattr(schritt.tun, "orca_befehl"))
        if art == "--aufnehmen":
            aufnehmen(desktop, schritte, datei)
            return 0
        if art == "--wie":
            datei = fassung.mitschrift(datei)
            gehoert = mitschrift(datei)
            if list(gehoert) != [s.name for s in schritte]:
                raise AssertionError(f"{datei} has other steps than the route")
            for schritt in schritte:
                schritt.sagen, schritt.tasten = gehoert[schritt.name]
                if schritt.name in fassung.gtk_fallen_weg:
                    weg = fassung.gtk_fallen_weg[schritt.name]
                    schritt.vergleich = lambda sagen, weg=weg: [s for s in sagen if s not in weg]
        fehler = pruefen(desktop, schritte)
    finally:
        desktop.beenden(os.environ.get("VELQUIST_ORCA_PROTOKOLL"))
    return berichten(schritte, fehler)


if __name__ == "__main__":
    sys.exit(main())
