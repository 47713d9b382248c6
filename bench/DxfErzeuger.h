// Erzeugt eine große DXF-Zeichnung wie aus einem CAD-Programm, für Messungen des ganzen Imports.
#pragma once

#include <cstdint>
#include <string>

namespace kelvano::bench {

// Wie viele Objekte die Zeichnung hat und wie groß ihre Fläche ist. Die Vorgabe entspricht einer
// gemessenen Zeichnung eines Anwenders (etwa 10 MB, 3,4 Millionen Zeilen bei 2° Kreisauflösung).
struct DxfMengen {
    int linien = 26008;
    int kreise = 10459;
    int boegen = 7729;
    int polylinien = 7804;
    double breite = 300, hoehe = 200;  // mm
};

// Die Zeichnung als Text im AutoCAD-Layout (Gruppencodes rechtsbündig in drei Zeichen, CR LF):
// HEADER, TABLES mit Layern, ENTITIES mit LINE, CIRCLE, ARC und LWPOLYLINE (zwei bis sechs
// Scheitel, teils geschlossen, teils mit Wölbungen) in gemischter Folge, Farben und Layernamen.
// Dieselbe Saat ergibt auf jedem Rechner dieselben Bytes.
std::string GrosseDxfErzeugen(uint32_t saat, const DxfMengen& mengen = {});

// Schreibt sie in eine Datei
void GrosseDxfSchreiben(const std::string& pfad, uint32_t saat, const DxfMengen& mengen = {});

}  // namespace kelvano::bench
