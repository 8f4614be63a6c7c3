#!/usr/bin/env bash
# Sets up, builds and runs every test. Warnings are errors only where asked for with
# ZENTU_WERROR=ON (as CI does, whose compiler and Qt are known): a newer compiler's or Qt's
# warnings must not stop a newcomer's build.
set -euo pipefail
# The command the user ran, for the set-up's message should something be missing.
export ZENTU_COMMAND="${ZENTU_COMMAND:-bash $0${*:+ $*}}"
cd "$(dirname "$0")/.."
# The screen-reader, X and Wayland tests run the game under these real clients: a screen
# reader's client and Orca itself, an X server with and without a window manager, a compositor.
bash scripts/setup.sh at-spi2-core dbus python3-gi python3-pyatspi gir1.2-atspi-2.0 orca \
  xvfb xdotool x11-utils openbox weston
bash scripts/build.sh -DZENTU_WERROR="${ZENTU_WERROR:-OFF}" -DBUILD_TESTING=ON
jobs=$(nproc 2>/dev/null || echo 2)
cd build
ctest --output-on-failure --parallel "$jobs"
