"""Headless Chromium for the browser tests, driven through its DevTools
protocol, and a static web server for the folder under test. Debian's
chromium and python3-websocket only."""

import base64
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

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import treiber  # noqa: E402

UEBERSPRUNGEN = 77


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

    def __init__(self, ordner, extra=None, port=0, handler=None):
        """`handler`: a subclass of _Handler, to change what is served."""
        handler = type("Handler", (handler or _Handler,), {"extra": extra or {}})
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


class Chromium(treiber.WebSocketTreiber):
    """One headless Chromium with one page, of the given size in CSS pixels.
    It does every verb (treiber.Treiber)."""

    name = "Chromium"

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
        self._verbinden(seiten[0]["webSocketDebuggerUrl"])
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

    def js(self, ausdruck, warten=False):
        ergebnis = self.senden("Runtime.evaluate", expression=ausdruck, returnByValue=True,
                               awaitPromise=warten)
        if "exceptionDetails" in ergebnis:
            raise RuntimeError(f"{ausdruck}: {ergebnis['exceptionDetails']}")
        return ergebnis["result"].get("value")

    def gehe_zu(self, adresse):
        self.senden("Page.navigate", url=adresse)

    def neu_laden(self):
        self.senden("Page.reload")

    def vorab(self, quelltext):
        return self.senden("Page.addScriptToEvaluateOnNewDocument", source=quelltext)["identifier"]

    def vorab_weg(self, kennung):
        self.senden("Page.removeScriptToEvaluateOnNewDocument", identifier=kennung)

    def ablage_erlauben(self, herkunft):
        self.senden("Browser.grantPermissions", origin=herkunft,
                    permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])

    def anfragen_mitschreiben(self):
        self.senden("Network.enable")

    def drosseln(self, mbit, ms):
        self.senden("Network.enable")
        durchsatz = -1 if mbit is None else mbit * 1e6 / 8  # bytes a second
        self.senden("Network.emulateNetworkConditions", offline=False, latency=ms,
                    downloadThroughput=durchsatz, uploadThroughput=durchsatz)

    def anfragen(self):
        return [e["params"]["request"]["url"] for e in self.ereignisse
                if e["method"] == "Network.requestWillBeSent"]

    def ansicht(self, breite, hoehe, faktor=1):
        self.senden("Emulation.setDeviceMetricsOverride", width=breite, height=hoehe,
                    deviceScaleFactor=faktor, mobile=False)

    def bild(self, bereich=None):
        parameter = {"format": "png"}
        if bereich:
            x, y, w, h = bereich
            parameter["clip"] = {"x": x, "y": y, "width": w, "height": h, "scale": 1}
        return base64.b64decode(self.senden("Page.captureScreenshot", **parameter)["data"])

    def klick(self, x, y, knopf="left", anzahl=1):
        for art in ("mousePressed", "mouseReleased"):
            self.senden("Input.dispatchMouseEvent", type=art, x=x, y=y, button=knopf,
                        clickCount=anzahl, buttons=1 if knopf == "left" else 2)

    def taste(self, name, code, vk, text="", modifiers=0, mal=1):
        for _ in range(mal):
            for art in ("keyDown", "keyUp"):
                parameter = {"type": art, "key": name, "code": code, "windowsVirtualKeyCode": vk,
                             "modifiers": modifiers}
                if art == "keyDown" and text:
                    parameter["text"] = text
                self.senden("Input.dispatchKeyEvent", **parameter)

    def text_einfuegen(self, text):
        self.senden("Input.insertText", text=text)

    def zusammensetzen(self, text):
        self.senden("Input.imeSetComposition", text=text, selectionStart=len(text),
                    selectionEnd=len(text))

    def neu_laden_fragt(self):
        self.losschicken("Page.reload")
        dialog = self.ereignis_abwarten("Page.javascriptDialogOpening", 3)
        if dialog is None:
            return False
        self.senden("Page.handleJavaScriptDialog", accept=False)
        return dialog["type"] == "beforeunload"

    def zugang(self, rolle, name=None):
        """What a screen reader finds of that role (and name): a field's
        value, or the node's name, in the order of the page."""
        baum = {k["id"]: k for k in self.zugangsbaum()}
        gefunden = []
        for k in baum.values():
            if k["rolle"] != rolle or (name is not None and k["name"] != name):
                continue
            if rolle == "textbox":
                gefunden.append(k["wert"])
            elif k["name"] or rolle in ("cell", "columnheader"):
                gefunden.append(k["name"])
            else:  # a live region, named by no one: the text inside it
                texte, offen = [], list(k["kinder"])
                while offen:
                    kind = baum.get(offen.pop(0))
                    if kind and kind["rolle"] == "StaticText":
                        texte.append(kind["name"])
                    elif kind:
                        offen[:0] = kind["kinder"]
                gefunden.append(" ".join(texte))
        return gefunden

    def zugangsbaum(self):
        self.senden("Accessibility.enable")
        knoten = []
        for k in self.senden("Accessibility.getFullAXTree")["nodes"]:
            if k.get("ignored"):
                continue
            eigen = {e["name"]: e["value"].get("value") for e in k.get("properties", [])}
            knoten.append({"rolle": k.get("role", {}).get("value"), "name": k.get("name", {}).get("value", ""),
                           "wert": k.get("value", {}).get("value", ""), "live": eigen.get("live"),
                           "fokus": bool(eigen.get("focused")), "id": k["nodeId"],
                           "kinder": k.get("childIds", [])})
        return knoten

    def js_speicher(self):
        """The heap in use after a collection (Runtime.getHeapUsage: the
        page's isolate, the figure performance.memory rounds)."""
        self.senden("HeapProfiler.collectGarbage")
        return self.senden("Runtime.getHeapUsage")["usedSize"]

    def prozess_speicher(self):
        """Chromium's renderer processes (one for the page's site, and a
        spare one where Chromium keeps it ready)."""
        return treiber.pss([p for p in treiber.nachkommen(self._prozess.pid)
                            if "--type=renderer" in " ".join(treiber.befehlszeile(p))])

    def beenden(self):
        self._trennen(self._prozess)
        if self._eigenes_profil:
            shutil.rmtree(self.profil, ignore_errors=True)
