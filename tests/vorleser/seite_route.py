"""What Orca says to a blind player on a route through Velquist's site, in
Chromium or Firefox, by real keys (XTEST, through xdotool), step by step,
read from Orca's debug log, as orca_route.py does for the window.

    seite_route.py BROWSER SITE                  checks every step against
                                                 mitschriften/seite_BROWSER_nachher.txt
    seite_route.py --wie DATEI BROWSER SITE      against another transcript
    seite_route.py --aufnehmen DATEI BROWSER SITE  writes down what Orca says

BROWSER is chromium, firefox or webkit (WebKitGTK's MiniBrowser, written
down only); SITE the built site's folder, or the plain
page of the same fields (bench/schlichte_seite/), which gets the same keys
where it has the same controls. VELQUIST_ORCA_PROTOKOLL=FOLDER keeps Orca's
debug log and the other logs of the run there; VELQUIST_SEITE_SCHRITTE=MUSTER
runs only the steps whose names match (a regular expression), to try
something out.

Needs DISPLAY and a D-Bus session (mit_orca.sh provides both).
"""

import json
import os
import re
import signal
import subprocess
import sys
import time

from orca_route import (Schritt, aufnehmen, berichten, mitschrift, orca_befehl, pruefen, ruhe,
                        taste, tippen, warten)
from sitzung import Desktop, xdotool

HIER = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HIER, "..", "web"))
from chromium import Server  # noqa: E402  (the static server the browser tests use)
from firefox import EINSTELLUNGEN  # noqa: E402

# How long a browser may take to show the page's form: its first start in a
# fresh profile, the module compiled, under load.
LADEN = 60.0


def browser_befehl(browser, ordner, adresse, umgebung):
    """The browser's command, in a profile of its own, with its bridge to
    the accessibility bus on as a screen reader's desktop has it."""
    profil = os.path.join(ordner, "profil")
    os.makedirs(profil, exist_ok=True)
    if browser == "chromium":
        befehl = ["/usr/lib/chromium/chromium", f"--user-data-dir={profil}",
                  "--force-renderer-accessibility", "--no-first-run",
                  "--no-default-browser-check", "--disable-extensions",
                  "--disable-background-networking", "--disable-sync",
                  "--disable-component-update", "--password-store=basic",
                  "--disable-features=Translate,MediaRouter", "--lang=de-DE",
                  "--force-device-scale-factor=1", "--window-position=0,0",
                  "--window-size=1280,1000", "--use-angle=swiftshader",
                  "--enable-unsafe-swiftshader", "--disable-gpu", adresse]
        if os.geteuid() == 0:
            befehl.insert(1, "--no-sandbox")
        return befehl
    if browser == "firefox":
        einstellungen = dict(EINSTELLUNGEN)
        einstellungen.update({
            "browser.sessionstore.resume_from_crash": False,
            "browser.tabs.warnOnClose": False,
            "toolkit.telemetry.reportingpolicy.firstRun": False,
            "browser.startup.firstrunSkipsHomepage": True,
            "trailhead.firstrun.didSeeAboutWelcome": True,
        })
        with open(os.path.join(profil, "user.js"), "w", encoding="utf-8") as datei:
            for name, inhalt in einstellungen.items():
                datei.write(f"user_pref({json.dumps(name)}, {json.dumps(inhalt)});\n")
        umgebung.update(GNOME_ACCESSIBILITY="1", MOZ_CRASHREPORTER_DISABLE="1")
        # Without --no-remote: a second start hands its address to the first.
        return ["/usr/lib/firefox-esr/firefox-esr", "--profile", profil,
                "--width", "1280", "--height", "1000", adresse]
    if browser == "webkit":
        # WebKitGTK's MiniBrowser, whose accessibility speaks AT-SPI itself.
        return ["/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser", adresse]
    raise SystemExit(f"no such browser: {browser}")


def braucht(browser):
    programm = {"chromium": "/usr/lib/chromium/chromium",
                "firefox": "/usr/lib/firefox-esr/firefox-esr",
                "webkit": "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"}.get(browser)
    if programm and not os.path.exists(programm):
        print(f"skipped: this machine lacks {browser}; scripts/web installs it")
        sys.exit(77)


