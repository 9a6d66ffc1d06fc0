#!/usr/bin/env bash
# The bash completion as bash-completion finds it: installed into a scratch prefix, loaded by
# bash-completion's own loader on the first completion of quilm, then asked what it offers
# for a table of command lines typed in a folder of lists and other files.
set -euo pipefail
build=$1
prefix=/opt/quilm-check

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$scratch/stage" cmake --install "$build" --prefix "$prefix" >/dev/null
loader=/usr/share/bash-completion/bash_completion
[ -f "$loader" ] || fail "bash-completion is not installed ($loader)"

# The folder the user types in: lists in either case, a name too long to be a list's, a name
# with a blank, a folder and a file that are no lists; folders holding lists and folders, and
# a list in the home folder.
lists=$scratch/lists
mkdir -p "$lists/FOLDER.QLM" "$lists/sub/deeper" "$lists/my dir" "$scratch/bin"
touch "$lists/SHOP.QLM" "$lists/school.qlm" "$lists/MY LIST.QLM" "$lists/TOOLONGNA.QLM" \
    "$lists/NOTES.TXT" "$lists/SHOP.QLM~" "$lists/sub/far.qlm" "$scratch/TOP.QLM"
printf '#!/bin/sh\n' >"$scratch/bin/qprinter" && chmod 755 "$scratch/bin/qprinter"

# Each case: the words before the cursor, the word being typed, and what must be offered,
# sorted and separated by "|".
cases=(
    "quilm||SHOP|school|MY\\ LIST"
    "quilm|s|SHOP|school"
    "quilm|SH|SHOP"
    "quilm|-|--export|--force|--help|--import|--print-command|--version|-V|-h"
    "quilm|--ex|--export"
    "quilm --export||SHOP|school|MY\\ LIST"
    "quilm --import|sc|school"
    "quilm --import =||SHOP|school|MY\\ LIST"
    "quilm --print-command|qprin|qprinter"
    "quilm --print-command = qprinter||SHOP|school|MY\\ LIST"
    "quilm --print-command lp|sc|school"
    "quilm SHOP||"
    "quilm --export SHOP||"
    "quilm --export = SHOP||"
    "quilm --import school --force||"
    "quilm|su|sub/"
    "quilm|sub/|sub/far"
    "quilm|sub/F|sub/far"
    "quilm|sub/d|sub/deeper/"
    "quilm|my\\ d|my\\ dir/"
    "quilm --export|sub/|sub/far"
    "quilm|~/|~/TOP"
    "quilm|~/li|~/lists/"
    "quilm|nothing|"
    "quilm|sub/deeper/|"
)

# Runs in a bash of its own, as an interactive bash would after bash-completion is read.
cat >"$scratch/ask.sh" <<'ASK'
source "$1"
shift
cd "$LISTS"
# A setting some users have, which the completion must not trip over.
shopt -s failglob
# The completion bash-completion sets up for every command it has not seen yet.
default=$(complete -p -D)
default=${default#*-F }
default=${default%% *}
"$default" quilm "" quilm
defined=$(complete -p quilm 2>/dev/null) || { echo "nothing"; exit; }
function=${defined#*-F }
function=${function%% *}
# Where that function was read from.
shopt -s extdebug
source_file=$(declare -F "$function")
echo "${source_file#* * }"
shopt -u extdebug
for entry in "$@"; do
    IFS='|' read -r before typed _ <<<"$entry"
    read -ra COMP_WORDS <<<"$before"
    COMP_WORDS+=("$typed")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="$before $typed"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    "$function" quilm "$typed" "${COMP_WORDS[COMP_CWORD - 1]}"
    # Marked, so that an empty answer is still a line.
    printf '=%s\n' "$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd'|')"
done
ASK

got=$(cd "$scratch" && env -i HOME="$scratch" PATH="$scratch/bin:/usr/bin:/bin" LANG=C.UTF-8 \
    XDG_DATA_DIRS="$scratch/stage$prefix/share" LISTS="$lists" \
    bash "$scratch/ask.sh" "$loader" "${cases[@]}")
completion="$scratch/stage$prefix/share/bash-completion/completions/quilm"
loaded_from=$(head -n1 <<<"$got")
[ "$loaded_from" = "$completion" ] \
    || fail "bash-completion completes quilm from \"$loaded_from\", not from $completion"
got=$(tail -n +2 <<<"$got")

failures=0
i=0
while IFS= read -r answer; do
    entry=${cases[i]}
    IFS='|' read -r before typed expected <<<"$entry"
    expected=$(tr '|' '\n' <<<"$expected" | LC_ALL=C sort | paste -sd'|')
    answer=${answer#=}
    if [ "$answer" != "$expected" ]; then
        echo "FAIL: \"$before $typed<Tab>\" offers \"$answer\", not \"$expected\"" >&2
        failures=$((failures + 1))
    fi
    i=$((i + 1))
done <<<"$got"
[ "$i" -eq "${#cases[@]}" ] || fail "${#cases[@]} command lines asked, $i answered: $got"
[ "$failures" -eq 0 ] || exit 1
echo "bash-completion loads the completion from $prefix/share; ${#cases[@]} command lines complete"
