// Objektbefehle: Objekt ans Ende der Tabelle, nach hinten, Fräsrichtung umkehren.
#include "edit/Objektbefehle.h"

#include <utility>
#include <vector>

#include "geometry/Kontur.h"

namespace kelvano {
namespace {

// Kopie einer Zeile wie ZeileKopieren sie anhängt: Beschriftung = NR der Zeile
Punktzeile Kopiert(Punktzeile&& zeile) {
    zeile[Objekt] = zeile[NR];
    return std::move(zeile);
}

}  // namespace

void ObjektAnsEnde(Programmzustand& z, Oberflaeche& ui) {
    Punkttabelle& t = z.tabelle;
    const int objekt = z.auswahl.AktuellesObjekt;
    const int n = t.anzahl();
    if (objekt == 0 || n < 2) return;
    if (t.zahl(n - 1, NR) == objekt) return;  // schon das letzte Objekt
    ui.mauszeigerSetzen(11);
    // In einem Durchgang dasselbe wie Zeile für Zeile kopieren und löschen: erst die übrigen
    // Zeilen 1 .. n−1, dann die alte letzte Zeile, dann die Objektzeilen als Kopien
    std::vector<bool> imObjekt(static_cast<size_t>(n), false);
    for (int i = 1; i <= n - 1; ++i) imObjekt[static_cast<size_t>(i - 1)] = t.zahl(i, NR) == objekt;
    std::vector<Punktzeile>& alt = t.zeilen();
    std::vector<Punktzeile> neu;
    neu.reserve(alt.size());
    for (size_t i = 0; i + 1 < alt.size(); ++i)
        if (!imObjekt[i]) neu.push_back(std::move(alt[i]));
    neu.push_back(std::move(alt.back()));
    for (size_t i = 0; i + 1 < alt.size(); ++i)
        if (imObjekt[i]) neu.push_back(Kopiert(std::move(alt[i])));
    // Jede Zeile "M30" unter den Zeilen n−1 .. 1 wird von unten nach oben ans Ende gestellt,
    // damit die Endezeile wieder die letzte ist
    std::vector<Punktzeile> ende;
    std::vector<Punktzeile> rest;
    rest.reserve(neu.size());
    for (size_t i = 0; i < neu.size(); ++i) {
        if (i + 1 < neu.size() && neu[i][Pen] == PenEnde)
            ende.push_back(Kopiert(std::move(neu[i])));
        else
            rest.push_back(std::move(neu[i]));
    }
    for (auto it = ende.rbegin(); it != ende.rend(); ++it) rest.push_back(std::move(*it));
    alt = std::move(rest);
}

void ObjektNachHinten(Programmzustand& z, Oberflaeche& ui, Hauptfenster& fenster) {
    if (z.auswahl.AktuellesObjekt == 0 || z.tabelle.leer()) return;
    ObjektAnsEnde(z, ui);
    ObjekteNummerieren(z.tabelle, z.auswahl);
    z.auswahl.AktuellesObjekt = z.auswahl.ObjektAnzahl;
    z.auswahl.AktuelleZeile = ObjektZeilenSuchen(z.tabelle, z.auswahl.AktuellesObjekt).erste();
    fenster.neuZeichnen();
    ui.mauszeigerSetzen(0);
}

void FraesrichtungAendern(Programmzustand& z, Hauptfenster& fenster) {
    const int objekt = z.auswahl.AktuellesObjekt;
    if (objekt == 0) return;
    Punkttabelle& t = z.tabelle;
    ObjektZeilen oz = ObjektZeilenSuchen(t, objekt);
    if (oz.anzahl > 0) {
        // Nur XPos und YPos wandern; die Zeile F bleibt die Anfangszeile ("G00")
        for (int f = oz.erste(), l = oz.LetzteObjektZeile; f < l; ++f, --l) {
            std::swap(t.zeile(f)[XPos], t.zeile(l)[XPos]);
            std::swap(t.zeile(f)[YPos], t.zeile(l)[YPos]);
        }
        KonturBerechnenZeilen(t, oz.erste(), oz.LetzteObjektZeile);
    }
    fenster.neuZeichnen();
}

}  // namespace kelvano
