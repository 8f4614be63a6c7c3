#!/usr/bin/env bash
# Builds the Debian package and checks it the way a player gets it: lintian finds no error or
# warning, its description tells of the optimal solver and zentu-solve, apt-get installs it, it
# holds the desktop entry, metainfo, icons and manual pages (which tell of both programs), the
# installed game opens its main window on an X server with the window class of its desktop
# entry and quits on its Exit key, its command line answers without a display, the installed
# solver answers, and purging the package leaves none of its files behind.
set -euo pipefail
# The command the user ran, for the set-up's message should something be missing.
export ZENTU_COMMAND="${ZENTU_COMMAND:-bash $0${*:+ $*}}"
cd "$(dirname "$0")/.."

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
apt_get() { DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get "$@"; }

bash scripts/setup.sh lintian xvfb xauth xdotool
bash scripts/package.sh

arch=$(dpkg --print-architecture)
version=$(dpkg-parsechangelog -S Version)
deb=build-deb/zentu_${version}_${arch}.deb
app_id=io.github.zentu.Zentu
# cli/ builds the command-line solver; from then on the package must carry it.
has_solver=false
[ -f cli/CMakeLists.txt ] && has_solver=true

status=0
fail() { echo "FAIL: $*" >&2; status=1; }

echo "== lintian"
lintian --info --display-info --fail-on error,warning "build-deb/zentu_${version}_${arch}.changes" ||
  fail "lintian reports errors or warnings"

echo "== descriptions"
# The package's own description tells of the optimal solver and the program that runs it alone,
# and a Wayland session gets Qt's Wayland plugin unless the user declines it.
description=$(dpkg-deb -f "$deb" Description)
for phrase in "Optimal Solve" "optimal solver" "par" "zentu-solve"; do
  grep -qF -- "$phrase" <<<"$description" || fail "the package's Description does not mention \"$phrase\""
done
grep -qE '(^|, )qt6-wayland( |,|$)' <<<"$(dpkg-deb -f "$deb" Recommends)" || fail "the package does not recommend qt6-wayland"

echo "== install"
apt_get install -y --no-install-recommends "./$deb"
files=$(dpkg -L zentu)
listed() { grep -qx -- "$1" <<<"$files"; }

expected=(/usr/games/zentu
          /usr/share/applications/$app_id.desktop
          /usr/share/metainfo/$app_id.metainfo.xml
          /usr/share/man/man6/zentu.6.gz
          /usr/share/doc/zentu/copyright)
icon_sizes=$(sed -n 's/^ *set(icon_sizes \(.*\))$/\1/p' packaging/CMakeLists.txt)
[ -n "$icon_sizes" ] || fail "no icon sizes found in packaging/CMakeLists.txt"
for size in $icon_sizes; do
  expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
if $has_solver; then
  expected+=(/usr/games/zentu-solve /usr/share/man/man6/zentu-solve.6.gz)
else
  listed /usr/share/man/man6/zentu-solve.6.gz && fail "zentu-solve.6 packaged without its program"
fi
for path in "${expected[@]}"; do
  listed "$path" || fail "dpkg -L zentu does not list $path"
done

# The packaged pages and metainfo, as a player reads them: the optimal solver and zentu-solve
# are in both manual pages and the metainfo; the metainfo's keywords are the desktop entry's.
for page in zentu zentu-solve; do
  text=$(zcat "/usr/share/man/man6/$page.6.gz" | sed 's/\\-/-/g') || fail "$page.6.gz unreadable"
  for phrase in "zentu-solve" "least number of moves"; do
    grep -qF -- "$phrase" <<<"$text" || fail "$page(6) does not mention \"$phrase\""
  done
done
for phrase in "Optimal Solve" "optimal solver" "Ctrl+O" "--help" "--version"; do
  zcat /usr/share/man/man6/zentu.6.gz | sed 's/\\-/-/g' | grep -qF -- "$phrase" ||
    fail "zentu(6) does not mention \"$phrase\""
done
python3 - "/usr/share/applications/$app_id.desktop" "/usr/share/metainfo/$app_id.metainfo.xml" <<'PY' ||
import sys, xml.etree.ElementTree as ET
desktop, metainfo = sys.argv[1], ET.parse(sys.argv[2]).getroot()
entry = dict(line.rstrip("\n").partition("=")[::2] for line in open(desktop, encoding="utf-8") if "=" in line)
keywords = [k.text for k in metainfo.iter("keyword")]
binaries = sorted(b.text for b in metainfo.iter("binary"))
text = " ".join(" ".join(metainfo.find("description").itertext()).split())
faults = []
if keywords != [k for k in entry.get("Keywords", "").split(";") if k]:
    faults.append("the metainfo keywords are not the desktop entry's")
