#!/usr/bin/python3
"""The site as a player meets it, in headless Chromium or Firefox, or in
WebKit:
    seite_pruefen.py SITE_FOLDER PICTURE_FOLDER [chromium|firefox|webkit]
served under a sub-path of a plain static server on 127.0.0.1: the page's
own words and icons, nothing loaded from elsewhere, nothing the
Content-Security-Policy refuses and no error escaping; a route typed key by
key, checked against the rules after every key; Enter, Escape, Tab; the
list selected by mouse and keys and copied out through the system clipboard,
by Ctrl+C and by its menu; pasting and input methods; the help box; what a
screen reader finds; the page zoomed, at another pixel ratio and small;
closing and opening again; then the same page with the server gone (the
service worker), and a new build taking over. Everything a player does is
a real input event. Screenshots go to PICTURE_FOLDER."""

import json
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chromium  # noqa: E402
import regeln  # noqa: E402
import seitenhilfe  # noqa: E402
from seitenhilfe import KOPFZEILE, STRG, TABFOLGE, UMSCHALT, pruefen, versuchen  # noqa: E402

BREITE, HOEHE = 1280, 800

AUSGEWAEHLT = ("[...document.querySelector('#StringGrid1').tBodies[0].rows].flatMap((z, r) =>"
               " [...z.cells].flatMap((c, s) => c.getAttribute('aria-selected') === 'true' ? [[r + 1, s]] : []))")
LISTE = "document.querySelector('#StringGrid1')"
# A cell of the list wholly in its view, as a selector.
SICHTBARE_ZELLE = """(() => {
    const g = document.querySelector('#StringGrid1'), r = g.getBoundingClientRect();
    const kopf = g.querySelector('th').getBoundingClientRect().bottom;
    const zeilen = [...g.tBodies[0].rows];
    const i = zeilen.findIndex((z) => z.getBoundingClientRect().top >= kopf
                                      && z.getBoundingClientRect().bottom <= r.top + g.clientTop + g.clientHeight);
    return `#StringGrid1 tbody tr:nth-child(${i + 1}) td:nth-child(2)`; })()"""


def zelle(zeile, spalte):
    return f"#StringGrid1 tbody tr:nth-child({zeile}) td:nth-child({spalte + 1})"


def aktuelle_zelle(b):
    """The cell the list tells a screen reader is the current one (its active
    descendant), as (row, column), or the id where it names no cell of it."""
    return b.js("""(() => { const g = document.querySelector('#StringGrid1');
        const id = g.getAttribute('aria-activedescendant'), c = id && document.getElementById(id);
        return c && c.closest('#StringGrid1 tbody') && id.startsWith('StringGrid1-')
            ? [c.parentElement.rowIndex, c.cellIndex] : id; })()""")


def zeile_text(zeile):
    return "\t".join(zeile) + "\n"


class Spieler(seitenhilfe.Seite):
    def wie_die_regeln(self):
        """None if the window shows what the rules give for its three
        number fields, else what differs."""
        z = self.zustand()
        bp, _, entfernung, preis = z["felder"]
        soll = regeln.bewerten(bp, entfernung, preis)
        ist = (z["mit"], z["ohne"], z["status"], z["hinzufuegen"])
        return None if ist == soll else f"fields {z['felder']}: shows {ist}, the rules give {soll}"

    def tippen_geprueft(self, text, abweichungen):
        """Types key by key; after each key the window must show what the
        rules give."""
        for z in text:
            self.tippen(z)
            abweichung = self.wie_die_regeln()
            if abweichung:
                abweichungen.append(f"after {z!r}: {abweichung}")

    def route(self, bp, name, entfernung, preis):
        """A route typed from the BP field on, with Tab from field to field."""
        abweichungen = []
        for i, text in enumerate((bp, name, entfernung, preis)):
            if i:
                self.tab()
            self.strg("a")
            self.taste("Backspace")
            self.tippen_geprueft(text, abweichungen)
        return abweichungen

    def ausgewaehlt(self):
        return [tuple(p) for p in self.b.js(AUSGEWAEHLT)]

    def kopiert(self, tun, soll, was):
        self.ablage_leeren()
        tun()
        self.ablage_abwarten(soll, was)

    def menue_waehlen(self, eintrag):
        """An item of the open menu: by its keys in Chromium and WebKit, by a
        click in Firefox (whose WebDriver keys do not press a page's buttons)."""
        if self.firefox:
            self.klick_auf(f".menu button:nth-of-type({eintrag + 1})")
            return
        for _ in range(eintrag):
            self.taste("ArrowDown")
        self.enter()

    def beobachtet(self, wann):
        """Nothing refused by the policy and no error escaped so far."""
        verweigert, fehler = self.b.js("[window.__verweigert, window.__fehler]")
        pruefen(f"{wann}: the Content-Security-Policy refused nothing", not verweigert, str(verweigert))
        pruefen(f"{wann}: no error escaped and none was printed", not fehler, str(fehler))


# Every element of the window, in the page's order: its tag, its
# attributes but its style (the page draws its window with a style sheet,
# the program sets its own), the keyboard's start and the numbers the
# program takes the drawn elements over by, its own text and its place, to
# the pixel.
FENSTER_BILD = """[...document.querySelectorAll('#Fenster, #Fenster *')].map((e) => {
    const r = e.getBoundingClientRect();
    return [e.tagName, [...e.attributes].filter((a) => !['style', 'autofocus', 'data-v'].includes(a.name))
                                        .map((a) => a.name + '=' + a.value).sort().join(' '),
            [...e.childNodes].filter((k) => k.nodeType === 3).map((k) => k.data).join(''),
            [r.left, r.top, r.width, r.height].map(Math.round).join(',')];
})"""


def gezeichnet_wie_gebaut(s, site):
    """The window the page shows before the module runs (drawn into it when
    the site was built) is the program's own, control for control, to the
    pixel: the page served once with a module that does nothing."""
    b = s.b
    ohne = chromium.Server(site, {"/velquist.js": ("text/javascript", b"")})
    s.herkuenfte.append(f"http://127.0.0.1:{ohne.port}/")
    try:
        b.gehe_zu(ohne.adresse("index.html"))
        b.warten_bis("document.readyState === 'complete' && !!document.getElementById('Edit_LR_BP')", 30)
        b.js("document.fonts.ready.then(() => true)", warten=True)
        # WebKit gives the drawn field its focus some frames after the load.
        try:
            b.warten_bis("document.activeElement.id === 'Edit_LR_BP'", 5)
        except TimeoutError:
            pass
        vorher = b.js(FENSTER_BILD)
        fokus = b.js("document.activeElement.id")
    finally:
        ohne.beenden()
    pruefen("before the module runs, the page shows the window, the keyboard in BP",
            len(vorher) > 30 and fokus == "Edit_LR_BP", f"{len(vorher)} elements, focus in {fokus!r}")
    return vorher


