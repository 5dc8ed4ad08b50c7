"""Headless Firefox for the browser tests, driven over WebDriver BiDi, the
W3C's protocol for it (the one puppeteer speaks to Firefox). Debian's
firefox-esr and python3-websocket only."""

import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import treiber  # noqa: E402

UEBERSPRUNGEN = 77

# Firefox's settings for the tests: no first-run pages, no updates, nothing
# fetched from elsewhere, the page's clipboard readable without a prompt,
# the page allowed to ask before it is left.
EINSTELLUNGEN = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.aboutwelcome.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "app.update.disabledForTesting": True,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "extensions.update.enabled": False,
    "dom.events.testing.asyncClipboard": True,
    "dom.disable_beforeunload": False,
    "intl.accept_languages": "de-DE",
    "layout.css.devPixelsPerPx": "1.0",
}

def braucht_firefox():
    """Ends the test as skipped, saying why, where Firefox is missing."""
    if not shutil.which("firefox-esr"):
        print("skipped: this machine lacks firefox-esr (firefox-esr); scripts/web installs it")
        sys.exit(UEBERSPRUNGEN)


def wert(entfernt):
    """A value of the page as Python has it, from BiDi's serialisation."""
    art = entfernt.get("type")
    inhalt = entfernt.get("value")
    if art in ("undefined", "null"):
        return None
    if art in ("string", "boolean"):
        return inhalt
    if art == "number":
        if isinstance(inhalt, str):  # NaN, -0, Infinity
            return float(inhalt.replace("Infinity", "inf"))
        return inhalt
    if art in ("array", "set"):
        return [wert(w) for w in inhalt or []]
    if art == "object":  # without its entries where BiDi went no deeper
        return {(k if isinstance(k, str) else wert(k)): wert(w) for k, w in inhalt or []}
    return entfernt  # a node, a window, a function: as it came


