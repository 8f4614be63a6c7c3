#!/usr/bin/env bash
# Measures the paths the README's map tells: the game runs under gdb on a private X display
# (Xvfb, openbox; xdotool and xwininfo), one player action is sent with xdotool, and the stacks at the functions given
# are printed with the number of the game's own files they pass.
#   bash scripts/trace_paths.sh BUILD ACTION FUNCTION[,FUNCTION...]
# ACTION: keypad (Ctrl+keypad 7), drag (the top-left hand dragged to three o'clock), pin (a click
# on the top-left pin), tick (Go in the Autosolver: its first timer tick).
set -euo pipefail
build=$(realpath "$1") action=$2 functions=$3
top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
display=:$((70 + RANDOM % 20))
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
sleep 1
export DISPLAY=$display QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME=$work/config
openbox >/dev/null 2>&1 &
# Until openbox manages a window, a window mapped can stay unshown (see tests/atspi/session.py).
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do sleep 0.1; done
python3 -c 'import os, sys; sys.path.insert(0, sys.argv[1]); from session import wait_until_managing; wait_until_managing(dict(os.environ))' "$top/tests/atspi"
export ZENTU_TRACE_ARM=$work/armed ZENTU_TRACE_LOG=$work/stacks ZENTU_TRACE_AT=$functions ZENTU_TRACE_SOURCE=$top
gdb -q -batch -x "$top/scripts/trace_paths.py" --args "$build/zentu" BBBBBBBBBBBBBBBBBB >"$work/gdb.log" 2>&1 &
game=
for _ in $(seq 120); do game=$(xdotool search --onlyvisible --name '^Zentu' 2>/dev/null | head -n 1) && [ -n "$game" ] && break; sleep 0.5; done
[ -n "$game" ] || { echo "the game's window did not open" >&2; exit 1; }
sleep 2
xdotool windowactivate --sync "$game" 2>/dev/null || true
X=$(xwininfo -id "$game" | awk '/Absolute upper-left X/ { print $4 }')
Y=$(( $(xwininfo -id "$game" | awk '/Absolute upper-left Y/ { print $4 }') + 20 ))  # the dials start below the menu bar
touch "$ZENTU_TRACE_ARM"
case $action in
  keypad) xdotool key Num_Lock; sleep 0.3; xdotool key ctrl+KP_7 ;;
  drag)   xdotool mousemove $((X + 80)) $((Y + 36)) mousedown 1; sleep 0.3
          xdotool mousemove $((X + 92)) $((Y + 50)); sleep 0.2; xdotool mousemove $((X + 100)) $((Y + 66)); sleep 0.3
          xdotool mouseup 1 ;;
  pin)    xdotool mousemove $((X + 132)) $((Y + 132)) mousedown 1; sleep 0.15; xdotool mouseup 1 ;;
  tick)   xdotool key ctrl+a; sleep 1.5; xdotool key space ;;
  *)      echo "unknown action $action" >&2; exit 2 ;;
esac
sleep 4
# Each distinct stack once, in the order first met.
awk '/^==/ { if (block != "" && !seen[block]++) printf "%s", block; block = "" } { block = block $0 "\n" }
     END { if (block != "" && !seen[block]++) printf "%s", block }' "$work/stacks"
echo "== files passed: $(grep -v '^==' "$work/stacks" | cut -d: -f1 | sort -u | wc -l)"
grep -v '^==' "$work/stacks" | cut -d: -f1 | sort -u