class Browser:
    """The player's browser, open on an empty page, its window given the
    focus; then (oeffnen) the site opened in it, as from a link elsewhere:
    the browser already running, as a player has it, and Orca already in
    it when the page loads."""

    def __init__(self, desktop, browser, adresse):
        self.desktop, self.browser, self.adresse = desktop, browser, adresse

    def __call__(self):
        if self.browser == "webkit":  # one window per start: opened with the site
            return
        self._fenster("about:blank")

    def _fenster(self, adresse):
        befehl = browser_befehl(self.browser, self.desktop.ordner, adresse,
                                self.desktop.umgebung)
        browser = self.desktop._starten(befehl, "programm")
        klasse = {"chromium": "chromium", "firefox": "firefox",
                  "webkit": "MiniBrowser"}[self.browser]
        ende = time.monotonic() + LADEN
        while True:
            gefunden = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", klasse],
                                      capture_output=True, text=True).stdout.split()
            if gefunden:
                break
            if browser.poll() is not None:
                raise AssertionError(f"{self.browser} ended with status {browser.returncode}")
            if time.monotonic() > ende:
                raise AssertionError(f"timed out waiting for {self.browser}'s window")
            time.sleep(0.1)
        xdotool("windowactivate", "--sync", gefunden[-1])
        self.desktop.protokoll.warten_auf_zeile("SPEECH OUTPUT: ", "Orca to speak", LADEN)
        # The browser's own start said out before the page opens: nothing
        # here tells what it says last.
        self.desktop.nachgekommen()
        ruhe(self.desktop.protokoll)

    def oeffnen(self):
        if self.browser == "webkit":
            self._fenster(self.adresse)
        else:
            befehl = browser_befehl(self.browser, self.desktop.ordner, self.adresse,
                                    self.desktop.umgebung)
            self.desktop._starten(befehl, "adresse")
        self.desktop.protokoll.warten_auf_zeile("Zum Füllen des Laderaums benötigte BP",
                                                "the page's first field", LADEN)


# What Orca says as a page loads, in an order and with words that depend on
# how its events met the browser's (the page's summary, the region it
# enters, "Loading" said before or after "Finished loading"): the browser's
# words, not the page's, and left out of the comparison.
LADEMELDUNGEN = {"Loading.  Please wait.", "Finished loading Velquist.",
                 "Finished loading Velquist, schlicht.", "Page has 1 landmark, 1 table.",
                 "region", "region Velquist"}


def geladen(sagen):
    """What the page's start made Orca say, in any order: its field, the
    focus mode and the status, each as often as said. What Orca says before
    it names the page's tab is of the browser's own window, not the page
    (Chromium's address bar, once in some fifteen starts: "Selection
    deleted.")."""
    tab = next((i for i, a in enumerate(sagen) if a.endswith(" page tab.")), 0)
    return sorted(a for a in sagen[tab:] if a not in LADEMELDUNGEN)


def wieder_offen(name, taste_):
    """The key on "Wieder öffnen": what Orca says of the page it loads, as
    of the first."""
    schritt = Schritt(name, taste(taste_))
    schritt.vergleich = geladen
    return schritt