# Run before the page's own scripts: the module's script goes into the page
# only once the test says so (window.__laden()).
MODUL_ZURUECK = """
const __anhaengen = Node.prototype.appendChild;
Node.prototype.appendChild = function (kind) {
    if (kind.tagName === "SCRIPT" && kind.src.endsWith("/velquist.js") && !window.__laden) {
        window.__laden = () => __anhaengen.call(this, kind);
        return kind;
    }
    return __anhaengen.call(this, kind);
};
"""


def getippt_bevor_es_laeuft(s, adresse):
    """What the player types into the drawn window before the module runs
    stays, is rated once it runs, and the keyboard stays where it was."""
    b = s.b
    if not b.kann("vorab"):
        print(f"not checked in {b.name}: typing before the module runs (its driver runs no script before the page's)")
        return
    kennung = b.vorab(MODUL_ZURUECK)
    b.gehe_zu(adresse)
    b.warten_bis("typeof window.__laden === 'function' && document.activeElement.id === 'Edit_LR_BP'", 30)
    s.tippen("12")
    s.klick_auf("#Edit_Entfernung")
    s.tippen("7")
    s.klick_auf("#Edit_Preis")
    s.tippen("145")
    s.taste("ArrowLeft")
    vorher = b.js("[document.getElementById('Label_Effizienz_MIT_Zurueckfliegen').textContent,"
                  " document.getElementById('meldung').hidden]")
    # A screen reader is on the drawn elements: they must stay, and the
    # keyboard must never leave the one it is in.
    b.js("window.__gezeichnet = [...document.querySelectorAll('#Fenster, #Fenster *')];"
         " window.__fokus_weg = [];"
         " document.addEventListener('focusout', (e) => window.__fokus_weg.push(e.target.id), true); 0")
    b.js("window.__laden(), 0")
    b.vorab_weg(kennung)
    b.warten_bis("!!document.getElementById('Fenster') && document.getElementById('meldung').hidden", 60)
    geblieben = b.js("[__gezeichnet.filter((e) => !e.isConnected).map((e) => e.tagName + ' ' + e.id),"
                     " [...document.querySelectorAll('#Fenster, #Fenster *')].filter((e) => !__gezeichnet.includes(e))"
                     "     .map((e) => e.tagName + ' ' + e.id),"
                     " __fokus_weg]")
    pruefen("the program took the drawn window over as it was: no element gone, none new, the keyboard never moved",
            geblieben == [[], [], []], f"gone {geblieben[0]}, new {geblieben[1]}, focus left {geblieben[2]}")
    z = s.zustand()
    stelle = b.js("[document.activeElement.selectionStart, document.activeElement.selectionEnd]")
    pruefen("typed before the module runs: nothing rated until it runs, then the fields as typed and rated",
            vorher == ["", False] and z["felder"] == ["12", "", "7", "145"]
            and (z["mit"], z["ohne"], z["status"], z["hinzufuegen"]) == regeln.bewerten("12", "7", "145"),
            f"{vorher} {z}")
    pruefen("and the keyboard where the player put it, the caret too",
            z["fokus"] == "Edit_Preis" and stelle == [2, 2], f"{z['fokus']} {stelle}")
    s.taste("5")
    pruefen("the field goes on from there", s.zustand()["felder"][3] == "1455", str(s.zustand()["felder"]))


def seite_selbst(s, adresse):
    b = s.b
    # A browser that cannot run it hears so, in German.
    def ohne_webassembly():
        satz = "Dieser Browser kann Velquist nicht ausführen: ihm fehlt WebAssembly."
        kennung = b.vorab("delete window.WebAssembly;")
        b.gehe_zu(adresse)
        try:
            b.warten_bis(f"document.getElementById('text')?.textContent === {json.dumps(satz)}", 20)
            gesagt = True
        except TimeoutError:
            gesagt = False
        pruefen("without WebAssembly the page says so, and shows no window",
                gesagt and not b.js("!!document.getElementById('Fenster')"))
        b.vorab_weg(kennung)

    versuchen("the page without WebAssembly", ohne_webassembly)
    b.gehe_zu(adresse)
    s.fenster_offen()
    if s.gezeichnet:
        jetzt = b.js(FENSTER_BILD)
        anders = [(a, b_) for a, b_ in zip(s.gezeichnet, jetzt) if a != b_]
        pruefen("the program's window is the one the page showed before, control for control, to the pixel",
                len(jetzt) == len(s.gezeichnet) and not anders,
                f"{len(s.gezeichnet)} elements drawn, {len(jetzt)} now; first differences {anders[:3]}")

    pruefen("the page is titled Velquist", b.js("document.title") == "Velquist")
    pruefen("the page is German", b.js("document.documentElement.lang") == "de")
    pruefen("the icon and the manifest are linked",
            b.js("!!document.querySelector('link[rel=icon]') && !!document.querySelector('link[rel=manifest]')"))
    icon = b.js("fetch(document.querySelector('link[rel=icon]').href).then((r) => r.ok && r.headers.get('content-type'))",
                warten=True)
    pruefen("the icon is there", icon == "image/svg+xml", str(icon))
    manifest = b.js("fetch('manifest.webmanifest').then((r) => r.json())", warten=True)
    pruefen("the manifest names Velquist, in German, with icons",
            manifest["name"] == "Velquist" and manifest["lang"] == "de" and manifest["icons"])
    pruefen("the window is captioned Velquist, with a close box named Schließen",
            b.js("document.querySelector('#Fenster .caption .title').textContent") == "Velquist"
            and b.js("document.querySelector('#Fenster .close').getAttribute('aria-label')") == "Schließen")
    schrift = b.js("[...document.fonts].some((f) => f.family.replace(/\"/g, '') === 'Liberation Sans'"
                   " && f.status === 'loaded')")
    pruefen("the window's own font has come", schrift)
    pruefen("the caption and the controls are in it",
            b.js("getComputedStyle(document.querySelector('#Fenster .caption')).fontFamily").startswith('"Liberation Sans"')
            and b.js("document.fonts.check('11px \"Liberation Sans\"')"))
    z = s.zustand()
    pruefen("at start: empty fields, the keyboard in BP, no results, Add disabled, all three prompts",
            z["felder"] == ["", "", "", ""] and z["fokus"] == "Edit_LR_BP" and z["mit"] == z["ohne"] == ""
            and not z["hinzufuegen"] and z["status"] == regeln.bewerten("", "", "")[2], str(z))
    pruefen("at start the list has its header and one empty row", z["zeilen"] == [[""] * 5], str(z["zeilen"]))
    # The prompts stand apart by their blanks, as the program wrote them.
    luecke = b.js("""(() => {
        const text = document.getElementById('Statuszeile').firstChild;
        const r = document.createRange();
        r.setStart(text, text.data.indexOf('?') + 1);
        r.setEnd(text, text.data.indexOf('Entfernung'));
        return r.getBoundingClientRect().width; })()""")
    pruefen("the status line keeps the blanks between its prompts", luecke > 15, f"({luecke} px)")
    # Every caption's text in its room: none runs under a field or button
    # (the window's own font drawn as each browser draws it).
    ueber = b.js("""(() => {
        const teile = [...document.querySelectorAll('#Fenster input, #Fenster button, #Fenster table')]
            .map((e) => [e.id || e.tagName, e.getBoundingClientRect()]);
        const treffer = [];
        for (const l of document.querySelectorAll('#Fenster label, #Fenster th')) {
            const r = document.createRange();
            r.selectNodeContents(l);
            const t = r.getBoundingClientRect(), raum = l.getBoundingClientRect();
            if (t.right > raum.right + 0.5) treffer.push(l.textContent + ' beyond its room');
            for (const [id, f] of teile) {
                if (!f.width || l.closest('table')) continue;
                if (t.left < f.right && f.left < t.right && t.top < f.bottom && f.top < t.bottom) {
                    treffer.push(l.textContent + ' under ' + id);
                }
            }
        }
        return treffer; })()""")
    pruefen("every caption's text is in its room, under no field or button", not ueber, str(ueber))
    s.bild("start")


