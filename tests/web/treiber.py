"""What the browser drivers share. `Treiber` names every verb a test uses
once, with what it does; each driver (chromium.py, firefox.py, webkit.py)
carries out those its browser can and names the others in FEHLT with the
reason, so that a test can say "not checked in WebKit: why" instead of
passing over it. `WebSocketTreiber` is the one WebSocket to the browser that
DevTools (chromium.py) and WebDriver BiDi (firefox.py) both speak: commands
sent by number and answered by it, events kept as they come. Also here:
WebDriver's key actions (BiDi and classic WebDriver share them), a PNG cut
to a part of it, and the memory of a process tree."""

import functools
import json
import os
import struct
import subprocess
import time
import zlib


class Abgestuerzt(RuntimeError):
    """The browser's page process crashed under a test, and the session with
    it: the engine's own fault, which no script of a page can cause."""


class NichtGeprueft(Exception):
    """A verb this browser's driver cannot carry out. The text says in which
    browser and why: "not checked in WebKit: ..."."""

    def __init__(self, browser, verb, warum):
        super().__init__(f"not checked in {browser}: {warum}")
        self.browser, self.verb, self.warum = browser, verb, warum


def _verb(stummel):
    """A verb every driver has. The body here only raises: a driver carries
    it out or names it in FEHLT, never neither (checked as each driver's
    class is made)."""
    @functools.wraps(stummel)
    def fehlt(self, *args, **kwargs):
        self._nicht(stummel.__name__)
    fehlt.nicht_hier = True
    return fehlt


class Treiber:
    """One browser with one page. Coordinates are the page's CSS pixels from
    the top left of its view; times in seconds."""

    name = None  # the browser's name, as a test says it
    FEHLT = {}  # verb -> why this browser's driver cannot do it

    def __init_subclass__(cls, **kwargs):
        super().__init_subclass__(**kwargs)
        if cls.name is None:  # a base of drivers, not a driver
            return
        for verb in VERBEN:
            eigen = not getattr(getattr(cls, verb), "nicht_hier", False)
            if eigen == (verb in cls.FEHLT):
                raise TypeError(f"{cls.__name__}.{verb}: carry it out or say in FEHLT why not, one of the two")

    def kann(self, verb):
        return verb not in self.FEHLT

    def _nicht(self, verb, warum=None):
        raise NichtGeprueft(self.name, verb, warum or self.FEHLT.get(verb, "the driver does not do it"))

    # Loading.

    @_verb
    def gehe_zu(self, adresse):
        """Opens the address in the page; returns once the navigation has
        started (WebKit: once the new document is parsed)."""

    @_verb
    def neu_laden(self):
        """Loads the page again."""

    @_verb
    def neu_laden_fragt(self):
        """Reloads the page; says whether the browser asked first ("leave
        page?"), and stays on the page if it did."""

    @_verb
    def vorab(self, quelltext):
        """Runs the script in every page loaded from now on, before the
        page's own; returns a handle for vorab_weg."""

    @_verb
    def vorab_weg(self, kennung):
        """Runs the script of vorab no more."""

    @_verb
    def drosseln(self, mbit, ms):
        """The network as slow as a line of that many Mbit/s each way, with
        that many ms of latency; drosseln(None, 0) lifts it."""

    @_verb
    def anfragen_mitschreiben(self):
        """Starts keeping the addresses the page asks for."""

    @_verb
    def anfragen(self):
        """The addresses the page asked for since anfragen_mitschreiben."""

    # The page.

    @_verb
    def js(self, ausdruck, warten=False):
        """The value of a JavaScript expression in the page; with warten,
        the value of the promise it gives once settled."""

    def warten_bis(self, ausdruck, sekunden=60, schritt=0.05):
        """The value of the expression (self.js) once it is true."""
        ende = time.monotonic() + sekunden
        letzter = None
        while time.monotonic() < ende:
            try:
                wert = self.js(ausdruck)
            except Abgestuerzt:
                raise
            except RuntimeError as fehler:  # a page still loading
                wert, letzter = None, fehler
            if wert:
                return wert
            time.sleep(schritt)
        raise TimeoutError(f"not true after {sekunden} s: {ausdruck} (last error: {letzter})")

    @_verb
    def ablage_erlauben(self, herkunft):
        """Lets pages of that origin read and write the clipboard."""

    @_verb
    def ansicht(self, breite, hoehe, faktor=1):
        """The page's size in CSS pixels and its pixel ratio."""

    @_verb
    def bild(self, bereich=None):
        """A screenshot as PNG, of the part (x, y, width, height) or all."""

    # Input, as the browser gets it from the mouse and the keyboard.

    @_verb
    def klick(self, x, y, knopf="left", anzahl=1):
        """One press and release of the left or right button; `anzahl` says
        which click of a quick run it is (where the browser does not count
        them itself)."""

    @_verb
    def taste(self, name, code, vk, text="", modifiers=0, mal=1):
        """A key pressed and let go, `mal` times: its key name, code and
        Windows key code, the text it types, and the modifiers held (1 Alt,
        2 Ctrl, 8 Shift)."""

    @_verb
    def text_einfuegen(self, text):
        """Text committed by an input method (an on-screen keyboard, an IME)."""

    @_verb
    def zusammensetzen(self, text):
        """Text an input method is still composing."""

    # What a screen reader finds.

    @_verb
    def zugang(self, rolle, name=None):
        """What a screen reader finds of that role (and name): a field's
        value, or the node's name (a live region's text), in the order of
        the page."""

    @_verb
    def zugangsbaum(self):
        """Every node a screen reader finds, with its role, name, value,
        liveness, focus and children (dicts: rolle, name, wert, live, fokus,
        id, kinder)."""

    # Memory.

    @_verb
    def js_speicher(self):
        """The bytes the page's JavaScript heap holds (after a collection
        where the browser lets one be asked for)."""

    @_verb
    def prozess_speicher(self):
        """The proportional set size (PSS, bytes) of the processes that run
        the page."""

    @_verb
    def beenden(self):
        """Ends the browser and removes its profile."""


