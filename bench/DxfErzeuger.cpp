// Große DXF-Zeichnung mit fester Saat: Linien, Kreise, Bögen und Polylinien über 300 × 200 mm.
#include "DxfErzeuger.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <random>

#include "core/Textdatei.h"

namespace kelvano::bench {
namespace {

constexpr double Pi = 3.14159265358979323846;

// Zufallszahlen, die nicht von der Standardbibliothek abhängen: mt19937 ist genormt, die
// Verteilungen sind es nicht
class Zufall {
  public:
    explicit Zufall(uint32_t saat) : mt_(saat) {}
    // gleichverteilt in [a, b)
    double zahl(double a, double b) {
        uint64_t z = (uint64_t{mt_()} << 21) ^ mt_();  // 53 Bit
        return a + (b - a) * static_cast<double>(z & ((uint64_t{1} << 53) - 1)) * 0x1p-53;
    }
    // ganz in [0, n)
    int ganz(int n) { return static_cast<int>(mt_() % static_cast<uint32_t>(n)); }
    bool chance(double p) { return zahl(0, 1) < p; }

  private:
    std::mt19937 mt_;
};

// Schreibt Gruppen wie AutoCAD: Code rechtsbündig in drei Zeichen, Zahlen mit höchstens
// sechs Nachkommastellen ohne Nullen am Ende ("12.5", "0.0")
class Schreiber {
  public:
    void gruppe(int code, std::string_view wert) {
        char puffer[8];
        std::snprintf(puffer, sizeof puffer, "%3d\r\n", code);
        text += puffer;
        text += wert;
        text += "\r\n";
    }
    void zahl(int code, double wert) {
        char puffer[40];
        int n = std::snprintf(puffer, sizeof puffer, "%.6f", wert);
        while (n > 2 && puffer[n - 1] == '0' && puffer[n - 2] != '.') --n;
        if (std::string_view(puffer, static_cast<size_t>(n)) == "-0.0") {
            gruppe(code, "0.0");
            return;
        }
        gruppe(code, std::string_view(puffer, static_cast<size_t>(n)));
    }
    void ganz(int code, int wert) {
        char puffer[16];
        std::snprintf(puffer, sizeof puffer, "%6d", wert);
        gruppe(code, puffer);
    }
    void handle() {
        char puffer[16];
        std::snprintf(puffer, sizeof puffer, "%X", handle_++);
        gruppe(5, puffer);
    }
    std::string text;

