# bash completion for zrp614tx-cli: commands, their options, files and ports.
# Plain bash, so it works without the bash-completion helpers.
_zrp614tx_cli_files() {
    compopt -o filenames 2>/dev/null
    COMPREPLY=($(compgen "$@" -- "$cur"))
}

_zrp614tx_cli() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local words=("${COMP_WORDS[@]}") cword=$COMP_CWORD

    local commands="new dump encode decode export-csv import-csv check diff print read write info restore produce audit"
    local radio="--password --yes --retries --trace"

    case $prev in
    --lang)
        COMPREPLY=($(compgen -W "en zh" -- "$cur"))
        return
        ;;
    --band)
        COMPREPLY=($(compgen -W "0 1 2" -- "$cur"))
        return
        ;;
    --format)
        COMPREPLY=($(compgen -W "json" -- "$cur"))
        return
        ;;
    --port)
        local mapped
        mapped=$(sed -n 's/^\(COM[0-9]*\)=.*/\1/p' \
            "${ZRP614TX_HOME:-${XDG_CONFIG_HOME:-$HOME/.config}/zrp614tx}/language/mysetup.ini" 2>/dev/null)
        COMPREPLY=($(compgen -W "$mapped" -- "$cur") $(compgen -f -- "${cur:-/dev/tty}"))
        return
        ;;
    --backup | --archive)
        _zrp614tx_cli_files -d
        return
        ;;
    --password | --retries | --count)
        return
        ;;
    -o | --trace | --base | --roster | --log)
        _zrp614tx_cli_files -f
        return
        ;;
    esac

    # The command is the first word that is not a global option or its value.
    local i command=
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
        --lang) ((i++)) ;;
        -*) ;;
        *)
            command=${words[i]}
            break
            ;;
        esac
    done

    if [[ -z $command ]]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W "--lang --help --version" -- "$cur"))
        else
            COMPREPLY=($(compgen -W "$commands" -- "$cur"))
        fi
        return
    fi

    local options
    case $command in
    new) options="--band -o" ;;
    dump | check) options="--format" ;;
    encode) options="-o" ;;
    decode) options="--base -o" ;;
    export-csv) options="-o" ;;
    import-csv) options="--base -o --dry-run" ;;
    diff) options="--port --format" ;;
    print) options="-o" ;;
    read) options="--port -o --verify $radio" ;;
    write) options="--port --verify --backup --check $radio" ;;
    info) options="--port --format $radio" ;;
    restore) options="--port --verify $radio" ;;
    produce) options="--port --roster --log --backup --count --auto --resume --no-backup --no-verify $radio" ;;
    audit) options="--port --roster --log --archive --count --auto $radio" ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options --help" -- "$cur"))
    else
        _zrp614tx_cli_files -f
    fi
}
complete -F _zrp614tx_cli zrp614tx-cli
