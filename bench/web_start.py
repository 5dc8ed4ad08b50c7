#!/usr/bin/python3
"""How long the site takes from navigation to the window's first frame, in
headless Chromium on 127.0.0.1:
    bench/web_start.py [SITE_FOLDER [ROUNDS]]     (default build-web/site, 5)
Each round opens the page twice in a fresh profile: first from the server,
then again once the service worker has it. Prints each round and the
medians."""

import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import chromium  # noqa: E402

ERSTES_BILD = """
window.__erstesBild = null;
const __raf = window.requestAnimationFrame.bind(window);
window.requestAnimationFrame = (f) => __raf((t) => {
    f(t);
    if (__erstesBild === null && document.querySelector("#bildschirm canvas")) {
        __erstesBild = performance.now();
    }
});
"""


def laden(browser, adresse):
    browser.senden("Page.navigate", url=adresse)
    time.sleep(0.05)
    return browser.warten_bis("__erstesBild", 60, 0.01)


def main():
    site = sys.argv[1] if len(sys.argv) > 1 else "build-web/site"
    runden = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    chromium.braucht_chromium()
    server = chromium.Server(os.path.abspath(site))
    kalt, warm = [], []
    try:
        for runde in range(runden):
            browser = chromium.Chromium()
            try:
                browser.senden("Page.addScriptToEvaluateOnNewDocument", source=ERSTES_BILD)
                kalt.append(laden(browser, server.adresse()))
                browser.js("navigator.serviceWorker.ready.then(() => true)", warten=True)
                browser.warten_bis("!!navigator.serviceWorker.controller", 20)
                browser.senden("Page.navigate", url="about:blank")
                time.sleep(0.2)
                warm.append(laden(browser, server.adresse()))
            finally:
                browser.beenden()
            print(f"round {runde + 1}: from the server {kalt[-1]:.0f} ms, "
                  f"from the service worker {warm[-1]:.0f} ms", flush=True)
    finally:
        server.beenden()
    print(f"median of {runden}: from the server {statistics.median(kalt):.0f} ms, "
          f"from the service worker {statistics.median(warm):.0f} ms")


if __name__ == "__main__":
    main()