def route_und_liste(s):
    # A route, typed key by key, with Tab from field to field: after every
    # key the window shows what the rules give.
    abweichungen = s.route("10", "Station A", "5", "100")
    pruefen("a route typed key by key: after every key the results, the status line and Add are as the rules give",
            not abweichungen, "; ".join(abweichungen[:3]))
    z = s.zustand()
    pruefen("BP 10, distance 5, price 100: 5.000 with and 6.667 without the flight back, Add enabled, no status",
            (z["mit"], z["ohne"], z["hinzufuegen"], z["status"]) == ("5.000", "6.667", True, ""), str(z))
    s.bild("bewertet")

    # A negative price is an error, not a prompt.
    abweichungen = []
    s.strg("a")
    s.tippen_geprueft("-5", abweichungen)
    z = s.zustand()
    pruefen("a price of -5 says \"Fehler: Preis<0\", with no results and Add disabled",
            (z["status"], z["mit"], z["hinzufuegen"]) == ("Fehler: Preis<0", "", False) and not abweichungen,
            f"{z} {abweichungen}")
    s.taste("Backspace")
    s.taste("Backspace")
    s.tippen("100")

    # The results: a double click takes the whole number, Ctrl+C copies it.
    for auswahl, soll in (("#Label_Effizienz_MIT_Zurueckfliegen", "5.000"),
                          ("#Label_Effizienz_OHNE_Zurueckfliegen", "6.667")):
        s.kopiert(lambda: (s.doppelklick_auf(auswahl), s.strg("c")), soll,
                  f"a result double-clicked and copied with Ctrl+C: {soll}")
    pruefen("the keyboard stays in the window then (Escape would reach it)",
            s.fokus() == "Label_Effizienz_OHNE_Zurueckfliegen", str(s.fokus()))

    # Enter adds it, and the keyboard stays in the price field.
    s.klick_auf("#Edit_Preis")
    s.enter()
    z = s.zustand()
    zeile_a = ["Station A", "5", "100", "5.000", "6.667"]
    pruefen("Enter adds the route as shown, and a new empty row",
            z["zeilen"] == [zeile_a, [""] * 5] and z["fokus"] == "Edit_Preis", str(z))

    # Escape, first stage: the target goes, BP stays, the keyboard in the name.
    s.escape()
    z = s.zustand()
    pruefen("Escape clears name, distance and price, keeps BP, and puts the keyboard in the name",
            z["felder"] == ["10", "", "", ""] and z["fokus"] == "Edit_Zielname" and not z["hinzufuegen"]
            and z["status"] == regeln.FRAGE_ENTFERNUNG + regeln.FRAGE_PREIS and z["mit"] == "", str(z))
    # Second stage: BP too, the keyboard back in BP.
    s.escape()
    z = s.zustand()
    pruefen("Escape again clears BP too and puts the keyboard in BP, with all three prompts",
            z["felder"] == ["", "", "", ""] and z["fokus"] == "Edit_LR_BP"
            and z["status"] == regeln.bewerten("", "", "")[2], str(z))
    # Only the name: the first stage clears it and leaves BP alone.
    s.tippen("7")
    s.tab()
    s.tippen("X")
    s.escape()
    z = s.zustand()
    pruefen("with only BP and the name filled, Escape clears the name alone",
            z["felder"] == ["7", "", "", ""] and z["fokus"] == "Edit_Zielname", str(z))
    s.escape()

    # Two more routes; the keyboard goes round in the tab order, past Add
    # only while it is enabled.
    abweichungen = s.route("12,5", "Station B", "7", "145,5")
    s.enter()
    s.klick_auf("#Edit_LR_BP")
    abweichungen += s.route("12,5", "Station C", "2.5", "45,5")
    pruefen("two more routes, key by key, as the rules give", not abweichungen, "; ".join(abweichungen[:3]))
    s.klick_auf("#Edit_LR_BP")
    for zurueck, folge in ((False, list(TABFOLGE) + ["Edit_LR_BP"]),
                           (True, ["Edit_LR_BP"] + list(reversed(TABFOLGE)))):
        besucht = [s.fokus()]
        for _ in range(len(TABFOLGE)):
            s.tab(zurueck)
            besucht.append(s.fokus())
        pruefen(f"{'Shift+Tab' if zurueck else 'Tab'} goes round the controls in their order",
                besucht == folge, str(besucht))
    # A caption hands the keyboard to its field when clicked; with Ctrl or
    # Shift held (which Firefox leaves at that) it stays in the window.
    s.klick_auf("#Label3")
    pruefen("a click on a field's caption puts the keyboard in the field", s.fokus() == "Edit_Entfernung",
            str(s.fokus()))
    for gehalten in (STRG, UMSCHALT):
        s.klick_auf("#Label2", modifiers=gehalten)
        pruefen(f"with {'Ctrl' if gehalten == STRG else 'Shift'} held, in that field or where it was",
                s.fokus() in ("Edit_Zielname", "Edit_Entfernung"), str(s.fokus()))
    s.klick_auf("#Edit_Preis")
    s.enter()
    s.klick_auf("#Edit_Entfernung")
    s.strg("a")
    s.taste("Backspace")
    besucht = [s.fokus()]
    for _ in range(len(TABFOLGE) - 1):
        s.tab()
        besucht.append(s.fokus())
    pruefen("Tab passes Add by while it is disabled",
            besucht == ["Edit_Entfernung", "Edit_Preis", "Button_zuruecksetzen", "StringGrid1", "Button_Hilfe",
                        "Edit_LR_BP", "Edit_Zielname", "Edit_Entfernung"], str(besucht))
    s.klick_auf("#Edit_Entfernung")
    s.tippen("2.5")
    s.klick_auf("#Edit_LR_BP")
    s.enter()
    pruefen("Enter in BP adds too", len(s.zustand()["zeilen"]) == 5)
    s.klick_auf("#Button_Hinzufuegen")
    zeile_b = ["Station B", "7", "145,5", "5.491", "7.462"]
    zeile_c = ["Station C", "2.5", "45,5", "2.600", "3.033"]
    z = s.zustand()
    pruefen("a click on Hinzufügen adds as well, and the keyboard stays in the window",
            z["zeilen"] == [zeile_a, zeile_b, zeile_c, zeile_c, zeile_c, [""] * 5]
            and z["fokus"] == "Button_Hinzufuegen", str(z))
    return [zeile_a, zeile_b, zeile_c, zeile_c, zeile_c]


