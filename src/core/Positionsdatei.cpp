// Positionsdatei: neun Bezeichnungen mit je einem Zahlenelement, streng nach Stelle gelesen.
#include "core/Positionsdatei.h"

#include <cmath>

#include "core/Einstellungsdatei.h"
#include "core/Laufzeitfehler.h"
#include "core/Textdatei.h"
#include "core/Zahlen.h"

namespace kelvano {
namespace {

constexpr const char* Bezeichnungen[9] = {
    "X Referens-Position in Steps    :", "Y Referens-Position in Steps    :",
    "Z Referens-Position in Steps    :", "X Objekt Null-Position in Steps :",
    "Y Objekt Null-Position in Steps :", "Z Objekt Null-Position in Steps :",
    "X Spindel Richtungs Ausgleich  :",  "Y Spindel Richtungs Ausgleich  :",
    "Z Spindel Richtungs Ausgleich  :",
};

// Größter Betrag einer Position, den die Datei mit ihren 15 Stellen genau zurückschreibt
constexpr double PositionGrenze = 1e15;  // Schritte

// Ganze Schritte einer Position; ein Wert, der sich nicht genau schreiben ließe: Überlauf (6)
double Schritte(double wert) {
    const double ganz = GeradeRunden(wert);
    if (!(std::fabs(ganz) < PositionGrenze)) throw Laufzeitfehler(Fehler::Ueberlauf);
    return ganz;
}

}  // namespace

std::string PositionenText(const Positionen& p) {
    const double werte[9] = {
        static_cast<double>(p.RefPositionX),
        static_cast<double>(p.RefPositionY),
        static_cast<double>(p.RefPositionZ),
        p.PositionX,
        p.PositionY,
        p.PositionZ,
        static_cast<double>(p.LetzteRichtungX),
        static_cast<double>(p.LetzteRichtungY),
        static_cast<double>(p.LetzteRichtungZ),
    };
    TextSchreiber s;
    for (int i = 0; i < 9; ++i) {
        s.zeile(Bezeichnungen[i]);
        s.zahl(werte[i]);
    }
    return s.inhalt();
}

void PositionenSpeichern(const Positionen& p, const std::string& pfad, Oberflaeche& ui) {
    Sanduhr sanduhr(ui);
    TextDateiSchreiben(pfad, PositionenText(p));
}

Positionen PositionenAusText(const std::string& text) {
    ElementLeser leser(text);
    double werte[9];
    for (double& wert : werte) {
        leser.naechstes();  // Bezeichnung, nicht verglichen
        wert = ZahlAusElement(leser.naechstes());
    }
    Positionen p;
    p.RefPositionX = static_cast<int64_t>(Schritte(werte[0]));
    p.RefPositionY = static_cast<int64_t>(Schritte(werte[1]));
    p.RefPositionZ = static_cast<int64_t>(Schritte(werte[2]));
    // Positionen bleiben, wie sie stehen (ganze Schritte nach jedem Spielausgleich)
    Schritte(werte[3]);
    Schritte(werte[4]);
    Schritte(werte[5]);
    p.PositionX = werte[3];
    p.PositionY = werte[4];
    p.PositionZ = werte[5];
    p.LetzteRichtungX = Lang(werte[6]);
    p.LetzteRichtungY = Lang(werte[7]);
    p.LetzteRichtungZ = Lang(werte[8]);
    return p;
}

void PositionenLesen(Positionen& p, const std::string& pfad, Oberflaeche& ui) {
    try {
        p = PositionenAusText(TextDateiLesen(pfad));
        return;
    } catch (const Laufzeitfehler&) {
        p = Positionen{};
    }
    // Ohne Meldung neu anlegen; scheitert auch das, bleibt es bei den Nullwerten und das
    // nächste Speichern meldet den Schreibfehler
    try {
        PositionenSpeichern(p, pfad, ui);
    } catch (const Laufzeitfehler&) {
    }
}

}  // namespace kelvano
