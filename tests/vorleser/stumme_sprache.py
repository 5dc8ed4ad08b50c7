"""A speech server for Orca that speaks to nobody. Orca writes each
utterance to its debug log before it hands it to the speech server, so the
transcript is the same as with speech-dispatcher; but speech-dispatcher
0.11.4 (Debian 12) has been seen to crash under a test's pace (a segfault in
the server, after which Orca hangs waiting for its answer), and this one
cannot.

orca_starten.py makes it Orca's speech server factory.
"""

from orca import speechserver


class SpeechServer(speechserver.SpeechServer):
    _active = None

    @staticmethod
    def getFactoryName():
        return "Stumm"

    @staticmethod
    def getSpeechServers():
        return [SpeechServer.getSpeechServer()]

    @staticmethod
    def getSpeechServer(info=None):
        if SpeechServer._active is None:
            SpeechServer._active = SpeechServer()
        return SpeechServer._active

    @staticmethod
    def shutdownActiveServers():
        SpeechServer._active = None

    def getInfo(self):
        return ["Stumm", "stumm"]

    def getVoiceFamilies(self):
        return []