def auswahl_und_menue(s, zeilen):
    b = s.b
    alle = KOPFZEILE + "\n" + "".join(zeile_text(z) for z in zeilen)
    # Selection by click, Shift+click, Shift+arrows, Ctrl+A; Ctrl+C copies it.
    s.klick_auf(zelle(1, 0))
    pruefen("a click selects one cell and gives the list the keyboard",
            s.ausgewaehlt() == [(1, 0)] and s.fokus() == "StringGrid1", str(s.ausgewaehlt()))
    pruefen("and a screen reader is told that cell as the current one",
            aktuelle_zelle(b) == [1, 0], str(aktuelle_zelle(b)))
    s.kopiert(lambda: s.strg("c"), "Station A\n", "Ctrl+C copies that cell")
    s.klick_auf(zelle(2, 2), modifiers=UMSCHALT)
    pruefen("Shift+click selects the range up to the cell clicked",
            s.ausgewaehlt() == [(r, c) for r in (1, 2) for c in (0, 1, 2)], str(s.ausgewaehlt()))
    s.kopiert(lambda: s.strg("c"), "Station A\t5\t100\nStation B\t7\t145,5\n",
              "Ctrl+C copies the range, one line per row, tab-separated")
    s.klick_auf(zelle(2, 0))
    for _ in range(4):
        s.taste("ArrowRight", UMSCHALT)
    s.taste("ArrowDown", UMSCHALT)
    pruefen("Shift+arrows widen the selection", s.ausgewaehlt() == [(r, c) for r in (2, 3) for c in range(5)],
            str(s.ausgewaehlt()))
    pruefen("and the current cell, told to a screen reader, moves with them",
            aktuelle_zelle(b) == [3, 4], str(aktuelle_zelle(b)))
    s.kopiert(lambda: s.strg("c"), zeile_text(zeilen[1]) + zeile_text(zeilen[2]), "and Ctrl+C copies those rows")
    s.strg("a")
    pruefen("Ctrl+A selects every filled cell",
            s.ausgewaehlt() == [(r, c) for r in range(1, len(zeilen) + 1) for c in range(5)], str(s.ausgewaehlt()))
    s.kopiert(lambda: s.strg("c"), "".join(zeile_text(z) for z in zeilen), "and Ctrl+C copies all rows")

    # The menu, by the right button at the mouse.
    s.klick_auf(zelle(1, 1))
    x, y = s.mitte(zelle(1, 1))
    s.klick(x, y, "right")
    menue = s.rechteck(".menu")
    pruefen("a right click opens the menu at the mouse, with the keyboard on its first item",
            menue is not None and abs(menue[0] - x) <= 1 and abs(menue[1] - y) <= 1
            and s.fokus() == "menu:Kopieren", f"(menu at {menue}, mouse at {x}, {y}, focus {s.fokus()})")
    pruefen("its items are Kopieren, Alles auswählen and Liste kopieren",
            b.js("[...document.querySelectorAll('.menu [role=menuitem]')].map((e) => e.textContent)")
            == ["Kopieren", "Alles auswählen", "Liste kopieren"])
    s.bild("menue")
    s.ablage_leeren()
    s.menue_waehlen(0)
    s.ablage_abwarten("5\n", "the menu's Kopieren copies the selection")
    pruefen("the menu closes, the list keeps the keyboard", not s.zustand()["menue"] and s.fokus() == "StringGrid1")
    s.klick(x, y, "right")
    s.menue_waehlen(1)
    pruefen("Alles auswählen selects every filled cell",
            s.ausgewaehlt() == [(r, c) for r in range(1, len(zeilen) + 1) for c in range(5)], str(s.ausgewaehlt()))
    s.bild("liste")
    s.klick(x, y, "right")
    s.ablage_leeren()
    s.menue_waehlen(2)
    s.ablage_abwarten(alle, "Liste kopieren copies the header and every row")

    # By the keyboard, at the current cell: the menu key (Chromium; WebDriver
    # has none) and Shift+F10. Escape closes it, and nothing else happens.
    s.klick_auf(zelle(2, 3))
    s.taste("ArrowDown")
    wege = [("the menu key", "ContextMenu", 0), ("Shift+F10", "F10", UMSCHALT)]
    if s.firefox or s.webkit:
        print(f"not checked in {b.name}: the menu key (WebDriver has no key for it)")
        wege = wege[1:]
    for wie, taste, gehalten in wege:
        vorher = s.zustand()
        cx, cy = s.mitte(zelle(3, 3))
        s.taste(taste, gehalten)
        menue = s.rechteck(".menu")
        pruefen(f"{wie} opens the menu at the current cell",
                menue is not None and abs(menue[0] - cx) <= 1 and abs(menue[1] - cy) <= 1
                and s.fokus() == "menu:Kopieren", f"(menu at {menue}, cell at {cx}, {cy})")
        s.escape()
        z = s.zustand()
        pruefen(f"Escape closes the menu opened by {wie}, the list has the keyboard, the fields are as they were",
                not z["menue"] and z["fokus"] == "StringGrid1" and z["felder"] == vorher["felder"], str(z))
        s.taste("ArrowUp")
        pruefen("and the list's keys work again", s.ausgewaehlt() == [(2, 3)], str(s.ausgewaehlt()))
        s.taste("ArrowDown")

    # A click beside the open menu closes it and goes on to what it hit.
    s.klick(x, y, "right")
    s.klick_auf("#Edit_Zielname")
    z = s.zustand()
    pruefen("a click into a field beside the open menu closes it and puts the keyboard in the field",
            not z["menue"] and z["fokus"] == "Edit_Zielname", str(z))
    s.klick(x, y, "right")
    s.klick(BREITE - 100, HOEHE - 100)
    z = s.zustand()
    pruefen("a click on the page beside the window closes it and leaves the keyboard with the list",
            not z["menue"] and z["fokus"] == "StringGrid1", str(z))


