#!/usr/bin/env bash
# Runs the tests of a Windows build under wine: scripts/run-windows-tests.sh BUILD_DIR JOBS
#
# One wineserver serves every test program, kept running for the whole run (starting one for
# each program would take seconds apiece), in the build's own prefix, and is stopped at the end.
set -euo pipefail
build=$1
jobs=${2:-$(nproc)}

case $build in /*) ;; *) build=$PWD/$build ;; esac
export WINEPREFIX=$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
# The first run makes the prefix; without a display wine asks nothing.
unset DISPLAY WAYLAND_DISPLAY
if [ ! -d "$WINEPREFIX/drive_c" ]; then
    echo "Making the wine prefix in $WINEPREFIX ..."
    # wineboot's status says little (it reports tools a minimal wine lacks); the prefix does.
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w
    [ -d "$WINEPREFIX/drive_c" ] || { echo "wine made no prefix in $WINEPREFIX" >&2; exit 1; }
fi
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
# wine's own services start with the first program and outlive it, holding on to its output:
# started here, they hold nothing that ctest waits on.
wine cmd.exe /c exit </dev/null >/dev/null 2>&1 || true
cd "$build"
ctest --output-on-failure --no-tests=error -j "$jobs" --timeout 120
