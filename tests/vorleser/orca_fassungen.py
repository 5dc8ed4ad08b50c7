"""The versions of Orca this harness knows, and what differs between them.

The route (orca_route.py) is written in the words of Orca 43.1 (Debian 12).
Orca 48.1 (Debian 13) says some of the same things in other words: its role
word for a button is "button", it leaves out a few full stops, it names a
few keys by their character, and it echoes its own modifier. Its words for those are in the table below, one entry per
difference; the route stays one. A transcript written down with another
version is kept beside Orca 43.1's under the same name with the version's
ending (mitschriften/gtk_formular_orca48.txt).

    orca_fassungen.py   exits 0 if this machine's Orca is one of them, else
                        says which it is and exits 1
"""

import os
import re
import subprocess
import sys

from texte import HILFE


class Fassung:
    """One version of Orca: the ending of its transcripts' names, and where
    it says what Orca 43.1 says in other words:

    - worte: runs of utterances in Orca 43.1's words, each with the
      utterances this version says instead, in order;
    - ansagen: what the program announces, where a step says nothing else,
      said without the full stop Orca 43.1 gives it;
    - rollen: a role word, as it ends an utterance, replaced;
    - tasten: a key's name in its echo replaced;
    - befehlstaste: what it echoes of its own modifier, held for a command;
    - ereignisabstand: the time in seconds within which it drops an event of
      the same kind from the same program as the last (sitzung.py);
    - gtk_fallen_weg: for a step of the GTK form, what this version says
      there or drops, as the events' timing falls: the GTK form's recording
      is checked without it."""

    def __init__(self, name, endung="", worte=(), ansagen=(), rollen=None, tasten=None,
                 befehlstaste=(), ereignisabstand=0, gtk_fallen_weg=None):
        self.name = name
        self.gtk_fallen_weg = gtk_fallen_weg or {}
        self.ansagen = list(ansagen)
        self.ereignisabstand = ereignisabstand
        self.endung = endung
        self.worte = [(list(alt), list(neu)) for alt, neu in worte]
        self.rollen = rollen or {}
        self.tasten = tasten or {}
        self.befehlstaste = list(befehlstaste)

    def mitschrift(self, datei):
        """The transcript this version wrote down for the one named datei."""
        stamm, art = os.path.splitext(datei)
        return stamm + self.endung + art

    def sagen(self, aeusserungen):
        """What this version says where Orca 43.1 says aeusserungen."""
        if len(aeusserungen) == 1 and aeusserungen[0] in self.ansagen:
            return [aeusserungen[0][:-1]]
        neu, i = [], 0
        while i < len(aeusserungen):
            for alt, statt in self.worte:
                if aeusserungen[i:i + len(alt)] == alt:
                    neu += statt
                    i += len(alt)
                    break
            else:
                neu.append(aeusserungen[i])
                i += 1
        for alt, statt in self.rollen.items():
            neu = [a[:-len(alt)] + statt if a.endswith(alt) else a for a in neu]
        return neu

    def echo(self, tasten, befehl):
        """The keys this version echoes where Orca 43.1 echoes tasten; befehl
        says the step is an Orca command."""
        return (self.befehlstaste if befehl else []) + [self.tasten.get(t, t) for t in tasten]


FASSUNGEN = {
    "43.1": Fassung("Orca 43.1 (Debian 12)"),
    "48.1": Fassung(
        "Orca 48.1 (Debian 13)", endung="_orca48",
        worte=[
            # A window's role word ends its utterance without a pause.
            (["Velquist frame."], ["Velquist frame"]),
            # (A field named by its caption, its tooltip its description, is
            # read as by Orca 43. GTK's form says "Name des Ziels (optional)
            # text." there: its field has no name of its own, and Orca 48
            # takes the tooltip for one.)
            # An empty table's size ends its utterance without a pause.
            (["table with 0 rows 5 columns."], ["table with 0 rows 5 columns"]),
            # Entering a table's row reads the row, not the table's name and
            # size.
            (["Liste der Ziele.", "table with 1 row 5 columns"], []),
            # A typed character over the selection: the selection is gone.
            (["Selection deleted."], ["Text unselected."]),
            (["Fehler: Preis<0 statusbar."], ["Fehler: Preis<0 status bar"]),
            # A box's text ends without a full stop.
            ([HILFE + "."], [HILFE]),
        ],
        # What the program announces is said as it words it: Orca 43 ends a
        # notification with a full stop, Orca 48 an announcement with none.
        ansagen=["Fehler: Preis<0.",
                 "Effizienz MIT Zurückfliegen 5.491, Effizienz OHNE Zurückfliegen 7.462.",
                 "Hinzugefügt: Station A, 7, 145,5, 5.491, 7.462."],
        rollen={" push button.": " button."},
        tasten={"comma": ",", "dash": "-"},
        befehlstaste=["insert"],
        # event_manager.py's _ignore: "multiple instances in short time"
        ereignisabstand=0.1,
        # GTK gives the keyboard back to "?" as its box goes, within that
        # gap of the window's activation or not, as the machine's load has
        # it: Orca 48 says the button (as Orca 43 always does) or drops it.
        # Velquist's window is checked with the button said.
        gtk_fallen_weg={"Escape schließt die Hilfe": ["Hilfe button."]}),
}


def orca_version():
    """This machine's Orca version ("43.1"; Orca 48 says "Orca version 48.1,
    AT-SPI2 version: ..."), or None."""
    try:
        ausgabe = subprocess.run(["orca", "--version"], capture_output=True, text=True,
                                 timeout=60).stdout
    except (OSError, subprocess.TimeoutExpired):
        return None
    treffer = re.search(r"\b(\d+\.\d+)\b", ausgabe)
    return treffer.group(1) if treffer else None


def diese():
    """This machine's Orca, or None if the harness does not know it."""
    return FASSUNGEN.get(orca_version())


if __name__ == "__main__":
    if diese() is None:
        bekannt = " and ".join(f.name for f in FASSUNGEN.values())
        print(f"skipped: the transcripts here are those of {bekannt}, and this machine has "
              f"Orca {orca_version() or 'of no known version'}")
        sys.exit(1)
