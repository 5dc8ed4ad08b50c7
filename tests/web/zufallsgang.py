#!/usr/bin/python3
"""A random walk of a player's real input events over the site, in headless
Chromium or Firefox, or in WebKit:
    zufallsgang.py SITE_FOLDER [chromium|firefox|webkit] [STEPS [SEED]]
20,000 steps from a fixed seed unless told otherwise: keys (digits, ",",
".", "-", letters, Backspace, Tab, Shift+Tab, Enter, Escape, arrows, Ctrl+A,
Ctrl+C, Ctrl+V, the menu keys), clicks anywhere on the page (beside the
window, on captions, the status line, the controls, the list's cells),
double clicks, right clicks into the list, and in the list's menu and the
help box what a player does there. The steps go to the browser in runs, as
real input events; a script in the page notes, before each key where it
goes and after each key and click what the window shows, and after every
step the test checks that

- the keyboard is in the window: a control, the box's OK or the menu,
  never the page itself;
- the results, the status line and Add are what the rules (regeln.py) give
  for the three number fields;
- the list's last row is empty, and a row is added only as Add adds it: the
  fields and results as shown;
- Enter, Escape (both stages), Tab and Shift+Tab, and clicks on the three
  buttons do what they do in the window; Escape in the menu or the box
  closes only that;
- no error escaped.

A step that breaks one of these ends the walk with the steps that led to
it. The seed makes a walk repeatable."""

import os
import random
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chromium  # noqa: E402
import firefox  # noqa: E402
import regeln  # noqa: E402
import seitenhilfe  # noqa: E402
import treiber  # noqa: E402
import webkit  # noqa: E402
from seitenhilfe import STRG, TABFOLGE, TASTEN, UMSCHALT  # noqa: E402

BREITE, HOEHE = 1280, 800
SCHRITTE = 20000
SAAT = 20261225
LAUF = 12  # steps sent to the browser at once
ABSTUERZE = 2  # crashes of the browser's page process a walk goes on after

# Run in the page before its own scripts: before each key (capture, before
# the page's own handlers) where it goes; after each key, press and click
# (bubbling, after them) what the window shows.
NOTIZEN = """
window.__gang = [];
(() => {
    const $ = (id) => document.getElementById(id);
    const wo = () => {
        const a = document.activeElement;
        if (!a) return null;
        if (a.closest("dialog.box")) return a.tagName === "BUTTON" ? "OK" : "box";
        if (a.closest(".menu")) return "menu";
        return a.id || a.tagName;
    };
    const offen = () => [document.querySelectorAll("dialog.box[open]").length,
                         document.querySelectorAll(".menu").length];
    const bild = () => {
        const g = $("StringGrid1");
        if (!g) return null;
        const zeilen = g.tBodies[0].rows, n = zeilen.length;
        const zeile = (i) => i >= 0 ? [...zeilen[i].cells].map((c) => c.textContent) : null;
        return [["Edit_LR_BP", "Edit_Zielname", "Edit_Entfernung", "Edit_Preis"].map((id) => $(id).value),
                $("Label_Effizienz_MIT_Zurueckfliegen").textContent,
                $("Label_Effizienz_OHNE_Zurueckfliegen").textContent, $("Statuszeile").textContent,
                !$("Button_Hinzufuegen").disabled, wo(), n, zeile(n - 2), zeile(n - 1), ...offen()];
    };
    window.__bild = bild;
    const umschalter = (k) => ["Shift", "Control", "Alt", "Meta"].includes(k);
    addEventListener("keydown", (e) => {
        if (!umschalter(e.key)) __gang.push(["t", e.key, e.shiftKey, e.ctrlKey, wo(), ...offen()]);
    }, true);
    addEventListener("keyup", (e) => { if (!umschalter(e.key)) __gang.push(["n", bild()]); });
    addEventListener("mousedown", (e) => __gang.push(["m", e.button, wo(), ...offen()]), true);
    addEventListener("mouseup", () => __gang.push(["n", bild()]));
    addEventListener("click", (e) => __gang.push(["k", e.target.id || e.target.tagName, bild()]));
})();
"""

