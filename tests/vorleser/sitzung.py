"""A blind player's desktop for one test run: openbox and Debian's Orca with
settings of its own, speaking to no sound card (orca_starten.py), its debug
log read as the transcript of what it said.

Runs inside a D-Bus session of its own (dbus-run-session) on an X server of
its own (DISPLAY), both made by mit_orca.sh; everything else it starts lives
in a scratch folder and ends with the session.
"""

import datetime
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import orca_fassungen

HIER = os.path.dirname(os.path.abspath(__file__))

# How long to wait for Orca to say something a step should make it say. A
# step normally hears it within a tenth of a second; under the sanitizers on
# two busy cores Orca and the program have taken seconds. A step that waits
# this long has failed.
GEDULD = 10.0

# One utterance in the debug log. Orca writes what it sends to the speech
# server as "SPEECH OUTPUT: 'text'" and the voice after it (Orca 43 as
# "voice=NAME{...}", Orca 48 as "{...}"). A line break inside the text
# continues on the next line, indented by 18 blanks. An echoed key is the
# utterance right after Orca's "Presenting keyboard event" (both versions;
# Orca 48 no longer ends the key's name in a blank).
_REDE = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - SPEECH OUTPUT: '(.*)' ?(?:voice=\S+)?\{.*\}$", re.S)
_FORTSETZUNG = " " * 18
_TASTE = " - DEFAULT: Presenting keyboard event"
# Orca has its listeners in place (Orca 43, Orca 48).
_BEREIT = (" - ORCA: Startup complete notification made", " - ORCA: Starting Atspi main event loop")
# A line Orca logs about an event it took in, with the time it took it.
_EREIGNIS = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - EVENT[ _]MANAGER: ")
# What Orca 48 logs every two seconds or every minute of its own accord:
# not a sign that it is still busy with a step.
_HAUSHALT = re.compile(r" - [A-Za-z]+: Clearing (local )?cache\.$")


class Aeusserung:
    """One thing Orca said: its text, and whether it echoed a key."""

    def __init__(self, text, taste):
        self.text = text
        self.taste = taste

    def __repr__(self):
        return ("Taste " if self.taste else "") + repr(self.text)


class Protokoll:
    """Orca's debug log, read as it grows."""

    def __init__(self, pfad):
        self.pfad = pfad
        self.zeilen = []      # every complete line read so far
        self._rest = ""       # a line not yet ended
        self._gelesen = 0     # bytes read
        self.aeusserungen = []
        self.zeile_der_aeusserung = []  # the line each utterance ended on
        self._offen = None    # an utterance whose text goes on
        self._taste = False   # the next utterance echoes a key
        self.regungen = 0     # lines that are not Orca's housekeeping
        self.letztes_ereignis = None  # when Orca last took in an event (its clock's time)

    def lesen(self):
        try:
            with open(self.pfad, "rb") as datei:
                datei.seek(self._gelesen)
                neu = datei.read()
        except FileNotFoundError:
            return
        self._gelesen += len(neu)
        teile = (self._rest + neu.decode("utf-8", "replace")).split("\n")
        self._rest = teile.pop()
        for zeile in teile:
            self.zeilen.append(zeile)
            self._zeile(zeile)

    def _zeile(self, zeile):
        if not _HAUSHALT.search(zeile):
            self.regungen += 1
        ereignis = _EREIGNIS.match(zeile)
        if ereignis:
            self.letztes_ereignis = ereignis.group(1)
        if zeile.endswith(_TASTE):
            self._taste = True
        if self._offen is not None:
            if zeile.startswith(_FORTSETZUNG):
                self._offen += "\n" + zeile[len(_FORTSETZUNG):]
                if self._aeusserung(self._offen):
                    self._offen = None
                return
            self._offen = None
        if " - SPEECH OUTPUT: '" in zeile and not self._aeusserung(zeile):
            self._offen = zeile

    def _aeusserung(self, text):
        treffer = _REDE.match(text)
        if not treffer:
            return False
        self.aeusserungen.append(Aeusserung(treffer.group(1), self._taste))
        self.zeile_der_aeusserung.append(len(self.zeilen) - 1)
        self._taste = False
        return True

    def marke(self):
        """Where the transcript stands now, for seit()."""
        self.lesen()
        return len(self.aeusserungen)

    def seit(self, marke):
        self.lesen()
        return self.aeusserungen[marke:]

    def bis_zum_naechsten_ereignis(self, zeile):
        """Where the transcript stood (for seit()) when Orca took the next
        event out of its queue after the one logged at that line: what it
        said up to then, it said of that event and those before."""
        self.lesen()
        for n in range(zeile + 1, len(self.zeilen)):
            if "EVENT MANAGER: Dequeued " in self.zeilen[n]:
                return sum(z < n for z in self.zeile_der_aeusserung)
        return len(self.aeusserungen)

    def warteschlange_leer(self):
        """Whether Orca has handled every event it took in: each one it
        queues it logs once as queued and once as taken out."""
        self.lesen()
        rein = sum("EVENT MANAGER: Queueing " in z for z in self.zeilen)
        raus = sum("EVENT MANAGER: Dequeued " in z for z in self.zeilen)
        return rein == raus

    def warten_auf_zeile(self, muster, was, sekunden=GEDULD, ab=0):
        """Waits for a log line (from line ab on) that contains muster."""
        ende = time.monotonic() + sekunden
        while True:
            self.lesen()
            for zeile in self.zeilen[ab:]:
                if muster in zeile:
                    return
            if time.monotonic() > ende:
                raise AssertionError(f"timed out waiting for Orca to log {was}")
            time.sleep(0.02)


