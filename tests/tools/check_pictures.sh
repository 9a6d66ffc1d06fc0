#!/usr/bin/env bash
# Runs the picture tool into a scratch folder: all four screens are found and written as SVG.
set -euo pipefail
tool=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$tool" "$out"
for name in title main help setup; do
    file="$out/$name.svg"
    [ -s "$file" ] || { echo "FAIL: no picture of the $name screen" >&2; exit 1; }
    head -c 5 "$file" | grep -q '<svg' || { echo "FAIL: $name.svg is not SVG" >&2; exit 1; }
    tail -n 1 "$file" | grep -q '</svg>' || { echo "FAIL: $name.svg is cut short" >&2; exit 1; }
done