def rollbalken(s):
    b = s.b
    s.klick_auf("#Edit_Preis")
    # Seven filled rows and the empty one: the list scrolls from there.
    pruefen("Add can be pressed", s.zustand()["hinzufuegen"], str(s.zustand()))
    for reihen in range(len(s.zustand()["zeilen"]) + 1, 9):
        pruefen(f"with {reihen} rows the list has no scroll bar",
                b.js(f"{LISTE}.scrollHeight <= {LISTE}.clientHeight && {LISTE}.rows.length === {reihen}"))
        s.enter()
    # WebKitGTK draws it over the cells, as GTK's overlay scrolling does, in
    # the room the list keeps for it.
    pruefen("with 9 rows, seven of them filled, the list has its scroll bar",
            b.js(f"{LISTE}.scrollHeight > {LISTE}.clientHeight"
                 f" && ({LISTE}.offsetWidth > {LISTE}.clientWidth + 4 || {json.dumps(s.webkit)})"),
            str(b.js(f"[{LISTE}.scrollHeight, {LISTE}.clientHeight, {LISTE}.offsetWidth, {LISTE}.clientWidth,"
                     f" getComputedStyle({LISTE}).overflowY, getComputedStyle({LISTE}).scrollbarGutter]")))
    s.klick_auf(zelle(2, 1))
    oben = b.js(f"{LISTE}.scrollTop")
    vorher = s.ausgewaehlt()
    s.klick_auf("#Edit_Preis")
    s.enter()
    pruefen("a new row neither scrolls the list nor moves its selection",
            b.js(f"{LISTE}.scrollTop") == oben and s.ausgewaehlt() == vorher)
    s.klick_auf(zelle(2, 1))
    s.taste("End", STRG)
    unten = b.js(f"{LISTE}.scrollTop")
    kopf = b.js(f"{LISTE}.querySelector('th').getBoundingClientRect().top - {LISTE}.getBoundingClientRect().top")
    pruefen("Ctrl+End scrolls to the last row, and the header row stays in place",
            unten > 0 and 0 <= kopf <= 3, f"(scrolled {unten}, header {kopf} px from the top)")
    vorher = s.ausgewaehlt()
    s.klick_auf("#Edit_Preis")
    s.enter()
    pruefen("scrolled down too, a new row neither scrolls the list nor moves its selection",
            b.js(f"{LISTE}.scrollTop") == unten and s.ausgewaehlt() == vorher,
            f"({b.js(f'{LISTE}.scrollTop')} {s.ausgewaehlt()} {vorher})")
    s.bild("rollbalken")


def langer_name(s):
    """A name longer than its column ends at the column's edge: the cell
    beside it looks as it would beside a short name."""
    b = s.b
    zeilen = []
    for name in ("Handelsstation am äußersten Rand des Systems", "K"):
        s.klick_auf("#Edit_Zielname")
        s.strg("a")
        s.tippen(name)
        s.enter()
        zeilen.append(len(s.zustand()["zeilen"]) - 1)
    # Both rows in sight, the selection in the last column, away from the
    # cells compared.
    s.klick_auf(b.js(SICHTBARE_ZELLE))
    s.taste("End", STRG)
    for _ in range(3):
        s.taste("ArrowRight")
    bilder = [s.bild(None, tuple(s.rechteck(zelle(z, 1)))) for z in zeilen]
    pruefen("a long name ends at its column's edge: the distance beside it looks as beside a short one",
            s.zustand()["zeilen"][zeilen[0] - 1][0].startswith("Handelsstation") and bilder[0] == bilder[1],
            f"rows {zeilen}")


