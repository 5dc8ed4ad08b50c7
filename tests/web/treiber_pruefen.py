#!/usr/bin/python3
"""Each browser driver's verbs, tried on the plain page of the same form
(bench/schlichte_seite), served on 127.0.0.1:
    treiber_pruefen.py [chromium|firefox|webkit ...]     (default: all three)
Every verb a driver carries out is checked by what the page then shows; a
verb it names as absent is reported as "not checked in BROWSER: why", so
that the list of what each browser cannot do is printed by the run."""

import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chromium  # noqa: E402
import firefox  # noqa: E402
import treiber  # noqa: E402
import webkit  # noqa: E402

SEITE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench", "schlichte_seite")
KOPF = ["Name des Ziels", "Entfernung", "Preis", "Effizienz MIT Rückweg", "Effizienz OHNE Rückweg"]
BROWSER = {
    "chromium": (chromium.Chromium, chromium.braucht_chromium),
    "firefox": (firefox.Firefox, firefox.braucht_firefox),
    "webkit": (webkit.WebKit, webkit.braucht_webkit),
}

gezaehlt = {"ok": 0, "FAILED": 0}


def pruefen(was, bedingung, zusatz=""):
    art = "ok" if bedingung else "FAILED"
    gezaehlt[art] += 1
    print(f"{art}: {was}" + ("" if bedingung else f" {zusatz}"), flush=True)


def versuchen(was, schritt):
    """Runs the check; a verb the browser lacks is said, not passed over."""
    try:
        schritt()
    except treiber.NichtGeprueft as fehlt:
        print(f"{fehlt} ({was})", flush=True)


def mitte(b, auswahl):
    return b.js(f"((r) => [r.left + r.width / 2, r.top + r.height / 2])"
                f"(document.querySelector('{auswahl}').getBoundingClientRect())")


def ziffern(b, text):
    for z in text:
        if z.isdigit():
            b.taste(z, "Digit" + z, ord(z), z)
        else:
            b.taste(z, "Key" + z.upper(), ord(z.upper()), z, 8 if z.isupper() else 0)


def png_groesse(png):
    return list(struct.unpack(">II", png[16:24]))


def vorab(b, adresse):
    kennung = b.vorab("window.__vorab = document.readyState;")
    for weg in (False, True):
        if weg:
            b.vorab_weg(kennung)
        b.gehe_zu(adresse + ("?weg" if weg else "?da"))
        # (Until the new page is there, the old one answers.)
        b.warten_bis(f"location.search === '{'?weg' if weg else '?da'}' && document.readyState === 'complete'")
        pruefen(f"{b.name}: vorab runs before the page's own script, and vorab_weg no more",
                b.js("window.__vorab ?? null") == (None if weg else "loading"), str(b.js("window.__vorab ?? null")))


