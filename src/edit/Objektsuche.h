// Zeilen eines Objekts finden, ohne die ganze Tabelle zu durchsuchen; kleine Lesehilfen.
#pragma once

#include <functional>

#include "core/Befehlskontext.h"
#include "core/Punkttabelle.h"
#include "core/Zeichnung.h"

namespace kelvano {

// Rechnet die Kontur eines Objekts neu (die App belegt es mit KonturBerechnen); leer: nichts
using Konturdienst = std::function<void(int objekt)>;

inline Zeichnung ZeichnungAus(Programmzustand& z) {
    return Zeichnung{z.tabelle, z.auswahl};
}

// Objektnummer der Zeile als ganze Zahl (Zelle ohne Zahl: Laufzeitfehler 13)
int ObjektNr(const Punkttabelle& t, int zeile);
// Zeilen 2 .. Count−1
bool IstPunktzeile(const Punkttabelle& t, int zeile);

// Die Zeilen um die Zeile zeile (1 .. Count−1) mit derselben NR; sie liegen beieinander.
// Kosten: die Zeilen des Objekts.
ObjektZeilen ObjektUmZeile(const Punkttabelle& t, int zeile);

// Wie ObjektZeilenSuchen für das Objekt nr, unter der Voraussetzung, dass die Zeilen eines
// Objekts beieinander liegen. Gehört die Zeile hinweis zum Objekt, kostet es nur das Objekt;
// sonst wird in den nach ObjekteNummerieren steigenden Nummern gesucht und nur, wenn das nichts
// findet, die ganze Tabelle durchlaufen. Anzahl 0: kein solches Objekt.
ObjektZeilen ObjektZeilenFinden(const Punkttabelle& t, int nr, int hinweis = 0);

}  // namespace kelvano

namespace kelvano {

// Schreibt eine ganze Zahl (schon gerundet) in ihrer üblichen Schreibweise in die Zelle
void GanzeZahlSetzen(Punkttabelle& t, int zeile, Spalte s, double ganz);

}  // namespace kelvano
