// Vorschub in Schrittfrequenz, Geschwindigkeitssätze und die Rampe jedes Schritts.
#include "motion/Geschwindigkeiten.h"

#include <algorithm>
#include <cmath>

#include "core/Zahlen.h"

namespace kelvano {

// Converts mm/min to mm/s, then divides by the travel of one step. For example, f = 600, steigung
// = 4 and steps = 400 give 0.01 mm per step and 10 / 0.01 = 1000 steps/s. The check !(ergebnis >=
// 1) also catches NaN and every result below 1.
double SchrittFrequenzFuer(double f, double steigung, int32_t steps) {
    const double mmJeSchritt = steigung / steps;
    const double frequenz = (f / 60) / mmJeSchritt;
    double ergebnis = Int(100 * frequenz) / 100;  // auf zwei Stellen abgeschnitten
    // Steigung 0 oder falsche Schrittzahl gäbe keine Zahl; dann wie zu langsam
    if (!(ergebnis >= 1) || std::isinf(ergebnis)) ergebnis = 1;
    return ergebnis;
}

// Only f exactly 0 is reported and aborts the run. A negative f passes through and ends as 1 in
// SchrittFrequenzFuer. Because an aborted run returns 0 at once, the later calls of the same
// setter stay silent.
double Geschwindigkeiten::schrittFrequenz(double f, double steigung, int32_t steps,
                                          const char* meldung) {
    // Nach einem Halt stumm 0: so erscheint die Meldung je Lauf höchstens einmal
    if (b_.abgebrochen()) return 0;
    if (f == 0) {
        ui_.meldung(meldung, "Fehler", Symbol::Information);
        b_.abbrechen();
        return 0;
    }
    return SchrittFrequenzFuer(f, steigung, steps);
}

// X and Y share one message; Z has its own.
double Geschwindigkeiten::SchrittFrequenzX(double f) {
    return schrittFrequenz(f, d_.SteigungX, d_.StepsX, "X Y Vorschub fehlt");
}
double Geschwindigkeiten::SchrittFrequenzY(double f) {
    return schrittFrequenz(f, d_.SteigungY, d_.StepsY, "X Y Vorschub fehlt");
}
double Geschwindigkeiten::SchrittFrequenzZ(double f) {
    return schrittFrequenz(f, d_.SteigungZ, d_.StepsZ, "Z Vorschub fehlt");
}

// Mode 0 makes the planned path factor 1. Maximum and start frequencies come from the rapid and
// base feeds of the machine data.
void Geschwindigkeiten::EilgangSetzen() {
    VorschubModus = 0;
    FrequenzMaxX = SchrittFrequenzX(d_.EilgangXY);
    FrequenzMaxY = SchrittFrequenzY(d_.EilgangXY);
    FrequenzMaxZ = SchrittFrequenzZ(d_.EilgangZ);
    FrequenzStartX = SchrittFrequenzX(d_.GrundXY);
    FrequenzStartY = SchrittFrequenzY(d_.GrundXY);
    FrequenzStartZ = SchrittFrequenzZ(d_.GrundZ);
    StartFrequenzBegrenzen();
}

// Creep speed uses fixed feeds of 50 mm/min maximum and 10 mm/min start for every axis.
void Geschwindigkeiten::SchleichgangSetzen() {
    VorschubModus = -1;
    FrequenzMaxX = SchrittFrequenzX(50);
    FrequenzMaxY = SchrittFrequenzY(50);
    FrequenzMaxZ = SchrittFrequenzZ(50);
    FrequenzStartX = SchrittFrequenzX(10);
    FrequenzStartY = SchrittFrequenzY(10);
    FrequenzStartZ = SchrittFrequenzZ(10);
    StartFrequenzBegrenzen();
}

// Only the maximum frequencies are cut to whole numbers; the start frequencies keep two decimals.
void Geschwindigkeiten::VorschubSetzen(double vorschubXY, double vorschubZ) {
    VorschubModus = -1;
    FrequenzMaxX = Int(SchrittFrequenzX(vorschubXY));
    FrequenzMaxY = Int(SchrittFrequenzY(vorschubXY));
    FrequenzMaxZ = Int(SchrittFrequenzZ(vorschubZ));
    FrequenzStartX = SchrittFrequenzX(d_.GrundXY);
    FrequenzStartY = SchrittFrequenzY(d_.GrundXY);
    FrequenzStartZ = SchrittFrequenzZ(d_.GrundZ);
    StartFrequenzBegrenzen();
}

void Geschwindigkeiten::HandGeschwindigkeitSetzen(double xy, double z) {
    VorschubModus = -1;
    FrequenzMaxX = SchrittFrequenzX(xy);
    FrequenzMaxY = SchrittFrequenzY(xy);
    FrequenzMaxZ = SchrittFrequenzZ(z);
    FrequenzStartX = SchrittFrequenzX(d_.GrundXY);
    FrequenzStartY = SchrittFrequenzY(d_.GrundXY);
    FrequenzStartZ = SchrittFrequenzZ(d_.GrundZ);
    StartFrequenzBegrenzen();
}

// Keeps each start frequency below its maximum, but never below 1. For example, max 800 and start
// 1000 give start 799. Max 1.5 gives start 1.
void Geschwindigkeiten::StartFrequenzBegrenzen() {
    auto begrenzen = [](double max, double& start) {
        if (max <= start) start = std::max(1.0, max - 1);
    };
    begrenzen(FrequenzMaxX, FrequenzStartX);
    begrenzen(FrequenzMaxY, FrequenzStartY);
    begrenzen(FrequenzMaxZ, FrequenzStartZ);
}

// A table of size t holds factors 0 … t−1. For example, RampenSteps 50 with 31 entries gives 30.
// An empty table gives 0.
int32_t Geschwindigkeiten::rampenSteps() const {
    // Eine Tabelle, die kürzer ist als RampenSteps + 1, begrenzt die Rampe
    const int32_t n = d_.RampenSteps;
    const int32_t groesste = static_cast<int32_t>(d_.RampenTabelle.size()) - 1;
    return std::max(0, std::min(n, groesste));
}

// Braking starts at half the trip less the current ramp index, but no earlier than n steps before
// the end, and at least at step 1. For example, l = 200, index 1, n = 30 gives 99, raised to 170.
// With l = 40 it gives 19.
int32_t Geschwindigkeiten::BremspunktBerechnen(int32_t l) const {
    const double n = rampenSteps();
    double b = GeradeRunden(static_cast<double>(l) - RampenIndex - static_cast<double>(l) / 2);
    if (b < l - n) b = l - n;
    if (b <= 0) b = 1;
    return static_cast<int32_t>(b);
}

// Interpolates between start and maximum by the table factor at RampenIndex. An empty table yields
// the start frequency.
double Geschwindigkeiten::rampenFrequenz(const Fahrsegment& f) const {
    const double faktor = d_.RampenTabelle.empty() ? 0 : d_.RampenTabelle[RampenIndex];
    return f.LeitFrequenzStart + (f.LeitFrequenzMax - f.LeitFrequenzStart) * faktor;
}

// The three cases run in order, so a later one overwrites Frequenz and RampenRichtung. If none
// applies, both stay from the previous step and the index keeps moving in that direction.
GesetzteFrequenzen Geschwindigkeiten::RampenSchritt(const Fahrsegment& f, int32_t bremspunkt,
                                                    int32_t s) {
    GesetzteFrequenzen gesetzt;
    const int32_t n = rampenSteps();
    RampeAktiv = 0;
    if (RampenIndex <= 0) RampenIndex = 1;
    if (RampenIndex > n) RampenIndex = n;
    if (RampenIndex == n) {
        RampenRichtung = 0;
        Frequenz = f.LeitFrequenzMax;
        gesetzt.werte[gesetzt.anzahl++] = Frequenz;
    }
    if (s < n) {
        RampenRichtung = 1;
        RampeAktiv = 1;
        Frequenz = rampenFrequenz(f);
        gesetzt.werte[gesetzt.anzahl++] = Frequenz;
    }
    // Bremsen geht vor Beschleunigen (kurze Fahrt)
    if (f.BremsenAmEnde == 1 && bremspunkt < s) {
        RampenRichtung = -1;
        RampeAktiv = 1;
        Frequenz = rampenFrequenz(f);
        gesetzt.werte[gesetzt.anzahl++] = Frequenz;
    }
    RampenIndex += RampenRichtung;
    // Ein Satz mit 0 Hz (nach "Vorschub fehlt") darf die Schleife nicht ewig warten lassen
    const double takt = Frequenz * f.BahnFaktor;
    // Period in ms. For example, 500 steps/s with factor 1 gives 2 ms.
    TaktPeriode = takt > 0 ? 1000 / takt : 1000;
    return gesetzt;
}

// Mirrors the state RampenSchritt leaves at full speed, with the period computed by the same
// expression as there, so the exact comparison can hold. Only then can the caller skip steps up to
// the brake point or the trip end.
int32_t Geschwindigkeiten::GleichlaufBis(const Fahrsegment& f, int32_t bremspunkt,
                                         int32_t s) const {
    const int32_t n = rampenSteps();
    const double takt = f.LeitFrequenzMax * f.BahnFaktor;
    const double periode = takt > 0 ? 1000 / takt : 1000;
    if (n < 1 || s < n || RampenIndex != n || RampenRichtung != 0 || RampeAktiv != 0 ||
        Frequenz != f.LeitFrequenzMax || TaktPeriode != periode)
        return s - 1;
    return f.BremsenAmEnde == 1 ? std::min(f.LeitSchritte, bremspunkt) : f.LeitSchritte;
}

}  // namespace kelvano
