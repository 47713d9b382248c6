// Endschalter und NOT-AUS: volle Auswertung, Kettenform, Lampen.
#include "motion/Endschalter.h"

namespace kelvano {

int16_t EndschalterZustand(const Maschinen_Daten& d, int zeile, uint8_t status) {
    const bool bit = (status & EndschalterBit[zeile]) != 0;
    return d.EndschalterTabelle[zeile][bit ? 0 : 1] == 1 ? 1 : 0;
}

uint8_t RuhigerStatus(const Maschinen_Daten& d) {
    uint8_t status = 0;
    for (int zeile = SchalterX; zeile <= NotAus; ++zeile) {
        // Bit 1 wählen, wenn es ruhig meldet; sonst bleibt es 0
        if (d.EndschalterTabelle[zeile][0] != 1) status |= EndschalterBit[zeile];
    }
    return status;
}

std::array<bool, 5> EndschalterLampen(const Bewegungszustand& b) {
    return {b.EndschalterX == 1, b.EndschalterY == 1, b.EndschalterZ == 1, b.EndschalterW == 1,
            b.abgebrochen()};
}

void Endschalter::EndschalterLesen() {
    // Nach einem Halt wird der Port nicht mehr gelesen: die Anzeige bleibt stehen
    if (b_.abgebrochen()) return;
    const uint16_t statusPort = static_cast<uint16_t>(d_.LptAdresse + 1);
    const uint8_t status = port_.PortIn(statusPort);
    if (b_.EndschalterAuswerten) {
        // Nur setzen, nie löschen: ein Halt von anderer Seite darf nicht verloren gehen
        if (EndschalterZustand(d_, NotAus, status) == 1) b_.abbrechen();
        b_.EndschalterX = EndschalterZustand(d_, SchalterX, status);
        b_.EndschalterY = EndschalterZustand(d_, SchalterY, status);
        b_.EndschalterZ = EndschalterZustand(d_, SchalterZ, status);
        b_.EndschalterW = EndschalterZustand(d_, SchalterW, status);
    }
    if (b_.EndschalterX == 1 || b_.EndschalterY == 1 || b_.EndschalterZ == 1 ||
        b_.EndschalterW == 1)
        b_.abbrechen();
    if (b_.abgebrochen()) {
        EndschalterAnzeige();
        if (hilfen_.mausFreigeben) hilfen_.mausFreigeben();
        if (hilfen_.positionenSpeichern) hilfen_.positionenSpeichern();
    }
}

void Endschalter::NotAusLesen() {
    const uint8_t status = port_.PortIn(static_cast<uint16_t>(d_.LptAdresse + 1));
    if (!b_.EndschalterAuswerten) return;
    if (EndschalterZustand(d_, NotAus, status) == 1) {
        b_.abbrechen();
        b_.EndschalterX = b_.EndschalterY = b_.EndschalterZ = b_.EndschalterW = 1;
    }
}

void Endschalter::EndschalterAnzeige() {
    const auto lampen = EndschalterLampen(b_);
    abbild_.aendern([&](Anzeigewerte& w) { w.lampen = lampen; });
    if (hilfen_.anzeigeGeaendert) hilfen_.anzeigeGeaendert();
}

}  // namespace kelvano
