#!/usr/bin/python3
"""Runs a test program built for the browser as ctest runs a native one:
   im_browser.py MODULE.js [ARGUMENT...]
MODULE.js (with MODULE.wasm beside it) is started on a page of its own in
headless Chromium (in Firefox where VELQUIST_BROWSER=firefox), with the
arguments and with those of the environment's
variables Qt and the tests read; what it prints comes out here, and its exit
status is this script's."""

import json
import os
import sys
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chromium  # noqa: E402
import firefox  # noqa: E402

SEITE = b"""<!doctype html>
<html lang="de"><head><meta charset="utf-8"><title>Test</title>
<style>html, body { margin: 0; height: 100%; overflow: hidden; }
#bildschirm { position: absolute; inset: 0; }</style></head>
<body><div id="bildschirm"></div><script src="__lauf.js"></script></body></html>
"""

LAUF = b"""
"use strict";
const lauf = JSON.parse(decodeURIComponent(location.hash.slice(1)));
window.ausgabe = [];
window.endstatus = null;
function laden(datei) {
    return new Promise((fertig, fehlschlag) => {
        const skript = document.createElement("script");
        skript.src = datei;
        skript.onload = fertig;
        skript.onerror = () => fehlschlag("could not load " + datei);
        document.body.appendChild(skript);
    });
}
laden("qtloader.js").then(() => laden(lauf.modul)).then(() => qtLoad({
    arguments: lauf.argumente,
    print: (t) => ausgabe.push(t),
    printErr: (t) => ausgabe.push(t),
    qt: {
        containerElements: [document.getElementById("bildschirm")],
        entryFunction: window[lauf.eintritt],
        environment: lauf.umgebung,
        onExit: (wie) => {
            if (wie.crashed) {
                ausgabe.push("aborted: " + wie.text);
                endstatus = 134;
            } else {
                endstatus = wie.code;
            }
        },
    },
})).catch((fehler) => { ausgabe.push("failed to start: " + fehler); if (endstatus === null) endstatus = 134; });
"""

WEITERGEREICHT = ("QT_", "VELQUIST_", "GTEST_")


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    im_firefox = os.environ.get("VELQUIST_BROWSER") == "firefox"
    if im_firefox:
        firefox.braucht_firefox()
    else:
        chromium.braucht_chromium()
    modul = os.path.abspath(sys.argv[1])
    lauf = {
        "modul": os.path.basename(modul),
        # Qt names the module's entry after the program.
        "eintritt": os.path.basename(modul).removesuffix(".js") + "_entry",
        "argumente": sys.argv[2:],
        "umgebung": {k: v for k, v in os.environ.items() if k.startswith(WEITERGEREICHT)},
    }
    server = chromium.Server(os.path.dirname(modul), {
        "/__seite.html": ("text/html", SEITE),
        "/__lauf.js": ("text/javascript", LAUF),
    })
    browser = firefox.Firefox() if im_firefox else chromium.Chromium()
    try:
        browser.gehe_zu(server.adresse("__seite.html#" + urllib.parse.quote(json.dumps(lauf))))
        browser.warten_bis("typeof endstatus !== 'undefined'")
        while True:
            zeilen, status = browser.js("[ausgabe.splice(0), endstatus]")
            for zeile in zeilen:
                print(zeile, flush=True)
            if status is not None:
                return int(status)
            time.sleep(0.05)
    finally:
        browser.beenden()
        server.beenden()


if __name__ == "__main__":
    sys.exit(main())
