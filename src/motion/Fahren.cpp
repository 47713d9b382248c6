// Fahrtplaner: plant mit dem Zustand von jetzt, fährt geplante Fahrten, gleicht das Spiel aus.
#include "motion/Fahren.h"

#include "core/Zahlen.h"

namespace kelvano {

// Once halted, only the mouse is released. Otherwise the move is planned and driven, and the
// positions are shown except for the NC Pilot, which receives the segment instead.
void Fahren::Verfahren(int32_t x, int32_t y, int32_t z) {
    if (b_.abgebrochen()) {
        if (hilfen_.mausFreigeben) hilfen_.mausFreigeben();
        return;
    }
    FahrtPlanen(x, y, z);
    if (d_.AusgabeForm != NCPilot) PositionAnzeigen();
}

// The plan uses the directions, speed set and BremsenAmEnde as they stand now, so callers must set
// them beforehand. The result stays available through plan().
void Fahren::FahrtPlanen(int32_t x, int32_t y, int32_t z) {
    if (b_.abgebrochen()) return;
    letzte_ = kelvano::FahrtPlanen(d_, b_.richtungen(), g_.satz(), g_.BremsenAmEnde, x, y, z);
    TreiberAufrufen(letzte_);
}

void Fahren::TreiberAufrufen(const Fahrsegment& f) {
    if (b_.abgebrochen()) return;
    // SchrittNr is reset even in a dry run. With the NC Pilot form and no hook set, the move goes
    // nowhere.
    b_.SchrittNr = 1;
    // Trockenlauf: geplant, aber nicht ausgegeben
    if (b_.AusgabeAktiv != -1) return;
    if (d_.AusgabeForm == NCPilot) {
        if (hilfen_.ncPilotFahrBefehl) hilfen_.ncPilotFahrBefehl(f);
        return;
    }
    treiber_.fahren(f);
}

void Fahren::Spielausgleich() {
    // Nach einem Halt nichts, auch keine neue Richtung merken: sonst fehlte das Spiel später
    if (b_.abgebrochen()) return;
    // SpielausgleichPlanen updates only this copy; ausgleichFahren writes the new directions back
    // into pos_.
    Spielrichtungen letzte = SpielrichtungenAus(pos_);
    Fahrsegment ausgleich;
    if (SpielausgleichPlanen(d_, b_.richtungen(), letzte, g_.satz(), g_.BremsenAmEnde, ausgleich))
        ausgleichFahren(ausgleich);
}

void Fahren::ausgleichFahren(const Fahrsegment& f) {
    // Positions are saved before the driver runs and restored afterwards, so the backlash steps
    // leave the shown X, Y and Z positions unchanged.
    const double px = GeradeRunden(pos_.PositionX);
    const double py = GeradeRunden(pos_.PositionY);
    const double pz = GeradeRunden(pos_.PositionZ);
    // Achsen ohne Ausgleich hatten diese Richtung schon
    pos_.LetzteRichtungX = f.FahrRichtungX;
    pos_.LetzteRichtungY = f.FahrRichtungY;
    pos_.LetzteRichtungZ = f.FahrRichtungZ;
    if (f.SchritteX != 0 || f.SchritteY != 0 || f.SchritteZ != 0) {
        // RampenIndex is reset both before and after, so the compensation ramps from the start and
        // so does the next move.
        g_.RampenIndex = 0;
        TreiberAufrufen(f);
        g_.RampenIndex = 0;
    }
    // Die Ausgleichsschritte zählen nur in die Referenzposition
    pos_.PositionX = px;
    pos_.PositionY = py;
    pos_.PositionZ = pz;
    if (b_.AusgabeAktiv == -1) abbild_.positionenLaufend(pos_);
}

void Fahren::SegmentFahren(const Fahrsegment& f) {
    if (f.Spielausgleich) {
        // After a halt a compensation segment is simply skipped, without releasing the mouse.
        if (!b_.abgebrochen()) ausgleichFahren(f);
        return;
    }
    if (b_.abgebrochen()) {
        if (hilfen_.mausFreigeben) hilfen_.mausFreigeben();
        return;
    }
    TreiberAufrufen(f);
    if (d_.AusgabeForm != NCPilot) PositionAnzeigen();
}

void Fahren::ListeFahren(const Fahrliste& liste) {
    // The halt is checked before each segment, so a halt during one segment stops all the rest.
    for (const Fahrsegment& f : liste.segmente()) {
        if (b_.abgebrochen()) return;
        SegmentFahren(f);
    }
}

void Fahren::PositionAnzeigen() {
    if (b_.AusgabeAktiv != -1) return;
    abbild_.positionenZeigen(pos_);
    if (hilfen_.anzeigeGeaendert) hilfen_.anzeigeGeaendert();
}

// Current positions are doubles, while reference positions are converted from integer steps.
std::array<std::string, 6> PositionsTexte(const Maschinen_Daten& d, const Anzeigewerte& w) {
    return {TausenderFormat(MillimeterAusSchrittenX(d, w.PositionX)),
            TausenderFormat(MillimeterAusSchrittenY(d, w.PositionY)),
            TausenderFormat(MillimeterAusSchrittenZ(d, w.PositionZ)),
            TausenderFormat(MillimeterAusSchrittenX(d, static_cast<double>(w.RefPositionX))),
            TausenderFormat(MillimeterAusSchrittenY(d, static_cast<double>(w.RefPositionY))),
            TausenderFormat(MillimeterAusSchrittenZ(d, static_cast<double>(w.RefPositionZ)))};
}

}  // namespace kelvano
