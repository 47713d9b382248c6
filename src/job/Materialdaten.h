// Materialdaten in der Kopfzeile, Materialdicke, Texte der Auftragsfenster, Referenzaufruf.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/Befehlskontext.h"
#include "core/Punkttabelle.h"

namespace kelvano {

// Die sechs Felder Text1(0) .. Text1(5) des Materialfensters, Texte in mm
using MaterialFelder = std::array<std::string, 6>;
// Zelle der Kopfzeile je Feld: Dicke, Breite (Y), Länge (X), X-, Y-, Z-Position vom Referenzpunkt
inline constexpr std::array<Spalte, 6> MaterialSpalten = {XYmin, Zmin, Z_Max_Zu, XPos, YPos, ZPos};

// Felder beim Öffnen: jede Zelle der Kopfzeile als mm; leere Tabelle: sechsmal "0"
MaterialFelder MaterialFelderLesen(const Punkttabelle& t);
// Schreibt floor(mm × 1000) in die sechs Zellen; ein Feld ohne Zahl gilt als 0.
// Eine leere Tabelle (ohne Kopfzeile) bleibt leer.
void MaterialSpeichern(Punkttabelle& t, const MaterialFelder& felder);

// Materialdicke der Kopfzeile in µm; 0 heißt: keine Materialdaten (auch bei leerer Tabelle)
double Materialdicke(const Punkttabelle& t);
// "Die Materialdicke ist 12,5 mm"
std::string MaterialdickeText(double dickeMikrometer);
// "Es wurden 3 Objekte gefunden"
std::string ObjekteGefundenText(int objektAnzahl);
// Fehlt die Dicke, meldet es " Bitte Materialdaten Angeben"; true, wenn gespeichert werden darf
bool MaterialdatenPruefen(double dickeMikrometer, Oberflaeche& ui);

// Zeile, die ein Auftragsfenster beim Öffnen wählt: AktuellesObjekt − 1 (mindestens 0), oder
// keine, wenn es diese Zeile nicht gibt
std::optional<int> Anfangszeile(int aktuellesObjekt, int zeilen);

// "OK" des Materialfensters: speichern, neu zeichnen, in der Konturbearbeitung die Kontur des
// gewählten Objekts neu rechnen und nochmals zeichnen
void MaterialUebernehmen(Befehlskontext& k, const MaterialFelder& felder);

// Aufruf der Handsteuerung zum Messen der Werkstückecke. Vertrag für ReferenzAufruf = 1: nach der
// Referenzfahrt steht die Maschine am Referenzpunkt; die Handsteuerung setzt ihre Zähler auf 0,
// sperrt "Material-Nullpunkt anfahren", "X ,Y, Z = 0", "Referenz-Punkt anfahren", "X = 0",
// "Y = 0", "Z = 0" und gibt sie bei "Ende" wieder frei; dann schreibt sie X_Ref_Punkt,
// Y_Ref_Punkt, Z_Ref_Punkt (mm) über positionenUebernehmen in Text1(3) .. Text1(5) des
// Materialfensters.
struct Referenzlauf {
    int16_t ReferenzAufruf = 0;  // 0 Handsteuerung, 1 vom Materialfenster zum Messen
    // Vom Materialfenster belegt, solange es offen ist: Texte für Text1(3), Text1(4), Text1(5)
    std::function<void(const std::string& x, const std::string& y, const std::string& z)>
        positionenUebernehmen;
};

// Knopf "anfahren der Referenzpunkte": ReferenzAufruf 1, Frage "Referenzpunkt angefahren";
// Nein: ReferenzAufruf 0; Ja: fenster.referenzUndHandsteuerung (die Referenzfahrt läuft im
// Maschinenfaden bis zu ihrem Ende, dann öffnet die Handsteuerung)
void ReferenzpunkteAnfahren(Referenzlauf& lauf, Oberflaeche& ui, const Fensteroeffner& fenster);

}  // namespace kelvano
