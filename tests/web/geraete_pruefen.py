#!/usr/bin/python3
"""The site on phones and tablets, in headless Chromium's device emulation
with touch:
    geraete_pruefen.py SITE_FOLDER PICTURE_FOLDER [chromium|firefox|webkit]
a phone (390×844 at 3×) and a tablet (768×1024 at 2×), each upright and
turned, with an iPhone's, an Android phone's and an iPad's user agent: the
window's whole width in view as the page opens, with nothing to swipe to
beside it (its foot reached by swiping down); a tap into a field
gives its keyboard (the numeric one for the number fields), a tap on a
button or on the list none; a route typed through the on-screen keyboard's
input, Backspace, and the keyboard's Enter adding it; a cell selected by a
tap, the list scrolled by a swipe; "?" and the help box's OK by tap; the
page turned while open; a pinch beside the window zooming the page.
Screenshots go to PICTURE_FOLDER."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chromium  # noqa: E402
import regeln  # noqa: E402
import seitenhilfe  # noqa: E402
import treiber  # noqa: E402
from seitenhilfe import pruefen  # noqa: E402

# What each of the other browsers' drivers lacks for a phone: every check
# here stands on a phone's screen (its size, pixel ratio, user agent and a
# page laid out by its viewport) and on a finger's touches.
OHNE_GERAET = {
    "firefox": ("Firefox", "WebDriver BiDi emulates no phone: no mobile viewport, user agent or screen "
                           "orientation, and Firefox lays a page out by its viewport only on Android"),
    "webkit": ("WebKit", "classic WebDriver emulates no device and no touch; WebKitGTK's MiniBrowser is a "
                         "desktop browser and lays a page out without its viewport"),
}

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

# The focused element: its id, whether a letter keyboard or a number
# keyboard would come up for it, or none.
TASTATUR = """(() => { const e = document.activeElement;
    const schreibbar = e && (e.tagName === 'INPUT' || e.tagName === 'TEXTAREA' || e.isContentEditable);
    return [e && (e.id || e.tagName), schreibbar ? (e.inputMode === 'decimal' ? 'Ziffern' : 'Buchstaben') : null];
})()"""

# The part of the page in view: its left and top edge, width and height in
# the page's CSS pixels, and its scale. A page wider than a phone is wider
# than what the phone shows; a finger moves the view over it.
SICHT = "[visualViewport.offsetLeft, visualViewport.offsetTop, visualViewport.width, visualViewport.height," \
        " visualViewport.scale]"

# Where a swipe of the page can begin, going the way asked, as a point of
# the view (auf_dem_schirm): a point on the page beside the window, or on
# the window but not on the list, which would scroll itself, nor on a
# control, which a short swipe would press.
ANFANG = """((rechts, unten) => {
    const v = visualViewport, w = v.width, h = v.height, rand = 6 / v.scale;
    const xs = rechts ? [w - rand, w / 2, rand] : [rand, w / 2, w - rand];
    const ys = unten ? [h - rand, h / 2, rand] : [rand, h / 2, h - rand];
    for (const y of ys) for (const x of xs) {
        const e = document.elementFromPoint(v.offsetLeft + x, v.offsetTop + y);
        if (e && !e.closest('#StringGrid1, dialog, button, input')) return [x, y];
    }
    return [xs[0], ys[0]];
})"""


class Geraet(seitenhilfe.Seite):
    def massstab(self):
        return self.b.js("visualViewport.scale")

    def sicht(self):
        return self.b.js(SICHT)

    def teil(self, auswahl, ende=None):
        """An element's rectangle, or the 20 pixels at its left or right end."""
        x, y, w, h = self.rechteck(auswahl)
        if ende == "links":
            return x, y, min(w, 20), h
        if ende == "rechts":
            return max(x, x + w - 20), y, min(w, 20), h
        return x, y, w, h

    def im_blick(self, auswahl, ende=None):
        x, y, w, h = self.teil(auswahl, ende)
        links, oben, breite, hoehe, _ = self.sicht()
        return x >= links - 0.5 and y >= oben - 0.5 and x + w <= links + breite + 0.5 and y + h <= oben + hoehe + 0.5

    def auf_dem_schirm(self, x, y):
        """A point of the page where the screen shows it (where a finger
        touches it), as Chromium takes a touch: in the page's CSS pixels from
        the corner of the view, whatever the page's scale."""
        links, oben, _, _, _ = self.sicht()
        return x - links, y - oben

    def tippen_auf(self, x, y):
        """A tap at a point of the page."""
        x, y = self.auf_dem_schirm(x, y)
        self.b.senden("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        self.b.senden("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        time.sleep(0.1)

    def wischen(self, x, y, dx, dy):
        """A finger put down at a point of the view, moved by dx, dy and
        held there a moment before it is lifted (so the page does not fly on)."""
        self.b.senden("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        for i in range(1, 13):
            self.b.senden("Input.dispatchTouchEvent", type="touchMove",
                          touchPoints=[{"x": x + dx * i / 12, "y": y + dy * i / 12}])
            time.sleep(0.016)
        time.sleep(0.15)
        self.b.senden("Input.dispatchTouchEvent", type="touchMove", touchPoints=[{"x": x + dx, "y": y + dy}])
        self.b.senden("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        time.sleep(0.2)

    def zeigen(self, auswahl, ende=None):
        """Swipes the page until the element (or its end) is in view, as a
        player would; False if it cannot be brought there."""
        for _ in range(6):
            x, y, w, h = self.teil(auswahl, ende)
            links, oben, breite, hoehe, massstab = self.sicht()
            rechts, unten = x + w - (links + breite - 4), y + h - (oben + hoehe - 4)
            dx = rechts if rechts > 0 else min(0, x - (links + 4))
            dy = unten if unten > 0 else min(0, y - (oben + 4))
            if abs(dx) < 1 and abs(dy) < 1:
                return True
            # The finger moves against the way the view goes, at most most
            # of the screen at a time, and far enough not to be a tap.
            dx, dy = [0 if abs(d) < 1 else max(-0.8 * g, min(0.8 * g, d + (40 if d > 0 else -40) / massstab))
                      for d, g in ((dx, breite), (dy, hoehe))]
            ax, ay = self.b.js(f"{ANFANG}({str(dx > 0).lower()}, {str(dy > 0).lower()})")
            self.wischen(ax, ay, -dx, -dy)
        return self.im_blick(auswahl, ende)

    def tippen_ins(self, auswahl):
        self.zeigen(auswahl)
        self.tippen_auf(*self.mitte(auswahl))

    def tastatur(self):
        return self.b.js(TASTATUR)


def ausrichten(browser, breite, hoehe, faktor):
    """The device's screen, held upright or turned as its size says."""
    quer = breite > hoehe
    browser.senden("Emulation.setDeviceMetricsOverride", width=breite, height=hoehe,
                   deviceScaleFactor=faktor, mobile=True, screenWidth=breite, screenHeight=hoehe,
                   screenOrientation={"type": "landscapePrimary" if quer else "portraitPrimary",
                                      "angle": 90 if quer else 0})


def passt(s, name):
    """The window's whole width in view at the scale the page opens with (a
    phone narrower than the window shows it smaller), nothing of the page
    beside it to swipe to; what is below the view (a phone turned) is
    reached by swiping down, as on any page."""
    x, _, w, _ = s.rechteck("#Fenster")
    links, _, breite, hoehe, massstab = s.sicht()
    seite = s.b.js("document.documentElement.scrollWidth")
    pruefen(f"{name}: the window fits across the screen (at scale {massstab:.2f}), nothing beside it",
            x >= links - 0.5 and x + w <= links + breite + 0.5 and seite <= breite + 1.5,
            f"window {x:.0f} to {x + w:.0f}, page {seite} wide, view {links:.0f} to {links + breite:.0f}"
            f" at scale {massstab:g}")
    if not s.im_blick("#Fenster"):
        print(f"{name}: the window is taller than the view ({hoehe:.0f} at scale {massstab:g})")
        unten = s.zeigen("#Statuszeile", "rechts") and s.zeigen("#Statuszeile", "links")
        pruefen(f"{name}: its foot is reached by swiping down, still in the width of the view",
                unten and abs(s.sicht()[0] - links) < 1, str(s.sicht()))


def pruefe(browser, adresse, bilder, name, breite, hoehe, faktor, agent):
    s = Geraet(browser, bilder, name)
    b = browser
    b.senden("Emulation.setUserAgentOverride", userAgent=agent)
    b.senden("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    ausrichten(b, breite, hoehe, faktor)
    b.vorab(seitenhilfe.BEOBACHTER)
    b.ablage_erlauben(adresse.rsplit("/", 1)[0])
    b.gehe_zu(adresse)
    s.fenster_offen()
    s.bild("start")
    passt(s, name)

    # What an iPhone does with a field of small text: it zooms the page in
    # when the field is tapped, unless the page forbids zooming.
    groesse = b.js("parseFloat(getComputedStyle(document.getElementById('Edit_Preis')).fontSize)")
    ansicht = b.js("document.querySelector('meta[name=viewport]').content")
    if groesse < 16 and "maximum-scale=1" not in ansicht.replace(" ", ""):
        print(f"{name}: the fields' text is {groesse:g} px and the viewport ({ansicht}) leaves zooming free:"
              " Safari on an iPhone zooms the page in when a field is tapped")

    # A tap into each field gives its keyboard, the numeric one for numbers.
    for feld, soll in (("Edit_LR_BP", "Ziffern"), ("Edit_Zielname", "Buchstaben"),
                       ("Edit_Entfernung", "Ziffern"), ("Edit_Preis", "Ziffern")):
        s.tippen_ins(f"#{feld}")
        pruefen(f"{name}: a tap into {feld} gives the {'numeric' if soll == 'Ziffern' else 'letter'} keyboard",
                s.tastatur() == [feld, soll], str(s.tastatur()))

    # A route through the on-screen keyboard's input, Backspace included;
    # its Enter adds it.
    s.tippen_ins("#Edit_LR_BP")
    b.text_einfuegen("12,55")
    s.taste("Backspace")
    s.tippen_ins("#Edit_Zielname")
    b.text_einfuegen("Bärenhöhle")
    s.tippen_ins("#Edit_Entfernung")
    b.text_einfuegen("7")
    s.tippen_ins("#Edit_Preis")
    b.text_einfuegen("145,5")
    z = s.zustand()
    pruefen(f"{name}: typed through the on-screen keyboard, Backspace included, and rated as the rules give",
            z["felder"] == ["12,5", "Bärenhöhle", "7", "145,5"] and (z["mit"], z["ohne"], z["status"], z["hinzufuegen"])
            == regeln.bewerten("12,5", "7", "145,5"), str(z))
    s.bild("bewertet")
    s.enter()
    zeile = ["Bärenhöhle", "7", "145,5", "5.491", "7.462"]
    pruefen(f"{name}: the keyboard's Enter adds the route", s.zustand()["zeilen"][:1] == [zeile],
            str(s.zustand()["zeilen"]))

    # A tap on a button or on the list brings no keyboard up.
    s.tippen_ins("#Button_Hinzufuegen")
    z = s.zustand()
    pruefen(f"{name}: a tap on Hinzufügen adds it again, and no keyboard comes up",
            len(z["zeilen"]) == 3 and s.tastatur()[1] is None, f"{len(z['zeilen'])} {s.tastatur()}")
    for _ in range(8):
        s.tippen_auf(*s.mitte("#Button_Hinzufuegen"))
    s.tippen_ins("#StringGrid1 tbody tr:nth-child(1) td:nth-child(1)")
    pruefen(f"{name}: a tap on a cell gives the list the keyboard's keys, no keyboard on the screen",
            s.tastatur() == ["StringGrid1", None], str(s.tastatur()))
    s.ablage_leeren()
    s.strg("c")
    s.ablage_abwarten("Bärenhöhle\n", f"{name}: a tap on a cell selects it")

    # A swipe over the list scrolls it and leaves the selection as it was.
    s.zeigen("#StringGrid1 tbody tr:nth-child(7) td:nth-child(1)")
    x, y = s.auf_dem_schirm(*s.mitte("#StringGrid1 tbody tr:nth-child(7) td:nth-child(1)"))
    s.wischen(x, y, 0, -100)
    pruefen(f"{name}: a swipe scrolls the list", b.js("document.getElementById('StringGrid1').scrollTop") > 0)
    s.ablage_leeren()
    s.strg("c")
    s.ablage_abwarten("Bärenhöhle\n", f"{name}: and leaves the selection as it was")

    # "?" and OK by tap; the box where the player looks, the view staying.
    s.zeigen("#Button_Hilfe")
    blick = s.sicht()
    s.tippen_auf(*s.mitte("#Button_Hilfe"))
    z = s.zustand()
    pruefen(f"{name}: a tap on \"?\" opens the help box in view, the view staying where it was, with no keyboard",
            z["box"] and s.im_blick("dialog.box[open]") and s.tastatur()[1] is None
            and max(abs(a - b) for a, b in zip(s.sicht(), blick)) < 1,
            f"{z['box']} box {s.rechteck('dialog.box[open]')}, view {blick} -> {s.sicht()}, {s.tastatur()}")
    s.bild("hilfe")
    if z["box"]:
        s.tippen_auf(*s.mitte("dialog.box[open] button"))
        pruefen(f"{name}: a tap on OK closes it", not s.zustand()["box"] and s.tastatur() == ["Button_Hilfe", None],
                str(s.tastatur()))
    # The reset puts the keyboard in the name, as the program wants it there
    # for the next target: on a touch screen that brings the letter keyboard up.
    s.tippen_ins("#Button_zuruecksetzen")
    print(f"{name}: a tap on Werte zurücksetzen puts the focus in {s.tastatur()[0]} ({s.tastatur()[1]} keyboard)")

    # Turned while open, the window is still all there.
    ausrichten(b, hoehe, breite, faktor)
    time.sleep(0.5)
    s.bild("gedreht")
    passt(s, f"{name}, turned while open")
    ausrichten(b, breite, hoehe, faktor)
    time.sleep(0.5)

    # A pinch on the page beside the window enlarges it, as on any page.
    # (Headless Chromium carries out a pinch only as a trackpad's, not a
    # touch screen's: the page allows it all the same, since nothing in it
    # forbids zooming.)
    vorher = s.massstab()
    x, y = b.js(f"{ANFANG}(true, true)")
    b.senden("Input.synthesizePinchGesture", x=x, y=y, scaleFactor=2, relativeSpeed=100,
             gestureSourceType="mouse")
    time.sleep(0.5)
    pruefen(f"{name}: a pinch zooms the page", s.massstab() > vorher * 1.5, f"({vorher} -> {s.massstab()})")
    verweigert, fehler = b.js("[window.__verweigert, window.__fehler]")
    pruefen(f"{name}: nothing refused, no error escaped", not verweigert and not fehler, f"{verweigert} {fehler}")


def main():
    site, bilder = sys.argv[1:3]
    welcher = sys.argv[3] if len(sys.argv) > 3 else "chromium"
    if welcher in OHNE_GERAET:
        name, warum = OHNE_GERAET[welcher]
        for geraet in GERAETE:
            print(f"{treiber.NichtGeprueft(name, 'geraet', warum)} ({geraet[0]})")
        return chromium.UEBERSPRUNGEN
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
    return seitenhilfe.fehler


if __name__ == "__main__":
    sys.exit(main())