class Firefox(treiber.WebSocketTreiber):
    """One headless Firefox with one page, of the given size in CSS pixels."""

    name = "Firefox"
    FEHLT = {
        "zusammensetzen": "WebDriver BiDi has no input method to compose with",
        "zugangsbaum": "WebDriver BiDi finds nodes by role and name, but gives no tree",
        "drosseln": "WebDriver BiDi's network conditions know only \"offline\", no throughput or latency",
        "js_speicher": "Firefox tells a page nothing of its JavaScript heap (no performance.memory), "
                       "nor does WebDriver BiDi",
    }

    def __init__(self, breite=1280, hoehe=1024):
        self.profil = tempfile.mkdtemp(prefix="velquist-firefox-")
        self._zeiger = None  # where klick left the pointer
        with open(os.path.join(self.profil, "user.js"), "w") as f:
            for name, inhalt in EINSTELLUNGEN.items():
                f.write(f"user_pref({json.dumps(name)}, {json.dumps(inhalt)});\n")
        befehl = ["firefox-esr", "--headless", "--remote-debugging-port=0", "--profile", self.profil,
                  "--no-remote", f"--width={breite}", f"--height={hoehe}", "about:blank"]
        umgebung = dict(os.environ, MOZ_CRASHREPORTER_DISABLE="1")
        self._prozess = subprocess.Popen(befehl, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                         env=umgebung, text=True)
        adresse = self._adresse_abwarten()
        self._verbinden(adresse + "/session")
        self.senden("session.new", capabilities={"alwaysMatch": {
            "acceptInsecureCerts": True, "unhandledPromptBehavior": {"beforeUnload": "ignore"}}})
        self.kontext = self.senden("browsingContext.getTree")["contexts"][0]["context"]
        self.senden("session.subscribe", events=["browsingContext.userPromptOpened",
                                                 "network.beforeRequestSent", "log.entryAdded"])
        self.senden("browsingContext.setViewport", context=self.kontext,
                    viewport={"width": breite, "height": hoehe}, devicePixelRatio=1)

    def _adresse_abwarten(self):
        """The WebSocket address Firefox prints once its BiDi server listens."""
        ende = time.monotonic() + 60
        while time.monotonic() < ende:
            zeile = self._prozess.stderr.readline()
            if not zeile and self._prozess.poll() is not None:
                break
            if "WebDriver BiDi listening on " in zeile:
                # Firefox's own messages go on; nobody reads them from here.
                threading_leeren(self._prozess.stderr)
                return zeile.split("listening on ", 1)[1].strip()
        raise RuntimeError("firefox-esr did not start")

    def js(self, ausdruck, warten=False):
        ergebnis = self.senden("script.evaluate", expression=ausdruck, awaitPromise=warten,
                               target={"context": self.kontext}, resultOwnership="none",
                               userActivation=True)
        if ergebnis.get("type") == "exception":
            raise RuntimeError(f"{ausdruck}: {ergebnis['exceptionDetails'].get('text')}")
        return wert(ergebnis["result"])

    def gehe_zu(self, adresse):
        self.senden("browsingContext.navigate", context=self.kontext, url=adresse, wait="none")

    def neu_laden(self):
        self.senden("browsingContext.reload", context=self.kontext, wait="none")

    def vorab(self, quelltext):
        return self.senden("script.addPreloadScript",
                           functionDeclaration="() => {\n" + quelltext + "\n}")["script"]

    def vorab_weg(self, kennung):
        self.senden("script.removePreloadScript", script=kennung)

    def ablage_erlauben(self, herkunft):
        """The profile's settings let every page use the clipboard."""

    def anfragen_mitschreiben(self):
        """Requests are heard from the start."""

    def anfragen(self):
        return [e["params"]["request"]["url"] for e in self.ereignisse
                if e["method"] == "network.beforeRequestSent"]

    def ansicht(self, breite, hoehe, faktor=1):
        self.senden("browsingContext.setViewport", context=self.kontext,
                    viewport={"width": breite, "height": hoehe}, devicePixelRatio=faktor)

    def bild(self, bereich=None):
        parameter = {"context": self.kontext}
        if bereich:
            x, y, w, h = bereich
            parameter["clip"] = {"type": "box", "x": x, "y": y, "width": w, "height": h}
        return base64.b64decode(self.senden("browsingContext.captureScreenshot", **parameter)["data"])

    def _aktionen(self, *folgen):
        self.senden("input.performActions", context=self.kontext, actions=list(folgen))

    def klick(self, x, y, knopf="left", anzahl=1):
        """One press and release; `anzahl` says which click of a quick run it
        is, which Firefox counts itself from the time between them. A move
        of the pointer, even to where it is, starts the count anew, so the
        pointer moves only when it must."""
        taste = {"left": 0, "right": 2}[knopf]
        schritte = [{"type": "pointerDown", "button": taste}, {"type": "pointerUp", "button": taste}]
        if self._zeiger != (round(x), round(y)):
            self._zeiger = (round(x), round(y))
            schritte.insert(0, {"type": "pointerMove", "x": round(x), "y": round(y)})
        self._aktionen({"type": "pointer", "id": "maus", "parameters": {"pointerType": "mouse"},
                        "actions": schritte})

    def taste(self, name, code, vk, text="", modifiers=0, mal=1):
        """WebDriver finds the code and key code itself."""
        self._aktionen(treiber.webdriver_tasten(name, text, modifiers, mal))

    def text_einfuegen(self, text):
        """WebDriver has no input method: the text goes in through the
        editor (treiber.einfuegen_js)."""
        self.js(treiber.einfuegen_js(text))

    def neu_laden_fragt(self):
        """Firefox 140 navigates the page no more once this has answered
        "stay" (153 does); a test asks it last on a page."""
        self.losschicken("browsingContext.reload", context=self.kontext, wait="none")
        frage = self.ereignis_abwarten("browsingContext.userPromptOpened", 3)
        if frage is None:
            return False
        self.senden("browsingContext.handleUserPrompt", context=self.kontext, accept=False)
        return frage["type"] == "beforeunload"

    def zugang(self, rolle, name=None):
        """What a screen reader finds of that role (and name), as Firefox's
        accessibility engine sees it: a field's value, or the node's label or
        text, in the order of the page."""
        suche = {"role": rolle}
        if name is not None:
            suche["name"] = name
        knoten = self.senden("browsingContext.locateNodes", context=self.kontext,
                             locator={"type": "accessibility", "value": suche})["nodes"]
        gefunden = []
        for k in knoten:
            ergebnis = self.senden(
                "script.callFunction", target={"context": self.kontext}, awaitPromise=False,
                functionDeclaration="(n) => n.tagName === 'INPUT' ? n.value"
                                    " : (n.getAttribute('aria-label') || n.textContent)",
                arguments=[{"sharedId": k["sharedId"]}], resultOwnership="none")
            gefunden.append(wert(ergebnis["result"]))
        return gefunden

    def prozess_speicher(self):
        """Firefox's content processes (the page's, and those it keeps
        ready)."""
        return treiber.pss([p for p in treiber.nachkommen(self._prozess.pid)
                            if "-contentproc" in " ".join(treiber.befehlszeile(p))])

    def beenden(self):
        self._trennen(self._prozess)
        shutil.rmtree(self.profil, ignore_errors=True)


def threading_leeren(datei):
    """Reads what Firefox writes to stderr in the background, so that its
    pipe never fills."""
    def leeren():
        for _ in datei:
            pass
    threading.Thread(target=leeren, daemon=True).start()
