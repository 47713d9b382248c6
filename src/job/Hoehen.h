// Höhen der Objekte: Zeilen des Höhenfensters, Eintragen, Automatik aus der Farbe, Schreiben.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Oberflaeche.h"
#include "core/Programmzustand.h"

namespace kelvano {

// Eine Zeile der drei Listen: List1, List2, List3
struct HoehenZeile {
    std::string objekt;  // NR der ersten Zeile des Objekts
    std::string hoehe;   // Frästiefe in mm (Text)
    std::string farbe;   // Farbe wie gespeichert
};

// Eine Zeile je "G00"-Zeile in Tabellenreihenfolge
std::vector<HoehenZeile> HoehenLesen(const Punkttabelle& t);

// Was das Höhenfenster beim Öffnen zeigt
struct HoehenAnfang {
    std::string label1;  // "Es wurden n Objekte gefunden"
    std::string label6;  // "Die Materialdicke ist t mm"
    bool okFrei = true;  // false ohne Materialdicke
    double dicke = 0;    // µm
    std::vector<HoehenZeile> zeilen;
    std::optional<int> gewaehlt;  // Zeile, die beim Öffnen gewählt ist
};
// Öffnen (Sanduhr währenddessen); meldet fehlende Materialdaten
HoehenAnfang HoehenOeffnen(const Programmzustand& z, Oberflaeche& ui);

// Text1 geändert: die gewählte Zeile bekommt den Text; mit gleicheFarben auch jede Zeile, deren
// Farbtext gleich dem der gewählten ist (Textvergleich: "2" und "02" sind verschieden)
void HoeheEintragen(std::vector<HoehenZeile>& zeilen, int gewaehlt, const std::string& text,
                    bool gleicheFarben);

// "Automatisch": Farbe 1 schneidet 0,5 mm durch (Dicke + 0,5 mm), jede andere Farbe c die Dicke
// durch c, auf ganze µm abgerundet. Eine Farbe 0 oder ohne Zahl lässt ihre Höhe, wie sie ist.
void HoehenAutomatisch(std::vector<HoehenZeile>& zeilen, double dickeMikrometer);

// sorthoehen: die nächste Zeile, nach der letzten die erste (keine Zeilen: 0)
int NaechsteZeile(int gewaehlt, int zeilen);

// "Ok": ZPos jeder Zeile eines Objekts := ganzer Teil von (Höhe in mm × 1000); eine Höhe ohne
// Zahl gilt als 0. Kopf- und Endezeile bleiben.
void HoehenSchreiben(Punkttabelle& t, const std::vector<HoehenZeile>& zeilen);

}  // namespace kelvano
