#!/usr/bin/env bash
# Builds the Debian package in build-deb/ (zentu_VERSION_ARCH.deb, its debug symbols and the
# .changes file), installing the build dependencies from the Debian archive when missing.
# dpkg-buildpackage writes beside the source tree, so the tree is copied into build-deb/ first
# and nothing lands outside the checkout. DEB_BUILD_OPTIONS passes through: parallel=N sets
# the number of build jobs, which is otherwise the number of processors.
set -euo pipefail
# The command the user ran, for the set-up's message should something be missing.
export ZENTU_COMMAND="${ZENTU_COMMAND:-bash $0${*:+ $*}}"
cd "$(dirname "$0")/.."
root=$PWD

# debhelper and dpkg-dev build the package; the set-up's own list has the rest of
# debian/control's Build-Depends (cmake, qt6-base-dev).
bash scripts/setup.sh dpkg-dev debhelper
if ! unmet=$(dpkg-checkbuilddeps 2>&1); then
  if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null 2>&1; then
    echo "$unmet" >&2
    echo "Install the build dependencies as root, for example: apt-get build-dep $root" >&2
    echo "then run $ZENTU_COMMAND again." >&2
    exit 1
  fi
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get build-dep -y --no-install-recommends ./
fi

version=$(dpkg-parsechangelog -S Version)
out=$root/build-deb
source=$out/zentu-$version
rm -rf "$out"
mkdir -p "$source"
# Everything but git's data and the build folders, which .gitignore keeps out of git too.
find . -mindepth 1 -maxdepth 1 ! -name .git ! -name 'build*' -exec cp -a {} "$source"/ \;

(cd "$source" && dpkg-buildpackage -us -uc -b)
ls "$out"/*.deb