if binaries != ["zentu", "zentu-solve"]:
    faults.append(f"the metainfo provides {binaries}")
faults += [f"the metainfo does not mention {p!r}" for p in ("Optimal Solve", "zentu-solve") if p not in text]
print("\n".join(faults), file=sys.stderr)
sys.exit(1 if faults else 0)
PY
  fail "the packaged metainfo disagrees with the desktop entry or leaves out the optimal solver"

# The desktop entry starts its Exec command through PATH, so that command must be a program
# of the package in a folder of Debian's PATH.
exec_command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "/usr/share/applications/$app_id.desktop")
launcher=
for folder in /usr/bin /usr/games; do
  listed "$folder/$exec_command" && launcher=$folder/$exec_command
done
[ -n "$launcher" ] || fail "the desktop entry's Exec=$exec_command is no program of the package"

# The window a desktop sees must be matched to the entry: by its class on X11, by its
# application id (the entry's name) on Wayland.
wm_class=$(sed -n 's/^StartupWMClass=//p' "/usr/share/applications/$app_id.desktop")
[ -n "$wm_class" ] || fail "the desktop entry names no StartupWMClass"

echo "== start $launcher"
config=$(mktemp -d)
mkdir -m 700 "$config/run"
XDG_CONFIG_HOME=$config XDG_RUNTIME_DIR=$config/run xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" \
  bash -c '
    set -u
    "$1" & game=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "^Zentu") || {
      echo "no visible window named Zentu within 30 s" >&2; kill "$game" 2>/dev/null; exit 1; }
    classed=$(xdotool search --onlyvisible --class "^$2\$" 2>/dev/null | head -n 1)
    [ "$classed" = "$window" ] || {
      echo "the window'"'"'s class is not the desktop entry'"'"'s StartupWMClass $2" >&2; kill "$game"; exit 1; }
    xdotool windowfocus --sync "$window" key ctrl+x
    for _ in $(seq 100); do
      kill -0 "$game" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$game" 2>/dev/null; then
      echo "the game did not quit on Ctrl+X" >&2; kill "$game"; exit 1
    fi
    wait "$game" || { echo "the game quit with status $?" >&2; exit 1; }' _ "$launcher" "$wm_class" ||
  fail "the installed game did not open its window and quit cleanly"
rm -rf "$config"

echo "== command line"
# Without a display, as from a terminal on a server: --help and --version answer, a mistake is
# refused, and the game itself says that it needs a graphical session.
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
[ "$("${no_display[@]}" "$launcher" --version)" = "zentu $version" ] || fail "zentu --version does not print zentu $version"
[[ $("${no_display[@]}" "$launcher" --help) == *zentu-solve* ]] || fail "zentu --help does not answer"
status_of() { local s=0; "$@" >/dev/null 2>&1 || s=$?; echo $s; }
[ "$(status_of "${no_display[@]}" "$launcher" --no-such-option)" = 2 ] || fail "zentu accepts an unknown option"
[ "$(status_of "${no_display[@]}" "$launcher" HHHAHHHAHAHAHHHAHM)" = 2 ] || fail "zentu accepts a malformed position"
[[ $("${no_display[@]}" "$launcher" 2>&1 >/dev/null) == *"graphical session"* ]] ||
  fail "zentu without a display does not say that it needs a graphical session"

if $has_solver; then
  echo "== zentu-solve"
  # Every upper hand and both hands of each corner at eleven: all pins up and one hour on
  # any wheel solve it.
  answer=$(/usr/games/zentu-solve LLLALLLALALALLLALL) || fail "zentu-solve failed"
  echo "$answer"
  [[ $answer =~ ^LLLALLLALALALLLALL\ 1\ [UD]{4}[7931]\+[0-9]+$ ]] ||
    fail "zentu-solve did not answer par 1 with one move"
fi

echo "== purge"
apt_get purge -y zentu
dpkg-query -W -f='${db:Status-Abbrev}' zentu 2>/dev/null | grep -q '^i' && fail "zentu is still installed"
while IFS= read -r path; do
  [ "$path" = /. ] && continue
  if [ -d "$path" ] && [ ! -L "$path" ]; then
    # A folder may stay when another package owns it too.
    dpkg -S "$path" >/dev/null 2>&1 || fail "folder $path is left behind"
  elif [ -e "$path" ] || [ -L "$path" ]; then
    fail "$path is left behind"
  fi
done <<<"$files"

[ $status -eq 0 ] && echo "the package checks passed"
exit $status
