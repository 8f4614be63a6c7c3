#!/usr/bin/env bash
# Builds the Debian package and checks it the way a player gets it: lintian finds no error or
# warning, apt-get installs it, it holds the desktop entry, metainfo, icons and manual pages,
# the installed game opens its main window on an X server and quits on its Exit key, the
# installed solver answers, and purging the package leaves none of its files behind.
set -euo pipefail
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

# The desktop entry starts its Exec command through PATH, so that command must be a program
# of the package in a folder of Debian's PATH.
exec_command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "/usr/share/applications/$app_id.desktop")
launcher=
for folder in /usr/bin /usr/games; do
  listed "$folder/$exec_command" && launcher=$folder/$exec_command
done
[ -n "$launcher" ] || fail "the desktop entry's Exec=$exec_command is no program of the package"

echo "== start $launcher"
config=$(mktemp -d)
mkdir -m 700 "$config/run"
XDG_CONFIG_HOME=$config XDG_RUNTIME_DIR=$config/run xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" \
  bash -c '
    set -u
    "$1" & game=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "^Zentu") || {
      echo "no visible window named Zentu within 30 s" >&2; kill "$game" 2>/dev/null; exit 1; }
    xdotool windowfocus --sync "$window" key ctrl+x
    for _ in $(seq 100); do
      kill -0 "$game" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$game" 2>/dev/null; then
      echo "the game did not quit on Ctrl+X" >&2; kill "$game"; exit 1
    fi
    wait "$game" || { echo "the game quit with status $?" >&2; exit 1; }' _ "$launcher" ||
  fail "the installed game did not open its window and quit cleanly"
rm -rf "$config"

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