def route(browser, schlicht=False):
    """The player's keys through the page: the desktop's route
    (orca_route.py), then the page read in Orca's browse mode, then the
    close box. What Orca must say to each is the transcript it is checked
    against (mitschriften/), read and judged line by line when written."""
    # The browser's own start is the browser's to word: not compared.
    vor_der_seite = Schritt("Browser", browser)
    vor_der_seite.vergleich = lambda sagen: None
    start = Schritt("Start", browser.oeffnen)
    start.vergleich = geladen
    schritte = [
        vor_der_seite,
        start,
        # A Tab round and back: every control named, with its role and value.
        Schritt("Tab zum Namen", taste("Tab")),
        Schritt("Tab zur Entfernung", taste("Tab")),
        Schritt("Tab zum Preis", taste("Tab")),
        Schritt("Tab zum Zurücksetzen", taste("Tab")),
        Schritt("Tab in die leere Liste", taste("Tab")),
        Schritt("Tab zur Hilfe", taste("Tab")),
        Schritt("Tab zurück zum BP", taste("Tab")),
        Schritt("Shift+Tab zur Hilfe", taste("shift+Tab")),
        Schritt("Shift+Tab in die leere Liste", taste("shift+Tab")),
        Schritt("Shift+Tab zum Zurücksetzen", taste("shift+Tab")),
        Schritt("Shift+Tab zum Preis", taste("shift+Tab")),
        Schritt("Shift+Tab zur Entfernung", taste("shift+Tab")),
        Schritt("Shift+Tab zum Namen", taste("shift+Tab")),
        Schritt("Shift+Tab zum BP", taste("shift+Tab")),
        # A route typed; the status said once the player pauses.
        Schritt("BP getippt", tippen("12,5")),
        Schritt("Pause nach dem BP", warten()),
        Schritt("Tab zum Namen, getippt", taste("Tab")),
        Schritt("Name getippt", tippen("Station A")),
        Schritt("Tab zur Entfernung, getippt", taste("Tab")),
        Schritt("Entfernung getippt", tippen("7")),
        Schritt("Pause nach der Entfernung", warten()),
        Schritt("Tab zum Preis, getippt", taste("Tab")),
        Schritt("Preis getippt", tippen("145,5")),
        Schritt("Pause nach dem Preis", warten()),
        Schritt("Shift+Tab zur Entfernung mit Ergebnis", taste("shift+Tab")),
        Schritt("Tab zum Preis mit Ergebnis", taste("Tab")),
        # A bad price typed over the selected one; Enter says why it adds
        # nothing.
        Schritt("schlechter Preis getippt", tippen("-5")),
        Schritt("Pause nach dem schlechten Preis", warten()),
        Schritt("Enter abgelehnt", taste("Return")),
        Schritt("Shift+Tab zur Entfernung, ohne Ergebnis", taste("shift+Tab")),
        Schritt("Tab zum Preis, ohne Ergebnis", taste("Tab")),
        Schritt("Preis berichtigt", tippen("145,5")),
        Schritt("Pause nach dem berichtigten Preis", warten()),
        Schritt("Enter fügt hinzu", taste("Return")),
        # The list by arrows, each cell with its header.
        Schritt("Tab zum Hinzufügen", taste("Tab")),
        Schritt("Tab zum Zurücksetzen, mit Ziel", taste("Tab")),
        Schritt("Tab in die Liste", taste("Tab")),
        Schritt("Pfeil rechts", taste("Right")),
        Schritt("Pfeil rechts, Preis", taste("Right")),
        Schritt("Pfeil ab, an der letzten Zeile", taste("Down")),
        Schritt("Pfeil links", taste("Left")),
        Schritt("Pfeil rechts, zurück zum Preis", taste("Right")),
        Schritt("Pfeil rechts, mit Rückweg", taste("Right")),
        # "?" and its box, Escape, then Escape twice.
        Schritt("Tab zur Hilfe, mit Ziel", taste("Tab")),
        Schritt("Hilfe geöffnet", taste("Return")),
        Schritt("Escape schließt die Hilfe", taste("Escape")),
        Schritt("Escape setzt das Ziel zurück", taste("Escape")),
        Schritt("Pause nach dem Zurücksetzen", warten()),
        Schritt("Escape setzt den BP zurück", taste("Escape")),
        Schritt("Pause nach dem zweiten Zurücksetzen", warten()),
        # Read, not used: Orca's browse mode from the top of the page, line
        # by line, past its end, where nothing more may be said (a page that
        # moved the focus under the reading cursor would send it round).
        Schritt("Lesemodus", orca_befehl("a")),
        Schritt("Seitenanfang", taste("ctrl+Home")),
    ]
    schritte += [Schritt(f"Zeile {n}", taste("Down")) for n in range(1, 15)]
    schritte += [
        # The close box, found as a blind player finds a button, and the
        # page after it.
        Schritt("Schließknopf im Lesemodus", taste("ctrl+Home", "b")),
        Schritt("Schließen", taste("Return")),
        # "Wieder öffnen" takes Enter and Space as any button does: the
        # page is loaded anew, with the keyboard in its first field.
        wieder_offen("Wieder öffnen mit Enter", "Return"),
        Schritt("Lesemodus, wieder offen", orca_befehl("a")),
        Schritt("Schließknopf, wieder offen", taste("ctrl+Home", "b")),
        Schritt("noch einmal Schließen", taste("Return")),
        wieder_offen("Wieder öffnen mit der Leertaste", "space"),
    ]
    if schlicht:
        # The plain page has no help, no reset, no close box, and no list
        # that takes the keyboard (Tab leaves the page there): the keys
        # that reach those in the site would only wander about the browser.
        wegfallen = ("Hilfe", "Zurücksetzen", "Escape", "Schließ", "Pause nach dem zweiten",
                     "Liste", "Pfeil", "Wieder öffnen", "wieder offen")
        schritte = [s for s in schritte if not any(w in s.name for w in wegfallen)]
    return schritte


def ohne_den_alten_ort(sagen):
    """What Orca says of a step, without its word for the place the focus
    left, which is Orca's, not the page's: Firefox 140 has it say "leaving
    table." as Tab leaves the empty list too, Firefox 153 only where the list
    has rows. A focus move says the new control."""
    return [s for s in sagen if s != "leaving table."]


def main():
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    argumente = sys.argv[1:]
    art, datei = "--wie", None
    if argumente[:1] in (["--aufnehmen"], ["--wie"]):
        art, datei, argumente = argumente[0], argumente[1], argumente[2:]
    browser, ordner = argumente
    datei = datei or os.path.join(HIER, "mitschriften", f"seite_{browser}_nachher.txt")
    braucht(browser)
    desktop = Desktop()
    server = Server(os.path.abspath(ordner))
    schlicht = os.path.exists(os.path.join(ordner, "seite.js"))
    try:
        desktop.starten()
        schritte = route(Browser(desktop, browser, server.adresse("index.html")), schlicht)
        nur = os.environ.get("VELQUIST_SEITE_SCHRITTE")
        if nur:  # while trying something out: only the steps whose names match
            schritte = [s for s in schritte if re.match(nur, s.name)]
        if art == "--aufnehmen":
            aufnehmen(desktop, schritte, datei)
            return 0
        if art == "--wie":  # always, when not writing one down
            gehoert = mitschrift(datei)
            if list(gehoert) != [s.name for s in schritte]:
                raise AssertionError(f"{datei} has other steps than the route")
            for schritt in schritte:
                schritt.sagen, schritt.tasten = gehoert[schritt.name]
                if not hasattr(schritt, "vergleich"):
                    schritt.vergleich = ohne_den_alten_ort
        fehler = pruefen(desktop, schritte)
    finally:
        desktop.beenden(os.environ.get("VELQUIST_ORCA_PROTOKOLL"))
        server.beenden()
    return berichten(schritte, fehler)


if __name__ == "__main__":
    sys.exit(main())
