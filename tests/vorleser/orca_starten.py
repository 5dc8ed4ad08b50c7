"""Debian's Orca as it is, with four differences for a test:

- its debug log is written line by line, not in blocks, so that the test
  reads every utterance as soon as Orca has said it;
- "another screen reader is running" means one in this D-Bus session, not
  one of this user anywhere on the machine, so that tests in parallel each
  have their own;
- its speech goes to a speech server that speaks to nobody
  (stumme_sprache.py), as its debug log, which the test reads, is written
  before speech is handed on;
- it does not fall back to its default script when it finds no focus 2.5 s
  after its event queue ran empty. Every step empties the queue, so those
  checks fire all along the route, and one that meets the moment a box has
  closed and the window has not yet taken the focus makes Orca take the
  window's activation as that of an active window and leave it unsaid (one
  run in four, five runs at a time).

    orca_starten.py ORCA-ARGUMENT... --debug-file FILE
"""

import builtins
import os
import subprocess
import sys

ORCA = "/usr/bin/orca"
log = sys.argv[sys.argv.index("--debug-file") + 1]
_open = builtins.open


def open_line_buffered(file, mode="r", *args, **kwargs):
    if file == log and "w" in mode:
        kwargs["buffering"] = 1
    return _open(file, mode, *args, **kwargs)


def session_of(pid):
    try:
        with _open(f"/proc/{pid}/environ", "rb") as environ:
            for entry in environ.read().split(b"\0"):
                if entry.startswith(b"DBUS_SESSION_BUS_ADDRESS="):
                    return entry
    except OSError:
        pass
    return None


def other_orcas_in_this_session():
    found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                           capture_output=True, text=True).stdout.split()
    # Orca names its process "orca" with setproctitle where that is
    # installed (Debian 13), which overwrites what /proc shows of the
    # process's environment: ours is taken from Python's copy, and an Orca
    # whose environment cannot be read is in no session of ours.
    ours = ("DBUS_SESSION_BUS_ADDRESS=" + os.environ["DBUS_SESSION_BUS_ADDRESS"]).encode()
    return [int(p) for p in found if int(p) != os.getpid() and session_of(p) == ours]


builtins.open = open_line_buffered
with _open(ORCA, encoding="utf-8") as source:
    code = compile(source.read(), ORCA, "exec")
program = {"__name__": "orca_started_for_a_test", "__file__": ORCA}
exec(code, program)  # defines Orca's main() without running it
program["otherOrcas"] = other_orcas_in_this_session
from orca import event_manager, settings  # noqa: E402  (read when Orca starts)
for name in ("_onNoFocus", "_on_no_focus"):  # Orca 43, Orca 48
    if hasattr(event_manager.EventManager, name):
        setattr(event_manager.EventManager, name, lambda self: False)
settings.speechServerFactory = "stumme_sprache"
settings.speechFactoryModules = ["stumme_sprache"]
sys.argv[0] = ORCA
sys.exit(program["main"]())