  private:
    int handle_ = 0x30;
};

constexpr std::array<const char*, 7> Layer = {"0",      "Kontur",      "Bohrungen",   "Taschen",
                                              "Gravur", "Hilfslinien", "Beschriftung"};
// Farben, wie sie in Zeichnungen vorkommen: meist "vom Layer" (256) oder ohne Gruppe 62
constexpr std::array<int, 8> Farben = {256, 256, 1, 2, 3, 5, 7, 0};

}  // namespace

std::string GrosseDxfErzeugen(uint32_t saat, const DxfMengen& m) {
    Zufall z(saat);
    Schreiber d;
    d.text.reserve(11u << 20);
    // Die Zeichnung liegt abseits des Nullpunkts, damit das Schieben auf Null zu tun hat
    const double x0 = 12.5, y0 = 7.25;

    d.gruppe(0, "SECTION");
    d.gruppe(2, "HEADER");
    d.gruppe(9, "$ACADVER");
    d.gruppe(1, "AC1015");
    d.gruppe(9, "$EXTMIN");
    d.zahl(10, x0);
    d.zahl(20, y0);
    d.zahl(30, 0);
    d.gruppe(9, "$EXTMAX");
    d.zahl(10, x0 + m.breite);
    d.zahl(20, y0 + m.hoehe);
    d.zahl(30, 0);
    d.gruppe(0, "ENDSEC");

    d.gruppe(0, "SECTION");
    d.gruppe(2, "TABLES");
    d.gruppe(0, "TABLE");
    d.gruppe(2, "LAYER");
    d.handle();
    d.gruppe(100, "AcDbSymbolTable");
    d.ganz(70, static_cast<int>(Layer.size()));
    for (size_t i = 0; i < Layer.size(); ++i) {
        d.gruppe(0, "LAYER");
        d.handle();
        d.gruppe(100, "AcDbSymbolTableRecord");
        d.gruppe(100, "AcDbLayerTableRecord");
        d.gruppe(2, Layer[i]);
        d.ganz(70, 0);
        d.ganz(62, static_cast<int>(i % 7) + 1);
        d.gruppe(6, "CONTINUOUS");
    }
    d.gruppe(0, "ENDTAB");
    d.gruppe(0, "ENDSEC");

    d.gruppe(0, "SECTION");
    d.gruppe(2, "ENTITIES");
    auto kopf = [&](const char* name, int layer, const char* unterklasse) {
        d.gruppe(0, name);
        d.handle();
        d.gruppe(330, "1F");
        d.gruppe(100, "AcDbEntity");
        d.gruppe(8, Layer[static_cast<size_t>(layer)]);
        if (z.chance(0.3)) d.ganz(62, Farben[static_cast<size_t>(z.ganz(Farben.size()))]);
        d.gruppe(100, unterklasse);
    };
    auto punkt = [&](int code, double x, double y) {
        d.zahl(code, x0 + x);
        d.zahl(code + 10, y0 + y);
    };

    // Die Objekte in gemischter Folge, wie ein CAD-Programm sie nach Bearbeitung schreibt
    std::array<int, 4> rest = {m.linien, m.kreise, m.boegen, m.polylinien};
    int gesamt = rest[0] + rest[1] + rest[2] + rest[3];
    for (; gesamt > 0; --gesamt) {
        int wahl = z.ganz(gesamt);
        int art = 0;
        while (wahl >= rest[static_cast<size_t>(art)]) wahl -= rest[static_cast<size_t>(art++)];
        --rest[static_cast<size_t>(art)];

        if (art == 0) {
            // Linie: meist kurz, oft waagrecht oder senkrecht
            kopf("LINE", z.chance(0.7) ? 1 : 5, "AcDbLine");
            double x = z.zahl(0, m.breite), y = z.zahl(0, m.hoehe);
            double laenge = z.chance(0.8) ? z.zahl(0.5, 20) : z.zahl(20, 150);
            double w = z.chance(0.5) ? z.ganz(4) * 90 : z.zahl(0, 360);
            double x2 = std::clamp(x + laenge * std::cos(w * Pi / 180), 0.0, m.breite);
            double y2 = std::clamp(y + laenge * std::sin(w * Pi / 180), 0.0, m.hoehe);
            punkt(10, x, y);
            d.zahl(30, 0);
            punkt(11, x2, y2);
            d.zahl(31, 0);
        } else if (art == 1) {
            // Kreis: Bohrungen von 0,5 bis 10 mm Radius
            kopf("CIRCLE", z.chance(0.8) ? 2 : 1, "AcDbCircle");
            double r = z.chance(0.7) ? z.zahl(0.5, 3) : z.zahl(3, 10);
            punkt(10, z.zahl(r, m.breite - r), z.zahl(r, m.hoehe - r));
            d.zahl(30, 0);
            d.zahl(40, r);
        } else if (art == 2) {
            // Bogen: Rundungen von 1 bis 30 mm Radius, 10° bis 350°
            kopf("ARC", z.chance(0.6) ? 1 : 3, "AcDbCircle");
            double r = z.chance(0.6) ? z.zahl(1, 8) : z.zahl(8, 30);
            punkt(10, z.zahl(r, m.breite - r), z.zahl(r, m.hoehe - r));
            d.zahl(30, 0);
            d.zahl(40, r);
            d.gruppe(100, "AcDbArc");
            double start = z.chance(0.4) ? z.ganz(4) * 90 : z.zahl(0, 360);
            double ende = start + (z.chance(0.3) ? 90 : z.zahl(10, 350));
            d.zahl(50, start);
            d.zahl(51, ende >= 360 ? ende - 360 : ende);
        } else {
            // Polylinie: zwei bis sechs Scheitel um einen Mittelpunkt, gut die Hälfte
            // geschlossen, etwa ein Drittel der Kanten gewölbt
            kopf("LWPOLYLINE", z.chance(0.5) ? 1 : 3, "AcDbPolyline");
            int n = 2 + z.ganz(5);
            bool geschlossen = n > 2 && z.chance(0.6);
            d.ganz(90, n);
            d.ganz(70, geschlossen ? 1 : 0);
            d.zahl(43, 0);
            double groesse = z.chance(0.7) ? z.zahl(2, 15) : z.zahl(15, 60);
            double mx = z.zahl(groesse, m.breite - groesse);
            double my = z.zahl(groesse, m.hoehe - groesse);
            double w = z.zahl(0, 360);
            for (int k = 0; k < n; ++k) {
                double r = groesse * z.zahl(0.5, 1);
                punkt(10, mx + r * std::cos(w * Pi / 180), my + r * std::sin(w * Pi / 180));
                if (z.chance(0.35)) {
                    // Viertelkreise (tan 22,5°), Halbkreise und freie Wölbungen beider Seiten
                    double b = z.chance(0.3) ? 0.414214 : z.chance(0.2) ? 1.0 : z.zahl(0.05, 1);
                    d.zahl(42, z.chance(0.5) ? b : -b);
                }
                w += 360.0 / n * z.zahl(0.6, 1);
            }
        }
    }
    d.gruppe(0, "ENDSEC");
    d.gruppe(0, "EOF");
    return d.text;
}

void GrosseDxfSchreiben(const std::string& pfad, uint32_t saat, const DxfMengen& mengen) {
    DateiSicherSchreiben(pfad, GrosseDxfErzeugen(saat, mengen));
}

}  // namespace kelvano::bench
