#!/usr/bin/env bash
# The dependency check looks for the tools themselves: with every tool of the editor at hand it
# goes on silently whatever the distribution, and without some it names each one missing with
# the Debian package that holds it. Run as an ordinary user, so that it never installs.
set -euo pipefail
script=$1

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
chmod 755 "$scratch"

# A PATH of stand-ins: pkg-config knows only the libraries named in $scratch/libraries.
stand_ins() {
    local dir=$scratch/$1
    shift
    mkdir -p "$dir"
    for tool in "$@"; do
        if [ "$tool" = pkg-config ]; then
            printf '#!/bin/sh\n%s -qx "$2" %s/libraries\n' "$(command -v grep)" "$scratch" \
                >"$dir/$tool"
        else
            printf '#!/bin/sh\nexit 0\n' >"$dir/$tool"
        fi
        chmod 755 "$dir/$tool"
    done
    echo "$dir"
}
# The checkout may lie in a folder that nobody cannot reach.
cp "$script" "$scratch/ensure-deps.sh"
chmod 755 "$scratch/ensure-deps.sh"
script=$scratch/ensure-deps.sh
printf 'ncursesw\n' >"$scratch/libraries"
chmod 644 "$scratch/libraries"

check() {  # check PATH purpose: runs the script as nobody; its output in $out, status in $status
    set +e
    out=$(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups env -i PATH="$1" \
        /bin/bash "$script" "$2" 2>&1)
    status=$?
    set -e
}

check "$(stand_ins all cmake c++ make pkg-config)" editor
[ "$status" -eq 0 ] || fail "with every tool at hand it failed: $out"
[ -z "$out" ] || fail "with every tool at hand it printed: $out"

check "$(stand_ins some make pkg-config tmux)" test
[ "$status" -ne 0 ] || fail "with cmake, a compiler and GoogleTest missing it went on"
for missing in "  cmake" "  a C++ compiler (c++)" "  GoogleTest (pkg-config gtest)"; do
    grep -qxF "$missing" <<<"$out" || fail "\"$missing\" is not named: $out"
done
grep -qF "sudo apt-get install cmake g++ libgtest-dev" <<<"$out" \
    || fail "the Debian packages are not named: $out"
if grep -qxF "  tmux" <<<"$out"; then fail "tmux is named though it is there: $out"; fi

# The Windows build: the cross-compiler is all it needs beside cmake and make; its tests need
# wine too, named with its package.
check "$(stand_ins cross cmake make x86_64-w64-mingw32-g++-posix)" windows
[ "$status" -eq 0 ] && [ -z "$out" ] || fail "with the cross-compiler at hand windows said: $out"
check "$(stand_ins crossnowine cmake make tmux x86_64-w64-mingw32-g++-posix)" windows-test
[ "$status" -ne 0 ] || fail "with wine missing windows-test went on"
grep -qxF "  wine" <<<"$out" || fail "wine is not named: $out"
grep -qF "sudo apt-get install wine" <<<"$out" || fail "wine's package is not named: $out"
echo "goes on with the tools at hand and names what is missing"
