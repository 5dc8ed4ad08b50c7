#!/usr/bin/python3
"""What a player downloads and how long the site takes from navigation to
the window's first frame, in headless Chromium on 127.0.0.1:
    bench/web_start.py [SITE_FOLDER [ROUNDS]]     (default build-web/site, 5)
First the site's files, as they are and compressed as a static host serves
them (gzip at its default level 6, and at 9). Then each round opens the page
twice in a fresh profile: first from the server, then again once the service
worker has it. Prints each round and the medians."""

import gzip
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import chromium  # noqa: E402



def laden(browser, adresse):
    browser.senden("Page.navigate", url=adresse)
    time.sleep(0.05)
    return browser.warten_bis("__erstesBild", 60, 0.01)


def main():
    site = sys.argv[1] if len(sys.argv) > 1 else "build-web/site"
    runden = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    chromium.braucht_chromium()
    summe = [0, 0, 0]
    print(f"{'file':24} {'bytes':>10} {'gzip -6':>10} {'gzip -9':>10}")
    for name in sorted(os.listdir(site)):
        with open(os.path.join(site, name), "rb") as f:
            daten = f.read()
        groessen = [len(daten), len(gzip.compress(daten, 6)), len(gzip.compress(daten, 9))]
        summe = [a + b for a, b in zip(summe, groessen)]
        print(f"{name:24} {groessen[0]:>10,} {groessen[1]:>10,} {groessen[2]:>10,}")
    print(f"{'all':24} {summe[0]:>10,} {summe[1]:>10,} {summe[2]:>10,}", flush=True)
    server = chromium.Server(os.path.abspath(site))
    kalt, warm = [], []
    try:
        for runde in range(runden):
            browser = chromium.Chromium()
            try:
                browser.senden("Page.addScriptToEvaluateOnNewDocument", source=chromium.ERSTES_BILD)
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
