# bash completion for quilm: its options, a command after --print-command, and the names of
# the lists in the working folder where a list name goes.

# The lists here whose names quilm takes: NAME.QLM in any case, 1 to 8 characters, matched
# against what is typed whatever its case, as quilm finds them.
_quilm_list_names() {
    local typed=${1//\\/} file name restore
    restore=$(shopt -p nullglob nocaseglob)
    shopt -s nullglob nocaseglob
    local files=(*.qlm)
    eval "$restore"
    for file in "${files[@]}"; do
        name=${file%.*}
        [[ -f $file && ${#name} -le 8 && $name != " "* ]] || continue
        [[ ${name,,} == "${typed,,}"* ]] || continue
        COMPREPLY+=("$(printf '%q' "$name")")
    done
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
