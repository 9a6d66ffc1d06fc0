#!/usr/bin/env bash
# quilm.exe as a user runs it: under wine, in a tmux window of 80x25, from the title screen to
# an edit, a Save and Quit. The list file must hold the bytes the Linux build writes, and the
# program must end with status 0. The screen's colours are not looked at: wine draws some of
# them wrong.
#   end_to_end.sh QUILM_EXE      (WINEPREFIX names the prefix to use)
set -euo pipefail
exe=$1
: "${WINEPREFIX:?WINEPREFIX must name the prefix of the build}"

work=$(mktemp -d)
# A tmux server of its own for each window, its socket in the test's folder: a new server on a
# socket whose last one was just killed may not start.
runs=0
socket=$work/tmux-0
stop_servers() {
    for ((run = 1; run <= runs; run++)); do
        tmux -S "$work/tmux-$run" kill-server 2>/dev/null || true
    done
    return 0
}
trap 'stop_servers; rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    tmux -S "$socket" capture-pane -p 2>/dev/null >&2 || true
    exit 1
}

screen() { tmux -S "$socket" capture-pane -p; }
# Waits, 30 s at most, for `text` on the screen.
wait_for() {
    for _ in $(seq 300); do
        screen | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    fail "\"$1\" never showed"
}
keys() { tmux -S "$socket" send-keys "$@"; }

# quilm.exe in a window of `columns` x `rows`, its exit status to $work/status.
start() {
    rm -f "$work/status"
    tmux -S "$socket" kill-server 2>/dev/null || true
    runs=$((runs + 1))
    socket=$work/tmux-$runs
    tmux -S "$socket" new-session -d -x "$1" -y "$2" -c "$work" \
        "WINEPREFIX='$WINEPREFIX' WINEDEBUG=-all wine '$exe'; echo \$? > '$work/status'; sleep 60"
}
# Waits, 30 s at most, for quilm.exe to end with `status`.
ended_with() {
    for _ in $(seq 300); do [ -s "$work/status" ] && break; sleep 0.1; done
    [ -s "$work/status" ] || fail "quilm.exe did not end"
    [ "$(cat "$work/status")" = "$1" ] || fail "quilm.exe ended with status $(cat "$work/status")"
}

start 80 25
wait_for "Press a key"
keys Enter
wait_for "New  Open  Edit"
keys E
sleep 0.3
keys -l "Hello Windows"
keys Enter
wait_for "Hello Windows"
keys S
wait_for "Save as..."
keys Enter
for _ in $(seq 300); do [ -f "$work/LIST1.QLM" ] && break; sleep 0.1; done
wait_for "New  Open  Edit"
sleep 0.5
keys Q
wait_for "QUIT?"
keys y
ended_with 0

# 99 records: the line in quotes, filled to 70 characters, then CR LF.
python3 - "$work/LIST1.QLM" <<'PYTHON' || fail "LIST1.QLM does not hold the list as Linux writes it"
import sys
lines = ["Hello Windows"] + [""] * 98
expected = b"".join(b'"' + line.ljust(70).encode() + b'"\r\n' for line in lines)
sys.exit(0 if open(sys.argv[1], "rb").read() == expected else 1)
PYTHON

# In 80x23 the whole screen is in sight, the menu bar on the last row; in 60x20 the size
# message says what is needed, and Esc leaves it.
start 80 23
wait_for "Press a key"
keys Enter
wait_for "New  Open  Edit"
screen | sed -n 23p | grep -qF "New  Open  Edit" || fail "the menu bar is not on row 23 of 80x23"
screen | sed -n 1p | grep -qF "F1  Help" || fail "the top row is not in sight in 80x23"
keys Q
wait_for "QUIT?"
keys y
ended_with 0
start 60 20
wait_for "This one is 60 x 20."
screen | sed -n 1,2p | grep -qF "of at least 80 x 23." || fail "the size message is not at the top"
keys Escape
ended_with 0

echo "quilm.exe saved the list byte for byte, ended with status 0 and fits an 80x23 window"
