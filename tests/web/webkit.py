"""WebKit for the browser tests: WebKitGTK's MiniBrowser, driven by Debian's
WebKitWebDriver over classic W3C WebDriver (JSON over HTTP), on an Xvfb
display of its own, since WebKitGTK has no headless mode. Python's standard
library and Debian's webkit2gtk-driver, libwebkit2gtk-4.1-0, xvfb and
xdotool only.

Classic WebDriver has no events and no script that runs before the page's
own; what this browser's driver cannot do is in WebKit.FEHLT. WebKit's
automation lets go of a right button as if it were the left, so a right
click goes through the X server (xdotool) instead."""

import base64
import glob
import http.client
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import treiber  # noqa: E402

UEBERSPRUNGEN = 77


def minibrowser():
    """WebKitGTK's MiniBrowser, which Debian keeps beside the library, not
    on the PATH; None where it is missing."""
    for paket in ("libwebkit2gtk-4.1-0", "libwebkitgtk-6.0-4"):
        try:
            dateien = subprocess.run(["dpkg", "-L", paket], capture_output=True, text=True).stdout.split()
        except FileNotFoundError:
            dateien = []
        for datei in dateien + sorted(glob.glob(f"/usr/lib/*/{paket.split('-')[0][3:]}*/MiniBrowser")):
            if datei.endswith("/MiniBrowser") and os.access(datei, os.X_OK):
                return datei
    return None


def braucht_webkit():
    """Ends the test as skipped, saying why, where WebKit or what drives it
    is missing."""
    fehlt = [paket for programm, paket in (("WebKitWebDriver", "webkit2gtk-driver"), ("Xvfb", "xvfb"),
                                           ("xdotool", "xdotool")) if not shutil.which(programm)]
    if not minibrowser():
        fehlt.append("libwebkit2gtk-4.1-0 (its MiniBrowser)")
    if fehlt:
        print(f"skipped: this machine lacks {', '.join(fehlt)}")
        sys.exit(UEBERSPRUNGEN)


