# Run by gdb for scripts/trace_paths.sh: once the file named by ZENTU_TRACE_ARM exists, every
# stop at one of the functions in ZENTU_TRACE_AT writes the stack's frames in the game's own
# sources ("file:line function") to ZENTU_TRACE_LOG, and the game runs on.
import gdb
import os

arm = os.environ["ZENTU_TRACE_ARM"]
top = os.environ["ZENTU_TRACE_SOURCE"].rstrip("/") + "/"
log = open(os.environ["ZENTU_TRACE_LOG"], "w", buffering=1)


class Stack(gdb.Breakpoint):
    def stop(self):
        if not os.path.exists(arm):
            return False
        log.write("== %s\n" % self.location)
        # The function stopped in, by its symbol: its first instructions may be code inlined
        # from a library header, whose lines are not the game's.
        symbol = gdb.lookup_symbol(self.location)[0]
        if symbol is not None and symbol.symtab and symbol.symtab.fullname().startswith(top):
            log.write("%s:%d %s\n" % (symbol.symtab.fullname()[len(top):], symbol.line, symbol.name))
        frame = gdb.newest_frame()
        while frame is not None:
            sal = frame.find_sal()
            symtab, line = sal.symtab, sal.line
            # A function that only passes the call on (a tail call) may have no line at its
            # entry: its symbol still names its file.
            if (symtab is None or not line) and frame.function() is not None:
                symtab, line = frame.function().symtab, frame.function().line
            if symtab and symtab.fullname().startswith(top):
                log.write("%s:%d %s\n" % (symtab.fullname()[len(top):], line, frame.name()))
            frame = frame.older()
        return False


gdb.execute("set pagination off")
gdb.execute("set breakpoint pending on")
for name in os.environ["ZENTU_TRACE_AT"].split(","):
    Stack(name)
gdb.execute("run")
