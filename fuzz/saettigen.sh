#!/bin/bash
# Lässt ein libFuzzer-Ziel laufen, bis seine Abdeckung in der letzten Hälfte der Laufzeit nicht
# mehr gewachsen ist (frühestens nach MINDESTENS, spätestens nach HOECHSTENS Sekunden), und nimmt
# danach die neuen Eingaben, die Abdeckung bringen, klein und wenige in den Projektkorpus auf.
#
# Aufruf: fuzz/saettigen.sh ZIEL ARBEITSORDNER PROJEKTKORPUS
# Umgebung: MINDESTENS (1800), HOECHSTENS (14400), TAKT (Sekunden zwischen zwei Blicken, 30),
#           KLEIN (größte Eingabe, die in den Projektkorpus kommt, Bytes, 4096),
#           AUSZEIT (Sekunden Wandzeit je Eingabe, ab denen libFuzzer einen Hänger meldet, 10;
#           auf einer belasteten Maschine höher, sonst meldet es Hänger, die keine sind),
#           HELFER (weitere Prozesse des Ziels auf demselben Arbeitskorpus, 0; libFuzzer liest den
#           Korpus immer wieder ein, so kommt die Abdeckung der Helfer beim gemessenen Prozess an)
# Ergebnis: ARBEITSORDNER/verlauf.csv (Sekunde, cov, ft, Läufe) und eine Zeile mit Läufen und
# Abdeckung am Anfang, zur Hälfte und am Ende; Rückgabe 1, wenn das Ziel einen Fehler fand.
set -u

ziel=$1
arbeit=$2
projekt=$3
mindestens=${MINDESTENS:-1800}
hoechstens=${HOECHSTENS:-14400}
takt=${TAKT:-30}
klein=${KLEIN:-4096}
auszeit=${AUSZEIT:-10}
helfer=${HELFER:-0}
name=$(basename "$ziel")

mkdir -p "$arbeit/korpus" "$arbeit/funde" "$projekt"
# Temporäre Dateien der Ziele in den Arbeitsordner: libFuzzer endet auf SIGINT ohne Aufräumen
export TMPDIR="$arbeit/tmp"
rm -rf "$TMPDIR"
mkdir -p "$TMPDIR"
protokoll="$arbeit/protokoll.txt"
verlauf="$arbeit/verlauf.csv"
echo "sekunde,cov,ft,laeufe" > "$verlauf"

# Letzte Statuszeile von libFuzzer ("#1234 pulse cov: 567 ft: 890 ...") als "cov ft läufe"
stand() {
    grep -a -E '^#[0-9]+.*cov: [0-9]+ ft: [0-9]+' "$protokoll" | tail -n 1 |
        sed -E 's/^#([0-9]+).*cov: ([0-9]+) ft: ([0-9]+).*/\2 \3 \1/'
}

"$ziel" -timeout="$auszeit" -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$arbeit/funde/" "$arbeit/korpus" "$projekt" > "$protokoll" 2>&1 &
pid=$!
helferpids=()
for ((i = 1; i <= helfer; i++)); do
    "$ziel" -timeout="$auszeit" -rss_limit_mb=2048 -max_len=65536 \
        -artifact_prefix="$arbeit/funde/" "$arbeit/korpus" > "$arbeit/helfer-$i.txt" 2>&1 &
    helferpids+=($!)
done
beenden() {
    kill -INT "$pid" "${helferpids[@]}" 2> /dev/null
    wait "$pid" "${helferpids[@]}" 2> /dev/null
}
trap 'beenden; exit 130' INT TERM

anfang=$(date +%s)
gewachsen=$anfang
bestes=-1
while kill -0 "$pid" 2> /dev/null; do
    sleep "$takt"
    jetzt=$(date +%s)
    read -r cov ft laeufe <<< "$(stand)"
    [ -z "${cov:-}" ] && continue
    echo "$((jetzt - anfang)),$cov,$ft,$laeufe" >> "$verlauf"
    if [ "$cov" -gt "$bestes" ]; then
        bestes=$cov
        gewachsen=$jetzt
    fi
    dauer=$((jetzt - anfang))
    # Satt: mindestens gelaufen, und seit der Hälfte der Laufzeit keine neue Kante
    if [ "$dauer" -ge "$mindestens" ] && [ $((2 * (jetzt - gewachsen))) -ge "$dauer" ]; then
        beenden
        break
    fi
    if [ "$dauer" -ge "$hoechstens" ]; then
        echo "$name: nach $hoechstens s noch nicht satt"
        beenden
        break
    fi
done
beenden
fund=0
if ls "$arbeit"/funde/* > /dev/null 2>&1; then
    fund=1
    echo "$name: FUND in $arbeit/funde:"
    ls -l "$arbeit"/funde/
fi

# Anfang, Hälfte, Ende aus dem Verlauf
awk -F, -v name="$name" 'NR > 1 { t[++n] = $1; z[n] = $0 }
    END {
        if (n == 0) { print name ": keine Statuszeile"; exit }
        h = 1; while (h < n && t[h] < t[n] / 2) h++
        split(z[1], a, ","); split(z[h], m, ","); split(z[n], e, ",")
        printf "%s: %d s, %d Läufe; cov/ft Anfang %d/%d, Hälfte (%d s) %d/%d, Ende %d/%d\n",
            name, e[1], e[4], a[2], a[3], m[1], m[2], m[3], e[2], e[3]
    }' "$verlauf"

# Neue Eingaben mit neuer Abdeckung in den Projektkorpus, abgeschnitten auf KLEIN Bytes
vorher=$(ls "$projekt" | wc -l)
"$ziel" -merge=1 -max_len="$klein" -timeout=10 -rss_limit_mb=2048 "$projekt" "$arbeit/korpus" \
    > "$arbeit/merge.txt" 2>&1 || echo "$name: Zusammenführen gescheitert (siehe $arbeit/merge.txt)"
echo "$name: Projektkorpus $vorher → $(ls "$projekt" | wc -l) Dateien"
rm -rf "$TMPDIR"
exit $fund
