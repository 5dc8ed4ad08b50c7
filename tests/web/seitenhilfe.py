"""What the site's tests share: the page as a player meets it, through the
drivers' real input events (chromium.py, firefox.py, webkit.py), and read
back as the page shows it. Positions are the page's CSS pixels, as
getBoundingClientRect gives them and the drivers take them."""

import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chromium  # noqa: E402
import firefox  # noqa: E402
import treiber  # noqa: E402
import webkit  # noqa: E402

KOPFZEILE = "Name des Ziels\tEntfernung\tPreis\tEffizienz MIT Rückweg\tEffizienz OHNE Rückweg"
FELDER = ("Edit_LR_BP", "Edit_Zielname", "Edit_Entfernung", "Edit_Preis")
TABFOLGE = ("Edit_LR_BP", "Edit_Zielname", "Edit_Entfernung", "Edit_Preis", "Button_Hinzufuegen",
            "Button_zuruecksetzen", "StringGrid1", "Button_Hilfe")

# Run in the page before its own scripts: what the Content-Security-Policy
# refused, and every error the page's scripts let escape or print.
BEOBACHTER = """
window.__verweigert = [];
window.__fehler = [];
document.addEventListener("securitypolicyviolation",
    (e) => window.__verweigert.push(e.violatedDirective + " " + e.blockedURI));
window.addEventListener("error", (e) => window.__fehler.push(
    "uncaught: " + e.message + " (" + e.filename + ":" + e.lineno + ")"));
window.addEventListener("unhandledrejection", (e) => window.__fehler.push(
    "unhandled rejection: " + String(e.reason)));
const __fehlerAusgabe = console.error.bind(console);
console.error = (...teile) => {
    window.__fehler.push("console.error: " + teile.map(String).join(" "));
    __fehlerAusgabe(...teile);
};
"""

# Everything the window shows of the route, read as the page shows it, and
# where the keyboard is: the focused control's id, "OK" for the box's
# button, "menu:CAPTION" for an item of the list's menu, else its tag.
ZUSTAND = """(() => {
    const $ = (id) => document.getElementById(id);
    const a = document.activeElement;
    let fokus = a ? (a.id || a.tagName) : null;
    if (a && a.closest("dialog.box")) fokus = a.tagName === "BUTTON" ? a.textContent : "box";
    else if (a && a.closest(".menu")) fokus = "menu:" + a.textContent;
    const grid = $("StringGrid1");
    return {
        felder: %s.map((id) => $(id) ? $(id).value : null),
        mit: $("Label_Effizienz_MIT_Zurueckfliegen")?.textContent ?? null,
        ohne: $("Label_Effizienz_OHNE_Zurueckfliegen")?.textContent ?? null,
        status: $("Statuszeile")?.textContent ?? null,
        hinzufuegen: $("Button_Hinzufuegen") ? !$("Button_Hinzufuegen").disabled : null,
        fokus: fokus,
        zeilen: grid ? [...grid.tBodies[0].rows].map((z) => [...z.cells].map((c) => c.textContent)) : [],
        box: !!document.querySelector("dialog.box[open]"),
        menue: !!document.querySelector(".menu"),
    };
})()""" % json.dumps(FELDER)

# The keys a test presses: key name -> (code, Windows key code, text typed).
TASTEN = {
    "Tab": ("Tab", 9, ""), "Enter": ("Enter", 13, "\r"), "Escape": ("Escape", 27, ""),
    "Backspace": ("Backspace", 8, ""), " ": ("Space", 32, " "),
    "ArrowLeft": ("ArrowLeft", 37, ""), "ArrowUp": ("ArrowUp", 38, ""),
    "ArrowRight": ("ArrowRight", 39, ""), "ArrowDown": ("ArrowDown", 40, ""),
    "Home": ("Home", 36, ""), "End": ("End", 35, ""),
    "F10": ("F10", 121, ""), "ContextMenu": ("ContextMenu", 93, ""),
    ",": ("Comma", 188, ","), ".": ("Period", 190, "."), "-": ("Minus", 189, "-"),
}
STRG, UMSCHALT = 2, 8

