#!/usr/bin/env bash
# Builds the Debian package in build-deb/ (zentu_VERSION_ARCH.deb, its debug symbols and the
# .changes file), installing the build dependencies from the Debian archive when missing.
# dpkg-buildpackage writes beside the source tree, so the tree is copied into build-deb/ first
# and nothing lands outside the checkout. DEB_BUILD_OPTIONS passes through: parallel=N sets
# the number of build jobs, which is otherwise the number of processors.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/setup.sh dpkg-dev
if ! dpkg-checkbuilddeps; then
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