VERBEN = [n for n, f in vars(Treiber).items() if callable(f) and not n.startswith("_") and n != "kann"]


class WebSocketTreiber(Treiber):
    """A driver whose browser answers on one WebSocket. DevTools and
    WebDriver BiDi frame their messages alike: {"id", "method", "params"}
    out, {"id", "result"} or {"id", "error"} back, events with a "method"
    and no "id"."""

    def _verbinden(self, adresse):
        import websocket  # Debian's python3-websocket, for these two only

        self._websocket = websocket
        self._ws = websocket.create_connection(adresse, timeout=900, suppress_origin=True)
        self._naechste = 0
        self.ereignisse = []

    def _ereignis(self, nachricht):
        if "method" in nachricht and "id" not in nachricht:
            self.ereignisse.append(nachricht)
            return True
        return False

    def losschicken(self, methode, **parameter):
        """One command, without waiting for its answer (a reload that the
        page holds up with a prompt); returns its number."""
        self._naechste += 1
        self._ws.send(json.dumps({"id": self._naechste, "method": methode, "params": parameter}))
        return self._naechste

    def senden(self, methode, **parameter):
        """One command; returns its result, raises on its error."""
        nummer = self.losschicken(methode, **parameter)
        while True:
            nachricht = json.loads(self._ws.recv())
            if nachricht.get("id") == nummer:
                if "error" in nachricht:
                    raise RuntimeError(f"{methode}: {nachricht['error']} {nachricht.get('message', '')}")
                return nachricht.get("result", {})
            self._ereignis(nachricht)

    def ereignis_abwarten(self, methode, sekunden=10):
        """The parameters of the next event of that kind, or None if none
        comes within the time."""
        ende = time.monotonic() + sekunden
        try:
            while (rest := ende - time.monotonic()) > 0:
                self._ws.settimeout(rest)
                try:
                    nachricht = json.loads(self._ws.recv())
                except self._websocket.WebSocketTimeoutException:
                    return None
                if self._ereignis(nachricht) and nachricht["method"] == methode:
                    return nachricht["params"]
            return None
        finally:
            self._ws.settimeout(900)

    def _trennen(self, prozess):
        """Closes the connection and ends the browser's process."""
        try:
            self._ws.close()
        except Exception:
            pass
        prozess_beenden(prozess)


def prozess_beenden(prozess, darunter=None):
    """Ends the process and waits, up to 10 s, for every process below it
    (or those given, found before they could leave it) to end too: a
    browser's helpers write into its profile while they go (a shader
    cache), and would leave it behind once it is removed."""
    darunter = nachkommen(prozess.pid)[1:] if darunter is None else darunter
    prozess.terminate()
    try:
        prozess.wait(10)
    except subprocess.TimeoutExpired:
        prozess.kill()
        prozess.wait()
    ende = time.monotonic() + 10
    while any(os.path.exists(f"/proc/{p}") for p in darunter) and time.monotonic() < ende:
        time.sleep(0.05)


# WebDriver's names for the keys that type no character (BiDi's and classic
# WebDriver's key actions alike).
WEBDRIVER_TASTEN = {
    "Enter": "\ue007", "Tab": "\ue004", "Escape": "\ue00c", "Backspace": "\ue003", "Delete": "\ue017",
    "ArrowLeft": "\ue012", "ArrowUp": "\ue013", "ArrowRight": "\ue014", "ArrowDown": "\ue015",
    "Home": "\ue011", "End": "\ue010", "PageUp": "\ue00e", "PageDown": "\ue00f",
    "F5": "\ue035", "F10": "\ue03a", "Shift": "\ue008", "Control": "\ue009", "Alt": "\ue00a",
}


