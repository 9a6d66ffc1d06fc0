#!/usr/bin/env bash
# Installs a build into a scratch DESTDIR under a chosen prefix and checks what lands where:
# the editor in bin, its manual page in share/man/man1, nothing outside the prefix.
set -euo pipefail
build=$1
expect_binary=$2
prefix=/opt/quilm-check

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$stage" cmake --install "$build" --prefix "$prefix" >/dev/null
root="$stage$prefix"

page="$root/share/man/man1/quilm.1"
[ -f "$page" ] || fail "no manual page at share/man/man1/quilm.1"
if [ "$expect_binary" = 1 ]; then
    [ -x "$root/bin/quilm" ] || fail "no executable at bin/quilm"
fi
outside=$(cd "$stage" && find . -type f ! -path ".$prefix/*")
[ -z "$outside" ] || fail "installed outside the prefix: $outside"

warnings=$(groff -man -ww -z "$page" 2>&1)
[ -z "$warnings" ] || fail "the manual page does not format cleanly: $warnings"
for section in NAME SYNOPSIS KEYS FILES "EXIT STATUS"; do
    grep -q "^\.SH \"\?$section\"\?$" "$page" || fail "the manual page has no $section section"
done
for name in QUILM.CFG .QLM LPT1.PRN; do
    grep -q "$name" "$page" || fail "the manual page does not name $name"
done
echo "installed under $prefix: $(cd "$root" && find . -type f | sort | tr '\n' ' ')"