def einfuegen_und_eingabemethode(s):
    b = s.b
    # A line break pasted into a field becomes a blank.
    b.js("navigator.clipboard.writeText('Neue\\nZeile')", warten=True)
    s.klick_auf("#Edit_Zielname")
    s.strg("a")
    s.strg("v")
    pruefen("a pasted line break becomes a blank", s.zustand()["felder"][1] == "Neue Zeile",
            str(s.zustand()["felder"]))
    # Text from an input method (an on-screen keyboard, a compose key),
    # not key events.
    s.strg("a")
    s.taste("Backspace")
    b.text_einfuegen("Bärenhöhle, ")
    if b.kann("zusammensetzen"):
        b.zusammensetzen("Sü")
        b.text_einfuegen("Süd")
    else:
        b.text_einfuegen("Süd")
    pruefen("text from an input method arrives in the field, umlauts and all",
            s.zustand()["felder"][1] == "Bärenhöhle, Süd", str(s.zustand()["felder"]))
    # In a number field: text inserted after the field's text is rated at once.
    s.klick_auf("#Edit_Entfernung")
    b.text_einfuegen("0")
    pruefen("text from an input method in a number field is rated as the rules give",
            s.zustand()["felder"][2] == "2.50" and s.wie_die_regeln() is None, str(s.zustand()))
    s.taste("Backspace")
    if not b.kann("zusammensetzen"):
        print(f"not checked in {b.name}: a composition rated once committed ({b.FEHLT['zusammensetzen']})")
        return
    # Nothing is rated while the text is being composed; the committed text
    # is rated once.
    s.klick_auf("#Edit_Preis")
    s.strg("a")
    s.taste("Backspace")
    vorher = s.zustand()
    b.zusammensetzen("4")
    b.zusammensetzen("45")
    mitten = s.zustand()
    pruefen("while an input method composes in the price, the window shows the rating of the text before",
            (mitten["mit"], mitten["status"], mitten["hinzufuegen"]) == (vorher["mit"], vorher["status"],
                                                                         vorher["hinzufuegen"]), str(mitten))
    b.text_einfuegen("45,5")
    z = s.zustand()
    pruefen("the committed text is rated as the rules give",
            z["felder"][3] == "45,5" and s.wie_die_regeln() is None and z["mit"] == "2.600",
            f"{z} {s.wie_die_regeln()}")


def hilfe(s):
    b = s.b
    text = "Berechnet für Korvex-Handelsrouten den Ertrag pro Bewegungspunkt und Rohstoffeinheit."

    def offen():
        return b.js("document.querySelectorAll('dialog.box[open]').length")

    s.klick_auf("#Edit_Preis")
    s.klick_auf("#Button_Hilfe")
    z = s.zustand()
    pruefen("\"?\" opens the help box with the keyboard on its OK",
            offen() == 1 and z["fokus"] == "OK", str(z))
    pruefen("the box is the Information, its text the help",
            b.js("document.querySelector('dialog.box[open] h2').textContent") == "Information"
            and b.js("document.querySelector('dialog.box[open] p').textContent").startswith(text)
            and b.js("document.querySelector('dialog.box[open] p').textContent").endswith("\n\nVersion: 0.1"))
    s.bild("hilfe")
    for taste in ((False,), (True,), (False,)):
        s.tab(*taste)
        pruefen("Tab and Shift+Tab keep the keyboard on the box's OK", s.fokus() == "OK", str(s.fokus()))
    # Clicks beside the window and on the window behind the box leave the
    # keyboard with the box.
    for wo, (x, y) in (("the page beside the window", (BREITE - 60, HOEHE - 60)),
                       ("the window behind the box", s.mitte("#Edit_LR_BP"))):
        s.klick(x, y)
        z = s.zustand()
        pruefen(f"a click on {wo} leaves the box open, with the keyboard on its OK",
                offen() == 1 and z["fokus"] == "OK", str(z))
    s.escape()
    z = s.zustand()
    pruefen("Escape closes it, and the keyboard is back on \"?\"",
            offen() == 0 and z["fokus"] == "Button_Hilfe" and z["felder"][3] == "45,5", str(z))
    s.klick_auf("#Button_Hilfe")
    s.enter()
    pruefen("Enter closes it", offen() == 0 and s.fokus() == "Button_Hilfe", str(s.fokus()))
    s.klick_auf("#Edit_Preis")
    s.klick_auf("#Button_Hilfe")
    s.klick_auf("dialog.box[open] button")
    pruefen("a click on OK closes it", offen() == 0 and s.fokus() == "Button_Hilfe", str(s.fokus()))
    if s.firefox:
        print("not checked in Firefox: Enter and Space on a focused button (WebDriver's keys do not press it)")
    else:
        s.klick_auf("#Edit_LR_BP")
        s.tab(True)
        s.enter()
        pruefen("from the keyboard: Shift+Tab from BP to \"?\", Enter opens the box", offen() == 1)
        s.taste(" ")
        pruefen("and Space on its OK closes it, the keyboard back on \"?\"",
                offen() == 0 and s.fokus() == "Button_Hilfe", str(s.fokus()))
    # A double click on "?": one box; the second click lands beside it.
    s.doppelklick_auf("#Button_Hilfe")
    z = s.zustand()
    pruefen("a double click on \"?\" opens one box, with the keyboard on its OK", offen() == 1 and z["fokus"] == "OK",
            str(z))
    s.escape()
    pruefen("and Escape closes it", offen() == 0 and s.fokus() == "Button_Hilfe")
    # Quick turns: a right click in the list, Escape, "?".
    # Quick turns: a right click in the list at once after the box closed,
    # Escape, "?". The box hands the focus back as it closes, and never
    # later from where the player has moved it since.
    felder = s.zustand()["felder"]
    for _ in range(3):
        s.klick_auf(zelle(1, 1), "right")
        menue = s.zustand()["menue"]
        s.escape()
        z = s.zustand()
        pruefen("a right click at once after the box closed opens the menu, and Escape closes only the menu",
                menue and not z["menue"] and z["fokus"] == "StringGrid1" and z["felder"] == felder, str(z))
        s.klick_auf("#Button_Hilfe")
        pruefen("then \"?\" opens the box again, with the keyboard",
                offen() == 1 and s.fokus() == "OK" and not s.zustand()["menue"], str(s.zustand()))
        s.escape()
        s.klick_auf("#Edit_Preis")
        time.sleep(0.2)
        pruefen("a click into a field at once after the box closed keeps the keyboard there",
                s.fokus() == "Edit_Preis", str(s.fokus()))
        s.klick_auf("#Button_Hilfe")
        s.escape()


