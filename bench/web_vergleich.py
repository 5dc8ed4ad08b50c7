#!/usr/bin/python3
"""The site beside the plain page of the same form (bench/schlichte_seite),
in Chromium, WebKit and Firefox:
    bench/web_vergleich.py [SITE_FOLDER [ROUNDS]]   (default: the plain page itself, 5 rounds)
BROWSERS=chromium,webkit,firefox says which (default: those installed),
ROWS the length of the list for the second key timing (2000), PRESSES the
digits timed in each state (40), FILL=js fills the list by clicking Add
from the page's script instead of pressing Enter.

Both pages are served on 127.0.0.1, each from a server of its own, with one
script put first into each HTML page (/__messung.js, the same in every
browser, since classic WebDriver runs none before the page's own). It
notes, in the page's own clock, which starts at the navigation:
- the first frame that shows the form: the end of the first animation
  frame in which #Edit_LR_BP exists and is visible;
- a key to its frame: from the keydown (seen first, in the capture phase)
  to the end of the next animation frame after the text of
  #Label_Effizienz_OHNE_Zurueckfliegen has changed; each press waits a
  random part of a frame first (a fixed seed), so that the wait for the
  display's next frame, which is most of that time and the same for both
  pages, falls alike on both and not on the driver's rhythm;
- the page's work of a key: of that time, what the page's script takes
  until the text has changed, and what the frame takes from its
  animation frame callbacks to its end (style, layout, paint);
- the memory of every WebAssembly module the page makes.
Each round opens each page once in each browser, in a fresh profile, the
pages in turns (site first in odd rounds, the plain page in even ones):
the first frame; then a route typed key by key (a click into each field),
PRESSES digits typed into #Edit_Preis, each followed by Backspace (only the
digit timed); memory; ROWS rows added by Enter, pressed ROWS times as real
key events; 8 s in which the frames are watched, and how many came more
than 50 ms after the one before, and the longest, are noted; the digits
again; memory again. In Chromium a second fresh
profile opens the page on a network slowed to 20 Mbit/s each way with 40 ms
latency. The download is every file of the folder, each compressed on its
own with gzip -9. A browser that fails is opened once more, and says so.
Prints each round, then the medians of the rounds (a
round's key time is the median of its presses) and the ratio site / plain
page; what a browser cannot measure is a "-", with the reason below."""

import gzip
import os
import random
import shutil
import statistics
import sys
import time

HIER = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HIER, "..", "tests", "web"))
import chromium  # noqa: E402
import firefox  # noqa: E402
import treiber  # noqa: E402
import webkit  # noqa: E402

SCHLICHT = os.path.join(HIER, "schlichte_seite")
GEDROSSELT = (20, 40)  # Mbit/s, ms
NACH_DEM_FUELLEN = 8  # s

MESSUNG = b"""
"use strict";
(() => {
    const m = window.__messung = {erstesBild: null, tasten: [], arbeit: [], wasm: new Set()};
    // Runs f with the time once the current frame is done: a message posted
    // from an animation frame is handled after that frame's rendering.
    const nachDemBild = (f) => {
        const kanal = new MessageChannel();
        kanal.port1.onmessage = () => f(performance.now());
        kanal.port2.postMessage(0);
    };
    const sichtbar = () => {
        const e = document.getElementById("Edit_LR_BP");
        return !!e && e.getClientRects().length > 0 && getComputedStyle(e).visibility !== "hidden";
    };
    const warten = () => requestAnimationFrame(() => {
        if (sichtbar()) {
            nachDemBild((t) => { m.erstesBild = t; });
        } else {
            warten();
        }
    });
    warten();

    let taste = null;
    addEventListener("keydown", () => { taste = performance.now(); }, true);
    m.beobachten = () => {
        const e = document.getElementById("Label_Effizienz_OHNE_Zurueckfliegen");
        if (!e) return false;
        let vorher = e.textContent;
        new MutationObserver(() => {
            if (taste === null || e.textContent === vorher) return;
            const t0 = taste;
            const t1 = performance.now();
            taste = null;
            vorher = e.textContent;
            requestAnimationFrame(() => {
                const t2 = performance.now();
                nachDemBild((t) => {
                    m.tasten.push(t - t0);
                    m.arbeit.push(t1 - t0 + t - t2);
                });
            });
        }).observe(e, {childList: true, characterData: true, subtree: true});
        return true;
    };

    // Every WebAssembly memory the page makes or gets from a module.
    const W = window.WebAssembly;
    if (W) {
        const Speicher = W.Memory;
        W.Memory = function (...a) { const s = new Speicher(...a); m.wasm.add(s); return s; };
        W.Memory.prototype = Speicher.prototype;
        const merken = (r) => {
            for (const v of Object.values((r.instance || r).exports)) {
                if (v instanceof Speicher) m.wasm.add(v);
            }
            return r;
        };
        for (const name of ["instantiate", "instantiateStreaming"]) {
            const alt = W[name];
            if (alt) W[name] = function (...a) { return alt.apply(this, a).then(merken); };
        }
    }
    // The frames that came later than 50 ms after the one before, from now
    // until m.spaeteBilder() is asked: [ms since now, ms late].
    m.bilderBeobachten = () => {
        const t0 = performance.now();
        let vorher = t0;
        m.spaet = [];
        m.beobachtet = true;
        const bild = () => {
            const t = performance.now();
            if (t - vorher > 50) m.spaet.push([t - t0, t - vorher]);
            vorher = t;
            if (m.beobachtet) requestAnimationFrame(bild);
        };
        requestAnimationFrame(bild);
    };
    m.spaeteBilder = () => { m.beobachtet = false; return m.spaet; };
    m.wasmBytes = () => [...m.wasm].reduce((s, x) => s + x.buffer.byteLength, 0);
})();
"""


