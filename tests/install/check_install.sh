#!/usr/bin/env bash
# make install into a scratch DESTDIR under a chosen prefix: the stripped editor in bin, its
# compressed manual page in share/man/man1, its licence and compressed changelog in
# share/doc/quilm, its desktop entry and its bash completion, nothing outside the prefix; then
# make uninstall with the same settings leaves no file behind.
set -euo pipefail
source=$1
build=$2
prefix=/opt/quilm-check

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
stage=$scratch/stage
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
for file in share/applications/quilm.desktop share/bash-completion/completions/quilm; do
    [ -f "$root/$file" ] || fail "no $file"
done
zcat "$root/share/doc/quilm/changelog.gz" | grep -q '^quilm (1\.0) ' \
    || fail "share/doc/quilm/changelog.gz has no entry for 1.0"
[ -f "$root/share/man/man1/quilm.1.gz" ] || fail "no manual page at share/man/man1/quilm.1.gz"
page="$scratch/quilm.1"
zcat "$root/share/man/man1/quilm.1.gz" >"$page"
outside=$(cd "$stage" && find . -type f ! -path ".$prefix/*")
[ -z "$outside" ] || fail "installed outside the prefix: $outside"

warnings=$(groff -man -ww -z "$page" 2>&1)
[ -z "$warnings" ] || fail "the manual page does not format cleanly: $warnings"
# mandoc reads the date and every escape too; its style notes (long source lines) are no fault.
warnings=$(mandoc -Tlint -W warning "$page" 2>&1) \
    || fail "mandoc finds faults in the manual page: $warnings"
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