# Where things are, for the next run of steps.
LAGE = """(() => {
    if (!document.getElementById("Fenster")) return null;
    const r = (e) => { if (!e) return null; const b = e.getBoundingClientRect(); return [b.left, b.top, b.width, b.height]; };
    const ziele = {};
    for (const e of document.querySelectorAll("#Fenster .client > *, #Fenster .caption .title")) {
        if (!e.classList.contains("announcer")) ziele[e.id || "title"] = r(e);
    }
    const g = document.getElementById("StringGrid1"), gr = g.getBoundingClientRect();
    const unten = gr.top + g.clientTop + g.clientHeight;
    const kopf = g.querySelector("th").getBoundingClientRect().bottom;
    const zellen = [];
    for (const z of g.tBodies[0].rows) {
        const b = z.getBoundingClientRect();
        if (b.top >= kopf && b.bottom <= unten) for (const c of z.cells) zellen.push(r(c));
    }
    return {ziele, zellen, kopf: [...g.querySelectorAll("th")].map(r), schliessen: r(document.querySelector("#Fenster .close")),
            ok: r(document.querySelector("dialog.box[open] button")), box: r(document.querySelector("dialog.box[open]")),
            menue: [...document.querySelectorAll(".menu button:enabled")].map(r)};
})()"""

BUCHSTABEN = "abcdefxyzABCXäöüßÄ"
UMSCHALTER_BIDI = {STRG: treiber.WEBDRIVER_TASTEN["Control"], UMSCHALT: treiber.WEBDRIVER_TASTEN["Shift"]}


class Fehlschlag(Exception):
    pass


def mitte(r, zufall):
    x, y, w, h = r
    return x + w * zufall.uniform(0.15, 0.85), y + h * zufall.uniform(0.2, 0.8)


def in_rechteck(x, y, r, rand=0):
    return r and r[0] - rand <= x <= r[0] + r[2] + rand and r[1] - rand <= y <= r[1] + r[3] + rand


def taste(name, modifiers=0):
    return ("taste", name, modifiers)


