// Nahtstellen des Bildes Picture1: Zeichenfläche in Bildeinheiten und die Umgebung des Bildes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/Ansichtszustand.h"

namespace kelvano {

enum class Linienart { Durchgezogen, Gestrichelt, Gepunktet, StrichPunkt, StrichPunktPunkt };

// Die 16 Grundfarben (0xRRGGBB)
inline constexpr std::array<uint32_t, 16> Palette = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};
// Namen der Paletteneinträge, die die Ansicht selbst benutzt
namespace Farben {
inline constexpr int Schwarz = 0;
inline constexpr int Hellblau = 9;
inline constexpr int Hellgruen = 10;
inline constexpr int Hellcyan = 11;
inline constexpr int Hellrot = 12;
inline constexpr int Hellmagenta = 13;
}  // namespace Farben

// Das Bild, in das gezeichnet wird. Alle Koordinaten sind logische Bildkoordinaten; die
// Fläche bildet sie über das Sichtfenster auf ihre Pixel ab. Linien sind 1 Pixel breit und
// werden ohne Mischen gesetzt; farbe ist ein Paletteneintrag 0 .. 15.
class Zeichenflaeche {
  public:
    virtual ~Zeichenflaeche() = default;
    // Bild während des Zeichnens verbergen; erst zeigen() macht es wieder sichtbar
    virtual void verbergen() = 0;
    // Bildgröße in Bildeinheiten setzen, Sichtfenster übernehmen, weiß löschen
    virtual void beginnen(double breite, double hoehe, const Sichtfenster& fenster) = 0;
    virtual void zeigen() = 0;
    virtual void linie(double x1, double y1, double x2, double y2, int farbe, Linienart art) = 0;
    virtual void rechteck(double x1, double y1, double x2, double y2, int farbe, Linienart art) = 0;
    virtual void gefuelltesRechteck(double x1, double y1, double x2, double y2, int farbe) = 0;
    // Text mit der linken oberen Ecke bei (x, y); Schriftgröße in Punkt
    virtual void text(double x, double y, const std::string& text, int farbe, int punkt) = 0;
    // Gummiband: kehrt die Pixel unter der Form um; zweimal gezeichnet ist sie wieder weg
    virtual void umkehrLinie(double x1, double y1, double x2, double y2, Linienart art) = 0;
    virtual void umkehrRechteck(double x1, double y1, double x2, double y2, Linienart art) = 0;
};

// Mauszeiger des Bildes (die Sanduhr gilt dem ganzen Bildschirm und läuft über Oberflaeche)
enum class BildZeiger { Kreuz, Zoom, Verbinden };

// Größe des Hauptfensters, wie das Neuzeichnen sie braucht
struct Fensterlage {
    double aussenBreite = 0;  // Bildeinheiten, mit Rahmen
    double aussenHoehe = 0;   // Bildeinheiten, mit Rahmen
    bool minimiert = false;
};

// Was um das Bild herum liegt: Hauptfenstergröße, Rollbalken, Zeiger und Tooltip des Bildes
class Bildumgebung {
  public:
    virtual ~Bildumgebung() = default;
    virtual Fensterlage fensterlage() const = 0;
    // Rollbalken unter und rechts neben das Bild setzen, Werte übernehmen, zeigen
    virtual void rollbalkenZeigen(const Rollbalken& r) = 0;
    virtual void rollbalkenVerbergen() = 0;
    virtual void bildZeigerSetzen(BildZeiger zeiger) = 0;
    virtual void bildToolTipSetzen(const std::string& text) = 0;
};

}  // namespace kelvano
