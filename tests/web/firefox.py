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

# WebDriver's names for the keys that type no character.
TASTEN = {
    "Enter": "\ue007", "Tab": "\ue004", "Escape": "\ue00c", "Backspace": "\ue003",
    "ArrowLeft": "\ue012", "ArrowUp": "\ue013", "ArrowRight": "\ue014", "ArrowDown": "\ue015",
    "Shift": "\ue008", "Control": "\ue009", "Alt": "\ue00a",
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


class Firefox(treiber.Treiber):
    """One headless Firefox with one page, of the given size in CSS pixels."""

    def __init__(self, breite=1280, hoehe=1024):
        self.profil = tempfile.mkdtemp(prefix="velquist-firefox-")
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
        """The value of a JavaScript expression in the page."""
        ergebnis = self.senden("script.evaluate", expression=ausdruck, awaitPromise=warten,
                               target={"context": self.kontext}, resultOwnership="none",
                               userActivation=True)
        if ergebnis.get("type") == "exception":
            raise RuntimeError(f"{ausdruck}: {ergebnis['exceptionDetails'].get('text')}")
        return wert(ergebnis["result"])

    # What a test does in the page, in the same words as chromium.py.

    name = "Firefox"

    def gehe_zu(self, adresse):
        self.senden("browsingContext.navigate", context=self.kontext, url=adresse, wait="none")

    def neu_laden(self):
        self.senden("browsingContext.reload", context=self.kontext, wait="none")

    def vorab(self, quelltext):
        """Runs the script in every page loaded from now on, before the
        page's own; returns a handle for vorab_weg."""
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
        is, which Firefox counts itself from the time between them."""
        taste = {"left": 0, "right": 2}[knopf]
        schritte = [{"type": "pointerMove", "x": round(x), "y": round(y)},
                    {"type": "pointerDown", "button": taste}, {"type": "pointerUp", "button": taste}]
        self._aktionen({"type": "pointer", "id": "maus", "parameters": {"pointerType": "mouse"},
                        "actions": schritte})

    def taste(self, name, code, vk, text="", modifiers=0):
        gehalten = [TASTEN[m] for bit, m in ((2, "Control"), (8, "Shift"), (1, "Alt")) if modifiers & bit]
        zeichen = TASTEN.get(name) or text or name
        schritte = ([{"type": "keyDown", "value": m} for m in gehalten]
                    + [{"type": "keyDown", "value": zeichen}, {"type": "keyUp", "value": zeichen}]
                    + [{"type": "keyUp", "value": m} for m in reversed(gehalten)])
        self._aktionen({"type": "key", "id": "tastatur", "actions": schritte})

    def text_einfuegen(self, text):
        """Text committed by an input method. WebDriver has no input method:
        the page's focused element gets the input event one would send."""
        self.js("(() => { let e = document.activeElement;"
                " while (e && e.shadowRoot && e.shadowRoot.activeElement) e = e.shadowRoot.activeElement;"
                f" e.dispatchEvent(new InputEvent('input', {{data: {json.dumps(text)},"
                " inputType: 'insertText', bubbles: true})); })()")

    def zusammensetzen(self, text):
        """WebDriver has no input method to compose with."""

    def neu_laden_fragt(self):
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

    def zugangsbaum(self):
        """WebDriver BiDi finds nodes by role and name, but hands out no
        tree."""
        return None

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
