// Logik der Handsteuerung "manuell verfahren": Tipptasten und Tippweg, Geschwindigkeitsfelder,
// und die Arbeiten, die das Fenster in den Maschinenfaden gibt.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "milling/Maschinenraum.h"
#include "milling/Steuerungsanschluss.h"
#include "motion/ReferenzFahrt.h"

namespace kelvano {

// ---------------------------------------------------------------- Tipptasten

// Ein Knopf des Rahmens "feinanfahren"; seine Zifferntaste ist sein Index im Feld Tippknoepfe
struct Tippknopf {
    const char* name;    // Objektname
    const char* text;    // Beschriftung
    int x, y, z;         // Richtung je Achse: −1, 0, +1
    bool beimLoslassen;  // fährt beim Loslassen der Maustaste (die Achsknöpfe), sonst beim Klick
};
// Wie ein Ziffernblock: 7 8 9 oben, 1 2 3 unten, 0 für "- Z" und 5 für "+ Z"
inline constexpr std::array<Tippknopf, 10> Tippknoepfe{{
    {"Z_minus", "- Z  (0)", 0, 0, -1, true},
    {"Command15", "-X-Y (1)", -1, -1, 0, false},
    {"Y_minus", "- Y  (2)", 0, -1, 0, true},
    {"Command17", "+X-Y (3)", 1, -1, 0, false},
    {"X_minus", "- X  (4)", -1, 0, 0, true},
    {"Z_plus", "+ Z  (5)", 0, 0, 1, true},
    {"X_plus", "+ X  (6)", 1, 0, 0, true},
    {"Command14", "-X+Y (7)", -1, 1, 0, false},
    {"Y_Plus", "+ Y  (8)", 0, 1, 0, true},
    {"Command16", "+X+Y (9)", 1, 1, 0, false},
}};
// Die Tippknöpfe einer Achse, in der Reihenfolge der Tooltips: - X, + X, - Y, + Y, - Z, + Z
inline constexpr std::array<int, 6> AchsTippknoepfe{4, 6, 2, 8, 0, 5};

// Tippknopf einer Taste '0' … '9'; sonst keiner
std::optional<int> TippknopfDerTaste(int zeichen);

// ---------------------------------------------------------------- Tippweg (PositionsFahren)

// Länge eines X-Schritts in mm als Text der Oberfläche ("0,01"): Beschriftung von Command13
std::string XSchrittText(const Maschinen_Daten& d);
// Taste "+" gibt "1,00", "-" gibt "0,01"; andere nichts
std::optional<std::string> TippwegDerTaste(int zeichen);
// Beim Verlassen: leer, keine Zahl oder kürzer als ein X-Schritt gibt einen X-Schritt
std::string TippwegPruefen(const Maschinen_Daten& d, const std::string& text);
// Tooltips der sechs Achsknöpfe (Reihenfolge wie AchsTippknoepfe): "um 0,1 mm in - X verfahren"
std::array<std::string, 6> TippTooltips(const std::string& weg);

// ---------------------------------------------------------------- Geschwindigkeit

// Handgeschwindigkeit der Felder "X/Y" (Text1(0)) und "Z" (Text2), mm/min
struct Handtempo {
    double xy = 0, z = 0;
};
// Die Felder als deutsche Zahlen; ein Text, der keine Zahl ist, gilt als 0 ("Vorschub fehlt")
Handtempo HandtempoLesen(const std::string& xy, const std::string& z);
// Feld verlassen: leer wird "150"; der Wert ist die führende Zahl, gerundet. Eine negative
// Geschwindigkeit führe mit einem Schritt je Sekunde: nichts (der Aufrufer meldet es).
std::optional<int32_t> HandtempoUebernehmen(std::string& text);
// Beschriftung Label9 (X) oder Label10 (Z): Schrittfrequenz des Feldes und " Hz"
std::string FrequenzText(const Maschinen_Daten& d, const std::string& feld, bool zAchse);
// Meldung für eine negative Geschwindigkeit
extern const char* const NegativesTempoText;

// ---------------------------------------------------------------- Arbeiten im Maschinenfaden

// Beim Öffnen: AusgabeAktiv −1, BremsenAmEnde 1; zum Messen (ReferenzAufruf 1) alle drei
// Positionen auf 0; Positionen zeigen
void HandsteuerungLaden(Maschine& m, bool referenzAufruf);

// Ein Tippschritt: jede Achse mit Richtung ungleich 0 fährt den Tippweg (mindestens einen
// Schritt). vonVorn: RampenIndex 1 (Tasten und Schrägknöpfe).
struct Tippfahrt {
    std::array<int, 3> richtung{0, 0, 0};
    double wegMillimeter = 0;
    Handtempo tempo;
    bool vonVorn = false;
};
void TippFahren(Maschine& m, const Tippfahrt& t, Steuerungsanschluss& s);

// "verfahten" außer Form 7: die getippten Strecken (mm); Spindel nach dem Häkchen
struct Handstrecke {
    std::array<double, 3> millimeter{0, 0, 0};
    Handtempo tempo;
    bool spindel = false;
};
void StreckeFahren(Maschine& m, const Handstrecke& h, Steuerungsanschluss& s);

// "verfahten" mit Form 7: neue Anzeige (angezeigt + getippt) und die Zeile "# G01 …"; keine
// Zahl in einem der Felder: nichts
struct StromFahrt {
    std::array<double, 3> neu{0, 0, 0};  // mm
    std::string zeile;
};
std::optional<StromFahrt> StromFahrtBerechnen(const std::array<std::string, 3>& angezeigt,
                                              const std::array<std::string, 3>& getippt,
                                              const std::string& tempoXY);
// Sendet die Zeile, wenn der Port offen ist; sonst "Port ist nicht geöfnet". true: gesendet
bool StromFahrtSenden(Maschine& m, const StromFahrt& f, Steuerungsanschluss& s);

// "Material-Nullpunkt anfahren": erst X und Y zusammen, dann Z; unter 1 mm über dem Material
// nur die Warnung. true, wenn die Fahrt begann (dann werden die Streckenfelder "0")
bool MaterialNullpunktAnfahren(Maschine& m, const Handtempo& t);

// "X = 0", "Y = 0", "Z = 0", "X ,Y, Z = 0"; Form 4 sendet erst PositionSetzen
void PositionenNullen(Maschine& m, const std::array<bool, 3>& achsen, Steuerungsanschluss& s);

// "Referenz-Punkt anfahren": Form 4 NcReferenzfahrt (ohne Ergebnis), sonst die Referenzfahrt
std::optional<Referenzergebnis> ReferenzPunktAnfahren(Maschine& m, Steuerungsanschluss& s,
                                                      const Referenzhaken& h = {});

// "Zurücksetzen NOT-AUS": Merker und Abbruch 0, Lampen; Formen 4 und 7 öffnen den Port neu
void NotAusZuruecksetzen(Maschine& m, Steuerungsanschluss& s);

// "Sindel EIN / AUS": Spindel schalten, eine Fahrt um 0 Schritte schreibt die Ausgänge
void SpindelSchalten(Maschine& m, bool ein, const Handtempo& t);

// Form 4, Takt des Fensters: Status abfragen, Positionen zeigen
void StatusTakt(Maschine& m, Steuerungsanschluss& s);

// "Ende" nach einem Werkzeugwechsel: AusgabeAktiv 0, die Höhe jetzt wird Z = 0 (gemeldet)
void WerkzeugwechselEnde(Maschine& m);

}  // namespace kelvano
