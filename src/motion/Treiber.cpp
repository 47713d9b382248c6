// Ausgabetreiber der Druckerport-Formen und der PCL-839-Karte, dazu das Rücksetzen der Ausgänge.
#include "motion/Treiber.h"

#include <algorithm>

#include "core/Zahlen.h"

namespace kelvano {
namespace {

// Bringt einen Phasenzustand in den Bereich 0 … n−1 (auch nach einem Formwechsel)
int16_t Umlauf(int32_t zustand, int32_t n) {
    return static_cast<int16_t>(((zustand % n) + n) % n);
}

}  // namespace

uint16_t Treiber::pcl839Basis() const {
    // Adressen unter 200 hex gibt es auf der Karte nicht
    return static_cast<uint16_t>(std::max<int32_t>(512, d_.Pcl839Adresse));
}

void Treiber::fahren(const Fahrsegment& f) {
    if (nurRechnen) {
        rechnen(f);
        return;
    }
    switch (d_.AusgabeForm) {
        case RichtungTakt:
            AusgabeRichtungTakt(f);
            break;
        case HBrueckeHalb:
            AusgabeHalbschritt(f);
            break;
        case IC7475N:
            Ausgabe7475(f);
            break;
        case SMC800:
            AusgabeSmc(f);
            break;
        case PCL839:
            AusgabePcl839(f);
            break;
        case HBrueckeVoll:
            AusgabeVollschritt(f);
            break;
        default:
            break;
    }
}

// Gemeinsamer Anfang: Bremspunkt, ein Rampenschritt, Stoppuhr auf 0
void Treiber::start(const Fahrsegment& f, int32_t& bremspunkt) {
    bremspunkt = g_.BremspunktBerechnen(f.LeitSchritte);
    g_.RampenSchritt(f, bremspunkt, b_.SchrittNr);
    timer_.Calibrieren();
    timer_.Start();
    Laufzeit = 0;
}

// Wartet bis NaechsterTakt (ms seit Start); verlorene Zeit holt der nächste Schritt auf. Ein
// Halt beendet das Warten sofort (auch eine Periode von einer Sekunde); die Schleife des
// Treibers fragt ihn danach und endet im selben Schritt.
void Treiber::warten() {
    while (Laufzeit < NaechsterTakt) {
        if (b_.abgebrochen()) return;
        timer_.Halt();
        Laufzeit = timer_.RunTime();
    }
}

// Nur rechnen: dieselbe Rampe Schritt für Schritt wie der Treiber der Form, aber ohne Port,
// Schalter und Uhr; jeder Schritt zählt die Zeit, die er dort warten würde. Schritte gleicher
// Frequenz (oben auf der Rampe, vor dem Bremspunkt) gehen auf einmal. Phasen und Ausgänge
// bleiben stehen: so rechnet nur die Schätzung der Dauer, die keine Maschine fährt.
void Treiber::rechnen(const Fahrsegment& f) {
    const int form = d_.AusgabeForm;
    if (form < RichtungTakt || form > HBrueckeVoll || form == NCPilot) return;
    int32_t bremspunkt;
    if (form == PCL839)
        bremspunkt = g_.BremspunktBerechnen(f.LeitSchritte);
    else
        start(f, bremspunkt);
    // Richtung / Takt und die Karte warten die Periode des Schritts selbst ab, die anderen die
    // des vorigen (ab der Periode des Starts); Richtung / Takt beginnt 0,02 ms nach dem Start
    // und wartet je Schritt mindestens die 0,05 ms der Taktflanke; SMC 800 endet ein Drittel
    // der letzten Periode vor ihrem Ende
    const bool eigenePeriode = form == RichtungTakt || form == PCL839;
    const double mindestens = form == RichtungTakt ? 0.05 : 0;
    const double t0 = g_.TaktPeriode;
    double zeit = form == RichtungTakt ? 0.02 - 0.05 : 0, zuletzt = 0;
    Taktstand marken(f);
    int32_t x = 0, y = 0, z = 0;
    int32_t& s = b_.SchrittNr;
    for (s = 1; s <= f.LeitSchritte; ++s) {
        if (g_.RampenRichtung == 0 && s >= 2 && g_.TaktPeriode > mindestens) {
            const int32_t e = g_.GleichlaufBis(f, bremspunkt, s);
            if (e >= s) {
                zeit += (e - s + 1) * g_.TaktPeriode;
                zuletzt = g_.TaktPeriode;
                x += marken.X.schritteBis(e);
                y += marken.Y.schritteBis(e);
                z += marken.Z.schritteBis(e);
                s = e;
                continue;
            }
        }
        const uint8_t achsen = marken.schrittAchsen(s);
        x += achsen & AchseX ? 1 : 0;
        y += achsen & AchseY ? 1 : 0;
        z += achsen & AchseZ ? 1 : 0;
        if (!eigenePeriode) zeit += zuletzt = g_.TaktPeriode;
        g_.RampenSchritt(f, bremspunkt, s);
        if (eigenePeriode) zeit += std::max(g_.TaktPeriode, mindestens);
    }
    if (f.LeitSchritte <= 0) zeit = 0;
    if (form == SMC800 && f.LeitSchritte > 0) zeit += t0 - zuletzt / 3;
    if (form == RichtungTakt) {
        g_.RampeAktiv = 0;
        t_.MotorenAktiv = 0;
    }
    gerechneteZeit += std::max(0.0, zeit);
    pos_.PositionX += f.FahrRichtungX * x;
    pos_.RefPositionX += f.FahrRichtungX * x;
    pos_.PositionY += f.FahrRichtungY * y;
    pos_.RefPositionY += f.FahrRichtungY * y;
    pos_.PositionZ += f.FahrRichtungZ * z;
    pos_.RefPositionZ += f.FahrRichtungZ * z;
    abbild_.laufendX(pos_.PositionX, pos_.RefPositionX);
    abbild_.laufendY(pos_.PositionY, pos_.RefPositionY);
    abbild_.laufendZ(pos_.PositionZ, pos_.RefPositionZ);
}

// SchrittZaehlenX, -Y, -Z: in die Richtung, mit der die Fahrt geplant wurde; das Abbild sieht
// jeden Schritt, ohne dass die Schleife auf eine Sperre wartet
void Treiber::zaehlen(uint8_t achsen, const Fahrsegment& f) {
    if (achsen & AchseX) {
        pos_.PositionX += f.FahrRichtungX;
        pos_.RefPositionX += f.FahrRichtungX;
        abbild_.laufendX(pos_.PositionX, pos_.RefPositionX);
    }
    if (achsen & AchseY) {
        pos_.PositionY += f.FahrRichtungY;
        pos_.RefPositionY += f.FahrRichtungY;
        abbild_.laufendY(pos_.PositionY, pos_.RefPositionY);
    }
    if (achsen & AchseZ) {
        pos_.PositionZ += f.FahrRichtungZ;
        pos_.RefPositionZ += f.FahrRichtungZ;
        abbild_.laufendZ(pos_.PositionZ, pos_.RefPositionZ);
    }
}

void Treiber::puls() {
    out(lpt(2), 1);
    out(lpt(2), 0);
}

uint8_t Treiber::steuerByte() const {
    // Wert der Tabelle für den Zustand; nur 0 oder 1, damit kein fremdes Bit gesetzt wird
    auto bit = [&](int zeile, int zustand) {
        return d_.SteuerBitTabelle[zeile][zustand == 1 ? 1 : 0] != 0 ? 1 : 0;
    };
    return static_cast<uint8_t>(bit(Boost2, b_.SpindelEin) * 1 + bit(Sleep2, 0) * 2 +
                                bit(Boost1, g_.RampeAktiv) * 4 + bit(Sleep1, t_.MotorenAktiv) * 8);
}

void Treiber::AusgabeRichtungTakt(const Fahrsegment& f) {
    int32_t bremspunkt;
    start(f, bremspunkt);
    NaechsterTakt = 0.02;
    t_.MotorenAktiv = 1;
    const uint8_t richtung = f.RichtungsBits;
    const bool wAchse = d_.UAchseGleichX != 0;
    // Aus dem Stand: erst die Richtung, ohne Schrittbits
    if (g_.RampenIndex < 5) {
        t_.DatenByte = richtung;
        out(lpt(0), t_.DatenByte);
    }
    Taktstand marken(f);
    int32_t& s = b_.SchrittNr;
    for (s = 1; s <= f.LeitSchritte; ++s) {
        const uint8_t achsen = marken.schrittAchsen(s);
        zaehlen(achsen, f);
        g_.RampenSchritt(f, bremspunkt, s);
        out(lpt(2), steuerByte());
        uint8_t schritt = 0;
        if (achsen & AchseX) schritt |= wAchse ? 2 + 128 : 2;
        if (achsen & AchseY) schritt |= 8;
        if (achsen & AchseZ) schritt |= 32;
        t_.DatenByte = static_cast<uint8_t>(richtung + schritt);
        out(lpt(0), t_.DatenByte);
        warten();
        NaechsterTakt += g_.TaktPeriode - 0.05;
        t_.DatenByte = richtung;
        out(lpt(0), t_.DatenByte);
        warten();
        NaechsterTakt += 0.05;
        schalter_.EndschalterPruefen();
        // Halt: die zuletzt geschriebenen Bytes bleiben stehen
        if (b_.abgebrochen()) return;
    }
    g_.RampeAktiv = 0;
    t_.MotorenAktiv = 0;
    out(lpt(2), steuerByte());
    out(lpt(0), t_.DatenByte);
}

void Treiber::hBruecke(const Fahrsegment& f, bool halb) {
    const int32_t n = halb ? 8 : 4;
    const uint8_t* mx = halb ? HalbschrittX.data() : VollschrittX.data();
    const uint8_t* my = halb ? HalbschrittY.data() : VollschrittY.data();
    const uint8_t* mz = halb ? HalbschrittZ.data() : VollschrittZ.data();
    // Die Phasen teilen sich die Formen 1, 2 und 6: erst in den Bereich dieser Form
    t_.PhaseX = Umlauf(t_.PhaseX, n);
    t_.PhaseY = Umlauf(t_.PhaseY, n);
    t_.PhaseZ = Umlauf(t_.PhaseZ, n);
    int32_t bremspunkt;
    start(f, bremspunkt);
    NaechsterTakt = g_.TaktPeriode;
    Taktstand marken(f);
    int32_t& s = b_.SchrittNr;
    for (s = 1; s <= f.LeitSchritte; ++s) {
        schalter_.EndschalterPruefen();
        if (b_.abgebrochen()) break;
        const uint8_t achsen = marken.schrittAchsen(s);
        zaehlen(achsen, f);
        if (achsen & AchseX) t_.PhaseX = Umlauf(t_.PhaseX + f.RichtungX, n);
        if (achsen & AchseY) t_.PhaseY = Umlauf(t_.PhaseY + f.RichtungY, n);
        if (achsen & AchseZ) t_.PhaseZ = Umlauf(t_.PhaseZ + f.RichtungZ, n);
        g_.RampenSchritt(f, bremspunkt, s);
        out(lpt(2), mz[t_.PhaseZ]);
        out(lpt(0), static_cast<uint8_t>(mx[t_.PhaseX] + my[t_.PhaseY]));
        warten();
        NaechsterTakt += g_.TaktPeriode;
    }
}

void Treiber::AusgabeHalbschritt(const Fahrsegment& f) {
    hBruecke(f, true);
}
void Treiber::AusgabeVollschritt(const Fahrsegment& f) {
    hBruecke(f, false);
}

void Treiber::Ausgabe7475(const Fahrsegment& f) {
    // Zustände 1 … 4
    auto umlauf = [](int32_t z) { return static_cast<int16_t>(Umlauf(z - 1, 4) + 1); };
    t_.PhaseX = umlauf(t_.PhaseX);
    t_.PhaseY = umlauf(t_.PhaseY);
    t_.PhaseZ = umlauf(t_.PhaseZ);
    int32_t bremspunkt;
    start(f, bremspunkt);
    NaechsterTakt = g_.TaktPeriode;
    Taktstand marken(f);
    int32_t& s = b_.SchrittNr;
    for (s = 1; s <= f.LeitSchritte; ++s) {
        schalter_.EndschalterPruefen();
        if (b_.abgebrochen()) break;
        const uint8_t achsen = marken.schrittAchsen(s);
        zaehlen(achsen, f);
        // Jedes Latch wird in jedem Schritt neu geschrieben; das vierte (W) nimmt X
        if (achsen & AchseX) t_.PhaseX = umlauf(t_.PhaseX + f.RichtungX);
        const uint8_t x = Muster7475[t_.PhaseX];
        out(lpt(0), x + 16);
        out(lpt(0), x);
        out(lpt(0), x + 128);
        out(lpt(0), x);
        if (achsen & AchseY) t_.PhaseY = umlauf(t_.PhaseY + f.RichtungY);
        const uint8_t y = Muster7475[t_.PhaseY];
        out(lpt(0), y + 32);
        out(lpt(0), y);
        if (achsen & AchseZ) t_.PhaseZ = umlauf(t_.PhaseZ + f.RichtungZ);
        const uint8_t z = Muster7475[t_.PhaseZ];
        out(lpt(0), z + 64);
        out(lpt(0), z);
        g_.RampenSchritt(f, bremspunkt, s);
        warten();
        NaechsterTakt += g_.TaktPeriode;
    }
}

void Treiber::AusgabeSmc(const Fahrsegment& f) {
    for (auto& p : t_.SmcPhase) p = Umlauf(p, 8);
    int32_t bremspunkt;
    start(f, bremspunkt);
    NaechsterTakt = g_.TaktPeriode;
    const std::array<int32_t, 3> richtung{f.RichtungX, f.RichtungY, f.RichtungZ};
    Taktstand marken(f);
    int32_t& s = b_.SchrittNr;
    for (s = 1; s <= f.LeitSchritte; ++s) {
        schalter_.EndschalterPruefen();
        // Halt: die Achsen behalten ihre Fahrmuster
        if (b_.abgebrochen()) return;
        const uint8_t achsen = marken.schrittAchsen(s);
        zaehlen(achsen, f);
        // Je Achse ein Drittel der Periode
        for (int a = 0; a < 3; ++a) {
            if (achsen & (1 << a)) {
                int16_t& p = t_.SmcPhase[a];
                p = Umlauf(p + richtung[a], 8);
                out(lpt(0), static_cast<uint8_t>(SmcA[p] + SmcC[p] + 64 * a));
                puls();
            }
            warten();
            NaechsterTakt += g_.TaktPeriode / 3;
        }
        g_.RampenSchritt(f, bremspunkt, s);
    }
    for (int a = 0; a < 3; ++a) {
        const int16_t p = t_.SmcPhase[a];
        out(lpt(0), static_cast<uint8_t>(SmcB[p] + SmcC[p] + 64 * a));
        puls();
    }
}

void Treiber::Pcl839Frequenz(int32_t f) {
    f = std::clamp<int32_t>(f, 1, 8191);
    const uint16_t basis = pcl839Basis();
    auto wert = [&](uint16_t p, int32_t v) {
        out(static_cast<uint16_t>(p + 1), static_cast<uint8_t>(v & 255));
        out(static_cast<uint16_t>(p + 2), static_cast<uint8_t>((v >> 8) & 255));
    };
    for (int n = 1; n <= 3; ++n) {
        const uint16_t p = static_cast<uint16_t>(basis + 4 * (n - 1));
        out(p, 129);
        wert(p, f);
        out(p, 130);
        wert(p, f + 1);
        out(p, 132);
        wert(p, 1);
    }
    for (int n = 0; n < 3; ++n) out(static_cast<uint16_t>(basis + 4 * n), 8);
    out(static_cast<uint16_t>(basis + 14), 0);
}

int32_t Treiber::Pcl839Restzaehler(int n) {
    const uint16_t p = static_cast<uint16_t>(pcl839Basis() + 4 * (n - 1));
    port_.PortIn(p);
    port_.PortIn(static_cast<uint16_t>(p + 3));
    const int32_t tief = port_.PortIn(static_cast<uint16_t>(p + 1));
    const int32_t mitte = port_.PortIn(static_cast<uint16_t>(p + 2));
    const int32_t hoch = port_.PortIn(static_cast<uint16_t>(p + 3));
    return tief + 256 * mitte + 65536 * (hoch & 3);
}

void Treiber::AusgabePcl839(const Fahrsegment& f) {
    // Die Karte taktet jeden Puls selbst: keine Stoppuhr
    const int32_t bremspunkt = g_.BremspunktBerechnen(f.LeitSchritte);
    const uint16_t basis = pcl839Basis();
    const std::array<int32_t, 3> richtung{f.RichtungX, f.RichtungY, f.RichtungZ};
    Taktstand marken(f);
    int32_t& s = b_.SchrittNr;
    for (s = 1; s <= f.LeitSchritte; ++s) {
        schalter_.EndschalterPruefen();
        if (b_.abgebrochen()) break;
        const GesetzteFrequenzen gesetzt = g_.RampenSchritt(f, bremspunkt, s);
        for (int i = 0; i < gesetzt.anzahl; ++i)
            Pcl839Frequenz(static_cast<int32_t>(
                GeradeRunden(std::clamp(gesetzt.werte[i], -2147483648.0, 2147483647.0))));
        const uint8_t achsen = marken.schrittAchsen(s);
        zaehlen(achsen, f);
        for (int a = 0; a < 3; ++a) {
            if (!(achsen & (1 << a))) continue;
            const uint16_t p = static_cast<uint16_t>(basis + 4 * a);
            out(p, 8);
            out(p, 232);
            out(p, richtung[a] == 1 ? 68 : 76);
            out(p, 128);
            out(static_cast<uint16_t>(p + 1), 1);
            out(static_cast<uint16_t>(p + 2), 0);
            out(static_cast<uint16_t>(p + 3), 0);
            out(p, 20);
        }
        // Warten, bis eine gestartete Achse ihren Puls ausgegeben hat; ein Halt von außen
        // beendet das Warten, auch wenn keine Karte antwortet
        bool fertig = achsen == 0;
        while (!fertig && !b_.abgebrochen()) {
            for (int a = 0; a < 3 && !fertig; ++a)
                if ((achsen & (1 << a)) && Pcl839Restzaehler(a + 1) == 0) fertig = true;
        }
        for (int a = 0; a < 3; ++a)
            if (achsen & (1 << a)) out(static_cast<uint16_t>(basis + 4 * a), 8);
    }
}

void Treiber::SignaleNullsetzen() {
    g_.RampeAktiv = 0;
    t_.MotorenAktiv = 0;
    switch (d_.AusgabeForm) {
        case HBrueckeHalb:
        case HBrueckeVoll:
            // Alle Brücken aus
            out(lpt(2), 11);
            out(lpt(0), 0);
            break;
        case SMC800:
            puls();
            out(lpt(0), 82);
            puls();
            out(lpt(0), 146);
            puls();
            break;
        case PCL839: {
            const uint16_t basis = pcl839Basis();
            auto befehl = [&](uint16_t p, uint8_t b, int32_t v) {
                out(p, b);
                out(static_cast<uint16_t>(p + 1), static_cast<uint8_t>(v & 255));
                out(static_cast<uint16_t>(p + 2), static_cast<uint8_t>((v >> 8) & 255));
            };
            for (int i = 0; i <= 3; ++i) {
                const uint16_t p = static_cast<uint16_t>(basis + 4 * i);
                befehl(p, 129, 500);
                befehl(p, 130, 1000);
                befehl(p, 132, 1);
                befehl(p, 135, 600);
            }
            for (int n = 0; n < 3; ++n) out(static_cast<uint16_t>(basis + 4 * n), 8);
            out(static_cast<uint16_t>(basis + 14), 0);
            break;
        }
        default:
            break;
    }
}

}  // namespace kelvano
