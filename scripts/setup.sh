#!/usr/bin/env bash
# Installs what building and testing Zentu needs on Debian or Ubuntu, when it is missing.
# Extra package names (for the sanitizer, fuzz, benchmark and package runs) may follow as
# arguments. The script the user ran names itself in ZENTU_COMMAND (see run.sh), so that a
# message says what to run again; run on its own, this script is that command.
set -euo pipefail

packages=(cmake g++ make pkg-config qt6-base-dev qt6-base-dev-tools qt6-wayland libgl-dev libxcb1-dev
          desktop-file-utils appstream "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "Zentu needs these packages, which are not installed: ${missing[*]}" >&2
      echo "Install them as root, for example: apt-get install ${missing[*]}" >&2
      echo "then run ${ZENTU_COMMAND:-bash $0${*:+ $*}} again." >&2
      exit 1
    fi
    sudo_cmd=(sudo)
  fi
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
