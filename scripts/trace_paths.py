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
        frame = gdb.newest_frame()
        while frame is not None:
            sal = frame.find_sal()
            if sal.symtab and sal.symtab.fullname().startswith(top):
                log.write("%s:%d %s\n" % (sal.symtab.fullname()[len(top):], sal.line, frame.name()))
            frame = frame.older()
        return False


gdb.execute("set pagination off")
gdb.execute("set breakpoint pending on")
for name in os.environ["ZENTU_TRACE_AT"].split(","):
    Stack(name)
gdb.execute("run")