fehler = 0


def pruefen(was, bedingung, zusatz=""):
    global fehler
    if bedingung:
        print(f"ok: {was}", flush=True)
    else:
        print(f"FAILED: {was} {zusatz}", flush=True)
        fehler = 1


def nicht_geprueft(fehlt, was):
    """Says what a browser's driver could not check, and why."""
    print(f"{fehlt} ({was})", flush=True)


def versuchen(was, schritt):
    """Runs the checks; a verb the browser lacks is said, not passed over."""
    try:
        schritt()
    except treiber.NichtGeprueft as fehlt:
        nicht_geprueft(fehlt, was)


def vorab_oder_danach(browser, *quelltexte):
    """The scripts run before the page's own where the driver can; else
    (WebKit) once the window is open, from Seite.fenster_offen on each page
    loaded, and the run says what that misses."""
    if browser.kann("vorab"):
        for quelltext in quelltexte:
            browser.vorab(quelltext)
        return
    nicht_geprueft(treiber.NichtGeprueft(browser.name, "vorab", browser.FEHLT["vorab"]),
                   "an error before the window is open: the page is watched from then on")
    browser.danach = ["(() => { if (window.__danach) return 0; window.__danach = 1;\n"
                      + "\n".join(quelltexte) + "\nreturn 0; })()"]


def zeiger_gerueckt(browser, x, y):
    """Tells Firefox's driver that actions of a test's own have moved the
    pointer (it moves the pointer for a click only where it is not already,
    so that Firefox counts a double click)."""
    if hasattr(browser, "_zeiger"):
        browser._zeiger = None if x is None else (round(x), round(y))


def browser_starten(welcher, breite, hoehe):
    if welcher == "firefox":
        firefox.braucht_firefox()
        return firefox.Firefox(breite, hoehe)
    if welcher == "webkit":
        webkit.braucht_webkit()
        return webkit.WebKit(breite, hoehe)
    chromium.braucht_chromium()
    return chromium.Chromium(breite, hoehe)


