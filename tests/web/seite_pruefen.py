#!/usr/bin/python3
"""The site as a player meets it, in headless Chromium or Firefox:
    seite_pruefen.py SITE_FOLDER PICTURE_FOLDER [chromium|firefox]
served under a sub-path of a plain static server on 127.0.0.1: the page's
own words and icons, nothing loaded from elsewhere and nothing the
Content-Security-Policy refuses; a route typed key by key and read back
through the system clipboard; Enter, Escape, the list's menu, the help box;
closing and opening again; then the same page with the server gone (the
service worker), and a new build taking over. Screenshots go to
PICTURE_FOLDER."""

import base64
import hashlib
import json
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chromium  # noqa: E402
import firefox  # noqa: E402
import treiber  # noqa: E402

BREITE, HOEHE = 1280, 800
KOPFZEILE = "Name des Ziels\tEntfernung\tPreis\tEffizienz MIT Rückweg\tEffizienz OHNE Rückweg"

# Run in the page before its own scripts: what the Content-Security-Policy
# refused, and when the first frame was drawn after Qt made its canvas.
BEOBACHTER = """
window.__verweigert = [];
document.addEventListener("securitypolicyviolation",
    (e) => __verweigert.push(e.violatedDirective + " " + e.blockedURI));
""" + chromium.ERSTES_BILD

fehler = 0


def pruefen(was, bedingung, zusatz=""):
    global fehler
    if bedingung:
        print(f"ok: {was}")
    else:
        print(f"FAILED: {was} {zusatz}")
        fehler = 1


class Seite:
    def __init__(self, browser, bilder, vorsilbe="web"):
        self.b = browser
        self.bilder = bilder
        self.vorsilbe = vorsilbe  # of the screenshots' names

    def bild(self, name, bereich=None):
        daten = self.b.bild(bereich)
        if name:
            name = name.replace("web", self.vorsilbe, 1)
            with open(os.path.join(self.bilder, name + ".png"), "wb") as f:
                f.write(daten)
        return daten

    def stelle(self, auswahl, mitte=False):
        """Where an element of the browser's Qt is on the page: its left and
        top edge, or its centre."""
        x, y, w, h = self.qt(f"((r) => [r.left, r.top, r.width, r.height])"
                             f"(innen.querySelector({json.dumps(auswahl)}).getBoundingClientRect())")
        return (x + w / 2, y + h / 2) if mitte else (x, y)

    def gezeichnet(self):
        """Waits for the window; returns the ms from navigation to its first frame."""
        self.b.warten_bis("__erstesBild !== null && document.getElementById('meldung').hidden", 60)
        time.sleep(0.5)  # the window's later frames (fonts, focus)
        return self.b.js("__erstesBild")

    def klick(self, x, y, knopf="left", anzahl=1):
        self.b.klick(x, y, knopf, anzahl)
        time.sleep(0.05)

    def doppelklick(self, x, y):
        self.klick(x, y, anzahl=1)
        self.klick(x, y, anzahl=2)

    def taste(self, name, code, vk, text="", modifiers=0):
        self.b.taste(name, code, vk, text, modifiers)
        time.sleep(0.02)

    def tippen(self, text):
        for z in text:
            if z.isdigit():
                self.taste(z, "Digit" + z, ord(z), z)
            elif z.isalpha() and z.isascii():
                gross = z.isupper()
                self.taste(z, "Key" + z.upper(), ord(z.upper()), z, 8 if gross else 0)
            elif z == ",":
                self.taste(",", "Comma", 188, ",")
            elif z == " ":
                self.taste(" ", "Space", 32, " ")
            else:
                raise ValueError(z)

    def tab(self):
        self.taste("Tab", "Tab", 9)

    def enter(self):
        self.taste("Enter", "Enter", 13, "\r")

    def escape(self):
        self.taste("Escape", "Escape", 27)

    def strg(self, buchstabe):
        self.taste(buchstabe, "Key" + buchstabe.upper(), ord(buchstabe.upper()), "", 2)

    def qt(self, ausdruck):
        """The value of an expression over `innen`, the shadow root that
        holds the browser's Qt windows."""
        return self.b.js("(() => { const innen = document.querySelector('#qt-shadow-container')"
                         f".shadowRoot; return {ausdruck}; }})()")

    def leinwand_pixel(self):
        """The main window's canvas: its pixels across, and its CSS pixels."""
        return self.qt("[innen.querySelector('canvas.qt-window-content').width, "
                       "innen.querySelector('canvas.qt-window-content').clientWidth]")

    def fokus_im_fenster(self):
        """The caption of the window of the browser's Qt that has the page's
        focus, or None."""
        return self.b.js("""(() => {
            let e = document.activeElement;
            while (e && e.shadowRoot && e.shadowRoot.activeElement) e = e.shadowRoot.activeElement;
            const fenster = e && e.closest(".qt-window");
            return fenster ? fenster.querySelector(".window-name").textContent : null;
        })()""")

    def zwischenablage(self):
        return self.b.js("navigator.clipboard.readText()", warten=True)

    def ablage_leeren(self):
        self.b.js("navigator.clipboard.writeText('-')", warten=True)

    def ablage_abwarten(self, soll, was):
        ende = time.monotonic() + 10
        ist = None
        while time.monotonic() < ende:
            ist = self.zwischenablage()
            if ist == soll:
                break
            time.sleep(0.1)
        pruefen(was, ist == soll, f"(clipboard {ist!r}, expected {soll!r})")