class Gang:
    def __init__(self, browser, zufall):
        self.b = browser
        self.z = zufall
        self.firefox = isinstance(browser, firefox.Firefox)
        self.webkit = isinstance(browser, webkit.WebKit)
        self.zaehler = {}
        self.verlauf = []  # the last steps, for a fault's report
        self.nummer = 0
        self.vorher = None  # what the window showed after the last step
        self.neue_zeilen = 0

    def zaehlen(self, was):
        self.zaehler[was] = self.zaehler.get(was, 0) + 1

    # The steps.

    def ein_schritt(self, lage):
        z = self.z
        if lage["box"]:
            return z.choice([
                taste("Enter"), taste("Escape"), taste(" "), taste("Tab"), taste("Tab", UMSCHALT),
                ("klick", *mitte(lage["ok"], z), "left", 0), ("klick", *mitte(lage["box"], z), "left", 0),
                self.klick_irgendwo(lage), ("doppel", *mitte(lage["ok"], z)), taste("5")])
        if lage["menue"]:
            return z.choice([
                taste("ArrowDown"), taste("ArrowUp"), taste("Enter"), taste("Escape"), taste("Tab"),
                ("klick", *mitte(z.choice(lage["menue"]), z), "left", 0),
                ("klick", *mitte(z.choice(lage["menue"]), z), "left", 0), self.klick_irgendwo(lage)])
        wurf = z.random()
        if wurf < 0.58:
            return self.eine_taste()
        if wurf < 0.93:
            return self.klick_irgendwo(lage)
        if wurf < 0.97:
            ziel = z.choice(lage["zellen"] + lage["kopf"])
            return ("klick", *mitte(ziel, z), "right", 0)
        ziele = [lage["ziele"][n] for n in ("Label_Effizienz_MIT_Zurueckfliegen",
                                             "Label_Effizienz_OHNE_Zurueckfliegen", "Button_Hilfe", "Edit_Preis")]
        return ("doppel", *mitte(z.choice(ziele + lage["zellen"][:5]), z))

    def eine_taste(self):
        z = self.z
        wurf = z.random()
        if wurf < 0.40:
            return taste(z.choice("0123456789"))
        if wurf < 0.50:
            return taste(z.choice(",.-"))
        if wurf < 0.56:
            zeichen = z.choice(BUCHSTABEN)
            return taste(zeichen, UMSCHALT if zeichen.isupper() else 0)
        if wurf < 0.58:
            return taste(" ")
        if wurf < 0.66:
            return taste("Backspace")
        art = z.choice(["Tab", "Tab", "Tab", "ShiftTab", "ShiftTab", "Enter", "Enter", "Enter", "Escape",
                        "Escape", "Pfeil", "Pfeil", "Pfeil", "ShiftPfeil", "ShiftPfeil", "HomeEnd", "StrgA",
                        "StrgC", "StrgC", "StrgV", "Menue"])
        if art == "ShiftTab":
            return taste("Tab", UMSCHALT)
        if art in ("Pfeil", "ShiftPfeil"):
            return taste(z.choice(["ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown"]),
                         UMSCHALT if art == "ShiftPfeil" else 0)
        if art == "HomeEnd":
            return taste(z.choice(["Home", "End"]), z.choice([0, STRG]))
        if art.startswith("Strg"):
            return taste(art[-1].lower(), STRG)
        if art == "Menue":
            # WebDriver has no menu key.
            return taste("F10", UMSCHALT) if self.firefox or self.webkit or z.random() < 0.5 else taste("ContextMenu")
        return taste(art)

    def klick_irgendwo(self, lage):
        """A click at a random point of the page, or on one of the window's
        parts; never on the close box, which would end the walk."""
        z = self.z
        while True:
            if z.random() < 0.3:
                x, y = z.uniform(0, BREITE - 1), z.uniform(0, HOEHE - 1)
            else:
                ziele = list(lage["ziele"].values()) + lage["zellen"] + [lage["ziele"]["StringGrid1"]] * 3
                x, y = mitte(z.choice([t for t in ziele if t]), z)
            if not in_rechteck(x, y, lage["schliessen"], 2):  # a browser rounds a point to its pixel
                umschalter = UMSCHALT if z.random() < 0.1 else (STRG if z.random() < 0.05 else 0)
                return ("klick", x, y, "left", umschalter)

    @staticmethod
    def endet_lauf(schritt, lage):
        """Whether a step ends a run: one that may open the menu or the box,
        after which the next steps are chosen knowing it, and Ctrl+V, whose
        text the browser hands over a little later."""
        if schritt[0] == "taste":
            return schritt[1] in ("Enter", " ", "ContextMenu", "F10") or schritt[1:] == ("v", STRG)
        if schritt[0] == "doppel":
            return True
        return schritt[3] == "right" or in_rechteck(schritt[1], schritt[2], lage["ziele"].get("Button_Hilfe"))

    # Sending them, as real input events.

    def senden(self, schritte):
        if self.firefox:
            self._senden_bidi(schritte)
        elif self.webkit:
            self._senden_webdriver(schritte)
        else:
            self._senden_cdp(schritte)

    def _senden_webdriver(self, schritte):
        """Classic WebDriver's actions, as BiDi's; a right click, which
        WebKit's automation lets go of as the left, from the X server (it
        ends a run, so it comes last)."""
        rechts = schritte[-1] if schritte[-1][0] == "klick" and schritte[-1][3] == "right" else None
        if rechts:
            schritte = schritte[:-1]
        if schritte:
            self.b._aktionen(*self._aktionen(schritte))
            self.b.befehl("DELETE", "/actions")
        if rechts:
            self.b.klick(rechts[1], rechts[2], "right")

    def _senden_cdp(self, schritte):
        befehle = []
        for s in schritte:
            if s[0] == "taste":
                _, name, modifiers = s
                if name in TASTEN:
                    code, vk, text = TASTEN[name]
                elif name.isascii() and name.isalnum():
                    code, vk, text = ("Digit" if name.isdigit() else "Key") + name.upper(), ord(name.upper()), name
                else:  # a letter of its own, as a German keyboard types it
                    code, vk, text = "", 0, name
                if modifiers & STRG:
                    text = ""
                for art in ("keyDown", "keyUp"):
                    p = {"type": art, "key": name, "code": code, "windowsVirtualKeyCode": vk, "modifiers": modifiers}
                    if art == "keyDown" and text:
                        p["text"] = text
                    befehle.append(("Input.dispatchKeyEvent", p))
            else:
                klicks = [(s[1], s[2], s[3], s[4], 1)] if s[0] == "klick" else \
                    [(s[1], s[2], "left", 0, 1), (s[1], s[2], "left", 0, 2)]
                for x, y, knopf, modifiers, anzahl in klicks:
                    for art in ("mousePressed", "mouseReleased"):
                        befehle.append(("Input.dispatchMouseEvent", {
                            "type": art, "x": x, "y": y, "button": knopf, "clickCount": anzahl,
                            "buttons": 1 if knopf == "left" else 2, "modifiers": modifiers}))
        # All but the last without waiting: the browser takes them in turn.
        for methode, p in befehle[:-1]:
            self.b.losschicken(methode, **p)
        self.b.senden(befehle[-1][0], **befehle[-1][1])

    def _senden_bidi(self, schritte):
        self.b.senden("input.performActions", context=self.b.kontext, actions=self._aktionen(schritte))
        # A new run counts its clicks afresh.
        self.b.senden("input.releaseActions", context=self.b.kontext)
        seitenhilfe.zeiger_gerueckt(self.b, None, None)

    @staticmethod
    def _aktionen(schritte):
        """The steps as WebDriver's key and pointer actions, side by side."""
        tasten, maus = [], []

        def gleich():
            while len(tasten) < len(maus):
                tasten.append({"type": "pause"})
            while len(maus) < len(tasten):
                maus.append({"type": "pause"})

        for s in schritte:
            if s[0] == "taste":
                _, name, modifiers = s
                zeichen = treiber.WEBDRIVER_TASTEN.get(name) or name
                gehalten = [UMSCHALTER_BIDI[bit] for bit in (STRG, UMSCHALT) if modifiers & bit]
                tasten.extend([{"type": "keyDown", "value": m} for m in gehalten]
                              + [{"type": "keyDown", "value": zeichen}, {"type": "keyUp", "value": zeichen}]
                              + [{"type": "keyUp", "value": m} for m in reversed(gehalten)])
            else:
                knopf = 2 if s[0] == "klick" and s[3] == "right" else 0
                gehalten = [UMSCHALTER_BIDI[bit] for bit in (STRG, UMSCHALT) if s[0] == "klick" and s[4] & bit]
                tasten.extend({"type": "keyDown", "value": m} for m in gehalten)
                gleich()
                maus.append({"type": "pointerMove", "x": round(s[1]), "y": round(s[2])})
                for _ in range(1 if s[0] == "klick" else 2):
                    maus.extend([{"type": "pointerDown", "button": knopf}, {"type": "pointerUp", "button": knopf}])
                gleich()
                tasten.extend({"type": "keyUp", "value": m} for m in gehalten)
            gleich()
        return [{"type": "key", "id": "tastatur", "actions": tasten},
                {"type": "pointer", "id": "maus", "parameters": {"pointerType": "mouse"}, "actions": maus}]

    # Checking what each step did.

    def pruefen(self, notizen):
        """Goes through the notes of a run of steps, step by step (a step
        begins at a key or a press); raises Fehlschlag at the first that
        breaks a rule."""
        schritt = None
        for notiz in notizen:
            if notiz[0] in ("t", "m"):
                if schritt:
                    self.schritt_pruefen(*schritt)
                schritt = (notiz, [])
            elif schritt:
                schritt[1].append(notiz)
            elif notiz[0] in ("n", "k"):
                self.vorher = notiz[-1]
        if schritt:
            self.schritt_pruefen(*schritt)

    def fehler(self, was, *belege):
        raise Fehlschlag(was + "".join(f"\n    {b}" for b in belege))

    def schritt_pruefen(self, beginn, nachher_notizen):
        vorher = self.vorher
        bilder = [n[-1] for n in nachher_notizen if n[0] in ("n", "k")]
        if not bilder or vorher is None:
            self.fehler(f"nothing was noted after the step that began with {beginn}")
        for bild in bilder:
            self.bild_pruefen(bild, vorher)
        nachher = bilder[-1]
        felder_v, _, _, _, add_v, _, n_v, _, _, box_v, menue_v = vorher
        felder, _, _, _, add, fokus, n, _, _, box, menue = nachher
        if beginn[0] == "t":
            _, key, shift, ctrl, wo, box_t, menue_t = beginn
            if wo not in ERLAUBT:
                self.fehler(f"the key {key} went to {wo}, not to the window")
            if ctrl:
                return
            if key == "Escape":
                self.zaehlen("Escape")
                if box_t:
                    if box or fokus != "Button_Hilfe" or felder != felder_v:
                        self.fehler("Escape on the box should close only the box, the keyboard back on \"?\"",
                                    vorher, nachher)
                elif menue_t:
                    if menue or fokus != "StringGrid1" or felder != felder_v:
                        self.fehler("Escape in the menu should close only the menu, the list keeping the keyboard",
                                    vorher, nachher)
                elif not shift:
                    self.zuruecksetzen_pruefen(vorher, nachher, "Escape")
            elif key == "Enter" and not shift and not box_t and not menue_t and wo in FELDER_UND_LISTE:
                self.hinzufuegen_pruefen(vorher, nachher, "Enter")
            elif key == "Tab" and not box_t and not menue_t and wo in TABFOLGE:
                folge = [c for c in TABFOLGE if c != "Button_Hinzufuegen" or add_v]
                if wo not in folge:
                    self.fehler(f"the keyboard was on {wo}, which cannot be used", vorher)
                soll = folge[(folge.index(wo) + (-1 if shift else 1)) % len(folge)]
                if fokus != soll:
                    self.fehler(f"{'Shift+Tab' if shift else 'Tab'} from {wo} should go to {soll}, went to {fokus}",
                                vorher, nachher)
            elif key in ("Tab",) and box_t and fokus != "OK":
                self.fehler(f"Tab on the box should stay on its OK, went to {fokus}")
        else:
            _, knopf, wo, box_m, menue_m = beginn
            geklickt = [n[1] for n in nachher_notizen if n[0] == "k"]
            if box_m:
                if geklickt == ["BUTTON"] and wo == "OK":
                    if box:
                        self.fehler("a click on OK should close the box", vorher, nachher)
                elif not box or fokus != "OK":
                    self.fehler("a click beside the box should leave it open, with the keyboard on OK",
                                vorher, nachher)
            elif menue_m and wo == "menu" and geklickt == ["BUTTON"]:
                if menue or fokus != "StringGrid1":
                    self.fehler("an item of the menu chosen should close it, the list keeping the keyboard",
                                vorher, nachher)
            elif geklickt and knopf == 0:
                ziel = geklickt[-1]
                if ziel == "Button_zuruecksetzen":
                    self.zuruecksetzen_pruefen(vorher, nachher, "a click on Werte zurücksetzen")
                elif ziel == "Button_Hinzufuegen":
                    self.hinzufuegen_pruefen(vorher, nachher, "a click on Hinzufügen")
                elif ziel == "Button_Hilfe":
                    self.zaehlen("Hilfe")
                    if box != 1 or fokus != "OK":
                        self.fehler("a click on \"?\" should open the help box, with the keyboard on its OK",
                                    vorher, nachher)
            if knopf == 2 and menue:
                self.zaehlen("Menü")
        if n > n_v:
            self.zaehlen("Zeilen")
        if box:
            self.zaehlen("mit Box")
        self.vorher = nachher

    def bild_pruefen(self, bild, vorher):
        felder, mit, ohne, status, add, fokus, n, letzte_volle, leere, box, menue = bild
        soll = regeln.bewerten(felder[0], felder[2], felder[3])
        if (mit, ohne, status, add) != soll:
            self.fehler(f"the window shows {(mit, ohne, status, add)} for the fields {felder}; the rules give {soll}")
        if leere != [""] * 5:
            self.fehler(f"the list's last row is not empty: {leere}")
        if box > 1 or menue > 1:
            self.fehler(f"{box} boxes and {menue} menus are open")
        n_v, letzte_v = vorher[6], vorher[7]
        if n < n_v or n > n_v + 1:
            self.fehler(f"the list went from {n_v} to {n} rows in one step")
        if n == n_v + 1:
            zeile = [felder[1], felder[2], felder[3], mit, ohne]
            if letzte_volle != zeile or not vorher[4]:
                self.fehler(f"a row was added as {letzte_volle}, with the window showing {zeile}"
                            f" and Add {'enabled' if vorher[4] else 'disabled'} before")
        elif letzte_volle != letzte_v:
            self.fehler(f"the last filled row changed from {letzte_v} to {letzte_volle}")

    def zuruecksetzen_pruefen(self, vorher, nachher, wie):
        bp, name, entfernung, preis = vorher[0]
        if name == entfernung == preis == "":
            self.zaehlen("zurückgesetzt, BP auch")
            soll, fokus = ["", "", "", ""], "Edit_LR_BP"
        else:
            self.zaehlen("zurückgesetzt")
            soll, fokus = [bp, "", "", ""], "Edit_Zielname"
        if nachher[0] != soll or nachher[5] != fokus or nachher[4] or nachher[6] != vorher[6]:
            self.fehler(f"{wie} should leave the fields {soll} with the keyboard in {fokus} and Add disabled",
                        vorher, nachher)

    def hinzufuegen_pruefen(self, vorher, nachher, wie):
        soll = vorher[6] + 1 if vorher[4] else vorher[6]
        if nachher[6] != soll or nachher[0] != vorher[0]:
            self.fehler(f"{wie} with Add {'enabled' if vorher[4] else 'disabled'} should leave the list at {soll}"
                        " rows and the fields as they were", vorher, nachher)

    # The walk.

    def gehen(self, schritte):
        lage = self.b.js(LAGE)
        self.vorher = self.b.js("window.__bild()")
        while self.nummer < schritte:
            lauf = []
            groesse = 1 if lage["box"] or lage["menue"] else LAUF
            while len(lauf) < groesse and self.nummer + len(lauf) < schritte:
                schritt = self.ein_schritt(lage)
                lauf.append(schritt)
                if self.endet_lauf(schritt, lage):
                    break
            self.verlauf = (self.verlauf + [(self.nummer + i + 1, s) for i, s in enumerate(lauf)])[-40:]
            self.nummer += len(lauf)
            self.senden(lauf)
            notizen, lage, fehler, bild = self.b.js(
                f"[window.__gang.splice(0), {LAGE}, window.__fehler, window.__bild()]")
            if fehler:
                raise Fehlschlag(f"an error escaped: {fehler}")
            if lage is None:
                raise Fehlschlag("the window is gone: " + self.b.js("document.body.innerText"))
            self.pruefen(notizen)
            if lauf[-1] == taste("v", STRG):
                # What was pasted, once it has come.
                time.sleep(0.1)
                bild = self.b.js("window.__bild()")
                self.bild_pruefen(bild, self.vorher)
                self.vorher = bild
            fokus = bild[5]
            if fokus not in ERLAUBT:
                raise Fehlschlag(f"after the run of steps the keyboard is on {fokus}, not in the window")


