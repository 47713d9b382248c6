# Bash-Vervollständigung für kelvano-cli: Befehle, Optionen je Befehl und passende Dateien.

# Dateien mit einer der Endungen $1 (etwa "plt|dxf|klw", beide Schreibweisen) und Ordner;
# ohne $1 alle Dateien
_kelvano_cli_dateien() {
    local IFS=$'\n' endungen=$1 cur=$2 extglob
    extglob=$(shopt -p extglob)
    shopt -s extglob
    compopt -o filenames 2>/dev/null
    if [[ -n $endungen ]]; then
        COMPREPLY=($(compgen -d -- "$cur")
            $(compgen -f -X "!*.@($endungen|${endungen^^})" -- "$cur"))
    else
        COMPREPLY=($(compgen -f -- "$cur"))
    fi
    eval "$extglob"
}

_kelvano_cli() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]} befehl= i optionen
    COMPREPLY=()
    # Der Befehl ist das erste Wort nach dem Programm, das keine Option ist
    for ((i = 1; i < COMP_CWORD; i++)); do
        if [[ ${COMP_WORDS[i]} != -* ]]; then
            befehl=${COMP_WORDS[i]}
            break
        fi
    done
    if [[ -z $befehl ]]; then
        COMPREPLY=($(compgen -W "import gcode fahren fraesen referenz simulieren --help --version --ruhig" \
            -- "$cur"))
        return
    fi
    case $prev in
        -o | --einstellungen | --positionen | --portprotokoll | --protokoll | --verbindung)
            _kelvano_cli_dateien "" "$cur"
            return
            ;;
        --geraet)
            COMPREPLY=($(compgen -f -- "${cur:-/dev/tty}"))
            return
            ;;
        --form)
            if [[ $befehl == fraesen ]]; then
                COMPREPLY=($(compgen -W "0 1 2 3 4 5 6 7 8" -- "$cur"))
            else
                COMPREPLY=($(compgen -W "0 1 2 3 4 5 6" -- "$cur"))
            fi
            return
            ;;
        --tempo | --verschiebung | --z | --dauer | --fehler | --schalter | --cnc | --ab | --bis | \
            --wechselhoehe | --winkel)
            return
            ;;
    esac
    case $befehl in
        import) optionen="-o --verbinden --einstellungen" ;;
        gcode) optionen="-o --g40 --drehen --m23 --verschiebung --z --einstellungen" ;;
        fahren)
            optionen="--form --tempo --spindel --simulation --portprotokoll --einstellungen"
            optionen+=" --positionen --geraet"
            ;;
        fraesen)
            optionen="--form --simulation --portprotokoll -o --geraet --ab --bis --wechselhoehe"
            optionen+=" --winkel --einstellungen --positionen"
            ;;
        simulieren)
            optionen="--verbindung --dauer --protokoll --tempo --fehler --schalter --muell --stumm"
            optionen+=" --cnc"
            ;;
        referenz)
            optionen="--form --simulation --schalter --portprotokoll --einstellungen --positionen"
            ;;
        *) return ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$optionen --ruhig --help" -- "$cur"))
        return
    fi
    case $befehl in
        import) _kelvano_cli_dateien "plt|dxf|klw" "$cur" ;;
        gcode | fraesen) _kelvano_cli_dateien "klw" "$cur" ;;
        simulieren) COMPREPLY=($(compgen -W "ncpilot beamicon" -- "$cur")) ;;
    esac
}

complete -F _kelvano_cli kelvano-cli