def pruefe(b, adresse):
    n = b.name
    versuchen("a script before the page's own", lambda: vorab(b, adresse))
    versuchen("the requests", b.anfragen_mitschreiben)
    b.gehe_zu(adresse)
    b.warten_bis(f"location.href === '{adresse}' && document.readyState === 'complete'"
                 " && !!document.getElementById('Edit_LR_BP')")
    versuchen("the requests", lambda: pruefen(f"{n}: the page's requests are heard",
                                              any(u.endswith("/seite.js") for u in b.anfragen()), str(b.anfragen())))
    pruefen(f"{n}: js gives values, and a promise's once settled",
            b.js("[1 + 1, 'ä', null]") == [2, "ä", None] and b.js("Promise.resolve(7)", warten=True) == 7)
    try:
        b.js("gibt_es_nicht.x")
        pruefen(f"{n}: a script's error is raised", False)
    except RuntimeError:
        pruefen(f"{n}: a script's error is raised", True)

    b.ansicht(900, 700)
    pruefen(f"{n}: ansicht sets the page's size", b.js("[innerWidth, innerHeight]") == [900, 700],
            str(b.js("[innerWidth, innerHeight]")))
    versuchen("pixel ratio 2", lambda: (b.ansicht(900, 700, 2), pruefen(
        f"{n}: ansicht sets the pixel ratio", b.js("devicePixelRatio") == 2), b.ansicht(900, 700)))
    pruefen(f"{n}: bild takes the page", png_groesse(b.bild()) == [900, 700], str(png_groesse(b.bild())))
    teil = b.bild((10, 20, 120, 40))
    pruefen(f"{n}: bild takes a part of it", png_groesse(teil) == [120, 40] and teil != b.bild((10, 60, 120, 40)))

    # A route, typed key by key, from field to field with Tab.
    b.js("(window.__tasten = [], addEventListener('keydown', (e) => __tasten.push(e.key), true), 0)")
    b.klick(*mitte(b, "#Edit_LR_BP"))
    pruefen(f"{n}: a click focuses the field", b.js("document.activeElement.id") == "Edit_LR_BP")
    ziffern(b, "10")
    b.taste("Tab", "Tab", 9)
    ziffern(b, "Ab")
    b.taste("Tab", "Tab", 9, "", 8)
    b.warten_bis("document.activeElement.id === 'Edit_LR_BP'", 5)
    pruefen(f"{n}: Shift+Tab goes back", b.js("document.activeElement.id") == "Edit_LR_BP")
    b.taste("Tab", "Tab", 9, mal=2)
    ziffern(b, "5")
    b.taste("Tab", "Tab", 9)
    ziffern(b, "100")
    werte = b.js("['Edit_LR_BP', 'Edit_Zielname', 'Edit_Entfernung', 'Edit_Preis', 'Label_Effizienz_MIT_Zurueckfliegen',"
                 " 'Label_Effizienz_OHNE_Zurueckfliegen'].map((i) => document.getElementById(i).value)")
    pruefen(f"{n}: keys type, Shift types capitals, Tab moves on",
            werte == ["10", "Ab", "5", "100", "5.000", "6.667"], str(werte))
    b.taste("Enter", "Enter", 13, "\r", mal=3)
    zeilen = "[...document.querySelectorAll('#StringGrid1 tbody tr')].map((z) => z.innerText.replace(/\\s+/g, '|'))"
    b.warten_bis("document.querySelectorAll('#StringGrid1 tbody tr').length >= 3", 5)
    pruefen(f"{n}: a key pressed three times is three presses", b.js(zeilen) == ["Ab|5|100|5.000|6.667"] * 3,
            str(b.js(zeilen)))

    # The right button, and a double click's count.
    b.js("(window.__maus = [], document.addEventListener('contextmenu', (e) => { e.preventDefault();"
         " __maus.push(['menu', e.button, e.target.textContent]); }),"
         " document.addEventListener('dblclick', (e) => __maus.push(['doppelt', e.detail])), 0)")
    b.klick(*mitte(b, "#StringGrid1 tbody td"), "right")
    b.warten_bis("__maus.length", 5)
    pruefen(f"{n}: a right click is the right button", b.js("__maus") == [["menu", 2, "Ab"]], str(b.js("__maus")))
    x, y = mitte(b, "#Edit_Zielname")
    b.klick(x, y, anzahl=1)
    b.klick(x, y, anzahl=2)
    b.warten_bis("__maus.length > 1", 5)
    pruefen(f"{n}: two quick clicks are a double click", b.js("__maus")[1:] == [["doppelt", 2]], str(b.js("__maus")))

    # Input methods.
    b.js("(document.getElementById('Edit_Zielname').value = '', document.getElementById('Edit_Zielname').focus(), 0)")
    b.text_einfuegen("Bärenhöhle, ")
    versuchen("composing", lambda: (b.zusammensetzen("Sü"), pruefen(
        f"{n}: text being composed shows", b.js("document.getElementById('Edit_Zielname').value").endswith("Sü"))))
    b.text_einfuegen("Süd")
    pruefen(f"{n}: text from an input method arrives, with no key pressed",
            b.js("document.getElementById('Edit_Zielname').value") == "Bärenhöhle, Süd"
            and not any(t in ("B", "S") for t in b.js("__tasten")), b.js("document.getElementById('Edit_Zielname').value"))

    # The clipboard.
    b.ablage_erlauben(adresse.rsplit("/", 1)[0])
    b.js("navigator.clipboard.writeText('a\\tb')", warten=True)
    pruefen(f"{n}: the clipboard is written and read", b.js("navigator.clipboard.readText()", warten=True) == "a\tb")

    # What a screen reader finds.
    pruefen(f"{n}: a field found by its caption, with its value", b.zugang("textbox", "Entfernung") == ["5"],
            str(b.zugang("textbox", "Entfernung")))
    pruefen(f"{n}: the one button", b.zugang("button") == ["Hinzufügen"], str(b.zugang("button")))
    pruefen(f"{n}: the list's header row", b.zugang("columnheader") == KOPF, str(b.zugang("columnheader")))
    b.js("(document.getElementById('Statuszeile').textContent = 'Rohstoffpreis?', 0)")
    # (The results, <output> elements, are live regions too.)
    pruefen(f"{n}: the live region's text", "Rohstoffpreis?" in b.zugang("status"), str(b.zugang("status")))
    versuchen("the accessibility tree", lambda: pruefen(
        f"{n}: the tree names the fields", {k["name"] for k in b.zugangsbaum() if k["rolle"] == "textbox"}
        >= {"Entfernung", "Gezahlter Preis", "Name des Ziels", "Zum Füllen des Laderaums benötigte BP"}))

    # Memory.
    versuchen("the JavaScript heap", lambda: pruefen(f"{n}: the JavaScript heap is measured", b.js_speicher() > 100_000))
    versuchen("the page's processes", lambda: pruefen(
        f"{n}: the page's processes are measured", b.prozess_speicher() > 1_000_000))
    versuchen("a slow network", lambda: (b.drosseln(20, 40), b.neu_laden(), b.warten_bis(
        "document.readyState === 'complete'"), b.drosseln(None, 0), pruefen(f"{n}: the network slowed and freed", True)))

    # A page that asks before it is left, after a key (a page may ask only
    # once the user did something there). Last: Firefox 140 navigates the
    # page no more once its driver has answered with "stay".
    b.js("(window.__alt = 1, 0)")
    b.gehe_zu(adresse)
    b.warten_bis("!window.__alt && document.readyState === 'complete' && !!document.getElementById('Edit_LR_BP')")
    b.js("(window.__bleibt = 1, window.__fragen = (e) => e.preventDefault(),"
         " addEventListener('beforeunload', __fragen), 0)")
    b.klick(*mitte(b, "#Edit_LR_BP"))
    ziffern(b, "1")
    versuchen("a reload that asks", lambda: pruefen(
        f"{n}: a reload asks first, and the page stays", b.neu_laden_fragt() and b.js("window.__bleibt") == 1))


def main():
    namen = sys.argv[1:] or list(BROWSER)
    server = chromium.Server(SEITE)
    gefahren = 0
    try:
        for name in namen:
            art, braucht = BROWSER[name]
            try:
                braucht()
            except SystemExit:
                continue  # said why
            gefahren += 1
            b = art(1024, 768)
            try:
                pruefe(b, server.adresse("index.html"))
            finally:
                b.beenden()
    finally:
        server.beenden()
    print(f"{gezaehlt['ok']} passed, {gezaehlt['FAILED']} failed")
    if not gefahren:
        return webkit.UEBERSPRUNGEN  # none of the browsers asked for is here
    return 1 if gezaehlt["FAILED"] else 0


if __name__ == "__main__":
    sys.exit(main())
