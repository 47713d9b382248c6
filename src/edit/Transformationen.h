// Geometrische Änderungen der Zeichnung: ein Objekt verschieben, alles drehen, skalieren,
// spiegeln, danach an den Nullpunkt schieben.
#pragma once

#include <utility>

#include "core/Befehlskontext.h"
#include "core/Zeichnung.h"

namespace kelvano {

// Kleinste XPos und YPos der Punktzeilen auf 0, jede Lage zur Null hin abgeschnitten
// (XBereichSuchen, XAufNullSchieben, YBereichSuchen, YAufNullSchieben)
void Normalisieren(Punkttabelle& t);

// Getippte Werte kommen genau (core/Zahlen.h): jedes floor und Fix gilt dem genauen Wert.

// OK im Fenster "Objekt verschieben": das Objekt der gewählten Zeile um (x, y) mm, dann
// normalisieren. Ohne Punktzeilen geschieht nichts.
void ObjektVerschieben(Zeichnung zg, const Genau& xMm, const Genau& yMm);

// Dreht (x, y) µm um den Nullpunkt der Zeichnung um a Grad gegen den Uhrzeigersinn, über
// Polarkoordinaten mit dem Arkustangens des Quotienten; Ergebnis abgerundet. Die Summe
// s = floor(1000 · (a + φ)) / 1000 ist genau, Wurzel, Arkustangens und Winkelfunktionen double.
std::pair<double, double> PunktDrehen(double x, double y, const Genau& a);
// Dreht jede Punktzeile, dann normalisieren
void ObjekteDrehen(Punkttabelle& t, const Genau& grad);

// XPos := abgerundet p × XPos / 100 für jede Punktzeile (p in %); ohne Normalisieren
void XSkalieren(Punkttabelle& t, const Genau& prozent);
void YSkalieren(Punkttabelle& t, const Genau& prozent);

// XPos := −XPos für jede Punktzeile, dann nur X an den Nullpunkt
void ObjekteSpiegeln(Punkttabelle& t);

// ---- Befehle

// "Objekte s&piegeln": spiegeln, neu zeichnen, im Konturmodus alle Konturen
void ObjekteSpiegeln(Befehlskontext& k);
// Nach dem Drehen und Skalieren: neu zeichnen, im Konturmodus alle Konturen (das Fenster gibt
// beim Schließen das Hauptfenster frei)
void NachDerTransformation(Befehlskontext& k);

}  // namespace kelvano
