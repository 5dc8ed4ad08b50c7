#!/usr/bin/python3
"""A key press to the frame that shows it, in the browser: the site in
headless Chromium on 127.0.0.1, a route typed in, then PRESSES key presses
into the price field, alternately "5" and Backspace, through the DevTools
protocol as real key events. Each is timed in the page from the key event
(seen first, in the capture phase) to the end of the next animation frame,
in which the browser's Qt draws what changed.
    bench/web_taste.py [SITE_FOLDER [PRESSES]]     (default build-web/site, 200)
With ROWS=N the route is added N times first (Enter), so that the list is
that long while the keys are timed. Prints the median and the 90th
percentile."""

import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import chromium  # noqa: E402

MESSUNG = """
window.__taste = null;
window.__zeiten = [];
window.addEventListener("keydown", () => { __taste = performance.now(); }, true);
const __raf_taste = window.requestAnimationFrame.bind(window);
window.requestAnimationFrame = (f) => __raf_taste((t) => {
    f(t);
    if (__taste !== null) {
        __zeiten.push(performance.now() - __taste);
        __taste = null;
    }
});
"""


def main():
    site = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-web/site")
    tasten = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    chromium.braucht_chromium()
    server = chromium.Server(site)
    browser = chromium.Chromium(1280, 800)
    try:
        browser.vorab(chromium.ERSTES_BILD + MESSUNG)
        browser.gehe_zu(server.adresse())
        browser.warten_bis("__erstesBild !== null && document.getElementById('meldung').hidden", 60)
        time.sleep(1)
        # The focus starts in the BP field: a route, Tab from field to field.
        for z in "12":
            browser.taste(z, "Digit" + z, ord(z), z)
        for _ in range(2):
            browser.taste("Tab", "Tab", 9)
        browser.taste("7", "Digit7", 55, "7")
        browser.taste("Tab", "Tab", 9)
        for z in "145":
            browser.taste(z, "Digit" + z, ord(z), z)
        for _ in range(int(os.environ.get("ROWS", "0"))):
            browser.taste("Enter", "Enter", 13, "\r")
        time.sleep(0.5)
        browser.js("__zeiten.length = 0")
        for i in range(tasten):
            if i % 2 == 0:
                browser.taste("5", "Digit5", 53, "5")
            else:
                browser.taste("Backspace", "Backspace", 8)
            time.sleep(0.05)
        zeiten = sorted(browser.js("__zeiten"))
    finally:
        browser.beenden()
        server.beenden()
    print(f"{len(zeiten)} of {tasten} presses timed")
    print(f"key event to the end of the next frame: median {statistics.median(zeiten):.2f} ms, "
          f"90th percentile {zeiten[int(0.9 * (len(zeiten) - 1))]:.2f} ms")


if __name__ == "__main__":
    main()
