"""Headless Chromium for the browser tests, driven through its DevTools
protocol, and a static web server for the folder under test. Debian's
chromium and python3-websocket only."""

import functools
import http.server
import json
import os
import shutil
import socketserver
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket

UEBERSPRUNGEN = 77

# A script for Page.addScriptToEvaluateOnNewDocument: window.__erstesBild is
# the time since navigation (ms) at the end of the first frame drawn once
# the browser's Qt has made the canvas of a window in the page's #bildschirm
# (in the shadow root Qt gives it).
ERSTES_BILD = """
window.__erstesBild = null;
window.__leinwand = () => {
    const suchen = (knoten) => {
        for (const kind of knoten.children) {
            if (kind.tagName === "CANVAS" || (kind.shadowRoot && suchen(kind.shadowRoot)) || suchen(kind)) {
                return true;
            }
        }
        return false;
    };
    const bildschirm = document.querySelector("#bildschirm");
    return !!bildschirm && suchen(bildschirm);
};
const __raf = window.requestAnimationFrame.bind(window);
window.requestAnimationFrame = (f) => __raf((t) => {
    f(t);
    if (__erstesBild === null && __leinwand()) {
        __erstesBild = performance.now();
    }
});
"""


def braucht_chromium():
    """Ends the test as skipped, saying why, where Chromium is missing."""
    if not shutil.which("chromium"):
        print("skipped: this machine lacks chromium (chromium); scripts/web installs it")
        sys.exit(UEBERSPRUNGEN)


class _Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".svg": "image/svg+xml",
    }
    extra = {}  # path -> (type, bytes): files that live only in the test

    def do_GET(self):
        eintrag = self.extra.get(self.path.split("?")[0])
        if eintrag is None:
            return super().do_GET()
        art, inhalt = eintrag
        self.send_response(200)
        self.send_header("Content-Type", art)
        self.send_header("Content-Length", str(len(inhalt)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(inhalt)

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass


class Server:
    """Serves FOLDER on 127.0.0.1 (a secure context, as https would be),
    plus the extra files given."""

    def __init__(self, ordner, extra=None, port=0):
        handler = type("Handler", (_Handler,), {"extra": extra or {}})
        socketserver.ThreadingTCPServer.allow_reuse_address = True
        self._server = socketserver.ThreadingTCPServer(
            ("127.0.0.1", port), functools.partial(handler, directory=ordner))
        self._server.daemon_threads = True
        self.port = self._server.server_address[1]
        self._faden = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._faden.start()

    def adresse(self, pfad=""):
        return f"http://127.0.0.1:{self.port}/{pfad}"

    def beenden(self):
        self._server.shutdown()
        self._server.server_close()


class Chromium:
    """One headless Chromium with one page, of the given size in CSS pixels."""

    def __init__(self, breite=1280, hoehe=1024, profil=None):
        self._eigenes_profil = profil is None
        self.profil = profil or tempfile.mkdtemp(prefix="velquist-chromium-")
        befehl = [
            "chromium", "--headless=new", "--remote-debugging-port=0",
            f"--user-data-dir={self.profil}", f"--window-size={breite},{hoehe}",
            "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
            "--no-first-run", "--no-default-browser-check", "--disable-extensions",
            "--disable-background-networking", "--disable-sync", "--disable-component-update",
            "--lang=de-DE", "--force-device-scale-factor=1", "about:blank",
        ]
        if os.geteuid() == 0:
            befehl.insert(1, "--no-sandbox")
        self._prozess = subprocess.Popen(befehl, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port = self._port_abwarten()
        with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list") as antwort:
            seiten = [s for s in json.load(antwort) if s["type"] == "page"]
        self._ws = websocket.create_connection(seiten[0]["webSocketDebuggerUrl"], timeout=900,
                                               suppress_origin=True)
        self._naechste = 0
        self.ereignisse = []
        self.senden("Page.enable")
        self.senden("Runtime.enable")

    def _port_abwarten(self):
        datei = os.path.join(self.profil, "DevToolsActivePort")
        for _ in range(600):
            if os.path.exists(datei):
                with open(datei) as f:
                    zeilen = f.read().split()
                if zeilen:
                    return int(zeilen[0])
            if self._prozess.poll() is not None:
                break
            time.sleep(0.05)
        raise RuntimeError("chromium did not start")

    def senden(self, methode, **parameter):
        """One DevTools command; returns its result, raises on its error."""
        self._naechste += 1
        nummer = self._naechste
        self._ws.send(json.dumps({"id": nummer, "method": methode, "params": parameter}))
        while True:
            nachricht = json.loads(self._ws.recv())
            if nachricht.get("id") == nummer:
                if "error" in nachricht:
                    raise RuntimeError(f"{methode}: {nachricht['error']}")
                return nachricht.get("result", {})
            if "method" in nachricht:
                self.ereignisse.append(nachricht)

    def losschicken(self, methode, **parameter):
        """One DevTools command, without waiting for its answer (a reload
        that the page holds up with a prompt)."""
        self._naechste += 1
        self._ws.send(json.dumps({"id": self._naechste, "method": methode, "params": parameter}))

    def ereignis_abwarten(self, methode, sekunden=10):
        """The parameters of the next DevTools event of that kind, or None
        if none comes within the time."""
        ende = time.monotonic() + sekunden
        try:
            while (rest := ende - time.monotonic()) > 0:
                self._ws.settimeout(rest)
                try:
                    nachricht = json.loads(self._ws.recv())
                except websocket.WebSocketTimeoutException:
                    return None
                if "method" in nachricht:
                    self.ereignisse.append(nachricht)
                    if nachricht["method"] == methode:
                        return nachricht["params"]
            return None
        finally:
            self._ws.settimeout(900)

    def js(self, ausdruck, warten=False):
        """The value of a JavaScript expression in the page."""
        ergebnis = self.senden("Runtime.evaluate", expression=ausdruck, returnByValue=True,
                               awaitPromise=warten)
        if "exceptionDetails" in ergebnis:
            raise RuntimeError(f"{ausdruck}: {ergebnis['exceptionDetails']}")
        return ergebnis["result"].get("value")

    def warten_bis(self, ausdruck, sekunden=60, schritt=0.05):
        ende = time.monotonic() + sekunden
        letzter = None
        while time.monotonic() < ende:
            try:
                wert = self.js(ausdruck)
            except RuntimeError as fehler:  # a page still loading
                wert, letzter = None, fehler
            if wert:
                return wert
            time.sleep(schritt)
        raise TimeoutError(f"not true after {sekunden} s: {ausdruck} (last error: {letzter})")

    def beenden(self):
        try:
            self._ws.close()
        except Exception:
            pass
        self._prozess.terminate()
        try:
            self._prozess.wait(10)
        except subprocess.TimeoutExpired:
            self._prozess.kill()
        if self._eigenes_profil:
            shutil.rmtree(self.profil, ignore_errors=True)