FELDER_UND_LISTE = ("Edit_LR_BP", "Edit_Zielname", "Edit_Entfernung", "Edit_Preis", "StringGrid1")
ERLAUBT = set(TABFOLGE) | {"Label_Effizienz_MIT_Zurueckfliegen", "Label_Effizienz_OHNE_Zurueckfliegen",
                           "OK", "menu"}


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    site = sys.argv[1]
    welcher = sys.argv[2] if len(sys.argv) > 2 else "chromium"
    schritte = int(sys.argv[3]) if len(sys.argv) > 3 else SCHRITTE
    saat = int(sys.argv[4]) if len(sys.argv) > 4 else SAAT
    browser = seitenhilfe.browser_starten(welcher, BREITE, HOEHE)
    server = chromium.Server(site)
    gang = Gang(browser, random.Random(saat))
    abstuerze = []  # the steps at which the browser's page process crashed
    try:
        seite_oeffnen(browser, server, welcher)
        beginn = time.monotonic()
        while True:
            try:
                gang.gehen(schritte)
                break
            except treiber.Abgestuerzt as absturz:
                # WebKitGTK's page process crashes now and then in Mesa's
                # software rasterizer, which its compositing thread draws
                # with on an X server without a GPU (a core's backtrace:
                # swrast_dri.so under libwebkit2gtk's own thread; 4 walks
                # in 27 here, at a right click or the driver's events). The walk
                # goes on in a new browser, on a new page; crashes again and
                # again would be no chance.
                abstuerze.append(gang.nummer)
                print(f"{browser.name}'s page process crashed at step {gang.nummer}: {absturz}")
                verlauf_zeigen(gang)
                if len(abstuerze) > ABSTUERZE:
                    print(f"FAILED: {browser.name}'s page process crashed {len(abstuerze)} times in one walk,"
                          f" at steps {abstuerze}")
                    return 1
                print("the walk goes on in a new browser, on a new page")
                browser.beenden()
                browser = gang.b = seitenhilfe.browser_starten(welcher, BREITE, HOEHE)
                seite_oeffnen(browser, server, welcher)
            except Exception as fehlschlag:
                print(f"FAILED: step {gang.nummer} of the walk with seed {saat} in {browser.name}: {fehlschlag}")
                verlauf_zeigen(gang)
                if not isinstance(fehlschlag, Fehlschlag):
                    raise
                return 1
        dauer = time.monotonic() - beginn
        print(f"ok: {schritte} steps with seed {saat} in {browser.name}, {dauer:.0f} s:"
              f" after every step the keyboard in the window and the window as the rules give"
              + (f" (its page process crashed at steps {abstuerze}; each time the walk went on in a new"
                 " browser)" if abstuerze else ""))
        print("what the walk did: " + ", ".join(f"{w} {n}" for w, n in sorted(gang.zaehler.items())))
        # A walk that never got anywhere would prove nothing.
        genug = {"Zeilen": 10, "zurückgesetzt": 10, "zurückgesetzt, BP auch": 3, "Hilfe": 3, "Menü": 3}
        knapp = {w: gang.zaehler.get(w, 0) for w, n in genug.items() if gang.zaehler.get(w, 0) < n * schritte / SCHRITTE}
        if knapp:
            print(f"FAILED: the walk did too little of {knapp}")
            return 1
        return 0
    finally:
        browser.beenden()
        server.beenden()


def seite_oeffnen(browser, server, welcher):
    # (In WebKit from when the window is open: the walk begins there.)
    seitenhilfe.vorab_oder_danach(browser, seitenhilfe.BEOBACHTER, NOTIZEN)
    browser.ablage_erlauben(server.adresse("")[:-1])
    browser.ansicht(BREITE, HOEHE, 1)
    browser.gehe_zu(server.adresse("index.html"))
    seitenhilfe.Seite(browser, None, welcher).fenster_offen()
    browser.js("window.__gang.splice(0)")


def verlauf_zeigen(gang):
    print("the steps that led there (number, step):")
    for nummer, schritt in gang.verlauf:
        print(f"    {nummer}: {schritt}")


if __name__ == "__main__":
    sys.exit(main())