def xvfb_starten(groesse):
    """Xvfb on a display it finds free itself, started as scripts/lib/xvfb.sh
    starts it, but held here by its process: xvfb_stop finds a server by its
    lock file in /tmp, which need not outlive the server's start (many
    servers here ran on after their lock files had gone). Returns the
    process and the display (":N")."""
    lesen, schreiben = os.pipe()
    prozess = subprocess.Popen(["Xvfb", "-displayfd", str(schreiben), "-screen", "0", f"{groesse}x24",
                                "-nolisten", "tcp"], pass_fds=(schreiben,),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(schreiben)
    with os.fdopen(lesen) as f:
        nummer = f.readline().strip()  # once it listens; nothing if it ended
    if not nummer:
        prozess.wait()
        raise RuntimeError("no X server could be started")
    return prozess, ":" + nummer


class WebKit(treiber.Treiber):
    """One MiniBrowser with one page, of the given size in CSS pixels."""

    name = "WebKit"
    FEHLT = {
        "vorab": "classic WebDriver runs no script before the page's own",
        "vorab_weg": "classic WebDriver runs no script before the page's own",
        "drosseln": "classic WebDriver has no network emulation, nor has the MiniBrowser",
        "anfragen_mitschreiben": "classic WebDriver does not show the page's requests",
        "anfragen": "classic WebDriver does not show the page's requests",
        "neu_laden_fragt": "under automation WebKit leaves a page without its \"leave page?\" prompt "
                           "(none shows, whether WebDriver, the page's script or F5 reloads it)",
        "zusammensetzen": "WebDriver has no input method to compose with",
        "zugangsbaum": "classic WebDriver gives each element's computed role and label, but no tree "
                       "(no text nodes, liveness or focus)",
        "js_speicher": "WebKit tells a page nothing of its JavaScript heap (no performance.memory), "
                       "nor does WebDriver",
    }

    def __init__(self, breite=1280, hoehe=1024):
        self.profil = tempfile.mkdtemp(prefix="velquist-webkit-")
        self._xvfb, self.anzeige = xvfb_starten(f"{max(breite, 2560)}x{max(hoehe + 200, 1600)}")
        with socket.socket() as s:
            s.bind(("127.0.0.1", 0))
            self._port = s.getsockname()[1]
        # A fresh profile: MiniBrowser keeps nothing under automation, and
        # GTK's own files go to the profile too. WebKit takes the page's
        # language from the C library's locale: German where the machine
        # has de_DE.UTF-8, else en-US (with C.UTF-8 it would say "C").
        umgebung = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "LC_ALL", "LC_MESSAGES")}
        umgebung.update(DISPLAY=self.anzeige, GDK_BACKEND="x11", LANG="de_DE.UTF-8", LANGUAGE="de_DE:de",
                        XDG_CONFIG_HOME=os.path.join(self.profil, "config"),
                        XDG_CACHE_HOME=os.path.join(self.profil, "cache"),
                        XDG_DATA_HOME=os.path.join(self.profil, "data"))
        self._umgebung = umgebung
        self._protokoll = open(os.path.join(self.profil, "webdriver.log"), "w")
        self._prozess = subprocess.Popen(["WebKitWebDriver", f"--port={self._port}"], env=umgebung,
                                         stdout=self._protokoll, stderr=subprocess.STDOUT)
        self._http = None
        self._sitzung = ""
        self._versatz = None
        try:
            self._bereit_abwarten()
            # A page handed back once loaded: handed back once parsed
            # ("eager"), the first script sent to it waited for ever, now and
            # then.
            antwort = self._senden("POST", "/session", {"capabilities": {"alwaysMatch": {
                "pageLoadStrategy": "normal", "unhandledPromptBehavior": "ignore",
                "timeouts": {"script": 900_000, "pageLoad": 300_000, "implicit": 0},
                "webkitgtk:browserOptions": {"binary": minibrowser(), "args": [
                    "--automation", "--javascript-can-access-clipboard=true"]},
            }}})
            self._sitzung = "/session/" + antwort["sessionId"]
            self.ansicht(breite, hoehe)
        except Exception:
            self.beenden()
            raise

    def _bereit_abwarten(self):
        ende = time.monotonic() + 60
        while time.monotonic() < ende:
            if self._prozess.poll() is not None:
                break
            try:
                if self._senden("GET", "/status").get("ready"):
                    return
            except (OSError, http.client.HTTPException):
                self._http = None
            time.sleep(0.05)
        raise RuntimeError(f"WebKitWebDriver did not start (log: {self._protokoll.name})")

    def _senden(self, art, pfad, inhalt=None):
        """One WebDriver command; its value, or RuntimeError with its error."""
        daten = None if inhalt is None else json.dumps(inhalt)
        for versuch in range(2):
            if self._http is None:
                self._http = http.client.HTTPConnection("127.0.0.1", self._port, timeout=900)
            try:
                self._http.request(art, pfad, body=daten, headers={"Content-Type": "application/json"})
                antwort = json.loads(self._http.getresponse().read() or b"{}")
                break
            except (http.client.RemoteDisconnected, ConnectionResetError, BrokenPipeError):
                self._http = None  # the driver closed a connection kept open
                if versuch:
                    raise
        wert = antwort.get("value")
        if isinstance(wert, dict) and "error" in wert:
            meldung = f"{art} {pfad}: {wert['error']}: {wert.get('message', '')}"
            if wert["error"] in ("invalid session id", "unknown error") and self._sitzung:
                gesehen = self._was_der_treiber_sah()
                if "WebProcess CRASHED" in gesehen:
                    raise treiber.Abgestuerzt(meldung + gesehen)
                meldung += gesehen
            raise RuntimeError(meldung)
        return wert

    def _was_der_treiber_sah(self):
        """Why a session ended under the test: the driver's and the
        MiniBrowser's own last words, and which of them still runs."""
        self._protokoll.flush()
        with open(self._protokoll.name, errors="replace") as f:
            zuletzt = f.readlines()[-30:]
        laeuft = []
        for nummer in treiber.nachkommen(self._prozess.pid)[1:]:
            try:
                with open(f"/proc/{nummer}/comm") as f:
                    laeuft.append(f.read().strip())
            except OSError:
                pass
        return (f"\n(the driver {'runs' if self._prozess.poll() is None else 'has ended'}; processes under it: "
                f"{laeuft}; its log ends:\n{''.join(zuletzt) or '(empty)'})")

    def befehl(self, art, pfad, inhalt=None):
        """A command of this session, by its path below the session."""
        return self._senden(art, self._sitzung + pfad, inhalt)

    def js(self, ausdruck, warten=False):
        if warten:
            skript = ("const fertig = arguments[arguments.length - 1];"
                      f" Promise.resolve({ausdruck}\n).then((w) => fertig({{w}}),"
                      " (f) => fertig({f: String(f && f.stack || f)}));")
            ergebnis = self.befehl("POST", "/execute/async", {"script": skript, "args": []})
            if "f" in ergebnis:
                raise RuntimeError(f"{ausdruck}: {ergebnis['f']}")
            return ergebnis.get("w")
        return self.befehl("POST", "/execute/sync", {"script": f"return ({ausdruck}\n);", "args": []})

    def gehe_zu(self, adresse):
        self.befehl("POST", "/url", {"url": adresse})

    def neu_laden(self):
        self.befehl("POST", "/refresh", {})

    def ablage_erlauben(self, herkunft):
        """The MiniBrowser is started with its setting that lets every page
        use the clipboard (--javascript-can-access-clipboard)."""

    def ansicht(self, breite, hoehe, faktor=1):
        """The page's size in CSS pixels. The window is made that much
        larger than the view as its own parts (the toolbar) take."""
        if faktor != 1:
            self._nicht("ansicht", "classic WebDriver cannot change the pixel ratio")
        for _ in range(3):
            innen = self.js("[innerWidth, innerHeight]")
            rahmen = self.befehl("GET", "/window/rect")
            if innen == [breite, hoehe]:
                break
            self.befehl("POST", "/window/rect", {"width": rahmen["width"] + breite - innen[0],
                                                 "height": rahmen["height"] + hoehe - innen[1]})
        self._versatz = None
        innen = self.js("[innerWidth, innerHeight]")
        if innen != [breite, hoehe]:
            self._nicht("ansicht", f"the MiniBrowser's window, toolbar and all, gives a page no less than "
                                   f"{innen[0]} × {innen[1]} for {breite} × {hoehe}")

    def bild(self, bereich=None):
        """Once the page has drawn what it holds now: WebKit's screenshot
        is of the last frame drawn, which lags behind the page (a picture
        of a route typed in showed the field half typed)."""
        self.js("new Promise((fertig) => requestAnimationFrame(() => requestAnimationFrame(() => fertig(true))))",
                warten=True)
        png = base64.b64decode(self.befehl("GET", "/screenshot"))
        return treiber.png_ausschnitt(png, *bereich) if bereich else png

    def _aktionen(self, *folgen):
        self.befehl("POST", "/actions", {"actions": list(folgen)})

    def _xdotool(self, *argumente):
        subprocess.run(["xdotool", *map(str, argumente)], env=self._umgebung, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def _auf_dem_bildschirm(self, x, y):
        """Where a point of the page is on the X screen. Found once per size
        of the window: the X pointer moved twice over the page, and where
        the page saw it the second time."""
        if self._versatz is None:
            rahmen = self.befehl("GET", "/window/rect")
            self.js("(window.__zeiger = null, window.__zeiger_sehen = (e) => { __zeiger = [e.clientX, e.clientY]; },"
                    " addEventListener('mousemove', __zeiger_sehen, true), 0)")
            x0, y0 = rahmen["x"] + rahmen["width"] // 2, rahmen["y"] + rahmen["height"] // 2
            self._xdotool("mousemove", "--sync", x0 + 7, y0 + 7)
            zuerst = self.warten_bis("__zeiger", 5, 0.02)
            self._xdotool("mousemove", "--sync", x0, y0)
            gesehen = self.warten_bis(f"__zeiger && (__zeiger[0] !== {zuerst[0]} || __zeiger[1] !== {zuerst[1]})"
                                      " && __zeiger", 5, 0.02)
            self.js("(removeEventListener('mousemove', __zeiger_sehen, true), 0)")
            self._versatz = (x0 - gesehen[0], y0 - gesehen[1])
        return round(self._versatz[0] + x), round(self._versatz[1] + y)

    def klick(self, x, y, knopf="left", anzahl=1):
        """One press and release. WebKit counts the clicks of a quick run
        itself; a right click comes from the X server."""
        if knopf == "right":
            # The X server's click reaches the page a little later; the
            # next command waits until the page has had all of it.
            ort = self._auf_dem_bildschirm(x, y)
            self.js("(window.__rechts = false, addEventListener('mouseup', (e) => { if (e.button === 2)"
                    " __rechts = true; }, {capture: true, once: true}), 0)")
            self._xdotool("mousemove", "--sync", *ort, "click", 3)
            self.warten_bis("__rechts", 10, 0.02)
            return
        schritte = [{"type": "pointerMove", "x": round(x), "y": round(y)},
                    {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]
        self._aktionen({"type": "pointer", "id": "maus", "parameters": {"pointerType": "mouse"},
                        "actions": schritte})

    def taste(self, name, code, vk, text="", modifiers=0, mal=1):
        """WebDriver finds the code and key code itself. WebKit gives
        Shift+Tab to the page as the key "Unidentified" with the code Tab."""
        self._aktionen(treiber.webdriver_tasten(name, text, modifiers, mal))

    def text_einfuegen(self, text):
        """WebDriver has no input method: the text goes in through the
        editor (treiber.einfuegen_js)."""
        self.js(treiber.einfuegen_js(text))

    def zugang(self, rolle, name=None):
        """What a screen reader finds of that role (and name), as WebKit's
        accessibility engine computes each element's role and label: a
        field's value, or the label, or for a cell or an unnamed node (a
        live region) its text; in the order of the page, without what
        aria-hidden or the hidden attribute hides."""
        kandidaten = self.js("""(() => {
            const alle = [];
            const gehen = (wurzel) => {
                for (const e of wurzel.querySelectorAll("*")) {
                    // WebDriver's computed role takes no account of aria-hidden or
                    // hidden, which keep a node from a screen reader.
                    if (!["SCRIPT", "STYLE", "META", "LINK", "TEMPLATE", "HEAD", "TITLE", "BR"].includes(e.tagName)
                        && !e.closest("[aria-hidden=true], [hidden]")) {
                        alle.push([e, e.value ?? null, e.textContent.replace(/\\s+/g, " ").trim()]);
                    }
                    if (e.shadowRoot) gehen(e.shadowRoot);
                }
            };
            gehen(document);
            return alle;
        })()""")
        gefunden = []
        for element, feldwert, text in kandidaten:
            kennung = next(iter(element.values()))
            try:
                gefunden_rolle = self.befehl("GET", f"/element/{kennung}/computedrole")
            except RuntimeError:
                continue  # one WebKit gives no role at all: out of its accessibility tree (hidden)
            if gefunden_rolle != rolle:
                continue
            beschriftung = self.befehl("GET", f"/element/{kennung}/computedlabel") or ""
            if name is not None and beschriftung != name:
                continue
            if rolle == "textbox":
                gefunden.append(feldwert or "")
            elif beschriftung and rolle not in ("cell", "columnheader"):
                gefunden.append(beschriftung)
            else:
                gefunden.append(beschriftung or text)
        return gefunden

    def prozess_speicher(self):
        """The WebKitWebProcess that runs the page (one here: the
        MiniBrowser has one page)."""
        return treiber.pss([p for p in treiber.nachkommen(self._prozess.pid)
                            if os.path.basename((treiber.befehlszeile(p) or [""])[0]) == "WebKitWebProcess"])

    def beenden(self):
        darunter = treiber.nachkommen(self._prozess.pid)[1:]  # before the MiniBrowser leaves them
        if self._sitzung:
            try:
                self._senden("DELETE", self._sitzung)
            except (OSError, RuntimeError, http.client.HTTPException):
                pass
            self._sitzung = ""
        if self._http is not None:
            self._http.close()
        treiber.prozess_beenden(self._prozess, darunter)
        self._protokoll.close()
        treiber.prozess_beenden(self._xvfb)
        shutil.rmtree(self.profil, ignore_errors=True)
