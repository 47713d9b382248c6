#!/bin/sh
# Probe des Debian-Pakets auf einem frischen Debian 12: legt mit debootstrap ein minimales
# bookworm in ORDNER an (einmal, danach wiederverwendet), installiert PAKET.deb darin mit apt
# (ohne empfohlene Pakete) und ruft beide Programme auf. Läuft als root.
# Aufruf: paket/deb-pruefen.sh ORDNER PAKET.deb
set -eu
wurzel=$(realpath -m "$1")
paket=$(realpath "$2")
spiegel=${DEBIAN_SPIEGEL:-http://deb.debian.org/debian}
daten=$(dirname "$(realpath "$0")")/../tests/daten

if [ ! -f "$wurzel/etc/debian_version" ]; then
    echo "== debootstrap bookworm nach $wurzel"
    rm -rf "$wurzel"
    debootstrap --variant=minbase bookworm "$wurzel" "$spiegel"
fi
cat > "$wurzel/etc/apt/sources.list" <<QUELLEN
deb $spiegel bookworm main
deb $spiegel bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
QUELLEN

mount -t proc proc "$wurzel/proc"
trap 'umount "$wurzel/proc"' EXIT
im() { chroot "$wurzel" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

echo "== Paket installieren"
im dpkg --purge kelvano >/dev/null 2>&1 || true
cp "$paket" "$wurzel/tmp/kelvano.deb"
im apt-get update -q
im env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    /tmp/kelvano.deb
im dpkg-query -W -f='${Package} ${Version}\nDepends: ${Depends}\n' kelvano
im test -f /usr/share/applications/de.kelvano.Kelvano.desktop
im test -f /usr/share/icons/hicolor/48x48/apps/de.kelvano.Kelvano.png
# Mit shared-mime-info trägt dessen dpkg-Auslöser den Dateityp ein
if [ -x "$wurzel/usr/bin/update-mime-database" ]; then
    im test -f /usr/share/mime/application/x-kelvano-zeichnung.xml
    echo "Dateityp application/x-kelvano-zeichnung eingetragen"
fi

echo "== kelvano-cli"
im kelvano-cli --version
cp "$daten/hpgl/haus.plt" "$wurzel/tmp/haus.plt"
rm -f "$wurzel/tmp/haus.KLW"
im kelvano-cli import /tmp/haus.plt -o /tmp/haus.KLW
test -s "$wurzel/tmp/haus.KLW"
echo "/tmp/haus.KLW: $(wc -l < "$wurzel/tmp/haus.KLW") Zeilen"

echo "== kelvano (offscreen)"
im env QT_QPA_PLATFORM=offscreen kelvano --version
# Das Fenster öffnet die Zeichnung und läuft, bis timeout es beendet (124 = lief bis dahin)
rc=0
im env QT_QPA_PLATFORM=offscreen timeout 10 kelvano /tmp/haus.KLW || rc=$?
if [ "$rc" -ne 124 ]; then
    echo "kelvano endete mit $rc statt zu laufen" >&2
    exit 1
fi
echo "== Probe bestanden"
