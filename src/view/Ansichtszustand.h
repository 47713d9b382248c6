// Anzeigezustand der Zeichnung: Sichtfenster, Maßstab, Bearbeitungsmodus, Maus.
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

struct Ansichtszustand {
    // Von jedem Neuzeichnen berechnet
    double Massstab = 1;       // Bildeinheiten je mm
    int32_t BildBreite = 0;    // Bildeinheiten
    int32_t BildHoehe = 0;     // Bildeinheiten
    double NullpunktX = 0;     // mm
    double NullpunktY = 0;     // mm
    // Größe des Bildes Picture1 (Bildeinheiten), vom letzten Neuzeichnen gesetzt
    double BildflaecheBreite = 0;
    double BildflaecheHoehe = 0;
    Sichtfenster fenster;
    bool RollbalkenSichtbar = false;
    // Anzeige- und Bearbeitungszustand
    bool ObjektNummernEin = false;
    bool ObjektNummernZoom = false;
    int16_t KonturModus = 0;   // 0 Punkt-, 1 Konturbearbeitung
    bool ZeichnenGesperrt = false;
    int16_t MausModus = 0;     // 0 wählen, 1 Zoom, 3 innerer Punkt, 4 Endpunkt gefasst
};

}  // namespace kelvano