def warten_auf_datei(pfad, was, prozess, sekunden=GEDULD):
    ende = time.monotonic() + sekunden
    while not os.path.exists(pfad):
        if prozess.poll() is not None:
            raise AssertionError(f"{was} ended with status {prozess.returncode}")
        if time.monotonic() > ende:
            raise AssertionError(f"timed out waiting for {was}")
        time.sleep(0.02)


class Desktop:
    """openbox and Orca in a scratch folder."""

    def __init__(self):
        fassung = orca_fassungen.diese()
        self.ereignisabstand = fassung.ereignisabstand if fassung else 0
        self.ordner = tempfile.mkdtemp(prefix="velquist-orca-")
        self.prozesse = []
        self.protokoll = Protokoll(os.path.join(self.ordner, "orca.log"))
        heim = os.path.join(self.ordner, "heim")
        laufzeit = os.path.join(self.ordner, "laufzeit")
        konfiguration = os.path.join(self.ordner, "konfiguration")
        for ordner in (heim, laufzeit, konfiguration):
            os.makedirs(ordner, mode=0o700)
        # Nothing of the user's: no settings of theirs, no sound card.
        # English Orca, as the locale every machine has.
        self.umgebung = dict(os.environ, HOME=heim, XDG_RUNTIME_DIR=laufzeit,
                             XDG_CONFIG_HOME=konfiguration, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        # The program finds the screen reader as on any desktop: Orca says on
        # the accessibility bus that it listens.
        for name in ("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_ACCESSIBILITY", "NO_AT_BRIDGE",
                     "GTK_MODULES", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "LANGUAGE",
                     "SPEECHD_ADDRESS"):
            self.umgebung.pop(name, None)

    def _starten(self, befehl, name, **argumente):
        log = open(os.path.join(self.ordner, name + ".out"), "wb")
        prozess = subprocess.Popen(befehl, env=self.umgebung, stdout=log, stderr=subprocess.STDOUT,
                                   stdin=subprocess.DEVNULL, **argumente)
        self.prozesse.append(prozess)
        return prozess

    def starten(self):
        # openbox gives no window the focus by itself (see programm()).
        openbox_ordner = os.path.join(self.umgebung["XDG_CONFIG_HOME"], "openbox")
        os.makedirs(openbox_ordner)
        with open(os.path.join(openbox_ordner, "rc.xml"), "w", encoding="utf-8") as datei:
            datei.write('<openbox_config xmlns="http://openbox.org/3.4/rc">'
                        "<focus><focusNew>no</focusNew></focus></openbox_config>\n")
        bereit = os.path.join(self.ordner, "openbox-bereit")
        openbox = self._starten(["openbox", "--sm-disable", "--startup", f"touch {bereit}"],
                                "openbox")
        warten_auf_datei(bereit, "openbox", openbox)

        einstellungen = os.path.join(self.ordner, "orca")
        orca = self._starten([sys.executable, os.path.join(HIER, "orca_starten.py"),
                              "--user-prefs", einstellungen, "--debug-file", self.protokoll.pfad],
                             "orca")
        # Orca says so once its listeners are in place.
        ende = time.monotonic() + GEDULD
        while True:
            self.protokoll.lesen()
            if any(z.endswith(_BEREIT) for z in self.protokoll.zeilen):
                break
            if orca.poll() is not None:
                raise AssertionError(f"Orca ended with status {orca.returncode}")
            if time.monotonic() > ende:
                raise AssertionError("timed out waiting for Orca to start")
            time.sleep(0.02)
        return self

    def programm(self, befehl):
        """Starts the program under test, as the player's desktop would, and
        gives its window the focus once it is on the screen. A window that
        takes the focus while the program's accessibility bridge has not yet
        learnt who listens says nothing of it (one start in about 25, eight
        tests at a time, when openbox gave new windows the focus at once)."""
        programm = self._starten(befehl, "programm")
        gefunden = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                                   str(programm.pid)], check=True, capture_output=True, text=True,
                                  timeout=GEDULD)
        xdotool("windowactivate", "--sync", gefunden.stdout.split()[0])
        return programm

    def nachgekommen(self):
        """Waits until Orca has handled every event it took in. Only then
        does Orca read the next key as the player's next: a key it sees
        before it has handled the events of the last one changes what it
        says of them (a character typed last is then read out, as if the
        program had put it there)."""
        ende = time.monotonic() + GEDULD
        while not self.protokoll.warteschlange_leer():
            if time.monotonic() > ende:
                raise AssertionError("timed out waiting for Orca to handle its events")
            time.sleep(0.02)
        # Orca 48 drops an event that comes within its event gap of the last
        # one of the same kind from the same program (against programs that
        # flood it): the player's next key comes only once that gap has
        # passed since the last event Orca took in, as a person's would, or
        # an arrow's new cell goes unsaid.
        if self.ereignisabstand and self.protokoll.letztes_ereignis:
            jetzt = datetime.datetime.now()
            zuletzt = datetime.datetime.combine(jetzt.date(), datetime.time.fromisoformat(
                self.protokoll.letztes_ereignis))
            offen = self.ereignisabstand - (jetzt - zuletzt).total_seconds()
            if 0 < offen <= self.ereignisabstand:
                time.sleep(offen)

    def beenden(self, behalten=None):
        for prozess in reversed(self.prozesse):
            if prozess.poll() is None:
                prozess.terminate()
                try:
                    prozess.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    prozess.kill()
                    prozess.wait()
        if behalten:
            os.makedirs(behalten, exist_ok=True)
            for name in os.listdir(self.ordner):
                pfad = os.path.join(self.ordner, name)
                if os.path.isfile(pfad):
                    shutil.copy(pfad, behalten)
        shutil.rmtree(self.ordner, ignore_errors=True)


def xdotool(*argumente):
    subprocess.run(["xdotool", *argumente], check=True)
