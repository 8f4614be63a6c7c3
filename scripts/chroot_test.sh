#!/usr/bin/env bash
# Runs the README's test command as a newcomer on another Debian would: in a fresh chroot of
# SUITE (trixie, Debian 13, by default) made by debootstrap from the Debian mirror that apt
# uses here, from a copy of this checkout's files, first as a plain user with sudo and then
# as root through a login shell; then, as root, each further script named (sanitize.sh,
# fuzz.sh, check_package.sh). Must run as root. Nothing is kept: the chroot is made anew in a
# temporary folder and removed, its mounts undone, on every exit; but with ZENTU_CHROOT=DIR it
# lives in DIR, is made only when DIR holds none yet, and is kept (its mounts undone), so that a
# fault can be chased through many runs in the same system.
# ZENTU_WERROR passes through to the runs; DEBIAN_MIRROR overrides the mirror.
set -euo pipefail
export ZENTU_COMMAND="${ZENTU_COMMAND:-bash $0${*:+ $*}}"
cd "$(dirname "$0")/.."
suite=${1:-trixie}
shift || true
if [ "$(id -u)" -ne 0 ]; then
  echo "$0 makes a chroot and mounts into it: run it as root." >&2
  exit 1
fi
bash scripts/setup.sh debootstrap

# The Debian archive of apt's own sources (not the security archive).
mirror=${DEBIAN_MIRROR:-$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null |
  sed -n -e 's/^deb \(\[[^]]*\] \)\?\([^ ]*\) .*/\2/p' -e 's/^URIs: *\([^ ]*\).*/\1/p' |
  grep -v -- '-security' | head -n 1 || true)}
mirror=${mirror:-http://deb.debian.org/debian}

if [ -n "${ZENTU_CHROOT:-}" ]; then
  work=$(realpath -m "$ZENTU_CHROOT")
  mkdir -p "$work"
else
  work=$(mktemp -d /var/tmp/zentu-chroot.XXXXXX)
fi
root=$work/$suite
mounts=()
cleanup() {
  # Whatever still runs inside (a test's helper left behind) would hold the mounts.
  for proc in /proc/[0-9]*; do
    [ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ] && kill -KILL "${proc#/proc/}" 2>/dev/null
  done
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}"
  done
  [ -n "${ZENTU_CHROOT:-}" ] || rm -rf --one-file-system "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

if [ -e "$root/.zentu-made" ]; then
  echo "== $suite kept in $root"
else
  echo "== debootstrap $suite from $mirror"
  debootstrap --variant=minbase --include=sudo,ca-certificates "$suite" "$root" "$mirror" > "$work/debootstrap.log" 2>&1 ||
    { tail -n 30 "$work/debootstrap.log"; exit 1; }
  touch "$root/.zentu-made"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount_in() { mount "$@" "$root$target"; mounts+=("$root$target"); }
target=/proc mount_in -t proc proc
target=/sys mount_in -t sysfs sysfs
target=/dev mount_in --bind /dev
target=/dev/pts mount_in --bind /dev/pts
target=/tmp mount_in -t tmpfs -o mode=1777 tmpfs

# The checkout's files as a clone has them: tracked and new ones, without what git ignores.
copy_into() {
  mkdir -p "$root$1"
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    tar --null -T - -cf - | tar -xf - -C "$root$1"
}

in_root() { chroot "$root" /usr/bin/env -i TERM="${TERM:-dumb}" PATH=/usr/sbin:/usr/bin:/sbin:/bin "$@"; }
test_command="bash scripts/test.sh"
[ -n "${ZENTU_WERROR:-}" ] && test_command="ZENTU_WERROR=$ZENTU_WERROR $test_command"

# A plain user who may use sudo, as on a desktop: the set-up installs through sudo.
in_root id player > /dev/null 2>&1 || in_root useradd --create-home --shell /bin/bash --groups sudo player
echo 'player ALL=(ALL) NOPASSWD: ALL' > "$root/etc/sudoers.d/player"
chmod 440 "$root/etc/sudoers.d/player"
copy_into /home/player/zentu
in_root chown -R player:player /home/player/zentu
echo "== $suite: $test_command as a plain user with sudo"
in_root runuser -u player -- bash -lc "cd ~/zentu && $test_command"

copy_into /root/zentu
echo "== $suite: $test_command as root from a login shell"
in_root runuser -u root -- bash -lc "cd ~/zentu && $test_command"
for script in "$@"; do
  echo "== $suite: bash scripts/$script as root from a login shell"
  in_root runuser -u root -- bash -lc "cd ~/zentu && ${ZENTU_WERROR:+ZENTU_WERROR=$ZENTU_WERROR }bash scripts/$script"
done
echo "$suite: the tests passed as a plain user and as root${*:+, and so did $*}"
