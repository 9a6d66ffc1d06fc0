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
socket=quilm-e2e-$$
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    tmux -L "$socket" capture-pane -p 2>/dev/null >&2 || true
    exit 1
}

screen() { tmux -L "$socket" capture-pane -p; }
# Waits, 30 s at most, for `text` on the screen.
wait_for() {
    for _ in $(seq 300); do
        screen | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    fail "\"$1\" never showed"
}
keys() { tmux -L "$socket" send-keys "$@"; }

tmux -L "$socket" new-session -d -x 80 -y 25 -c "$work" \
    "WINEPREFIX='$WINEPREFIX' WINEDEBUG=-all wine '$exe'; echo \$? > '$work/status'; sleep 60"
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
for _ in $(seq 300); do [ -s "$work/status" ] && break; sleep 0.1; done
[ -s "$work/status" ] || fail "quilm.exe did not end after Quit"
[ "$(cat "$work/status")" = 0 ] || fail "quilm.exe ended with status $(cat "$work/status")"

# 99 records: the line in quotes, filled to 70 characters, then CR LF.
python3 - "$work/LIST1.QLM" <<'PYTHON' || fail "LIST1.QLM does not hold the list as Linux writes it"
import sys
lines = ["Hello Windows"] + [""] * 98
expected = b"".join(b'"' + line.ljust(70).encode() + b'"\r\n' for line in lines)
sys.exit(0 if open(sys.argv[1], "rb").read() == expected else 1)
PYTHON
echo "quilm.exe started, saved the list byte for byte and ended with status 0"
