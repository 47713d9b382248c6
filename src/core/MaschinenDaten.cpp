// Vorgaben des Einstellungssatzes, Rampentabellen, Umrechnungen µm/mm/Schritte, Tastenfilter.
#include "core/MaschinenDaten.h"

#include <cmath>

#include "core/Laufzeitfehler.h"
#include "core/Zahlen.h"

namespace kelvano {
namespace {

// Tabelle mit n + 1 Einträgen; Eintrag i (1 .. n) aus dem laufenden Wert, der vor jedem
// Eintrag um schritt wächst. Ein n unter 1 ergibt nur den Eintrag 0.
template <typename Formel>
std::vector<double> RampeBauen(int n, double start, double schritt, Formel formel) {
    // The size is clamped so that n ≤ 0 still yields one element. For example, n = 3 gives 4
    // entries; entry 0 stays 0.0 and is never passed to the formula.
    std::vector<double> werte(static_cast<size_t>(n > 0 ? n : 0) + 1, 0.0);
    double laufend = start;
    for (size_t i = 1; i < werte.size(); ++i) {
        // The step is added before the formula runs, so entry 1 already uses start + schritt. In
        // Cos2 with n = 90, entry 1 uses 91 − 1 = 90 degrees.
        laufend += schritt;
        werte[i] = formel(laufend);
    }
    return werte;
}

// µm je Schritt; Steigung oder Schrittzahl 0 ist eine Division durch Null
double MikrometerJeSchritt(double steigung, int32_t steps) {
    // Checked before dividing, so an integer zero raises error 11 rather than yielding an infinite
    // quotient.
    if (steps == 0) throw Laufzeitfehler(Fehler::DivisionDurchNull);
    double um = steigung / steps * 1000;
    // A zero pitch gives 0 µm per step, which SchritteAusMikrometer would divide by next; this
    // turns it into error 11 as well.
    if (um == 0) throw Laufzeitfehler(Fehler::DivisionDurchNull);
    return um;
}

int32_t SchritteAusMikrometer(double steigung, int32_t steps, double mikrometer) {
    // Example: pitch 2 mm and 200 steps give 10 µm per step, so 1000 µm becomes 100 steps.
    return Lang(mikrometer / MikrometerJeSchritt(steigung, steps));
}

double MillimeterAusSchritten(double steigung, int32_t steps, double schritte) {
    // Unlike the µm-to-steps direction, zero pitch or zero steps gives 0 instead of an error.
    if (steigung == 0 || steps == 0) return 0;
    // Scales by 100000, cuts with Int and scales back, leaving five decimals. One step at 2 mm/200
    // gives 0.01 mm.
    return Int(schritte * (steigung / steps) * 100000) / 100000;
}

}  // namespace

// Angle i is 91 − 90·i/n, reaching 1 degree at i = n, so the squared cosine climbs from near 0 to
// near 1. With n = 120 each step is −0.75 degrees. With n ≤ 0 the step is 0 and only entry 0
// exists.
std::vector<double> Cos2RampenWerte(int n) {
    // Winkel in Grad von 91 abwärts; bewusst mit 3.1415 statt π
    return RampeBauen(n, 91, n > 0 ? -90.0 / n : 0, [](double winkel) {
        double c = std::cos(winkel * 3.1415 / 180);
        return c * c;
    });
}

namespace {

// Die Werte, mit denen die Maschine falsch führe: eine Regel für Prüfen und Ersetzen
struct Achsregel {
    const char* achse;
    int32_t Maschinen_Daten::*steps;
    double Maschinen_Daten::*steigung;
};
// One table drives both MaschinenDatenPruefen and UngueltigeMaschinenwerteErsetzen through
// pointers to members. Both therefore test the same fields with the same predicates, in the order
// X, Y, Z.
constexpr Achsregel Achsregeln[] = {{"X", &Maschinen_Daten::StepsX, &Maschinen_Daten::SteigungX},
                                    {"Y", &Maschinen_Daten::StepsY, &Maschinen_Daten::SteigungY},
                                    {"Z", &Maschinen_Daten::StepsZ, &Maschinen_Daten::SteigungZ}};
struct Temporegel {
    const char* name;
    int32_t Maschinen_Daten::*wert;
};
// These are the six speeds that TempoGut checks; zero passes, only negatives fail.
constexpr Temporegel Temporegeln[] = {{"Eilgang XY", &Maschinen_Daten::EilgangXY},
                                      {"Eilgang Z", &Maschinen_Daten::EilgangZ},
                                      {"Grundgeschwindigkeit XY", &Maschinen_Daten::GrundXY},
                                      {"Grundgeschwindigkeit Z", &Maschinen_Daten::GrundZ},
                                      {"Manuell verfahren XY", &Maschinen_Daten::ManuellXY},
                                      {"Manuell verfahren Z", &Maschinen_Daten::ManuellZ}};
bool SchritteGut(int32_t steps) {
    // Zero steps fails as well, since every conversion divides by the step count.
    return steps > 0;
}
bool SteigungGut(double steigung) {
    return steigung > 0;  // auch NaN ist keine
}
bool TempoGut(int32_t tempo) {
    return tempo >= 0;
}

}  // namespace

// Throws at the first failing value: step count then pitch for each axis in turn, then the speeds.
// One call therefore reports only one problem.
void MaschinenDatenPruefen(const Maschinen_Daten& d) {
    // Every failure here is error number 5, carrying a text built from the axis or speed name and
    // the value.
    auto fehler = [](const std::string& text) { throw Laufzeitfehler(5, text); };
    for (const Achsregel& a : Achsregeln) {
        if (!SchritteGut(d.*a.steps))
            fehler(std::string("Die Schritte je Umdrehung müssen größer als 0 sein (") + a.achse +
                   ": " + ZahlText(d.*a.steps) + ")");
        if (!SteigungGut(d.*a.steigung))
            fehler(std::string("Die Spindelsteigung muss größer als 0 sein (") + a.achse + ": " +
                   ZahlText(d.*a.steigung) + " mm)");
    }
    for (const Temporegel& t : Temporegeln)
        if (!TempoGut(d.*t.wert))
            fehler(std::string("Eine Geschwindigkeit darf nicht negativ sein (") + t.name + ": " +
                   ZahlText(d.*t.wert) + " mm/min)");
}

void UngueltigeMaschinenwerteErsetzen(Maschinen_Daten& d) {
    // Defaults come from a fresh record run through MaschinenStandardwerte. Only values that fail
    // the same predicates are overwritten; valid ones stay.
    Maschinen_Daten vorgabe;
    MaschinenStandardwerte(vorgabe);
    for (const Achsregel& a : Achsregeln) {
        if (!SchritteGut(d.*a.steps)) d.*a.steps = vorgabe.*a.steps;
        if (!SteigungGut(d.*a.steigung)) d.*a.steigung = vorgabe.*a.steigung;
    }
    for (const Temporegel& t : Temporegeln)
        if (!TempoGut(d.*t.wert)) d.*t.wert = vorgabe.*t.wert;
}

void StandardwerteSetzen(Maschinen_Daten& d, const std::string& programmOrdner) {
    // The whole record is reset to its member defaults before the paths are set.
    // MaschinenStandardwerte then also rebuilds the ramp table.
    d = Maschinen_Daten{};
    d.PfadLetzteDatei = programmOrdner;
    d.PfadLetzterImport = programmOrdner;
    MaschinenStandardwerte(d);
}

void MaschinenStandardwerte(Maschinen_Daten& d) {
    // Nur die Maschinenwerte: Steigungen, Schritte, Verfahrwege, Ausgabeform, Pfade und
    // Importwerte bleiben (der Dialog ruft dies beim Wechsel auf den NC Pilot)
    const Maschinen_Daten v;
    d.AbstandEndschalter = v.AbstandEndschalter;
    d.ManuellXY = v.ManuellXY;
    d.ManuellZ = v.ManuellZ;
    d.RichtungX = v.RichtungX;
    d.RichtungY = v.RichtungY;
    d.RichtungZ = v.RichtungZ;
    d.SpielX = v.SpielX;
    d.SpielY = v.SpielY;
    d.SpielZ = v.SpielZ;
    d.EndschalterAuswerten = v.EndschalterAuswerten;
    d.EndschalterForm = v.EndschalterForm;
    d.EndschalterAus = v.EndschalterAus;
    d.EndschalterRichtungX = v.EndschalterRichtungX;
    d.EndschalterRichtungY = v.EndschalterRichtungY;
    d.LptAdresse = v.LptAdresse;
    d.Pcl839Adresse = v.Pcl839Adresse;
    d.EilgangXY = v.EilgangXY;
    d.EilgangZ = v.EilgangZ;
    d.GrundXY = v.GrundXY;
    d.GrundZ = v.GrundZ;
    d.EndschalterTabelle = v.EndschalterTabelle;
    d.WerkzeugschalterMerkerX = v.WerkzeugschalterMerkerX;
    d.WerkzeugschalterMerkerY = v.WerkzeugschalterMerkerY;
    d.WerkzeugschalterX = v.WerkzeugschalterX;
    d.WerkzeugschalterY = v.WerkzeugschalterY;
    d.UAchseGleichX = v.UAchseGleichX;
    d.SteuerBitTabelle = v.SteuerBitTabelle;
    // Form and step count are set before RampeCos2, because the table length follows RampenSteps:
    // 120 steps give 121 entries.
    d.RampenForm = 0;
    d.RampenSteps = 120;
    RampeCos2(d);
}

void RampeCos2(Maschinen_Daten& d) {
    // Reads RampenSteps at call time, so the step count must already be stored when this runs.
    d.RampenTabelle = Cos2RampenWerte(d.RampenSteps);
}

void RampeExp(Maschinen_Daten& d) {
    int n = d.RampenSteps;
    // Entry i is 1 − e^(−x/18), with x rising from 1 + 90/n to 91. With n = 90, entry 1 (x = 2) is
    // about 0.105 and entry 90 (x = 91) is about 0.994.
    d.RampenTabelle = RampeBauen(n, 1, n > 0 ? 90.0 / n : 0,
                                 [](double wert) { return 1 - std::exp(-wert / 18); });
}

void RampeLinear(Maschinen_Daten& d) {
    int n = d.RampenSteps;
    // Entry i is i/n. With n = 4 the table is 0, 0.25, 0.5, 0.75, 1.
    d.RampenTabelle = RampeBauen(n, 0, n > 0 ? 1.0 / n : 0, [](double wert) { return wert; });
}

int32_t SchritteAusMikrometerX(const Maschinen_Daten& d, double mikrometer) {
    // Each axis wrapper passes that axis's pitch and step count; error 11 from the helper passes
    // through to the caller.
    return SchritteAusMikrometer(d.SteigungX, d.StepsX, mikrometer);
}
int32_t SchritteAusMikrometerY(const Maschinen_Daten& d, double mikrometer) {
    return SchritteAusMikrometer(d.SteigungY, d.StepsY, mikrometer);
}
int32_t SchritteAusMikrometerZ(const Maschinen_Daten& d, double mikrometer) {
    return SchritteAusMikrometer(d.SteigungZ, d.StepsZ, mikrometer);
}

double MillimeterAusSchrittenX(const Maschinen_Daten& d, double schritte) {
    return MillimeterAusSchritten(d.SteigungX, d.StepsX, schritte);
}
double MillimeterAusSchrittenY(const Maschinen_Daten& d, double schritte) {
    return MillimeterAusSchritten(d.SteigungY, d.StepsY, schritte);
}
double MillimeterAusSchrittenZ(const Maschinen_Daten& d, double schritte) {
    return MillimeterAusSchritten(d.SteigungZ, d.StepsZ, schritte);
}

int ZahlenTastenFilter(int zeichen) {
    // Backspace (8), minus and the digits pass through unchanged.
    if (zeichen == 8 || zeichen == '-' || (zeichen >= '0' && zeichen <= '9')) return zeichen;
    // Both '.' and ',' become ',', so either key types the decimal separator.
    if (zeichen == '.' || zeichen == ',') return ',';
    return 0;
}

}  // namespace kelvano
