#!/usr/bin/env bash
# The Debian package that make package builds: what dpkg -c lists, the control fields, and
# the editor itself, which is the one make install puts in place; as root it is installed into
# a private dpkg root, run, and removed again, without touching the system's own packages.
set -euo pipefail
build=$1

# Elsewhere than on Debian there may be no dpkg to build or read a package with: skipped.
command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null || exit 77

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) \
    || fail "cpack failed: $(cat "$scratch/cpack.log")"
deb=$(find "$scratch/out" -maxdepth 1 -name 'quilm_*.deb')
[ -n "$deb" ] || fail "no quilm_*.deb was made: $(cat "$scratch/cpack.log")"

files=$(dpkg -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sort | tr '\n' ' ')
expected="./usr/bin/quilm ./usr/share/applications/quilm.desktop \
./usr/share/bash-completion/completions/quilm ./usr/share/doc/quilm/changelog.gz \
./usr/share/doc/quilm/copyright ./usr/share/man/man1/quilm.1.gz "
[ "$files" = "$expected" ] || fail "the package holds \"$files\", not \"$expected\""
[ "$(dpkg-deb -f "$deb" Package)" = quilm ] || fail "the package is not named quilm"
depends=$(dpkg-deb -f "$deb" Depends)
dpkg-deb -x "$deb" "$scratch/unpacked"
# A library is named where the editor loads it, not where it is linked in.
needed=$(readelf -d "$scratch/unpacked/usr/bin/quilm" | grep NEEDED || true)
for library in libc6:libc.so libtinfo:libtinfo; do
    if [[ "$needed" == *"${library#*:}"* && "$depends" != *"${library%%:*}"* ]]; then
        fail "Depends does not name ${library%%:*}: $depends"
    fi
done
if readelf -S "$scratch/unpacked/usr/bin/quilm" | grep -q '\.symtab'; then
    fail "the packaged editor is not stripped"
fi
DESTDIR="$scratch/installed" cmake --install "$build" --prefix /usr --strip >/dev/null
cmp -s "$scratch/unpacked/usr/bin/quilm" "$scratch/installed/usr/bin/quilm" \
    || fail "the packaged editor is not the one make install puts in place"
echo "$(basename "$deb"): $files; Depends: $depends"

[ "$EUID" -eq 0 ] || exit 0
root="$scratch/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
# The private root holds no libraries, so the package's dependencies cannot be met there.
dpkg --root="$root" --force-depends -i "$deb" >"$scratch/dpkg.log" 2>&1 \
    || fail "dpkg -i failed: $(cat "$scratch/dpkg.log")"
dpkg --root="$root" -s quilm | grep -q '^Status: install ok installed$' || fail "not installed"
"$root/usr/bin/quilm" --version | grep -q '^Quilmander ' || fail "the packaged editor does not run"
dpkg --root="$root" -r quilm >"$scratch/dpkg.log" 2>&1 \
    || fail "dpkg -r failed: $(cat "$scratch/dpkg.log")"
left=$(cd "$root" && find . -path ./var -prune -o ! -type d -print)
[ -z "$left" ] || fail "dpkg -r left: $left"
echo "installed with dpkg -i and removed with dpkg -r in a private root"
