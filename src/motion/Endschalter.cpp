// Endschalter und NOT-AUS: volle Auswertung, Kettenform, Lampen.
#include "motion/Endschalter.h"

namespace kelvano {

// The status bit of the line picks the table column: 0 when the bit is set, 1 when it is clear. An
// entry of 1 means active. With the table {0, 1} for X, a status without bit 16 reads column 1 and
// reports active.
int16_t EndschalterZustand(const Maschinen_Daten& d, int zeile, uint8_t status) {
    const bool bit = (status & EndschalterBit[zeile]) != 0;
    return d.EndschalterTabelle[zeile][bit ? 0 : 1] == 1 ? 1 : 0;
}

// A set bit reads column 0, so setting the bit whenever that column is not 1 makes the line
// inactive. Otherwise the bit stays clear and column 1 decides.
uint8_t RuhigerStatus(const Maschinen_Daten& d) {
    uint8_t status = 0;
    for (int zeile = SchalterX; zeile <= NotAus; ++zeile) {
        // Bit 1 wählen, wenn es ruhig meldet; sonst bleibt es 0
        if (d.EndschalterTabelle[zeile][0] != 1) status |= EndschalterBit[zeile];
    }
    return status;
}

// The fifth lamp shows the halt word, so it also turns red for halts that did not come from
// NOT-AUS.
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
    // This check runs even with evaluation off, so switch flags still at 1 from an earlier read
    // halt every move.
    if (b_.EndschalterX == 1 || b_.EndschalterY == 1 || b_.EndschalterZ == 1 ||
        b_.EndschalterW == 1)
        b_.abbrechen();
    // This part runs on the call that first finds the halt, including a halt set by another
    // thread, because later calls return early until Abbruch is cleared.
    if (b_.abgebrochen()) {
        EndschalterAnzeige();
        if (hilfen_.mausFreigeben) hilfen_.mausFreigeben();
        if (hilfen_.positionenSpeichern) hilfen_.positionenSpeichern();
    }
}

// The port is read even when evaluation is off. NOT-AUS marks all four switches active so that
// every lamp turns red, but this path neither updates the lamps nor calls any Fahrhilfen.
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

std::array<int16_t, 5> EndschalterZustaende(const Maschinen_Daten& d, uint8_t status) {
    std::array<int16_t, 5> z{};
    for (int zeile = SchalterX; zeile <= NotAus; ++zeile)
        z[static_cast<size_t>(zeile - 1)] = EndschalterZustand(d, zeile, status);
    return z;
}

std::array<int16_t, 5> EndschalterAbfragen(const Maschinen_Daten& d, Bewegungszustand& b,
                                           PortZugriff& port) {
    const auto z = EndschalterZustaende(d, port.PortIn(static_cast<uint16_t>(d.LptAdresse + 1)));
    // The flags are written even when evaluation is off, so the window always reflects the wiring.
    b.EndschalterX = z[0];
    b.EndschalterY = z[1];
    b.EndschalterZ = z[2];
    b.EndschalterW = z[3];
    // Abbruch folgt dem NOT-AUS in beide Richtungen: das Fenster prüft die Verdrahtung, während
    // der Dialog der Maschinendaten jede Fahrt sperrt
    if (z[4] == 1)
        b.abbrechen();
    else
        b.Abbruch.loeschen();
    return z;
}

std::array<uint8_t, 5> EndschalterPegelLesen(const Maschinen_Daten& d, PortZugriff& port) {
    const auto status = static_cast<uint16_t>(d.LptAdresse + 1);
    port.PortIn(status);
    std::array<uint8_t, 5> pegel{};
    // Only the five fresh reads are kept; pegel[i] belongs to line i + 1.
    for (auto& p : pegel) p = port.PortIn(status);
    return pegel;
}

void EndschalterLernen(Maschinen_Daten& d, const std::array<uint8_t, 5>& pegel) {
    for (int zeile = SchalterX; zeile <= NotAus; ++zeile) {
        // For example, a W level with bit 64 set gives {0, 1}, and that set bit then reads column
        // 0, which means inactive.
        const bool bit = (pegel[static_cast<size_t>(zeile - 1)] & EndschalterBit[zeile]) != 0;
        d.EndschalterTabelle[zeile] =
            bit ? std::array<int16_t, 2>{0, 1} : std::array<int16_t, 2>{1, 0};
    }
}

void EndschalterNegieren(Maschinen_Daten& d, int zeile) {
    auto& z = d.EndschalterTabelle[static_cast<size_t>(zeile)];
    z = z[0] == 0 ? std::array<int16_t, 2>{1, 0} : std::array<int16_t, 2>{0, 1};
}

}  // namespace kelvano
