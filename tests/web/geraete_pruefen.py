#!/usr/bin/python3
"""The site on phones and tablets, in headless Chromium with touch:
    geraete_pruefen.py SITE_FOLDER PICTURE_FOLDER
a phone (390×844 at 3×) and a tablet (768×1024 at 2×), each upright and
turned, with an iPhone's, an Android phone's and an iPad's user agent: the
whole window in view without scrolling sideways and drawn at the device's
pixels; a tap into a field focuses the input element that an on-screen
keyboard types into (the numeric keyboard for the number fields); a route
typed through it, Backspace, and the keyboard's Enter adding it; a cell
selected by a tap, the list scrolled by a swipe; "?" and the help box's OK
by tap; a pinch beside the window still zooms the page. What the window holds is
read back from the page's mirror for screen readers. Screenshots go to
PICTURE_FOLDER."""

import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chromium  # noqa: E402
import seite_pruefen  # noqa: E402
from seite_pruefen import pruefen  # noqa: E402

IPHONE = ("Mozilla/5.0 (iPhone; CPU iPhone OS 18_0 like Mac OS X) AppleWebKit/605.1.15 "
          "(KHTML, like Gecko) Version/18.0 Mobile/15E148 Safari/604.1")
ANDROID = ("Mozilla/5.0 (Linux; Android 15; Pixel 9) AppleWebKit/537.36 "
           "(KHTML, like Gecko) Chrome/140.0.0.0 Mobile Safari/537.36")
IPAD = ("Mozilla/5.0 (iPad; CPU OS 18_0 like Mac OS X) AppleWebKit/605.1.15 "
        "(KHTML, like Gecko) Version/18.0 Mobile/15E148 Safari/604.1")

# name, CSS pixels across and down, pixel ratio, user agent
GERAETE = [
    ("telefon-hoch", 390, 844, 3, IPHONE),
    ("telefon-quer", 844, 390, 3, ANDROID),
    ("telefon-android-hoch", 390, 844, 3, ANDROID),
    ("tablet-hoch", 768, 1024, 2, IPAD),
    ("tablet-quer", 1024, 768, 2, IPAD),
]

# What the mirror for screen readers says: the list's rows.
ZEILEN = ("[...document.querySelectorAll('.velquist-vorlesen tbody tr')]"
          ".map((z) => [...z.cells].map((c) => c.textContent).join('|'))")
EINGABE = ("(() => { const e = document.activeElement; return e && e.tagName === 'INPUT' ? "
           "[e.getAttribute('aria-label'), e.inputMode] : [e && e.tagName, null]; })()")