class _Messhandler(chromium._Handler):
    """Puts the measuring script first into every HTML page: before the
    page's first script, or at the end of its head."""

    def do_GET(self):
        pfad = self.translate_path(self.path)
        if os.path.isdir(pfad):
            pfad = os.path.join(pfad, "index.html")
        if not pfad.endswith(".html") or not os.path.isfile(pfad) or self.path.split("?")[0] in self.extra:
            return super().do_GET()
        with open(pfad, "rb") as f:
            seite = f.read()
        stellen = [i for i in (seite.find(b"<script"), seite.find(b"</head>")) if i >= 0]
        stelle = min(stellen) if stellen else 0
        seite = seite[:stelle] + b'<script src="/__messung.js"></script>' + seite[stelle:]
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(seite)))
        self.end_headers()
        self.wfile.write(seite)


BROWSER = {
    "chromium": ("Chromium", chromium.Chromium, "chromium"),
    "webkit": ("WebKit", webkit.WebKit, "WebKitWebDriver"),
    "firefox": ("Firefox", firefox.Firefox, "firefox-esr"),
}

# The figures, in the order printed: key, what it is, unit.
ZEILEN = [
    ("bild", "first frame, 127.0.0.1", "ms"),
    ("bild_langsam", f"first frame, {GEDROSSELT[0]} Mbit/s + {GEDROSSELT[1]} ms", "ms"),
    ("taste_0", "key to its frame, empty list", "ms"),
    ("taste_viele", "key to its frame, ROWS rows", "ms"),
    ("arbeit_0", "the page's work of a key, empty list", "ms"),
    ("arbeit_viele", "the page's work of a key, ROWS rows", "ms"),
    ("fuellen", "ROWS rows added", "s"),
    ("spaet_anzahl", f"frames > 50 ms in the {NACH_DEM_FUELLEN} s after", "frames"),
    ("spaet_laengstes", "the longest of them", "ms"),
    ("js_0", "JS heap, at the start", "KiB"),
    ("js_viele", "JS heap, ROWS rows", "KiB"),
    ("wasm_0", "wasm memory, at the start", "KiB"),
    ("wasm_viele", "wasm memory, ROWS rows", "KiB"),
    ("pss_0", "the page's processes (PSS), at the start", "KiB"),
    ("pss_viele", "the page's processes (PSS), ROWS rows", "KiB"),
]

fehlt = {}  # (browser, key) -> why it is not measured


def download(ordner):
    roh = gz = 0
    for wurzel, _, dateien in os.walk(ordner):
        for datei in dateien:
            with open(os.path.join(wurzel, datei), "rb") as f:
                daten = f.read()
            roh += len(daten)
            gz += len(gzip.compress(daten, 9, mtime=0))
    return roh, gz


def erstes_bild(b, adresse):
    b.gehe_zu(adresse)
    try:
        return b.warten_bis("window.__messung && __messung.erstesBild", 120, 0.01)
    except TimeoutError as fehler:
        if "last error: None" not in str(fehler):
            raise RuntimeError(f"{b.name} did not answer on {adresse}: {fehler}")
        if not b.js("!!window.__messung"):
            raise RuntimeError(f"the measuring script did not run on {adresse} (refused by the page's policy?)")
        raise RuntimeError(f"no #Edit_LR_BP became visible on {adresse}")


