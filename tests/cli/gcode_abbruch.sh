#!/bin/sh
# Ein abgebrochenes "kelvano-cli gcode" lässt das alte Ziel stehen; kill -9 lässt die temporäre
# Datei zurück, der nächste Lauf räumt sie weg; SIGTERM räumt sofort auf.
# Aufruf: gcode_abbruch.sh KELVANO-CLI ARBEITSORDNER [PUNKTE]
set -u
cli=$1
arbeit=$2
punkte=${3:-1000000}
rm -rf "$arbeit"
mkdir -p "$arbeit/konfig"
export XDG_CONFIG_HOME="$arbeit/konfig"
fehler() { echo "FEHLER: $*" >&2; exit 1; }

# Eine Zeichnung mit einem Objekt aus so vielen Punkten (HPGL, dann als Zeichnungsdatei)
awk -v n="$punkte" 'BEGIN {
    printf "IN;SP1;PU0,0;PD"
    for (i = 1; i <= n; i++) printf "%d,%d%s", (i % 2000) * 40, int(i / 2000) * 40, i < n ? "," : ";\n"
}' > "$arbeit/gross.plt"
"$cli" import "$arbeit/gross.plt" -o "$arbeit/gross.KLW" || fehler "Import"

temp() { ls "$arbeit"/.kv*.tmp 2> /dev/null; }

# Startet gcode und wartet, bis die temporäre Datei wächst; gibt die Prozessnummer aus
starten() {
    "$cli" gcode "$arbeit/gross.KLW" -o "$arbeit/ziel.TXT" > /dev/null 2>&1 &
    pid=$!
    i=0
    while [ -z "$(temp)" ] || [ ! -s "$(temp)" ]; do
        i=$((i + 1))
        [ $i -gt 6000 ] && fehler "keine temporäre Datei nach 10 Minuten"
        kill -0 $pid 2> /dev/null || fehler "gcode endete, bevor die temporäre Datei wuchs"
        sleep 0.1
    done
}

# (SIGINT prüfen die Kerntests: ein Hintergrundprozess der Shell übergeht es)
for signal in KILL TERM; do
    printf 'alt\r\n' > "$arbeit/ziel.TXT"
    starten
    kill -s $signal $pid
    wait $pid 2> /dev/null
    [ "$(cat "$arbeit/ziel.TXT")" = "$(printf 'alt\r')" ] || fehler "$signal: das alte Ziel ist weg"
    if [ $signal = KILL ]; then
        [ -n "$(temp)" ] || fehler "KILL: keine temporäre Datei (zu schnell fertig?)"
        # Der nächste Lauf räumt sie weg und schreibt das ganze Programm
        "$cli" gcode "$arbeit/gross.KLW" -o "$arbeit/ziel.TXT" > /dev/null 2>&1 ||
            fehler "Lauf nach KILL"
        tail -c 40 "$arbeit/ziel.TXT" | grep -q 'M30 (Programm Ende)' ||
            fehler "Lauf nach KILL: Programm unvollständig"
    fi
    [ -z "$(temp)" ] || fehler "$signal: temporäre Datei liegt noch: $(temp)"
done
echo "gcode_abbruch: alles gut ($punkte Punkte)"
