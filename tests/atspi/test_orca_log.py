"""Orca's debug log read as the Orca test reads it, in the forms that Orca 43 (Debian 12),
46 (Ubuntu 24.04) and 48 (Debian 13) write: the utterances in order, the echo of typed keys
left out.

Usage: test_orca_log.py."""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from session import spoken_in  # noqa: E402

KEY = """
vvvvv PROCESS ATSPI_KEY_PRESSED_EVENT: 'Tab' (23) vvvvv
13:56:39.901209 - DEFAULT: Interrupting presentation
13:56:39.901258 - DEFAULT: Presenting keyboard event
13:56:39.901290 - SPEECH GENERATOR: None voice requested with language='None', dialect='None'
"""

CASES = [
    ("Orca 43",
     "13:56:38.077926 - SPEECH OUTPUT: 'Zentu  v1.0 frame.'{'established': False}\n"
     + KEY + "13:56:39.901325 - SPEECH OUTPUT: 'tab ' {'established': False}\n"
     "13:56:39.939129 - SPEECH OUTPUT: 'Top-right dial dial.'{'established': False}\n"
     "13:56:39.939237 - SPEECH OUTPUT: 'two o'clock.'{'established': False}\n",
     ["Zentu  v1.0 frame.", "Top-right dial dial.", "two o'clock."]),
    ("Orca 43 with a voice name, over two lines",
     "SPEECH OUTPUT: 'Current state of puzzle will be lost.\nAre you sure?' voice=system{'established': False}\n",
     ["Current state of puzzle will be lost.\nAre you sure?"]),
    ("Orca 46 and 48",
     "14:01:30.681053 - SPEECH OUTPUT: 'Zentu  v1.0 frame' {'established': False}\n"
     + KEY + "14:01:31.627477 - SPEECH OUTPUT: 'F8' {'established': False}\n"
     "14:01:31.700000 - SPEECH OUTPUT: 'Top-left pin: up.' {'established': False}\n"
     "14:01:31.800000 - SPEECH OUTPUT: 'Go button.' {}\n",
     ["Zentu  v1.0 frame", "Top-left pin: up.", "Go button."]),
    ("the last line unfinished", "SPEECH OUTPUT: 'new game'", ["new game"]),
]

failed = 0
for name, log, expected in CASES:
    heard = spoken_in(log)
    if heard != expected:
        failed += 1
        print("FAIL %s: heard %r, expected %r" % (name, heard, expected))
print("%d passed, %d failed" % (len(CASES) - failed, failed))
sys.exit(1 if failed else 0)
