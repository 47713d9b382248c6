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

// OK im Fenster "Objekt verschieben": das Objekt der gewählten Zeile um (x, y) mm, dann
// normalisieren. Ohne Punktzeilen geschieht nichts.
void ObjektVerschieben(Zeichnung zg, double xMm, double yMm);

// Dreht (x, y) µm um den Nullpunkt der Zeichnung um a Grad gegen den Uhrzeigersinn, über
// Polarkoordinaten mit dem Arkustangens des Quotienten; Ergebnis abgerundet
std::pair<double, double> PunktDrehen(double x, double y, double a);
// Dreht jede Punktzeile, dann normalisieren
void ObjekteDrehen(Punkttabelle& t, double grad);

// XPos := abgerundet p × XPos / 100 für jede Punktzeile (p in %); ohne Normalisieren
void XSkalieren(Punkttabelle& t, double prozent);
void YSkalieren(Punkttabelle& t, double prozent);

// XPos := −XPos für jede Punktzeile, dann nur X an den Nullpunkt
void ObjekteSpiegeln(Punkttabelle& t);

// ---- Befehle

// "Objekte s&piegeln": spiegeln, neu zeichnen, im Konturmodus alle Konturen
void ObjekteSpiegeln(Befehlskontext& k);
// Nach dem Drehen und Skalieren: neu zeichnen, im Konturmodus alle Konturen (das Fenster gibt
// beim Schließen das Hauptfenster frei)
void NachDerTransformation(Befehlskontext& k);

}  // namespace kelvano
