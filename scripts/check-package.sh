#!/usr/bin/env bash
# Checks a Debian package of quilm as a distribution would before taking it, and fails on any
# error or warning: lintian --pedantic on the package, hardening-check on the editor in it,
# desktop-file-validate on its desktop entry.
#
#   scripts/check-package.sh build/quilm_1.0_amd64.deb
set -euo pipefail
deb=${1:?usage: scripts/check-package.sh PACKAGE.deb}
cd "$(dirname "$0")/.."
scripts/ensure-deps.sh package-check

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch"

echo "lintian --pedantic $deb"
# lintian warns that root runs it; that line is no finding about the package.
lintian --pedantic --display-info --fail-on error,warning "$deb" 2> >(grep -v 'running with root privileges' >&2)

# The mark of control flow protection (x86 IBT and SHSTK) is given only when every object
# linked in carries it, and the C library's start files of Debian 12 carry none, so no program
# linked there has it: it is checked where those files have it.
hardening_options=()
start_file=$(c++ -print-file-name=Scrt1.o)
if ! readelf -n "$start_file" 2>/dev/null | grep -q 'x86 feature: IBT, SHSTK'; then
    hardening_options+=(--nocfprotection)
fi
hardening-check "${hardening_options[@]}" "$scratch/usr/bin/quilm"

desktop-file-validate "$scratch/usr/share/applications/quilm.desktop"
echo "$deb: lintian, hardening-check and desktop-file-validate find nothing to refuse"
