#!/usr/bin/env bash
# The set-up run by a normal user on a machine without sudo names the missing packages and
# how to install them, instead of stopping at "sudo: command not found".
set -euo pipefail
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
# A copy the normal user can read wherever the checkout lies, and only the tools the set-up
# uses, with no sudo among them.
cp "$(dirname "$0")/../scripts/setup.sh" "$bin/setup.sh"
setup="$bin/setup.sh"
for tool in bash dpkg-query grep id env; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
chmod 755 "$bin" "$setup"
status=0
as_user=()
[ "$(id -u)" -ne 0 ] || as_user=(runuser -u nobody --)
output=$("${as_user[@]}" env PATH="$bin" bash "$setup" zentu-no-such-package 2>&1) || status=$?
echo "$output"
[ "$status" -ne 0 ] || { echo "FAIL: the set-up went on without the packages"; exit 1; }
grep -q "apt-get install .*zentu-no-such-package" <<<"$output" || { echo "FAIL: no package list"; exit 1; }
if grep -q "command not found" <<<"$output"; then echo "FAIL: a missing command"; exit 1; fi
echo "1 passed, 0 failed"