def main():
    site, bilder = sys.argv[1:3]
    welcher = sys.argv[3] if len(sys.argv) > 3 else "chromium"
    if welcher == "firefox":
        firefox.braucht_firefox()
    else:
        chromium.braucht_chromium()
    os.makedirs(bilder, exist_ok=True)
    wurzel = tempfile.mkdtemp(prefix="velquist-web-")
    # Under a sub-path, as on a project page of a static host.
    os.makedirs(os.path.join(wurzel, "spiele"))
    os.symlink(os.path.abspath(site), os.path.join(wurzel, "spiele", "velquist"))
    server = chromium.Server(wurzel)
    port = server.port
    adresse = server.adresse("spiele/velquist/")
    browser = (firefox.Firefox if welcher == "firefox" else chromium.Chromium)(BREITE, HOEHE)
    s = Seite(browser, bilder, "web" if welcher == "chromium" else welcher)
    try:
        browser.anfragen_mitschreiben()
        browser.vorab(BEOBACHTER)
        browser.ablage_erlauben(adresse.rsplit("/spiele", 1)[0])
        browser.ansicht(BREITE, HOEHE, 1)
        browser.gehe_zu(adresse)
        ms = s.gezeichnet()
        print(f"the window drawn {ms:.0f} ms after navigation")

        # A browser that cannot run it hears so, in German.
        satz = "Dieser Browser kann Velquist nicht ausführen: ihm fehlt WebAssembly."
        kennung = browser.vorab("delete window.WebAssembly;")
        browser.gehe_zu(adresse)
        try:
            browser.warten_bis(f"document.getElementById('text')?.textContent === {json.dumps(satz)}", 20)
            gesagt = True
        except TimeoutError:
            gesagt = False
        pruefen("without WebAssembly the page says so",
                gesagt and browser.js("document.getElementById('bildschirm').hidden"))
        browser.vorab_weg(kennung)
        # The browser's Qt draws without WebGL, and the page asks for none.
        kennung = browser.vorab("""
            const __kontext = HTMLCanvasElement.prototype.getContext;
            HTMLCanvasElement.prototype.getContext = function (art, ...rest) {
                return /webgl/.test(art) ? null : __kontext.call(this, art, ...rest);
            };""")
        browser.gehe_zu(adresse)
        try:
            s.gezeichnet()
            ohne_webgl = True
        except TimeoutError:
            ohne_webgl = False
        pruefen("without WebGL the window opens all the same", ohne_webgl)
        browser.vorab_weg(kennung)
        browser.gehe_zu(adresse)
        s.gezeichnet()

        # The page is Velquist's own.
        pruefen("the page is titled Velquist", browser.js("document.title") == "Velquist")
        pruefen("the page is German", browser.js("document.documentElement.lang") == "de")
        pruefen("the icon and the manifest are linked",
                browser.js("!!document.querySelector('link[rel=icon]') && "
                           "!!document.querySelector('link[rel=manifest]')"))
        manifest = browser.js("fetch('manifest.webmanifest').then((r) => r.json())", warten=True)
        pruefen("the manifest names Velquist, in German, with icons",
                manifest["name"] == "Velquist" and manifest["lang"] == "de" and manifest["icons"])
        pruefen("no picture and no word of the toolkit's own on the page",
                browser.js("document.images.length") == 0
                and "qt" not in browser.js("document.body.innerText + document.title").lower())
        s.bild("web-start")
        schrift = s.qt("getComputedStyle(innen.querySelector('.title-bar .window-name')).fontFamily")
        pruefen("the caption is in the window's font", schrift.startswith('"Liberation Sans"'), schrift)

        # Where the window's client area is, and its caption's close button:
        # the browser's Qt builds the frame and the caption of the page's own
        # elements, in a shadow root.
        links, oben = s.stelle("canvas.qt-window-content")[:2]
        zu_x, zu_y = s.stelle(".title-bar .action-button:last-child", mitte=True)

        # A route, typed key by key, with Tab from field to field; the
        # canvas gets the keyboard from a click on the caption.
        s.klick(links + 400, oben - 10)
        s.tippen("12,5")
        s.tab()
        s.tippen("Station A")
        s.tab()
        s.tippen("7")
        s.tab()
        s.tippen("145,5")
        time.sleep(0.3)
        s.bild("web-bewertet")
        # A double-click takes the whole number; Ctrl+C puts it on the
        # system clipboard.
        for x, y, soll, was in ((496 + 12, 56 + 6, "5.491", "with"), (496 + 12, 88 + 6, "7.462", "without")):
            s.ablage_leeren()
            s.doppelklick(links + x, oben + y)
            s.strg("c")
            s.ablage_abwarten(soll, f"the rating {was} the flight back, copied out: {soll}")

        # Enter adds it; the list copied out with its menu, header and all.
        s.klick(links + 200, oben + 100)  # back into the price field
        s.enter()
        time.sleep(0.2)
        zeile = "Station A\t7\t145,5\t5.491\t7.462\n"
        s.ablage_leeren()
        s.klick(links + 60, oben + 176 + 30)  # the first row's first cell
        for _ in range(4):
            s.taste("ArrowRight", "ArrowRight", 39, "", 8)
        s.strg("c")
        s.ablage_abwarten(zeile, "Ctrl+C copies the selected row, tab-separated")
        s.klick(links + 300, oben + 176 + 30, "right")
        time.sleep(0.3)
        s.bild("web-menue")
        s.taste("ArrowUp", "ArrowUp", 38)
        s.enter()
        s.ablage_abwarten(KOPFZEILE + "\n" + zeile, "the menu's last entry copies the whole list")
        s.bild("web-liste")

        # Escape, first stage: the target goes, BP stays, focus on the name.
        s.escape()
        s.tippen("Station B")
        s.tab()
        s.tippen("7")
        s.tab()
        s.tippen("145,5")
        s.enter()
        # Escape, second stage: BP goes too, focus back on BP.
        s.escape()
        s.escape()
        s.tippen("12,5")
        s.tab()
        s.tippen("Station C")
        s.tab()
        s.tippen("7")
        s.tab()
        s.tippen("145,5")
        s.enter()
        s.ablage_leeren()
        s.klick(links + 300, oben + 176 + 30, "right")
        time.sleep(0.3)
        s.taste("ArrowUp", "ArrowUp", 38)
        s.enter()
        liste = KOPFZEILE + "\n" + zeile + zeile.replace(" A", " B") + zeile.replace(" A", " C")
        s.ablage_abwarten(liste, "Escape clears the target, twice BP too, and Enter adds each route")

        # What a screen reader finds, as the browser's accessibility engine
        # sees the page.
        b = browser
        for name, soll in (("Zum Füllen des Laderaums benötigte BP", "12,5"), ("Name des Ziels", "Station C"),
                           ("Entfernung", "7"), ("Gezahlter Preis", "145,5")):
            pruefen(f"a screen reader finds the field {name} by its caption, with its value",
                    soll in b.zugang("textbox", name), str(b.zugang("textbox", name)))
        for name in ("Hilfe", "Hinzufügen", "Werte zurücksetzen"):
            pruefen(f"and the button {name}", len(b.zugang("button", name)) == 1)
        pruefen("and no other button", len(b.zugang("button")) == 3, str(b.zugang("button")))
        routen = [z for z in liste.split("\n")[1:] if z]
        pruefen("and the list as a table: its header row, each row cell by cell",
                b.zugang("columnheader") == KOPFZEILE.split("\t")
                and b.zugang("cell") == [c for z in routen for c in z.split("\t")] + [""] * 5
                and len(b.zugang("row")) == 5, f"{b.zugang('columnheader')} {b.zugang('cell')}")
        # Qt's one input element stands for the focused control, here the list.
        pruefen("the input element that has the focus is named after the list, with no text",
                b.zugang("textbox", "Liste der Ziele") == [""], str(b.zugang("textbox", "Liste der Ziele")))
        pruefen("the status line is a polite live region", len(b.zugang("status")) == 1
                and b.js("document.querySelector('[role=status]').getAttribute('aria-live')") == "polite")
        try:
            baum = b.zugangsbaum()
        except treiber.NichtGeprueft as fehlt:
            baum = None
            print(f"{fehlt} (the reading order, and that nothing is unnamed)")
        if baum is not None:
            texte = [k["name"] for k in baum if k["rolle"] == "StaticText"]
            pruefen("the results come after their captions",
                    "Effizienz MIT Zurückfliegen|5.491|Entfernung|Effizienz OHNE Zurückfliegen|7.462"
                    in "|".join(texte), str(texte))
            stumm = [k for k in baum if not k["name"] and k["rolle"] in ("textbox", "button", "image", "group", "img")]
            pruefen("nothing is unnamed: no field, button, picture or group", not stumm, str(stumm))
            status = [k for k in baum if k["rolle"] == "status"]
            pruefen("the status line is live for the accessibility engine too",
                    len(status) == 1 and status[0]["live"] == "polite", str(status))
        s.klick(links + 200, oben + 100)  # the price field
        s.strg("a")
        s.taste("-", "Minus", 189, "-")
        s.tippen("5")
        time.sleep(0.3)
        pruefen("a new status text reaches the live region",
                b.zugang("status") == ["Fehler: Preis<0"], str(b.zugang("status")))
        s.strg("a")
        s.tippen("145,5")

        # With rows in the list, a reload (F5, Ctrl+R, closing the tab) asks
        # first; staying keeps every row.
        pruefen("with rows in the list, a reload asks first", browser.neu_laden_fragt())
        s.ablage_leeren()
        s.klick(links + 300, oben + 176 + 30, "right")
        time.sleep(0.3)
        s.taste("ArrowUp", "ArrowUp", 38)
        s.enter()
        s.ablage_abwarten(liste, "staying on the page keeps the list")

        # Enough rows for the list's scroll bar; a right click on it opens
        # nothing (Qt's own menu for it would wait in a loop of its own).
        s.klick(links + 200, oben + 100)  # the price field
        for _ in range(6):
            s.enter()
        time.sleep(0.3)
        fenster = s.qt("innen.querySelectorAll('.qt-window').length")
        s.klick(links + 8 + 665 - 8, oben + 176 + 120, "right")
        time.sleep(0.3)
        s.bild("web-rollbalken")
        pruefen("a right click on the list's scroll bar opens no menu",
                s.qt("innen.querySelectorAll('.qt-window').length") == fenster and browser.js("1 + 1") == 2)
        s.escape()

        # The help box, closed by Escape, by Enter and by OK (the space bar
        # on its focused button); the window takes the keyboard back each time.
        mitte = (BREITE / 2 - 60, HOEHE / 2 - 30, 120, 60)
        s.klick(links + 240, oben + 26)  # the BP field, away from the list
        ohne_box = s.bild(None, mitte)
        for schliessen, wie in ((s.escape, "Escape"), (s.enter, "Enter"),
                                (lambda: s.taste(" ", "Space", 32, " "), "OK")):
            s.klick(links + 280 + 12, oben + 16 + 12)  # "?"
            time.sleep(0.4)
            if wie == "Escape":
                s.bild("web-hilfe")
                gemeldet = browser.zugang("alert")
                pruefen("a screen reader hears the help box as it opens",
                        len(gemeldet) == 1
                        and " ".join(gemeldet[0].split()).startswith("Information Berechnet für Korvex"),
                        str(gemeldet))
                # Tab and Shift+Tab leave the page's focus in the box, so that
                # Escape still reaches it.
                for taste in (s.tab, lambda: s.taste("Tab", "Tab", 9, "", 8), s.tab):
                    taste()
                    time.sleep(0.1)
                    pruefen("Tab and Shift+Tab keep the focus in the help box",
                            s.fokus_im_fenster() == "Information", str(s.fokus_im_fenster()))
            mit_box = s.bild(None, mitte)
            pruefen(f"\"?\" opens the help box ({wie})", mit_box != ohne_box)
            schliessen()
            time.sleep(0.4)
            pruefen(f"{wie} closes the help box", s.bild(None, mitte) == ohne_box)
            if wie == "OK":
                s.bild("web-hilfe-zu")

        # Quick clicks and keys: a right click in the list, Escape, "?" at
        # once. The page goes on answering, and the box is up.
        for _ in range(3):
            s.klick(links + 300, oben + 176 + 30, "right")
            s.escape()
            s.klick(links + 280 + 12, oben + 16 + 12)
            time.sleep(0.4)
            pruefen("a right click, Escape and \"?\" in quick turns leave the page answering",
                    browser.js("1 + 1") == 2 and s.fokus_im_fenster() == "Information")
            s.enter()
            time.sleep(0.3)

        # A change of the page's pixel ratio (the browser's zoom) while open:
        # the window still draws whole, and the same back at 1.
        liste_bereich = (links + 8, oben + 176, 660, 200)
        vorher = s.bild(None, liste_bereich)
        browser.ansicht(BREITE, HOEHE, 2)
        time.sleep(1)
        s.bild("web-faktor-2")
        browser.ansicht(BREITE, HOEHE, 1)
        time.sleep(1)
        pruefen("back at pixel ratio 1 after 2 the window looks as before", s.bild(None, liste_bereich) == vorher)

        # A page made smaller keeps the caption and the window's left edge on
        # it; the page as large again, the window stays whole.
        browser.ansicht(600, 400, 1)
        time.sleep(1)
        s.bild("web-klein")
        titel_x, titel_y = s.stelle(".title-bar")
        leinwand_x = s.stelle("canvas.qt-window-content")[0]
        pruefen("a page made smaller keeps the window's caption on it",
                titel_x >= 0 and titel_y >= 0 and leinwand_x >= 0, f"(caption at {titel_x}, {titel_y})")
        # The browser zoomed to 200 % while open: half the CSS pixels, twice
        # the pixel ratio. The window draws anew, sharp, at the new ratio.
        browser.ansicht(BREITE // 2, HOEHE // 2, 2)
        time.sleep(1)
        s.bild("web-zoom-200")
        breiten = s.leinwand_pixel()
        pruefen("zoomed to 200 % the window draws at twice the pixels", breiten[0] == 2 * breiten[1],
                f"(canvas {breiten[0]} pixels for {breiten[1]} CSS pixels)")
        browser.ansicht(BREITE, HOEHE, 1)
        time.sleep(1)
        breiten = s.leinwand_pixel()
        pruefen("back at 100 % the window draws at its pixels again", breiten[0] == breiten[1],
                f"(canvas {breiten[0]} pixels for {breiten[1]} CSS pixels)")
        links, oben = s.stelle("canvas.qt-window-content")[:2]
        zu_x, zu_y = s.stelle(".title-bar .action-button:last-child", mitte=True)

        # Closing the window leaves a German line and a way back.
        s.klick(zu_x, zu_y)  # the caption's close button
        try:
            browser.warten_bis("!document.getElementById('meldung').hidden", 10)
        except TimeoutError:
            pass
        pruefen("closing the window says so on the page",
                browser.js("document.getElementById('text').textContent") == "Velquist ist geschlossen."
                and browser.js("!document.getElementById('neu').hidden"))
        s.bild("web-geschlossen")
        browser.js("document.getElementById('neu').click()")
        time.sleep(0.5)
        s.gezeichnet()
        pruefen("\"Wieder öffnen\" starts it again", True)
        # Text from an input method (an on-screen keyboard, a compose key),
        # not key events, arrives in the field, umlauts and all.
        links, oben = s.stelle("canvas.qt-window-content")[:2]
        s.klick(links + 200, oben + 55)  # the name field
        browser.text_einfuegen("Bärenhöhle, ")
        try:
            browser.zusammensetzen("Sü")
        except treiber.NichtGeprueft as fehlt:
            print(f"{fehlt} (text being composed)")
        browser.text_einfuegen("Süd")
        time.sleep(0.2)
        s.ablage_leeren()
        s.strg("a")
        s.strg("c")
        s.ablage_abwarten("Bärenhöhle, Süd", "text from an input method arrives in the field")

        # With the list empty, a reload asks nothing.
        pruefen("with the list empty, a reload asks nothing", not browser.neu_laden_fragt())
        s.gezeichnet()

        # Nothing from elsewhere, nothing refused.
        fremd = [u for u in browser.anfragen()
                 if not u.startswith((f"http://127.0.0.1:{port}/", "data:", "blob:"))]
        pruefen("everything comes from the site itself", not fremd, str(fremd))
        verweigert = browser.js("__verweigert")
        # Qt's own style element, whose hash the policy names.
        stil = s.qt("innen.querySelector('style').textContent")
        stil_hash = "sha256-" + base64.b64encode(hashlib.sha256(stil.encode()).digest()).decode()
        pruefen("the Content-Security-Policy refused nothing", not verweigert,
                f"{verweigert} (the hash of Qt's style element: {stil_hash})")

        # Offline: the service worker has the site; the server goes away.
        browser.js("navigator.serviceWorker.ready.then(() => true)", warten=True)
        browser.warten_bis("!!navigator.serviceWorker.controller", 20)
        server.beenden()
        browser.neu_laden()
        s.gezeichnet()
        pruefen("with the server gone, the page opens again from the service worker", True)
        s.bild("web-offline")

        # A new build served: the worker installs anew, the next load shows
        # it, and only its files stay in the cache.
        neu = os.path.join(wurzel, "neu")
        shutil.copytree(site, neu)
        with open(os.path.join(neu, "index.html"), encoding="utf-8") as f:
            seite = f.read()
        with open(os.path.join(neu, "index.html"), "w", encoding="utf-8") as f:
            f.write(seite.replace("<title>Velquist</title>", "<title>Velquist</title><!--neu-->"))
        with open(os.path.join(neu, "sw.js"), encoding="utf-8") as f:
            arbeiter = f.read()
        with open(os.path.join(neu, "sw.js"), "w", encoding="utf-8") as f:
            f.write(arbeiter.replace('praefix + "', 'praefix + "neu'))
        os.remove(os.path.join(wurzel, "spiele", "velquist"))
        os.symlink(neu, os.path.join(wurzel, "spiele", "velquist"))
        server = chromium.Server(wurzel, port=port)
        # The browser looks for a new worker on each visit; asked here at
        # once, so that the test need not guess how long it takes.
        browser.js("navigator.serviceWorker.getRegistration().then((r) => r.update())", warten=True)
        ende = time.monotonic() + 120
        caches = []
        while time.monotonic() < ende:
            caches = browser.js("caches.keys()", warten=True)
            if len(caches) == 1 and " neu" in caches[0]:
                break
            time.sleep(0.2)
        pruefen("a new build served takes over, and only its files stay cached",
                len(caches) == 1 and " neu" in caches[0], str(caches))
        browser.neu_laden()
        s.gezeichnet()
        pruefen("the next visit shows the new build",
                "<!--neu-->" in browser.js("document.documentElement.outerHTML"))
    finally:
        browser.beenden()
        server.beenden()
        shutil.rmtree(wurzel, ignore_errors=True)
    return fehler


if __name__ == "__main__":
    sys.exit(main())
