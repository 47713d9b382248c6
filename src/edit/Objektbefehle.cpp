// Objektbefehle: Objekt ans Ende der Tabelle, nach hinten, Fräsrichtung umkehren.
#include "edit/Objektbefehle.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "geometry/Kontur.h"

namespace kelvano {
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
    std::vector<int> neu;
    std::vector<bool> kopiert;  // die Zeile wurde wie von ZeileKopieren angehängt
    neu.reserve(static_cast<size_t>(n));
    kopiert.reserve(static_cast<size_t>(n));
    for (int i = 1; i <= n - 1; ++i)
        if (!imObjekt[static_cast<size_t>(i - 1)]) {
            neu.push_back(i);
            kopiert.push_back(false);
        }
    neu.push_back(n);
    kopiert.push_back(false);
    for (int i = 1; i <= n - 1; ++i)
        if (imObjekt[static_cast<size_t>(i - 1)]) {
            neu.push_back(i);
            kopiert.push_back(true);
        }
    // Jede Zeile "M30" unter den Zeilen n−1 .. 1 wird von unten nach oben ans Ende gestellt,
    // damit die Endezeile wieder die letzte ist
    std::vector<int> ende, rest;
    std::vector<bool> endeKopiert, restKopiert;
    for (size_t i = 0; i < neu.size(); ++i) {
        if (i + 1 < neu.size() && t.penIst(neu[i], PenEnde)) {
            ende.push_back(neu[i]);
            endeKopiert.push_back(true);
        } else {
            rest.push_back(neu[i]);
            restKopiert.push_back(kopiert[i]);
        }
    }
    for (size_t k = ende.size(); k-- > 0;) {
        rest.push_back(ende[k]);
        restKopiert.push_back(endeKopiert[k]);
    }
    t.umordnen(rest);
    // Kopierte Zeilen tragen als Beschriftung ihre NR
    for (size_t k = 0; k < rest.size(); ++k)
        if (restKopiert[k])
            t.setzeText(static_cast<int>(k) + 1, Objekt, t.text(static_cast<int>(k) + 1, NR));
}

void ObjektNachHinten(Programmzustand& z, Oberflaeche& ui, Anzeige& fenster) {
    if (z.auswahl.AktuellesObjekt == 0 || z.tabelle.leer()) return;
    ObjektAnsEnde(z, ui);
    ObjekteNummerieren(z.tabelle, z.auswahl);
    z.auswahl.AktuellesObjekt = z.auswahl.ObjektAnzahl;
    z.auswahl.AktuelleZeile = ObjektZeilenSuchen(z.tabelle, z.auswahl.AktuellesObjekt).erste();
    fenster.neuZeichnen();
    ui.mauszeigerSetzen(0);
}

void FraesrichtungAendern(Programmzustand& z, Anzeige& fenster) {
    const int objekt = z.auswahl.AktuellesObjekt;
    if (objekt == 0) return;
    Punkttabelle& t = z.tabelle;
    ObjektZeilen oz = ObjektZeilenSuchen(t, objekt);
    if (oz.anzahl > 0) {
        // Nur XPos und YPos wandern; die Zeile F bleibt die Anfangszeile ("G00")
        for (int f = oz.erste(), l = oz.LetzteObjektZeile; f < l; ++f, --l) {
            for (Spalte sp : {XPos, YPos}) {
                std::string a = t.text(f, sp), b = t.text(l, sp);
                t.setzeText(f, sp, b);
                t.setzeText(l, sp, a);
            }
        }
        KonturBerechnenZeilen(t, oz.erste(), oz.LetzteObjektZeile);
    }
    fenster.neuZeichnen();
}

}  // namespace kelvano
