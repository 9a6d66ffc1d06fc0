#!/usr/bin/env bash
# Runs every fuzz target built in BUILD_DIR (or only the INPUTs named) for SECONDS each, all at
# once, starting from the seed corpus in fuzz/corpus/<input> and what earlier runs found in
# BUILD_DIR/corpus/<input>.
# Prints the executions of each target; fails when any target found a crash, a leak or a hang
# (the input is left in BUILD_DIR/crashes/ to become a regression test).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:?usage: run-fuzzers.sh BUILD_DIR SECONDS [INPUT...]}"
seconds="${2:?usage: run-fuzzers.sh BUILD_DIR SECONDS [INPUT...]}"
shift 2

# The program saves files in a fresh directory per input; on tmpfs its syncs cost nothing.
# Those directories sit a few levels down in a root of this run's own, removed at the end, so
# a data path the keys set to "..\" or "..\..\" keeps its files in there too.
base=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && base=/dev/shm
root="$(mktemp -d "$base/quilm-fuzz-XXXXXX")"
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/1/2/3/4"
export TMPDIR="$root/1/2/3/4"
export UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}"
mkdir -p "$build/crashes" "$build/logs"

inputs=()
if [ $# -gt 0 ]; then
    wanted=("$@")
else
    wanted=()
    for seeds in fuzz/corpus/*/; do wanted+=("$(basename "$seeds")"); done
fi
for input in "${wanted[@]}"; do
    [ -x "$build/fuzz/${input}_fuzzer" ] || { echo "missing fuzz target ${input}_fuzzer" >&2; exit 1; }
    inputs+=("$input")
done

for input in "${inputs[@]}"; do
    mkdir -p "$build/corpus/$input"
    dictionary=()
    [ -f "fuzz/$input.dict" ] && dictionary=(-dict="fuzz/$input.dict")
    "$build/fuzz/${input}_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 "${dictionary[@]}" -artifact_prefix="$build/crashes/$input-" \
        "$build/corpus/$input" "fuzz/corpus/$input" >"$build/logs/$input.log" 2>&1 &
done

failed=0
for job in $(jobs -p); do wait "$job" || failed=1; done

for input in "${inputs[@]}"; do
    log="$build/logs/$input.log"
    runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)"
    if grep -qE 'ERROR: (libFuzzer|AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: ' "$log"; then
        echo "$input: FAILED after ${runs:-?} executions (see $log)"
        grep -E 'ERROR|runtime error|SUMMARY|Test unit written' "$log" | head -5
        failed=1
    else
        echo "$input: ${runs:-?} executions, no failure"
    fi
done
exit "$failed"
