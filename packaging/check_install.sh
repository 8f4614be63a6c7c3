#!/usr/bin/env bash
# Installs a build into a scratch prefix and checks what a Linux desktop reads from it: the
# desktop entry, the AppStream metainfo, the manual pages and the program icon at every size of
# the theme, and that the install manifest uninstalls it all again.
# Usage: check_install.sh CMAKE DESKTOP_FILE_VALIDATE APPSTREAMCLI BUILD_DIR CONFIG SIZE...
set -euo pipefail

cmake=$1 desktop_file_validate=$2 appstreamcli=$3 build=$4 config=$5
shift 5
app_id=io.github.zentu.Zentu

prefix=$(mktemp -d)
# The install writes the build's install_manifest.txt, by which the player uninstalls an install
# of their own (xargs rm < build/install_manifest.txt): it is put back as it was afterwards.
manifest=$build/install_manifest.txt
kept=$(mktemp)
had_manifest=false
[ -f "$manifest" ] && cp "$manifest" "$kept" && had_manifest=true
restore() {
  rm -rf "$prefix"
  if $had_manifest; then cp "$kept" "$manifest"; else rm -f "$manifest"; fi
  rm -f "$kept"
}
trap restore EXIT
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

# What a player reads of the program where it is installed: the manual page and the metainfo
# tell of the optimal solver and of zentu-solve; the software centre's keywords and binaries
# are the desktop entry's and the package's; the metainfo's id names the desktop entry.
python3 - "$prefix" "$app_id" <<'PY' || fail "the installed descriptions disagree or leave out the optimal solver"
import os, re, subprocess, sys
import xml.etree.ElementTree as ET
prefix, app_id = sys.argv[1], sys.argv[2]
faults = []

desktop = {}
with open(f"{prefix}/share/applications/{app_id}.desktop", encoding="utf-8") as f:
    for line in f:
        key, sep, value = line.rstrip("\n").partition("=")
        if sep:
            desktop[key] = value
metainfo = ET.parse(f"{prefix}/share/metainfo/{app_id}.metainfo.xml").getroot()
if metainfo.findtext("id") != app_id:
    faults.append(f"metainfo id {metainfo.findtext('id')!r} is not {app_id!r}")
if metainfo.findtext("launchable") != f"{app_id}.desktop":
    faults.append("the metainfo launches another desktop entry")
keywords = [k.text for k in metainfo.iter("keyword")]
entry_keywords = [k for k in desktop.get("Keywords", "").split(";") if k]
if keywords != entry_keywords:
    faults.append(f"metainfo keywords {keywords} are not the desktop entry's {entry_keywords}")
for binary in metainfo.iter("binary"):
    if not os.access(f"{prefix}/bin/{binary.text}", os.X_OK):
        faults.append(f"the metainfo provides {binary.text}, which is not installed")
binaries = {b.text for b in metainfo.iter("binary")}
if binaries != {"zentu", "zentu-solve"}:
    faults.append(f"the metainfo provides {sorted(binaries)}, not zentu and zentu-solve")
description = " ".join(" ".join(metainfo.find("description").itertext()).split())
for phrase in ("Optimal Solve", "optimal solver", "par", "zentu-solve", "Statistics"):
    if phrase not in description:
        faults.append(f"the metainfo description does not mention {phrase!r}")

# The manual page's words, section by section: font requests and escapes taken out.
def roff_text(line):
    words = line
    if line.startswith("."):
        request, _, words = line[1:].partition(" ")
        if request not in ("B", "I", "BR", "RB", "BI", "IB", "IR", "RI"):
            return ""
        words = words.replace('"', "")
        if len(request) == 2:
            words = "".join(words.split())   # alternating fonts join their words
    words = re.sub(r"\\f[BIRP]", "", words)
    return words.replace("\\-", "-").replace("\\(aq", "'")
def man_sections(name):
    sections, section = {}, None
    with open(f"{prefix}/share/man/man6/{name}.6", encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith(".SH "):
                section = line[4:].strip('"')
                sections[section] = ""
            elif section:
                sections[section] += " " + roff_text(line)
    return {key: " ".join(text.split()) for key, text in sections.items()}
need = {"zentu": {"DESCRIPTION": ["Optimal Solve", "optimal solver", "zentu-solve"],
                  "KEYS": ["Ctrl+O", "optimal solver", "F4", "Statistics", "F8"],
                  "FILES": ["[History]", "Statistics"],
                  "OPTIONS": ["--help", "--version", "POSITION"],
                  "SYNOPSIS": ["--help", "--version", "POSITION"]},
        "zentu-solve": {"NAME": ["zentu-solve"],
                        "DESCRIPTION": ["least number of moves", "zentu(6)"],
                        "SYNOPSIS": ["--help"]}}
for name, wanted in need.items():
    sections = man_sections(name)
    for section, phrases in wanted.items():
        for phrase in phrases:
            if phrase not in sections.get(section, ""):
                faults.append(f"{name}(6) {section} does not mention {phrase!r}")
    if "Ctrl+F" in " ".join(sections.values()):
        faults.append(f"{name}(6) still names Ctrl+F, which is no key of the game")
for fault in faults:
    print(fault, file=sys.stderr)
sys.exit(1 if faults else 0)
PY

# What a package user reads beside the program: the package's Description, the README's
# settings and the help's list of commands tell of Statistics, its keys and its section.
python3 - "$(dirname "$0")/.." <<'PY' || fail "the package's texts leave out Statistics"
import re, sys
root = sys.argv[1]
def read(path):
    with open(f"{root}/{path}", encoding="utf-8") as f:
        return f.read()
control = read("debian/control")
description = control.split("\nDescription:", 1)[1].split("\n\n", 1)[0]
readme = read("README.md")
settings = readme.split("## Settings", 1)[1].split("\n## ", 1)[0]
commands = re.sub(r"<[^>]+>", "", read("resources/help/zentu/commands.html"))
need = {"debian/control Description": (description, ["Statistics", "F4"]),
        "README settings": (settings, ["Statistics", "F4", "[History]"]),
        "help commands": (commands, ["Statistics", "F4", "F8"])}
faults = [f"{where} does not mention {phrase!r}" for where, (text, phrases) in need.items()
          for phrase in phrases if phrase not in text]
for fault in faults:
    print(fault, file=sys.stderr)
sys.exit(1 if faults else 0)
PY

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

# Uninstalling as the README says removes every file the install put down.
(cd "$build" && xargs rm < install_manifest.txt) || fail "xargs rm < install_manifest.txt failed"
left=$(find "$prefix" ! -type d)
[ -z "$left" ] || fail "files left after uninstalling by the manifest: $left"

exit $status
