"""Runs Orca with its debug log written line by line, so that a test reads each utterance as
soon as Orca speaks it (Orca's own log is block-buffered and holds the last lines back).
Orca refuses to start while any other Orca of the same user runs (it looks for them by name,
whatever desktop they serve); this one serves only the test's private session and buses, so
it starts whatever else runs. Arguments: those of orca, --debug-file among them."""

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
program_globals = {"__name__": "orca_program", "__file__": program}
exec(code, program_globals)
program_globals["otherOrcas"] = lambda: []
sys.exit(program_globals["main"]())