def vorlesen(s):
    """What a screen reader finds, as the browser's accessibility engine sees
    the page."""
    b = s.b
    z = s.zustand()
    for (name, _), wert in zip((("Zum Füllen des Laderaums benötigte BP", 0), ("Name des Ziels", 1),
                                ("Entfernung", 2), ("Gezahlter Preis", 3)), z["felder"]):
        pruefen(f"a screen reader finds the field {name} by its caption, with its value",
                b.zugang("textbox", name) == [wert], str(b.zugang("textbox", name)))
    knoepfe = b.zugang("button")
    pruefen("and the buttons Hilfe, Hinzufügen, Werte zurücksetzen and the close box, and no other",
            sorted(knoepfe) == sorted(["Hilfe", "Hinzufügen", "Werte zurücksetzen", "Schließen"]), str(knoepfe))
    # The empty last row, the one the next Add fills, is none of them.
    pruefen("and the list as a table: its header row, each filled row cell by cell",
            b.zugang("columnheader") == KOPFZEILE.split("\t")
            and b.zugang("gridcell") == [c for zeile in z["zeilen"][:-1] for c in zeile],
            f"{b.zugang('columnheader')} {b.zugang('gridcell')[:10]}")
    pruefen("and by its name", b.zugang("grid", "Liste der Ziele") == ["Liste der Ziele"],
            str(b.zugang("grid")))
    if not b.kann("zugangsbaum"):
        print(f"not checked in {b.name}: the reading order and that nothing is unnamed ({b.FEHLT['zugangsbaum']})")
    else:
        baum = b.zugangsbaum()
        knoten = {k["id"]: k for k in baum}
        texte = [k["name"] for k in baum if k["rolle"] == "StaticText"]
        # Each result is read as its caption and its value, once: the caption
        # names it, and is not read again on its own beside it.
        ergebnisse = [(k["name"], " ".join(knoten[c]["name"] for c in k["kinder"] if c in knoten))
                      for k in baum if k["rolle"] == "status" and k["name"]]
        pruefen("the results are read with their captions as their names, once",
                ergebnisse == [("Effizienz MIT Zurückfliegen", z["mit"]),
                               ("Effizienz OHNE Zurückfliegen", z["ohne"])]
                and not {"Effizienz MIT Zurückfliegen", "Effizienz OHNE Zurückfliegen"} & set(texte),
                f"{ergebnisse} {texte}")
        stumm = [k for k in baum if not k["name"] and k["rolle"] in ("textbox", "button", "image", "img", "region")]
        pruefen("nothing is unnamed: no field, button, picture or region", not stumm, str(stumm))
    # A new status text is told once the player pauses.
    s.klick_auf("#Edit_Preis")
    s.strg("a")
    s.tippen("-5")
    try:
        b.warten_bis("document.querySelector('.announcer').textContent === 'Fehler: Preis<0'", 10)
        gesagt = True
    except TimeoutError:
        gesagt = False
    pruefen("a new status text is told to a screen reader", gesagt and "Fehler: Preis<0" in b.zugang("status"),
            str(b.zugang("status")))
    s.strg("a")
    s.tippen("45,5")


def ansichten(s):
    """Zoomed (fewer CSS pixels at a higher pixel ratio, as the browser's zoom
    does), at another pixel ratio, and on a small page."""
    b = s.b
    # The list back at its top, by its keys.
    s.klick_auf(b.js(SICHTBARE_ZELLE))
    s.taste("Home", STRG)
    liste = s.rechteck("#StringGrid1")
    vorher = s.bild(None, liste)

    def faktor_2():
        b.ansicht(BREITE, HOEHE, 2)
        s.bild("faktor-2")
        b.ansicht(BREITE, HOEHE, 1)
        time.sleep(0.3)
        pruefen("back at pixel ratio 1 after 2 the list looks as before", s.bild(None, liste) == vorher)

    versuchen("pixel ratio 2", faktor_2)

    for prozent in (200, 300):
        versuchen(f"zoomed to {prozent} %", lambda: gezoomt(s, prozent))

    versuchen("a page of 400 × 300", lambda: klein(s))
    b.ansicht(BREITE, HOEHE, 1)
    b.js("scrollTo(0, 0)")


