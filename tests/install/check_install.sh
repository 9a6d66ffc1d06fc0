#!/usr/bin/env bash
# make install into a scratch DESTDIR under a chosen prefix: the stripped editor in bin, its
# manual page in share/man/man1, its licence in share/doc/quilm, nothing outside the prefix;
# then make uninstall with the same settings leaves no file behind.
set -euo pipefail
source=$1
build=$2
prefix=/opt/quilm-check

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# Not the jobserver of a make that may have started the tests.
run_make() { env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -s -C "$source" BUILD_DIR="$build" \
    PREFIX="$prefix" DESTDIR="$stage" "$@"; }

run_make install >/dev/null
root="$stage$prefix"

[ -x "$root/bin/quilm" ] || fail "no executable at bin/quilm"
if readelf -S "$root/bin/quilm" | grep -q '\.symtab'; then fail "bin/quilm is not stripped"; fi
"$root/bin/quilm" --version | grep -q '^Quilmander ' || fail "the installed editor does not run"
cmp -s "$root/share/doc/quilm/copyright" "$source/LICENSE" \
    || fail "share/doc/quilm/copyright is not the licence"
page="$root/share/man/man1/quilm.1"
[ -f "$page" ] || fail "no manual page at share/man/man1/quilm.1"
outside=$(cd "$stage" && find . -type f ! -path ".$prefix/*")
[ -z "$outside" ] || fail "installed outside the prefix: $outside"

warnings=$(groff -man -ww -z "$page" 2>&1)
[ -z "$warnings" ] || fail "the manual page does not format cleanly: $warnings"
for section in NAME SYNOPSIS KEYS FILES ENVIRONMENT "EXIT STATUS"; do
    grep -q "^\.SH \"\?$section\"\?$" "$page" || fail "the manual page has no $section section"
done
for name in QUILM.CFG .QLM LPT1.PRN QUILM_PRINT_COMMAND QUILM_PRINTER QUILM_PRINT_CHARSET \
    QUILM_PALETTE COLORTERM 'print\-command'; do
    grep -qF "$name" "$page" || fail "the manual page does not name $name"
done
echo "installed under $prefix: $(cd "$root" && find . -type f | sort | tr '\n' ' ')"

run_make uninstall >/dev/null
left=$(cd "$stage" && find . -type f)
[ -z "$left" ] || fail "make uninstall left: $left"
[ ! -e "$root/share/doc/quilm" ] || fail "make uninstall left share/doc/quilm"
echo "make uninstall removed them all"
