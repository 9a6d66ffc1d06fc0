# bash completion for quilm: its options, a command after --print-command, and the names of
# the lists in the working folder, or in the folder typed, where a list name goes.

# The lists whose names quilm takes, in the working folder or in the folder the typed word
# names (lists/sh, ~/lists/): NAME.QLM in any case, 1 to 8 characters, matched against the
# typed name whatever its case, as quilm finds them. Where no list matches, the folders there
# that match, so that a list in another folder can be reached a folder at a time.
_quilm_list_names() {
    local typed=${1//\\/} folder="" quoted="" look file name restore
    [[ $typed == */* ]] && folder=${typed%/*}/
    local part=${typed#"$folder"}
    # A leading ~ or ~user stays as typed, unquoted, so that the shell still expands it; it is
    # expanded here only when it is no more than a user name.
    look=$folder
    local tilde=${folder%%/*}
    if [[ $tilde =~ ^~[A-Za-z0-9._-]*$ ]]; then
        local home
        eval "home=$tilde"
        quoted=$tilde
        folder=${folder#"$tilde"}
        look=$home$folder
    fi
    [[ -n $folder ]] && quoted+=$(printf '%q' "$folder")
    # The user's failglob would make a folder without lists an error.
    restore=$(shopt -p nullglob nocaseglob dotglob failglob)
    shopt -s nullglob nocaseglob
    shopt -u dotglob failglob
    local files=("$look"*.qlm) folders=("$look"*/)
    eval "$restore"
    for file in "${files[@]}"; do
        name=${file#"$look"}
        name=${name%.*}
        [[ -f $file && ${#name} -le 8 && $name != " "* ]] || continue
        [[ ${name,,} == "${part,,}"* ]] || continue
        COMPREPLY+=("$quoted$(printf '%q' "$name")")
    done
    [[ ${#COMPREPLY[@]} -gt 0 ]] && return
    for file in "${folders[@]}"; do
        name=${file#"$look"}
        name=${name%/}
        [[ $name == "$part"* ]] || continue
        COMPREPLY+=("$quoted$(printf '%q' "$name")/")
    done
    # A folder is a step on the way, not the end of the word.
    if [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == */ ]]; then
        compopt -o nospace 2>/dev/null
    fi
    return 0
}

_quilm() {
    local options=(-h --help -V --version --export --import --force --print-command)
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    COMPREPLY=()
    # "--export=sh" comes as "--export" "=" "sh" where = breaks words.
    if [[ $prev == = && COMP_CWORD -ge 2 ]]; then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    elif [[ $cur == = ]]; then
        cur=""
    fi
    case $prev in
        --export | --import)
            _quilm_list_names "$cur"
            return
            ;;
        --print-command)
            mapfile -t COMPREPLY < <(compgen -c -- "$cur")
            return
            ;;
    esac
    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "${options[*]}" -- "$cur")
        return
    fi
    # One list name at most: any word before that is no option, nor the command that follows
    # --print-command, is a name already (the name of --export or --import among them).
    local i
    for ((i = 1; i < COMP_CWORD; i++)); do
        case ${COMP_WORDS[i]} in
            --print-command)
                [[ ${COMP_WORDS[i + 1]} == = ]] && ((i++))
                ((i++))
                ;;
            -*) ;;
            *) return ;;
        esac
    done
    _quilm_list_names "$cur"
}

complete -F _quilm quilm
