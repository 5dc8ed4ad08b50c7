#!/usr/bin/python3
"""Where the time to the first frame goes, for the site and the plain page
(bench/schlichte_seite), in Chromium and WebKit:
    bench/web_erstes_bild.py SITE_FOLDER [ROUNDS [SITE_FOLDER_BEFORE]]   (5 rounds)
BROWSERS=chromium,webkit says which. Served and measured as
bench/web_vergleich.py does (the same script put first into each page, the
first frame as it takes it), each page in a fresh profile, in turns; a
second site, an earlier build, takes its turns in the same rounds. Besides
the first frame, each page notes in its own clock when each file's fetch
began and ended (the browser's resource timing), when the module's
compiling began and ended (WebAssembly.instantiate and its streaming form),
when the window's region and its first field came into the page, when the
web fonts had loaded, and the page's own events. Prints the medians of the
rounds, in the order they came, for each page and browser."""

import os
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import web_vergleich as wv  # noqa: E402

ZEITPLAN = b"""
(() => {
    const m = window.__messung, plan = m.plan = {};
    const merken = (was) => { if (!(was in plan)) plan[was] = performance.now(); };
    const W = window.WebAssembly;
    for (const name of W ? ["instantiate", "instantiateStreaming"] : []) {
        const alt = W[name];
        if (alt) W[name] = function (...a) {
            merken(`${name} begun`);
            return alt.apply(this, a).then((r) => { merken(`${name} done`); return r; });
        };
    }
    new MutationObserver(() => {
        if (document.querySelector("section.form")) merken("the window's region in the page");
        if (document.getElementById("Edit_LR_BP")) merken("its first field in the page");
    }).observe(document, {childList: true, subtree: true});
    document.addEventListener("DOMContentLoaded", () => merken("DOMContentLoaded"));
    addEventListener("load", () => merken("load"));
    if (document.fonts) document.fonts.addEventListener("loadingdone", () => merken("web fonts loaded"));
    m.zeitplan = () => {
        const r = Object.assign({}, plan);
        for (const e of performance.getEntriesByType("resource")) {
            const name = e.name.split("/").pop() || "/";
            if (name === "__messung.js") continue;
            r[`${name} fetch begun`] = e.startTime;
            r[`${name} fetch done`] = e.responseEnd;
        }
        const n = performance.getEntriesByType("navigation")[0];
        if (n) r["the page fetched"] = n.responseEnd;
        r["FIRST FRAME"] = m.erstesBild;
        return r;
    };
})();
"""


def main():
    site = os.path.abspath(sys.argv[1])
    runden = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    seiten = {"site": site, "plain page": wv.SCHLICHT}
    if len(sys.argv) > 3:
        seiten["site before"] = os.path.abspath(sys.argv[3])
    browser = os.environ.get("BROWSERS", "chromium,webkit").split(",")
    messung = wv.MESSUNG + ZEITPLAN
    server = {s: wv.chromium.Server(o, {"/__messung.js": ("text/javascript", messung)}, handler=wv._Messhandler)
              for s, o in seiten.items()}
    werte = {}
    try:
        for runde in range(runden):
            folge = list(seiten) if runde % 2 == 0 else list(reversed(seiten))
            for schluessel in browser:
                name, art, _ = wv.BROWSER[schluessel]
                for seite in folge:
                    b = art(1280, 1024)
                    try:
                        wv.erstes_bild(b, server[seite].adresse())
                        time.sleep(1)  # what comes after the first frame
                        plan = b.js("__messung.zeitplan()")
                    finally:
                        b.beenden()
                    for was, t in plan.items():
                        if t is not None:
                            werte.setdefault((name, seite), {}).setdefault(was, []).append(t)
                    print(f"round {runde + 1}, {name}, {seite}: first frame {plan['FIRST FRAME']:.0f} ms", flush=True)
    finally:
        for s in server.values():
            s.beenden()
    print(f"\nmedians of {runden} rounds, ms since the navigation began (n: rounds that saw it)")
    for (name, seite), plan in werte.items():
        print(f"\n{name}, {seite}")
        for was, zeiten in sorted(plan.items(), key=lambda e: statistics.median(e[1])):
            print(f"  {was:44} {statistics.median(zeiten):8.1f}  n={len(zeiten)}")


if __name__ == "__main__":
    main()
