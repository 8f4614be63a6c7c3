#!/usr/bin/env bash
# A newcomer's first runs, as a normal user on a machine without sudo and with packages
# missing: each script names the packages to install (debhelper among them for the package)
# and itself as the command to run again, never stopping at "sudo: command not found"; run.sh
# without a display says that the game needs a graphical session before doing anything; and a
# run.sh build after the test command's -Werror build is configured without -Werror.
set -euo pipefail
source_root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A copy of the checkout that the normal user can read and build in wherever the checkout lies.
tree=$work/zentu
mkdir "$tree"
tar -C "$source_root" --exclude=./.git --exclude='./build*' -cf - . | tar -C "$tree" -xf -

# Only the tools the scripts use, with no sudo among them. dpkg-query answers from a list of
# installed packages (the file "installed": "all", or nothing), so that the run does not depend
# on what this machine has; cmake configures for real, and builds nothing.
bin=$work/bin
mkdir "$bin"
for tool in bash dirname grep id env nproc cat; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
cat > "$bin/dpkg-query" <<EOF
#!$(command -v bash)
[ "\$(cat "$work/installed")" = all ] && echo "install ok installed"
exit 0
EOF
cat > "$bin/cmake" <<EOF
#!$(command -v bash)
[ "\$1" = --build ] && exit 0
PATH="$PATH" exec "$(command -v cmake)" "\$@"
EOF
chmod 755 "$bin"/dpkg-query "$bin"/cmake
chmod -R a+rwX "$work"

as_user=()
[ "$(id -u)" -ne 0 ] || as_user=(runuser -u nobody --)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Runs a script of the copy as the normal user in a clean environment; sets output and status.
run() {
  local display=$1
  shift
  status=0
  output=$(cd "$tree" && "${as_user[@]}" env -i PATH="$bin" HOME="$work" ${display:+DISPLAY=$display} \
             bash "$@" 2>&1) || status=$?
  echo "--- bash $* (status $status)"
  echo "$output"
}

# With packages missing, each script stops, names them and says what to run again.
echo none > "$work/installed"
while IFS='|' read -r script packages; do
  run :0 $script
  [ "$status" -ne 0 ] || fail "$script went on without the packages"
  for package in $packages; do
    [[ " $(grep -o 'apt-get install .*' <<<"$output") " == *" $package "* ]] || fail "$script does not name $package"
  done
  grep -qF "then run bash $script again." <<<"$output" || fail "$script does not name itself to run again"
  if grep -q "command not found" <<<"$output"; then fail "$script runs a missing command"; fi
done <<'CASES'
scripts/setup.sh zentu-no-such-package|cmake qt6-base-dev zentu-no-such-package
scripts/package.sh|debhelper dpkg-dev cmake qt6-base-dev
scripts/run.sh|cmake g++ qt6-base-dev
scripts/test.sh|cmake qt6-base-dev xvfb
CASES

# Without a display run.sh says so plainly, at once, and installs and builds nothing.
run "" scripts/run.sh
[ "$status" -ne 0 ] || fail "run.sh without a display succeeded"
grep -q "needs a graphical session" <<<"$output" || fail "run.sh without a display does not say it needs a graphical session"
if grep -q "packages\|Reinstalling\|Aborted" <<<"$output"; then fail "run.sh without a display went on"; fi

# The test command's -Werror does not carry over into the next run.sh build.
echo all > "$work/installed"
run :0 scripts/build.sh -DZENTU_WERROR=ON -DBUILD_TESTING=ON
grep -qx "ZENTU_WERROR:BOOL=ON" "$tree/build/CMakeCache.txt" || fail "the -Werror build was not configured with it"
run :0 scripts/run.sh
grep -qx "ZENTU_WERROR:BOOL=OFF" "$tree/build/CMakeCache.txt" || fail "run.sh builds with the -Werror of the build before"
run :0 scripts/build.sh
grep -qx "ZENTU_WERROR:BOOL=OFF" "$tree/build/CMakeCache.txt" || fail "build.sh builds with the -Werror of the build before"

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
echo "all passed"