def gezoomt(s, prozent):
    b = s.b
    faktor = prozent // 100
    try:
        b.ansicht(BREITE // faktor, HOEHE // faktor, faktor)
    except seitenhilfe.treiber.NichtGeprueft as fehlt:
        # What the zoom does to the page's layout, its CSS pixels, is
        # checked all the same; only the sharper drawing is not.
        seitenhilfe.nicht_geprueft(fehlt, f"{prozent} % drawn at that pixel ratio; checked at 1")
        b.ansicht(BREITE // faktor, HOEHE // faktor, 1)
    b.js("scrollTo(0, 0)")
    s.bild(f"zoom-{prozent}")
    ganz = b.js("""(() => { const r = document.getElementById('Fenster').getBoundingClientRect();
        const d = document.documentElement;
        return d.scrollWidth >= r.right + scrollX && d.scrollHeight >= r.bottom + scrollY
            && getComputedStyle(d).overflow !== 'hidden' && getComputedStyle(document.body).overflow !== 'hidden'; })()""")
    pruefen(f"zoomed to {prozent} %: the whole window can be scrolled to", ganz)
    # Scrolled to its far corner, the last cell takes a click.
    b.js("scrollTo(1e6, 1e6)")
    ecke = s.rechteck(zelle(1, 4))
    status = s.rechteck("#Statuszeile")
    sicht = b.js("[innerWidth, innerHeight]")
    s.klick_auf(zelle(1, 4))
    pruefen(f"zoomed to {prozent} %: scrolled down and right, the last column and the status line are in view, "
            "and a click selects the cell",
            ecke[0] + ecke[2] <= sicht[0] and status[1] + status[3] <= sicht[1]
            and s.ausgewaehlt() == [(1, 4)], f"({ecke} {status} {sicht})")
    b.js("scrollTo(0, 0)")
    s.klick_auf("#Button_Hilfe")
    box, ok = s.rechteck("dialog.box[open]"), s.rechteck("dialog.box[open] button")
    sicht = b.js("[innerWidth, innerHeight]")
    pruefen(f"zoomed to {prozent} %: the help box fits, its OK in view",
            box[0] >= 0 and box[1] >= 0 and box[0] + box[2] <= sicht[0] and box[1] + box[3] <= sicht[1]
            and ok[1] + ok[3] <= sicht[1], f"(box {box}, OK {ok}, view {sicht})")
    s.bild(f"zoom-{prozent}-hilfe")
    s.klick_auf("dialog.box[open] button")
    pruefen(f"zoomed to {prozent} %: a click on OK closes it", not s.zustand()["box"])


def klein(s):
    """A page of 400 × 300: the caption and the left edge on it, the help
    box readable and its OK in reach."""
    b = s.b
    b.ansicht(400, 300, 1)
    b.js("scrollTo(0, 0)")
    rahmen = s.rechteck("#Fenster")
    pruefen("on a page of 400 × 300 the window's caption and left edge are on it",
            rahmen[0] >= 0 and rahmen[1] >= 0, str(rahmen))
    s.bild("klein")
    s.klick_auf("#Button_Hilfe")
    box, ok = s.rechteck("dialog.box[open]"), s.rechteck("dialog.box[open] button")
    pruefen("there the help box takes most of the width and fits the height, its OK in view",
            box[2] >= 300 and box[0] >= 0 and box[0] + box[2] <= 400 and box[1] >= 0 and box[1] + box[3] <= 300
            and ok[1] + ok[3] <= 300, f"(box {box}, OK {ok})")
    s.bild("klein-hilfe")
    s.klick_auf("dialog.box[open] button")
    pruefen("and a click on OK closes it", not s.zustand()["box"])


def schliessen(s):
    b = s.b
    s.beobachtet("before closing")
    wege = [("the mouse", lambda: s.klick_auf("#neu")), ("Enter", s.enter), ("Space", lambda: s.taste(" "))]
    if s.firefox:
        print("not checked here in Firefox: \"Wieder öffnen\" by Enter and Space (WebDriver's keys do not press"
              " a button; the site's route with Orca presses both with real keys)")
        wege = wege[:1]
    for wie, oeffnen in wege:
        s.klick_auf("#Fenster .close")
        try:
            b.warten_bis("!document.getElementById('meldung').hidden", 10)
        except TimeoutError:
            pass
        pruefen("closing the window takes it off the page, says so, and offers \"Wieder öffnen\" with the keyboard on it",
                b.js("document.getElementById('text').textContent") == "Velquist ist geschlossen."
                and not b.js("!!document.getElementById('Fenster')")
                and b.js("document.activeElement.id") == "neu" and b.js("!document.getElementById('neu').hidden"))
        s.beobachtet("closed")
        if wie == "the mouse":
            s.bild("geschlossen")
        oeffnen()
        try:
            s.fenster_offen(20)
            offen = True
        except TimeoutError:
            offen = False
        pruefen(f"\"Wieder öffnen\" by {wie} opens the window again, empty", offen and s.zustand()["zeilen"] == [[""] * 5])
    # With the list empty, a reload asks nothing.
    versuchen("a reload with the list empty",
              lambda: pruefen("with the list empty, a reload asks nothing", not b.neu_laden_fragt()))
    s.fenster_offen()


def verlassen_fragt(s):
    """With rows in the list, a reload (F5, Ctrl+R, closing the tab) asks
    first; staying keeps every row. Asked last: Firefox 140 (Debian 12's
    ESR before its security updates) navigates a page no more once its
    driver has answered that question with "stay"."""
    s.klick_auf("#Edit_LR_BP")
    s.route("10", "Station A", "5", "100")
    s.enter()
    zeilen = s.zustand()["zeilen"]
    pruefen("with rows in the list, a reload asks first", len(zeilen) == 2 and s.b.neu_laden_fragt(), str(zeilen))
    pruefen("staying on the page keeps the list", s.zustand()["zeilen"] == zeilen)


def offline_und_neue_fassung(s, site, wurzel, server, port):
    b = s.b
    # Offline: the service worker has the site; the server goes away.
    b.js("navigator.serviceWorker.ready.then(() => true)", warten=True)
    b.warten_bis("!!navigator.serviceWorker.controller", 20)
    server.beenden()
    s.neu_laden()
    s.fenster_offen()
    pruefen("with the server gone, the page opens again from the service worker", True)
    s.bild("offline")

    # A new build served: the worker installs anew, the next load shows it,
    # and only its files stay in the cache.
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
    # The browser looks for a new worker on each visit; asked here at once,
    # so that the test need not guess how long it takes.
    b.js("navigator.serviceWorker.getRegistration().then((r) => r.update())", warten=True)
    ende = time.monotonic() + 120
    caches = []
    while time.monotonic() < ende:
        caches = b.js("caches.keys()", warten=True)
        if len(caches) == 1 and " neu" in caches[0]:
            break
        time.sleep(0.2)
    pruefen("a new build served takes over, and only its files stay cached",
            len(caches) == 1 and " neu" in caches[0], str(caches))
    s.neu_laden()
    s.fenster_offen()
    pruefen("the next visit shows the new build", "<!--neu-->" in b.js("document.documentElement.outerHTML"))
    return server


def main():
    site, bilder = sys.argv[1:3]
    welcher = sys.argv[3] if len(sys.argv) > 3 else "chromium"
    browser = seitenhilfe.browser_starten(welcher, BREITE, HOEHE)
    os.makedirs(bilder, exist_ok=True)
    wurzel = tempfile.mkdtemp(prefix="velquist-web-")
    # Under a sub-path, as on a project page of a static host.
    os.makedirs(os.path.join(wurzel, "spiele"))
    os.symlink(os.path.abspath(site), os.path.join(wurzel, "spiele", "velquist"))
    server = chromium.Server(wurzel)
    port = server.port
    adresse = server.adresse("spiele/velquist/")
    s = Spieler(browser, bilder, welcher)
    try:
        versuchen("the page's requests", browser.anfragen_mitschreiben)
        seitenhilfe.vorab_oder_danach(browser, seitenhilfe.BEOBACHTER)
        browser.ablage_erlauben(adresse.rsplit("/spiele", 1)[0])
        browser.ansicht(BREITE, HOEHE, 1)
        s.herkuenfte = [f"http://127.0.0.1:{port}/"]
        s.gezeichnet = gezeichnet_wie_gebaut(s, site)
        getippt_bevor_es_laeuft(s, adresse)
        seite_selbst(s, adresse)
        zeilen = route_und_liste(s)
        auswahl_und_menue(s, zeilen)
        einfuegen_und_eingabemethode(s)
        hilfe(s)
        vorlesen(s)

        rollbalken(s)
        langer_name(s)
        ansichten(s)
        schliessen(s)

        def von_der_seite():
            fremd = [u for u in browser.anfragen()
                     if not u.startswith((*s.herkuenfte, "data:", "blob:"))]
            pruefen("everything comes from the site itself", not fremd, str(fremd))

        versuchen("the page's requests", von_der_seite)
        server = offline_und_neue_fassung(s, site, wurzel, server, port)
        s.beobachtet("at the end")
        versuchen("a reload with rows in the list", lambda: verlassen_fragt(s))
    finally:
        browser.beenden()
        server.beenden()
        shutil.rmtree(wurzel, ignore_errors=True)
    return seitenhilfe.fehler


if __name__ == "__main__":
    sys.exit(main())