def mitte(b, kennung):
    return b.js(f"((r) => [r.left + r.width / 2, r.top + r.height / 2])"
                f"(document.getElementById('{kennung}').getBoundingClientRect())")


def tippen(b, text):
    for z in text:
        b.taste(z, "Digit" + z, ord(z), z)


ZUFALL = random.Random(1)


def tasten_messen(b, anzahl):
    """The ms of each digit typed into the price field, each taken back by
    Backspace: of the key to its frame, and of the page's work in it."""
    zeiten, arbeit = [], []
    for _ in range(anzahl):
        for taste in (("5", "Digit5", 53, "5"), ("Backspace", "Backspace", 8)):
            vorher = b.js("__messung.tasten.length")
            time.sleep(ZUFALL.uniform(0, 1 / 60))
            b.taste(*taste)
            b.warten_bis(f"__messung.tasten.length > {vorher}", 10, 0.005)
            if taste[0] == "5":
                zeiten.append(b.js("__messung.tasten[__messung.tasten.length - 1]"))
                arbeit.append(b.js("__messung.arbeit[__messung.arbeit.length - 1]"))
    return zeiten, arbeit


def speicher(b, name, seite, ergebnis, wann):
    for schluessel, verb in (("js", b.js_speicher), ("pss", b.prozess_speicher)):
        try:
            ergebnis[f"{schluessel}_{wann}"] = verb() / 1024
        except treiber.NichtGeprueft as grund:
            fehlt[(name, f"{schluessel}_{wann}")] = grund.warum
    wasm = b.js("__messung.wasmBytes()")
    if wasm:
        ergebnis[f"wasm_{wann}"] = wasm / 1024
    else:
        fehlt[(name, f"wasm_{wann}")] = f"no WebAssembly module on the {seite}"


def messen(name, art, seite, adresse, zeilen, tasten, fuellen_per_js):
    """One page in a fresh profile: its figures by key."""
    ergebnis = {}
    b = art(1280, 1024)
    try:
        ergebnis["bild"] = erstes_bild(b, adresse)
        time.sleep(1)  # what the page does after its first frame
        if not b.js("__messung.beobachten()"):
            raise RuntimeError(f"no #Label_Effizienz_OHNE_Zurueckfliegen on {adresse}")
        speicher(b, name, seite, ergebnis, "0")
        for feld, text in (("Edit_LR_BP", "12"), ("Edit_Entfernung", "7"), ("Edit_Preis", "145")):
            b.klick(*mitte(b, feld))
            tippen(b, text)
        b.warten_bis("document.getElementById('Label_Effizienz_OHNE_Zurueckfliegen').textContent.trim()", 10)
        ergebnis["taste_0"], ergebnis["arbeit_0"] = map(statistics.median, tasten_messen(b, tasten))
        zaehlen = "document.getElementById('StringGrid1').querySelectorAll('tr').length"
        vorher = b.js(zaehlen)
        beginn = time.monotonic()
        if fuellen_per_js:
            b.js(f"(() => {{ for (let i = 0; i < {zeilen}; i++) "
                 "document.getElementById('Button_Hinzufuegen').click(); return 0; })()")
        else:
            b.taste("Enter", "Enter", 13, "\r", mal=zeilen)
        b.warten_bis(f"{zaehlen} >= {vorher + zeilen}", 600, 0.05)
        ergebnis["fuellen"] = time.monotonic() - beginn
        # What the page does once the rows are in: the keys are timed after
        # it, and after the program's own timers that an Add starts (the
        # announcement after a pause of 2 s, cleared 5 s later).
        b.js("__messung.bilderBeobachten()")
        time.sleep(NACH_DEM_FUELLEN)
        spaet = b.js("__messung.spaeteBilder()")
        ergebnis["spaet_anzahl"] = len(spaet)
        ergebnis["spaet_laengstes"] = max((d for _, d in spaet), default=0)
        ergebnis["taste_viele"], ergebnis["arbeit_viele"] = map(statistics.median, tasten_messen(b, tasten))
        speicher(b, name, seite, ergebnis, "viele")
    finally:
        b.beenden()
    return ergebnis


def langsam(name, art, adresse):
    if "drosseln" in art.FEHLT:
        fehlt[(name, "bild_langsam")] = art.FEHLT["drosseln"]
        return {}
    b = art(1280, 1024)
    try:
        b.drosseln(*GEDROSSELT)
        return {"bild_langsam": erstes_bild(b, adresse)}
    except treiber.NichtGeprueft as grund:
        fehlt[(name, "bild_langsam")] = grund.warum
        return {}
    finally:
        b.beenden()