class Geraet(seite_pruefen.Seite):
    def massstab(self):
        return self.b.js("visualViewport.scale")

    def tippen_auf(self, x, y):
        """A tap at a point of the page, in the CSS pixels that
        getBoundingClientRect gives (DevTools' touch events take those,
        however the page is scaled)."""
        punkt = {"x": x, "y": y}
        self.b.senden("Input.dispatchTouchEvent", type="touchStart", touchPoints=[punkt])
        self.b.senden("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        time.sleep(0.15)

    def tippen_ins_fenster(self, x, y):
        """A tap at a point of the window's client area, as it was designed."""
        links, oben = self.stelle("canvas.qt-window-content")[:2]
        self.tippen_auf(links + x, oben + y)

    def feld(self, name):
        auswahl = f'.velquist-vorlesen input[aria-label="{name}"]'
        return self.b.js(f"document.querySelector({json.dumps(auswahl)}).value")


def ausrichten(browser, breite, hoehe, faktor):
    """The device's screen, held upright or turned as its size says."""
    quer = breite > hoehe
    browser.senden("Emulation.setDeviceMetricsOverride", width=breite, height=hoehe,
                   deviceScaleFactor=faktor, mobile=True, screenWidth=breite, screenHeight=hoehe,
                   screenOrientation={"type": "landscapePrimary" if quer else "portraitPrimary",
                                      "angle": 90 if quer else 0})


def ganz_zu_sehen(s, name):
    rahmen = s.qt("((r) => [r.left, r.top, r.right, r.bottom])"
                  "(innen.querySelector('.qt-window').getBoundingClientRect())")
    sicht = s.b.js("[visualViewport.width, visualViewport.height, document.documentElement.scrollWidth, "
                   "document.documentElement.clientWidth]")
    pruefen(f"{name}: the whole window is in view",
            rahmen[0] >= 0 and rahmen[1] >= 0 and rahmen[2] <= sicht[0] and rahmen[3] <= sicht[1],
            f"(window {rahmen}, view {sicht[:2]})")
    pruefen(f"{name}: nothing to scroll to the side", sicht[2] <= sicht[3], str(sicht))


def pruefe(browser, adresse, bilder, name, breite, hoehe, faktor, agent):
    s = Geraet(browser, bilder)
    browser.senden("Emulation.setUserAgentOverride", userAgent=agent)
    browser.senden("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    ausrichten(browser, breite, hoehe, faktor)
    browser.vorab(chromium.ERSTES_BILD)
    browser.ablage_erlauben(adresse.rsplit("/", 1)[0])
    browser.gehe_zu(adresse)
    s.gezeichnet()
    time.sleep(0.5)  # the page fitted to the window

    # The whole window in view, nothing to scroll to the side, drawn at the
    # device's pixels.
    ganz_zu_sehen(s, name)
    # The browser's Qt draws at the pixels the window covers on the screen:
    # the pixel ratio times the page's scale.
    pixel, css = s.leinwand_pixel()
    dpr = browser.js("devicePixelRatio") * s.massstab()
    pruefen(f"{name}: drawn at the device's pixels", abs(pixel - css * dpr) <= 1,
            f"(canvas {pixel} pixels for {css} CSS pixels at {dpr} device pixels each)")

    # A tap into BP: the input element the keyboard types into has the
    # focus, named after the field, with the numeric keyboard.
    s.tippen_ins_fenster(244, 26)
    pruefen(f"{name}: a tap into BP focuses the numeric keyboard's input",
            browser.js(EINGABE) == ["Zum Füllen des Laderaums benötigte BP", "decimal"],
            str(browser.js(EINGABE)))
    s.bild(f"{name}-bp")
    browser.text_einfuegen("12,55")
    s.taste("Backspace", "Backspace", 8)
    s.tippen_ins_fenster(200, 58)
    pruefen(f"{name}: a tap into the name focuses the text keyboard's input",
            browser.js(EINGABE) == ["Name des Ziels", "text"], str(browser.js(EINGABE)))
    browser.text_einfuegen("Bärenhöhle")
    s.tippen_ins_fenster(200, 82)
    browser.text_einfuegen("7")
    s.tippen_ins_fenster(200, 106)
    browser.text_einfuegen("145,5")
    time.sleep(0.3)
    pruefen(f"{name}: typed through the keyboard, Backspace included",
            [s.feld(f) for f in ("Zum Füllen des Laderaums benötigte BP", "Name des Ziels",
                                 "Entfernung", "Gezahlter Preis")] == ["12,5", "Bärenhöhle", "7", "145,5"],
            str([s.feld(f) for f in ("Zum Füllen des Laderaums benötigte BP", "Name des Ziels")]))
    s.bild(f"{name}-bewertet")
    s.enter()  # the keyboard's Enter
    time.sleep(1)
    pruefen(f"{name}: the keyboard's Enter adds the route",
            browser.js(ZEILEN)[:1] == ["Bärenhöhle|7|145,5|5.491|7.462"], str(browser.js(ZEILEN)))
    s.tippen_ins_fenster(140, 148)  # "Hinzufügen"
    pruefen(f"{name}: a tap on Hinzufügen adds it again", len(browser.js(ZEILEN)) == 3,
            str(browser.js(ZEILEN)))

    # A tap on a cell selects it; a swipe over the list scrolls it and leaves
    # the selection as it was (no drag selecting what the finger passes).
    for _ in range(8):
        s.tippen_ins_fenster(140, 148)
    s.tippen_ins_fenster(60, 176 + 30)  # the first row's name
    s.ablage_leeren()
    s.strg("c")
    s.ablage_abwarten("Bärenhöhle\n", f"{name}: a tap on a cell selects it")
    links, oben = s.stelle("canvas.qt-window-content")[:2]
    liste = (links + 8, oben + 200, 640, 180)
    vorher = s.bild(None, liste)
    finger = lambda y: [{"x": links + 300, "y": oben + y}]  # noqa: E731
    browser.senden("Input.dispatchTouchEvent", type="touchStart", touchPoints=finger(370))
    for y in range(370, 200, -20):
        browser.senden("Input.dispatchTouchEvent", type="touchMove", touchPoints=finger(y))
        time.sleep(0.016)
    browser.senden("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    time.sleep(1)
    pruefen(f"{name}: a swipe scrolls the list", s.bild(None, liste) != vorher)
    s.ablage_leeren()
    s.strg("c")
    s.ablage_abwarten("Bärenhöhle\n", f"{name}: and leaves the selection as it was")

    # "?" and OK by tap.
    s.tippen_ins_fenster(292, 28)
    time.sleep(0.4)
    box = browser.js("!!document.querySelector('.velquist-vorlesen [role=alertdialog]')")
    pruefen(f"{name}: a tap on \"?\" opens the help box", box)
    s.bild(f"{name}-hilfe")
    if box:
        ok_x, ok_y = s.qt("((r) => [r.right - 50, r.bottom - 28])"
                          "([...innen.querySelectorAll('.qt-window')].pop().getBoundingClientRect())")
        s.tippen_auf(ok_x, ok_y)
        time.sleep(0.4)
        pruefen(f"{name}: a tap on OK closes it",
                not browser.js("!!document.querySelector('.velquist-vorlesen [role=alertdialog]')"))

    # Turned while open, the page fits the window anew.
    ausrichten(browser, hoehe, breite, faktor)
    time.sleep(1)
    ganz_zu_sehen(s, f"{name}, turned while open")
    ausrichten(browser, breite, hoehe, faktor)
    time.sleep(1)

    # A pinch on the page beside the window enlarges it, as on any page; the
    # window keeps its touches for itself. (Headless Chromium carries out a
    # pinch only as a trackpad's, not a touch screen's: the page allows it
    # all the same, since nothing in it forbids zooming.)
    vorher = s.massstab()
    x, y = browser.js("[innerWidth - 8, innerHeight - 8]")
    browser.senden("Input.synthesizePinchGesture", x=x * vorher, y=y * vorher, scaleFactor=2,
                   relativeSpeed=100, gestureSourceType="mouse")
    time.sleep(0.5)
    pruefen(f"{name}: a pinch zooms the page", s.massstab() > vorher * 1.5, f"({vorher} -> {s.massstab()})")


def main():
    site, bilder = sys.argv[1:3]
    chromium.braucht_chromium()
    os.makedirs(bilder, exist_ok=True)
    server = chromium.Server(site)
    try:
        for name, breite, hoehe, faktor, agent in GERAETE:
            browser = chromium.Chromium(breite, hoehe)
            try:
                pruefe(browser, server.adresse("index.html"), bilder, name, breite, hoehe, faktor, agent)
            finally:
                browser.beenden()
    finally:
        server.beenden()
    return seite_pruefen.fehler


if __name__ == "__main__":
    sys.exit(main())
