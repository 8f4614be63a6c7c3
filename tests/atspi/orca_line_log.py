"""Runs Orca with its debug log written line by line, so that a test reads each utterance as
soon as Orca speaks it (Orca's own log is block-buffered and holds the last lines back).
Arguments: those of orca, --debug-file among them."""

import builtins
import shutil
import sys

log = sys.argv[sys.argv.index("--debug-file") + 1]
plain_open = builtins.open


def open_line_buffered(file, mode="r", *args, **kwargs):
    if file == log and "w" in mode:
        return plain_open(file, mode, buffering=1)
    return plain_open(file, mode, *args, **kwargs)


builtins.open = open_line_buffered
program = shutil.which("orca")
sys.argv[0] = program
with plain_open(program) as f:
    code = compile(f.read(), program, "exec")
exec(code, {"__name__": "__main__", "__file__": program})
