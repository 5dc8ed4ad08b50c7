"""What the two browser drivers share: one WebSocket to the browser,
commands sent by number and answered by it, events kept as they come.
DevTools (chromium.py) and WebDriver BiDi (firefox.py) frame their messages
alike: {"id", "method", "params"} out, {"id", "result"} or {"id", "error"}
back, events with a "method" and no "id"."""

import json
import subprocess
import time

import websocket


class Treiber:
    def _verbinden(self, adresse):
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
                except websocket.WebSocketTimeoutException:
                    return None
                if self._ereignis(nachricht) and nachricht["method"] == methode:
                    return nachricht["params"]
            return None
        finally:
            self._ws.settimeout(900)

    def warten_bis(self, ausdruck, sekunden=60, schritt=0.05):
        """The value of the expression (self.js) once it is true."""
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

    def _trennen(self, prozess):
        """Closes the connection and ends the browser's process."""
        try:
            self._ws.close()
        except Exception:
            pass
        prozess.terminate()
        try:
            prozess.wait(10)
        except subprocess.TimeoutExpired:
            prozess.kill()
