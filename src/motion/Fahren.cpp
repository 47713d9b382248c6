// Fahrtplaner: verteilt die Schritte der Achsen gleichmäßig über die Schritte der Leitachse.
#include "motion/Fahren.h"

#include <algorithm>

#include "core/Zahlen.h"

namespace kelvano {

void Fahren::Verfahren(int32_t x, int32_t y, int32_t z) {
    if (b_.abgebrochen()) {
        if (hilfen_.mausFreigeben) hilfen_.mausFreigeben();
        return;
    }
    FahrtPlanen(x, y, z);
    if (d_.AusgabeForm != NCPilot) PositionAnzeigen();
}

void Fahren::FahrtPlanen(int32_t x, int32_t y, int32_t z) {
    if (b_.abgebrochen()) return;
    // Schrittzahlen sind Beträge; eine negative Zahl fährt nicht
    x = std::max(0, x);
    y = std::max(0, y);
    z = std::max(0, z);
    Fahrplan& p = plan_;
    p.SchritteX = x;
    p.SchritteY = y;
    p.SchritteZ = z;
    // 1. Wirkrichtungen und Richtungsbits
    p.RichtungX = b_.FahrRichtungX * d_.RichtungX;
    p.RichtungY = b_.FahrRichtungY * d_.RichtungY;
    p.RichtungZ = b_.FahrRichtungZ * d_.RichtungZ;
    p.RichtungsBits = static_cast<uint8_t>(
        (p.RichtungX != -1 ? 1 : 0) + (p.RichtungY != -1 ? 4 : 0) + (p.RichtungZ != -1 ? 16 : 0) +
        (p.RichtungX != -1 && d_.UAchseGleichX != 0 ? 64 : 0));
    // 2. Bahnfaktor
    g_.BahnFaktor = g_.BahnFaktorBerechnen(x, y, z);
    // 3. Leitachse: bei Gleichstand X vor Y vor Z
    if (x >= y && x >= z)
        p.Leitachse = 'X';
    else if (y >= x && y >= z)
        p.Leitachse = 'Y';
    else
        p.Leitachse = 'Z';
    // 4./5. Taktmarken
    const int32_t l = p.Leitachse == 'X' ? x : (p.Leitachse == 'Y' ? y : z);
    p.LeitSchritte = l;
    p.X = TaktmarkeSetzen(x, l, p.Leitachse == 'X');
    p.Y = TaktmarkeSetzen(y, l, p.Leitachse == 'Y');
    p.Z = TaktmarkeSetzen(z, l, p.Leitachse == 'Z');
    // 6. Frequenzen der Leitachse
    if (p.Leitachse == 'X') {
        g_.LeitFrequenzMax = g_.FrequenzMaxX;
        g_.LeitFrequenzStart = g_.FrequenzStartX;
    } else if (p.Leitachse == 'Y') {
        g_.LeitFrequenzMax = g_.FrequenzMaxY;
        g_.LeitFrequenzStart = g_.FrequenzStartY;
    } else {
        g_.LeitFrequenzMax = g_.FrequenzMaxZ;
        g_.LeitFrequenzStart = g_.FrequenzStartZ;
    }
    TreiberAufrufen();
}

void Fahren::TreiberAufrufen() {
    if (b_.abgebrochen()) return;
    plan_.SchrittNr = 1;
    // Trockenlauf: geplant, aber nicht ausgegeben
    if (b_.AusgabeAktiv != -1) return;
    if (d_.AusgabeForm == NCPilot) {
        if (hilfen_.ncPilotFahrBefehl)
            hilfen_.ncPilotFahrBefehl(plan_.SchritteX, plan_.SchritteY, plan_.SchritteZ);
        return;
    }
    treiber_.fahren(plan_);
}

void Fahren::Spielausgleich() {
    if (d_.AusgabeForm == NCPilot) return;  // der NC Pilot gleicht selbst aus
    // Nach einem Halt nichts, auch keine neue Richtung merken: sonst fehlte das Spiel später
    if (b_.abgebrochen()) return;
    const double px = GeradeRunden(pos_.PositionX);
    const double py = GeradeRunden(pos_.PositionY);
    const double pz = GeradeRunden(pos_.PositionZ);
    int32_t sx = 0, sy = 0, sz = 0;
    if (b_.FahrRichtungX != pos_.LetzteRichtungX) {
        sx = d_.SpielX;
        pos_.LetzteRichtungX = b_.FahrRichtungX;
    }
    if (b_.FahrRichtungY != pos_.LetzteRichtungY) {
        sy = d_.SpielY;
        pos_.LetzteRichtungY = b_.FahrRichtungY;
    }
    if (b_.FahrRichtungZ != pos_.LetzteRichtungZ) {
        sz = d_.SpielZ;
        pos_.LetzteRichtungZ = b_.FahrRichtungZ;
    }
    if (sx != 0 || sy != 0 || sz != 0) {
        g_.RampenIndex = 0;
        FahrtPlanen(sx, sy, sz);
        g_.RampenIndex = 0;
    }
    // Die Ausgleichsschritte zählen nur in die Referenzposition
    pos_.PositionX = px;
    pos_.PositionY = py;
    pos_.PositionZ = pz;
}

void Fahren::PositionAnzeigen() {
    if (b_.AusgabeAktiv != -1) return;
    abbild_.aendern([&](Anzeigewerte& w) {
        w.PositionX = pos_.PositionX;
        w.PositionY = pos_.PositionY;
        w.PositionZ = pos_.PositionZ;
        w.RefPositionX = pos_.RefPositionX;
        w.RefPositionY = pos_.RefPositionY;
        w.RefPositionZ = pos_.RefPositionZ;
    });
    if (hilfen_.anzeigeGeaendert) hilfen_.anzeigeGeaendert();
}

std::array<std::string, 6> PositionsTexte(const Maschinen_Daten& d, const Anzeigewerte& w) {
    return {TausenderFormat(MillimeterAusSchrittenX(d, w.PositionX)),
            TausenderFormat(MillimeterAusSchrittenY(d, w.PositionY)),
            TausenderFormat(MillimeterAusSchrittenZ(d, w.PositionZ)),
            TausenderFormat(MillimeterAusSchrittenX(d, w.RefPositionX)),
            TausenderFormat(MillimeterAusSchrittenY(d, w.RefPositionY)),
            TausenderFormat(MillimeterAusSchrittenZ(d, w.RefPositionZ))};
}

}  // namespace kelvano
