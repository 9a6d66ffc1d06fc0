#!/usr/bin/env bash
# make run on a fresh clone says once that it is building the editor, since that takes a while,
# and is silent otherwise: no build output, and nothing at all once the editor is built. CMake
# and the compiler are stand-ins here, so that nothing is really built.
set -euo pipefail
source=$1

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# cmake configures by writing a cache and builds by writing an editor that says it ran; both
# print what a real build would, which make run must keep to itself.
tools=$scratch/tools
mkdir -p "$tools"
cat >"$tools/cmake" <<'TOOL'
#!/bin/sh
echo "-- Configuring done"
while [ $# -gt 0 ]; do
    case $1 in
        -B) mkdir -p "$2" && : >"$2/CMakeCache.txt" ;;
        --build) printf '#!/bin/sh\necho "the editor ran with $*"\n' >"$2/quilm" && chmod 755 "$2/quilm"
                 echo "[100%] Linking CXX executable quilm" ;;
    esac
    shift
done
TOOL
printf '#!/bin/sh\nexit 0\n' >"$tools/c++"
printf '#!/bin/sh\n[ "$1" = --exists ] && [ "$2" = ncursesw ]\n' >"$tools/pkg-config"
chmod 755 "$tools"/*

# Not the jobserver of a make that may have started the tests; no -C, which makes make say
# where it goes.
run_make() { (cd "$source" && env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL PATH="$tools:$PATH" \
    make BUILD_DIR="$scratch/build" "$@" 2>&1); }

first=$(run_make run ARGS=shop)
expected="Building the editor in $scratch/build/ ...
the editor ran with shop"
[ "$first" = "$expected" ] || fail "the first make run printed: $first"

again=$(run_make run ARGS=shop)
[ "$again" = "the editor ran with shop" ] || fail "make run with the editor built printed: $again"
echo "says once that it builds the editor, and nothing more"
