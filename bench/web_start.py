#!/usr/bin/python3
"""What a player downloads and how long the site takes from navigation to
the window's first frame, in headless Chromium on 127.0.0.1:
    bench/web_start.py [SITE_FOLDER [ROUNDS]]     (default build-web/site, 5)
First the site's files, as they are and compressed as a static host serves
them (gzip at its default level 6 and at 9, and brotli at 11 where Debian's
brotli is installed). Then the rounds: in each, every page opens once in a
fresh profile, in turns: the site, the toolkit's floor beside it (a Qt
window with one label, built with the same Qt and flags: bench/ of the same
build), and with BEFORE=SITE_FOLDER an earlier build's site; then the site
again once its service worker has it. Prints each round, the medians and
the ratios."""

import gzip
import os
import shutil
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import chromium  # noqa: E402

# The floor's page: the module started by Qt's loader in a full-page
# container, as the site starts Velquist.
BODEN_SEITE = b"""<!doctype html>
<html lang="de"><head><meta charset="utf-8"><title>Boden</title>
<style>html, body { margin: 0; height: 100%; overflow: hidden; background: #333333; }
#bildschirm { position: absolute; inset: 0; }</style></head>
<body><div id="bildschirm"></div><script src="__boden.js"></script></body></html>
"""
BODEN_SKRIPT = b"""
"use strict";
function laden(datei) {
    return new Promise((fertig) => {
        const skript = document.createElement("script");
        skript.src = datei;
        skript.onload = fertig;
        document.body.appendChild(skript);
    });
}
laden("qtloader.js").then(() => laden("leeres_fenster.js")).then(() => qtLoad({
    arguments: ["--mit-text"],
    qt: {containerElements: [document.getElementById("bildschirm")], entryFunction: window.leeres_fenster_entry},
}));
"""


def groessen(site):
    brotli = shutil.which("brotli")

    def zeile(name, zahlen):
        spalten = [f"{z:>10,}" for z in zahlen[:3]] + [f"{zahlen[3]:>13,}" if brotli else f"{'-':>13}"]
        print(f"{name:24} " + " ".join(spalten), flush=True)

    print(f"{'file':24} {'bytes':>10} {'gzip -6':>10} {'gzip -9':>10} {'brotli -q 11':>13}")
    summe = [0, 0, 0, 0]
    for name in sorted(os.listdir(site)):
        with open(os.path.join(site, name), "rb") as f:
            daten = f.read()
        zahlen = [len(daten), len(gzip.compress(daten, 6)), len(gzip.compress(daten, 9)), 0]
        if brotli:
            zahlen[3] = len(subprocess.run([brotli, "-q", "11", "-c"], input=daten, capture_output=True,
                                           check=True).stdout)
        summe = [a + b for a, b in zip(summe, zahlen)]
        zeile(name, zahlen)
    zeile("all", summe)


def laden(browser, adresse):
    browser.senden("Page.navigate", url=adresse)
    time.sleep(0.05)
    return browser.warten_bis("__erstesBild", 60, 0.01)


def kalt(adresse, danach=None):
    """The first frame of a page opened in a fresh profile, in ms; `danach`
    gets the browser before it goes."""
    browser = chromium.Chromium()
    try:
        browser.senden("Page.addScriptToEvaluateOnNewDocument", source=chromium.ERSTES_BILD)
        ms = laden(browser, adresse)
        return ms, danach(browser) if danach else None
    finally:
        browser.beenden()


def warm(browser, adresse):
    """The same page again once its service worker has it."""
    browser.js("navigator.serviceWorker.ready.then(() => true)", warten=True)
    browser.warten_bis("!!navigator.serviceWorker.controller", 20)
    browser.senden("Page.navigate", url="about:blank")
    time.sleep(0.2)
    return laden(browser, adresse)


def main():
    site = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-web/site")
    runden = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    vorher = os.environ.get("BEFORE")
    boden = os.path.join(os.path.dirname(site), "bench")
    chromium.braucht_chromium()
    if not os.path.exists(os.path.join(boden, "leeres_fenster.js")):
        sys.exit(f"missing {boden}/leeres_fenster.js: scripts/web builds it")
    groessen(site)

    server = {"velquist": chromium.Server(site),
              "floor": chromium.Server(boden, {"/__boden.html": ("text/html", BODEN_SEITE),
                                               "/__boden.js": ("text/javascript", BODEN_SKRIPT)})}
    adressen = {"velquist": server["velquist"].adresse(), "floor": server["floor"].adresse("__boden.html")}
    if vorher:
        server["before"] = chromium.Server(os.path.abspath(vorher))
        adressen["before"] = server["before"].adresse()
    zeiten = {name: [] for name in adressen}
    zeiten["velquist, from its service worker"] = []
    try:
        for runde in range(runden):
            for name, adresse in adressen.items():
                ms, wieder = kalt(adresse, (lambda b, a=adresse: warm(b, a)) if name == "velquist" else None)
                zeiten[name].append(ms)
                if wieder is not None:
                    zeiten["velquist, from its service worker"].append(wieder)
            print(f"round {runde + 1}: " + ", ".join(f"{n} {z[-1]:.0f} ms" for n, z in zeiten.items()),
                  flush=True)
    finally:
        for s in server.values():
            s.beenden()
    mitte = {name: statistics.median(z) for name, z in zeiten.items()}
    print(f"median of {runden} rounds, navigation to the first frame:")
    for name, ms in mitte.items():
        print(f"  {name:36} {ms:8.0f} ms")
    print(f"  {'velquist / floor':36} {mitte['velquist'] / mitte['floor']:8.2f}")
    if vorher:
        print(f"  {'velquist / before':36} {mitte['velquist'] / mitte['before']:8.2f}")


if __name__ == "__main__":
    main()