def zahl(wert, einheit):
    if wert is None:
        return "-"
    if einheit == "ms" and wert < 100:
        return f"{wert:.1f}"
    if einheit == "s":
        return f"{wert:.1f}"
    return f"{wert:,.0f}"


def main():
    site = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else SCHLICHT)
    runden = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    zeilen = int(os.environ.get("ROWS", "2000"))
    tasten = int(os.environ.get("PRESSES", "40"))
    fuellen_per_js = os.environ.get("FILL") == "js"
    gewuenscht = os.environ.get("BROWSERS", "chromium,webkit,firefox").split(",")
    browser = []
    for schluessel in gewuenscht:
        name, art, programm = BROWSER[schluessel]
        if schluessel == "webkit" and not webkit.minibrowser() or not shutil.which(programm):
            print(f"{name}: not installed, left out")
        else:
            browser.append((name, art))

    seiten = {"site": site, "plain page": SCHLICHT}
    print(f"site: {site}\nplain page: {SCHLICHT}")
    print(f"{'download, all files':40} {'site':>12} {'plain':>12} {'ratio':>8}")
    groesse = {s: download(o) for s, o in seiten.items()}
    for i, was in enumerate(("bytes", "gzip -9")):
        print(f"  {was:38} {groesse['site'][i]:>12,} {groesse['plain page'][i]:>12,} "
              f"{groesse['site'][i] / groesse['plain page'][i]:>8.2f}")

    server = {s: chromium.Server(o, {"/__messung.js": ("text/javascript", MESSUNG)}, handler=_Messhandler)
              for s, o in seiten.items()}
    werte = {(n, s): {} for n, _ in browser for s in seiten}
    try:
        for runde in range(runden):
            folge = ["site", "plain page"] if runde % 2 == 0 else ["plain page", "site"]
            for name, art in browser:
                for seite in folge:
                    adresse = server[seite].adresse()
                    try:
                        ergebnis = messen(name, art, seite, adresse, zeilen, tasten, fuellen_per_js)
                    except (RuntimeError, TimeoutError) as fehler:
                        # A browser that stops answering once is opened
                        # anew; it is said, and a second time ends the run.
                        print(f"round {runde + 1}, {name}, {seite}: failed, once more ({fehler})", flush=True)
                        ergebnis = messen(name, art, seite, adresse, zeilen, tasten, fuellen_per_js)
                    ergebnis.update(langsam(name, art, adresse))
                    for k, v in ergebnis.items():
                        werte[(name, seite)].setdefault(k, []).append(v)
                    print(f"round {runde + 1}, {name}, {seite}: "
                          + ", ".join(f"{k} {zahl(v, dict((z[0], z[2]) for z in ZEILEN)[k])}"
                                      for k, v in ergebnis.items()), flush=True)
    finally:
        for s in server.values():
            s.beenden()

    print(f"\nmedians of {runden} rounds; rows filled by "
          + ("clicking Add from the page's script" if fuellen_per_js else "pressing Enter (real key events)")
          + f"; key times the median of {tasten} digits a round")
    kopf = f"{'':44}" + "".join(f"{n:>30}" for n, _ in browser)
    print(kopf)
    print(f"{'':44}" + "".join(f"{'site':>10}{'plain':>10}{'ratio':>10}" for _ in browser))
    for schluessel, was, einheit in ZEILEN:
        zeile = f"{was.replace('ROWS', f'{zeilen:,}') + f' ({einheit})':44}"
        for name, _ in browser:
            mitte_ = [statistics.median(werte[(name, s)][schluessel]) if werte[(name, s)].get(schluessel) else None
                      for s in ("site", "plain page")]
            verhaeltnis = f"{mitte_[0] / mitte_[1]:.2f}" if None not in mitte_ and mitte_[1] else "-"
            zeile += f"{zahl(mitte_[0], einheit):>10}{zahl(mitte_[1], einheit):>10}{verhaeltnis:>10}"
        print(zeile)
    gruende = {}
    for (name, schluessel), warum in fehlt.items():
        gruende.setdefault((name, warum), []).append(schluessel)
    if gruende:
        print("\n- where:")
        for (name, warum), schluessel in gruende.items():
            zeilen_namen = sorted({dict((z[0], z[1].replace("ROWS", f"{zeilen:,}")) for z in ZEILEN)[k]
                                   for k in schluessel})
            print(f"  {name}, {'; '.join(zeilen_namen)}: {warum}")


if __name__ == "__main__":
    main()