class Seite:
    def __init__(self, browser, bilder, vorsilbe):
        self.b = browser
        self.bilder = bilder
        self.vorsilbe = vorsilbe  # of the screenshots' names
        self.firefox = isinstance(browser, firefox.Firefox)
        self.webkit = isinstance(browser, webkit.WebKit)

    # Looking.

    def bild(self, name, bereich=None):
        daten = self.b.bild(bereich)
        if name:
            with open(os.path.join(self.bilder, f"{self.vorsilbe}-{name}.png"), "wb") as f:
                f.write(daten)
        return daten

    def zustand(self):
        return self.b.js(ZUSTAND)

    def fokus(self):
        return self.zustand()["fokus"]

    def rechteck(self, auswahl):
        """An element's left, top, width and height on the page's view."""
        return self.b.js(f"((r) => r && [r.left, r.top, r.width, r.height])"
                         f"(document.querySelector({json.dumps(auswahl)})?.getBoundingClientRect())")

    def mitte(self, auswahl):
        x, y, w, h = self.rechteck(auswahl)
        return x + w / 2, y + h / 2

    def neu_laden(self):
        """Loads the page again, and waits until the old page has gone
        (until then it answers, with its window still open)."""
        self.b.js("(window.__alt = 1, 0)")
        self.b.neu_laden()
        self.b.warten_bis("!window.__alt", 60)

    def fenster_offen(self, sekunden=60):
        """Waits until the window is on the page with the keyboard in it."""
        self.b.warten_bis("!!document.getElementById('Fenster') && document.getElementById('meldung').hidden"
                          " && document.activeElement && document.activeElement.id === 'Edit_LR_BP'",
                          sekunden)
        for quelltext in getattr(self.b, "danach", []):
            self.b.js(quelltext)
        # The web font, so that pictures show the window's own.
        self.b.js("document.fonts.ready.then(() => true)", warten=True)

    # Doing, with real input events.

    def klick(self, x, y, knopf="left", anzahl=1, modifiers=0):
        if modifiers:
            self._klick_mit(x, y, knopf, modifiers)
        else:
            self.b.klick(x, y, knopf, anzahl)

    def _klick_mit(self, x, y, knopf, modifiers):
        """A click with Shift or Ctrl held, which the drivers' klick lacks."""
        if not self.firefox and not self.webkit:
            for art in ("mousePressed", "mouseReleased"):
                self.b.senden("Input.dispatchMouseEvent", type=art, x=x, y=y, button=knopf,
                              clickCount=1, buttons=1 if knopf == "left" else 2, modifiers=modifiers)
            return
        gehalten = [treiber.WEBDRIVER_TASTEN[m] for bit, m in ((STRG, "Control"), (UMSCHALT, "Shift"))
                    if modifiers & bit]
        taste = {"left": 0, "right": 2}[knopf]
        tastatur = ([{"type": "keyDown", "value": m} for m in gehalten] + [{"type": "pause"}] * 3
                    + [{"type": "keyUp", "value": m} for m in gehalten])
        maus = ([{"type": "pause"}] * len(gehalten)
                + [{"type": "pointerMove", "x": round(x), "y": round(y)},
                   {"type": "pointerDown", "button": taste}, {"type": "pointerUp", "button": taste}])
        # Both WebDriver's: BiDi's and classic WebDriver's actions alike.
        self.b._aktionen({"type": "key", "id": "tastatur", "actions": tastatur},
                         {"type": "pointer", "id": "maus", "parameters": {"pointerType": "mouse"}, "actions": maus})
        zeiger_gerueckt(self.b, x, y)

    def klick_auf(self, auswahl, knopf="left", dx=None, dy=None, modifiers=0):
        """A click on an element: at its middle, or dx, dy from its top left."""
        x, y, w, h = self.rechteck(auswahl)
        self.klick(x + (w / 2 if dx is None else dx), y + (h / 2 if dy is None else dy), knopf,
                   modifiers=modifiers)

    def doppelklick_auf(self, auswahl):
        x, y = self.mitte(auswahl)
        self.b.klick(x, y, anzahl=1)
        self.b.klick(x, y, anzahl=2)

    def taste(self, name, modifiers=0):
        if name in TASTEN:
            code, vk, text = TASTEN[name]
        elif len(name) == 1 and name.isascii() and name.isalnum():
            code = ("Digit" if name.isdigit() else "Key") + name.upper()
            vk, text = ord(name.upper()), name
        else:  # a character no key of a German keyboard's own types
            code, vk, text = "", 0, name
        if modifiers & STRG:
            text = ""  # Ctrl+letter types nothing
        self.b.taste(name, code, vk, text, modifiers)

    def tippen(self, text):
        for z in text:
            self.taste(z, UMSCHALT if z.isalpha() and z.isupper() else 0)

    def tab(self, zurueck=False):
        self.taste("Tab", UMSCHALT if zurueck else 0)

    def enter(self):
        self.taste("Enter")

    def escape(self):
        self.taste("Escape")

    def strg(self, buchstabe):
        self.taste(buchstabe, STRG)

    # The system clipboard, as a spreadsheet would read it.

    def zwischenablage(self):
        return self.b.js("navigator.clipboard.readText()", warten=True)

    def ablage_leeren(self):
        self.b.js("navigator.clipboard.writeText('-')", warten=True)

    def ablage_abwarten(self, soll, was):
        ende = time.monotonic() + 5
        ist = None
        while time.monotonic() < ende:
            ist = self.zwischenablage()
            if ist == soll:
                break
            time.sleep(0.1)
        pruefen(was, ist == soll, f"(clipboard {ist!r}, expected {soll!r})")
