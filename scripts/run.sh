#!/usr/bin/env bash
# Sets up, builds and starts the game, which needs a graphical session (X11 or Wayland): without
# one it says so at once, before anything is installed or built.
set -euo pipefail
# The command the user ran, for the set-up's message should something be missing.
export ZENTU_COMMAND="${ZENTU_COMMAND:-bash $0${*:+ $*}}"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  echo "Zentu is a game with a window: it needs a graphical session (X11 or Wayland), and there is" >&2
  echo "none here (DISPLAY and WAYLAND_DISPLAY are not set). Run $0 from a terminal of a desktop" >&2
  echo "session, or build without starting the game: bash scripts/build.sh" >&2
  exit 1
fi
cd "$(dirname "$0")/.."
bash scripts/build.sh -DZENTU_WERROR=OFF -DBUILD_TESTING=OFF
exec ./build/zentu
