#!/usr/bin/env bash
# Installs a build into a scratch prefix and checks what a Linux desktop reads from it: the
# desktop entry, the AppStream metainfo and the program icon at every size of the theme.
# Usage: check_install.sh CMAKE DESKTOP_FILE_VALIDATE APPSTREAMCLI BUILD_DIR CONFIG SIZE...
set -euo pipefail

cmake=$1 desktop_file_validate=$2 appstreamcli=$3 build=$4 config=$5
shift 5
app_id=io.github.zentu.Zentu

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" ${config:+--config "$config"} >/dev/null

status=0
fail() { echo "FAIL: $*" >&2; status=1; }

[ -x "$prefix/bin/zentu" ] || fail "bin/zentu not installed"
[ -f "$prefix/share/man/man6/zentu.6" ] || fail "share/man/man6/zentu.6 not installed"
# The command-line solver runs from where it is installed.
[ "$("$prefix/bin/zentu-solve" HHHAHHHAHAHAHHHAHH 2>&1)" = "HHHAHHHAHAHAHHHAHH 1 UUUU7+5" ] ||
  fail "bin/zentu-solve not installed or not answering"

desktop=$prefix/share/applications/$app_id.desktop
if [ -f "$desktop" ]; then
  "$desktop_file_validate" "$desktop" || fail "desktop-file-validate rejects $app_id.desktop"
else
  fail "share/applications/$app_id.desktop not installed"
fi

metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
if [ -f "$metainfo" ]; then
  "$appstreamcli" validate --no-net "$metainfo" || fail "appstreamcli rejects $app_id.metainfo.xml"
  # The tree check ties the metainfo to the installed desktop entry it launches.
  "$appstreamcli" validate-tree --no-net "$prefix" || fail "appstreamcli rejects the installed tree"
else
  fail "share/metainfo/$app_id.metainfo.xml not installed"
fi

# Every icon is a PNG of exactly its folder's size: a theme that finds a 48 pixel icon in
# 48x48 shows it unscaled.
for size in "$@"; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  python3 - "$icon" "$size" <<'PY' || fail "icon ${size}x${size}"
import struct, sys
path, size = sys.argv[1], int(sys.argv[2])
try:
    with open(path, "rb") as f:
        head = f.read(24)
except OSError as e:
    sys.exit(f"{path}: {e.strerror}")
if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
    sys.exit(f"{path}: not a PNG file")
width, height = struct.unpack(">II", head[16:24])
if (width, height) != (size, size):
    sys.exit(f"{path}: {width}x{height}, not {size}x{size}")
PY
done

exit $status