def webdriver_tasten(name, text="", modifiers=0, mal=1):
    """The key actions of one key pressed and let go `mal` times, with the
    modifiers held around each press. WebDriver finds the key's code and key
    code itself, from the character or the key's name."""
    gehalten = [WEBDRIVER_TASTEN[m] for bit, m in ((2, "Control"), (8, "Shift"), (1, "Alt")) if modifiers & bit]
    zeichen = WEBDRIVER_TASTEN.get(name) or text or name
    einmal = ([{"type": "keyDown", "value": m} for m in gehalten]
              + [{"type": "keyDown", "value": zeichen}, {"type": "keyUp", "value": zeichen}]
              + [{"type": "keyUp", "value": m} for m in reversed(gehalten)])
    return {"type": "key", "id": "tastatur", "actions": einmal * mal}


def einfuegen_js(text):
    """A script that gives the page's focused element (inside shadow roots
    too) the text as an input method commits it: through the editor's
    insertText, which fires the input events a commit fires, without any key
    event. For the drivers whose protocol has no input method."""
    return ("(() => { let e = document.activeElement;"
            " while (e && e.shadowRoot && e.shadowRoot.activeElement) e = e.shadowRoot.activeElement;"
            f" return document.execCommand('insertText', false, {json.dumps(text)}); }})()")


def png_ausschnitt(png, x, y, breite, hoehe):
    """The part of a PNG (8 bits a channel, grey, RGB or RGBA, not
    interlaced) at x, y of that size, as a PNG of its own. For drivers whose
    browser takes only whole screenshots."""
    x, y, breite, hoehe = (int(round(v)) for v in (x, y, breite, hoehe))
    stellen, idat, kopf = 8, b"", None
    while stellen < len(png):
        laenge, art = struct.unpack(">I4s", png[stellen:stellen + 8])
        inhalt = png[stellen + 8:stellen + 8 + laenge]
        if art == b"IHDR":
            kopf = inhalt
        elif art == b"IDAT":
            idat += inhalt
        stellen += 12 + laenge
    w, h, tiefe, farbe, _, _, verschraenkt = struct.unpack(">IIBBBBB", kopf)
    kanaele = {0: 1, 2: 3, 4: 2, 6: 4}.get(farbe)
    if tiefe != 8 or kanaele is None or verschraenkt:
        raise ValueError(f"a PNG of depth {tiefe}, colour type {farbe}, interlace {verschraenkt}")
    roh = zlib.decompress(idat)
    zeile_laenge = w * kanaele
    zeilen, vorige = [], bytearray(zeile_laenge)
    for i in range(h):
        filter_art = roh[i * (zeile_laenge + 1)]
        zeile = bytearray(roh[i * (zeile_laenge + 1) + 1:(i + 1) * (zeile_laenge + 1)])
        for j in range(zeile_laenge if filter_art else 0):
            links = zeile[j - kanaele] if j >= kanaele else 0
            oben = vorige[j]
            if filter_art == 1:
                zeile[j] = (zeile[j] + links) & 255
            elif filter_art == 2:
                zeile[j] = (zeile[j] + oben) & 255
            elif filter_art == 3:
                zeile[j] = (zeile[j] + (links + oben) // 2) & 255
            elif filter_art == 4:
                ecke = vorige[j - kanaele] if j >= kanaele else 0
                p = links + oben - ecke
                pa, pb, pc = abs(p - links), abs(p - oben), abs(p - ecke)
                zeile[j] = (zeile[j] + (links if pa <= pb and pa <= pc else oben if pb <= pc else ecke)) & 255
        zeilen.append(zeile)
        vorige = zeile
    x0, y0 = max(0, x), max(0, y)
    x1, y1 = min(w, x + breite), min(h, y + hoehe)
    teil = b"".join(b"\0" + bytes(z[x0 * kanaele:x1 * kanaele]) for z in zeilen[y0:y1])

    def stueck(art, inhalt):
        return struct.pack(">I", len(inhalt)) + art + inhalt + struct.pack(">I", zlib.crc32(art + inhalt))

    return (png[:8] + stueck(b"IHDR", struct.pack(">IIBBBBB", x1 - x0, y1 - y0, 8, farbe, 0, 0, 0))
            + stueck(b"IDAT", zlib.compress(teil, 6)) + stueck(b"IEND", b""))


def nachkommen(pid):
    """The process and every process below it, from /proc."""
    kinder = {}
    for eintrag in os.listdir("/proc"):
        if eintrag.isdigit():
            try:
                with open(f"/proc/{eintrag}/stat") as f:
                    # The parent is the second field after the name in brackets.
                    eltern = int(f.read().rsplit(")", 1)[1].split()[1])
            except (OSError, IndexError, ValueError):
                continue
            kinder.setdefault(eltern, []).append(int(eintrag))
    alle, offen = [], [pid]
    while offen:
        p = offen.pop()
        alle.append(p)
        offen.extend(kinder.get(p, []))
    return alle


def befehlszeile(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            return [t.decode(errors="replace") for t in f.read().split(b"\0") if t]
    except OSError:
        return []


def pss(pids):
    """The proportional set size of the processes, in bytes (each shared
    page counted once across them all, as the kernel splits it)."""
    summe = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/smaps_rollup") as f:
                for zeile in f:
                    if zeile.startswith("Pss:"):
                        summe += int(zeile.split()[1]) * 1024
                        break
        except OSError:
            pass
    return summe
