// Anzeigezustand der Zeichnung: Sichtfenster, Maßstab, Bearbeitungsmodus, Rollbalken, Maus.
#pragma once

#include <cstdint>

namespace kelvano {

// Ausschnitt der logischen Bildebene, den das Bild zeigt (Bildeinheiten 1/1440 Zoll)
struct Sichtfenster {
    double links = 0;
    double oben = 0;
    double breite = 0;
    double hoehe = 0;
};

// Punkt der logischen Bildebene (Bildeinheiten, y wächst nach unten)
struct Bildpunkt {
    double x = 0;
    double y = 0;
};

// Werte der Rollbalken HScroll1 (waagrecht) und VScroll1 (senkrecht), Minimum jeweils 0.
// 32 Bit statt 16 Bit, damit auch Bilder über 32767 Bildeinheiten ganz erreichbar sind.
struct Rollbalken {
    int32_t hMax = 0, hWert = 0, hGross = 1, hKlein = 1;  // Bildeinheiten
    int32_t vMax = 0, vWert = 0, vGross = 1, vKlein = 1;  // Bildeinheiten
};

// Mauszustand des Bildes; Positionen in logischen Bildkoordinaten
struct Mauszustand {
    Bildpunkt MausUnten;       // letzter Tastendruck
    Bildpunkt MausOben;        // letztes Loslassen
    Bildpunkt MausJetzt;       // letzte Bewegung
    Bildpunkt MausVorher;      // dort steht das Gummiband gerade
    Bildpunkt Anker1, Anker2;  // Nachbarpunkte des gefassten Punkts
    bool MausTasteUnten = false;
    int MausTaste = 0;  // Taste des letzten Loslassens: 1 links, 2 rechts, 4 Mitte
};

struct Ansichtszustand {
    // Von jedem Neuzeichnen berechnet
    double Massstab = 1;     // Bildeinheiten je mm
    int32_t BildBreite = 0;  // Bildeinheiten
    int32_t BildHoehe = 0;   // Bildeinheiten
    double NullpunktX = 0;   // mm
    double NullpunktY = 0;   // mm
    // Größe des Bildes Picture1 (Bildeinheiten), vom letzten Neuzeichnen gesetzt
    double BildflaecheBreite = 0;
    double BildflaecheHoehe = 0;
    Sichtfenster fenster;
    bool RollbalkenSichtbar = false;
    Rollbalken rollbalken;
    // Anzeige- und Bearbeitungszustand
    bool ObjektNummernEin = false;
    bool ObjektNummernZoom = false;
    int16_t KonturModus = 0;  // 0 Punkt-, 1 Konturbearbeitung
    bool ZeichnenGesperrt = false;
    int16_t MausModus = 0;  // 0 wählen, 1 Zoom, 3 innerer Punkt, 4 Endpunkt gefasst
    Mauszustand maus;
};

}  // namespace kelvano
