// DXF-Import: Wölbungen, deren Bogen kaum von der Sehne abweicht, sind gerade Strecken.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/DxfImport.h"
#include "support/Fakes.h"

namespace kelvano {
namespace {

struct Punkt {
    std::string pen;
    long x, y;
    bool operator==(const Punkt&) const = default;
};

void PrintTo(const Punkt& p, std::ostream* os) {
    *os << p.pen << " " << p.x << "," << p.y;
}

// Offene LWPOLYLINE von P nach V (mm) mit der Wölbung w an P; vorneweg ein Punkt im Nullpunkt,
// damit das Schieben auf Null die Koordinaten nicht ändert. Ergebnis: die Zeilen der Polylinie.
std::vector<Punkt> Polylinie(double px, double py, const std::string& w, double vx, double vy) {
    auto zahl = [](double v) {
        char puffer[32];
        std::snprintf(puffer, sizeof puffer, "%.6f", v);
        return std::string(puffer);
    };
    std::string text =
        "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n"
        "  0\r\nPOINT\r\n 10\r\n0\r\n 20\r\n0\r\n"
        "  0\r\nLWPOLYLINE\r\n100\r\nAcDbPolyline\r\n 90\r\n2\r\n 70\r\n0\r\n"
        " 10\r\n" +
        zahl(px) + "\r\n 20\r\n" + zahl(py) + "\r\n 42\r\n" + w + "\r\n 10\r\n" + zahl(vx) +
        "\r\n 20\r\n" + zahl(vy) + "\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    Punkttabelle t;
    Maschinen_Daten daten;
    daten.KreisAufloesung = 2;
    DxfGedaechtnis gedaechtnis;
    test::FakeOberflaeche ui;
    test::FakeHauptfenster fenster;
    DxfAusText(t, daten, 4 * std::atan(1.0), text, gedaechtnis, ui, fenster);
    // Zeilen 1 Kopfzeile, 2 und 3 der Punkt, am Ende die Endezeile
    std::vector<Punkt> p;
    for (int i = 4; i < t.anzahl(); ++i)
        p.push_back({std::string(t.text(i, Pen)), std::stol(std::string(t.text(i, XPos))),
                     std::stol(std::string(t.text(i, YPos)))});
    return p;
}

TEST(DxfWoelbung, BogenInnerhalbEinesMikrometersVonDerSehneIstGerade) {
    struct Fall {
        double px, py;  // mm
        const char* w;  // Wölbung, wie sie in der Datei steht
        double vx, vy;  // mm
        bool gerade;    // nur Anfang und Scheitel, ohne Bogenpunkte
    };
    // Die Pfeilhöhe eines Bogens über der Sehne s ist s/2 · |w|: bis 1 µm ist er gerade
    const Fall faelle[] = {
        {0, 0, "1e-14", 10, 0, true},
        {0, 0, "-1e-14", 10, 0, true},
        {0, 0, "1e-15", 10, 0, true},
        {0, 0, "1e-16", 10, 0, true},
        {0, 0, "-1e-16", 10, 0, true},
        {20, 20, "1e-16", 10, 20, true},       // nach links
        {20, 20, "1e-15", 20, 10, true},       // nach unten
        {0, 0, "1e-14", 7.071, 7.071, true},   // schräg
        {20, 20, "-3e-16", 11.3, 16.7, true},  // schräg nach links unten
        {0, 0, "1e-300", 10, 0, true},
        {0, 0, "0.0002", 10, 0, true},  // Pfeilhöhe genau 1 µm
        {0, 0, "-0.0002", 10, 0, true},
        {0, 0, "0.5", 0.002, 0, true},  // Halbkreis um 2 µm Sehne: 0,5 µm hoch
        {5, 5, "1", 5, 5, true},        // Sehne der Länge 0
        // Bögen; die Sehne liegt oben, damit kein Bogen unter Null reicht
        {0, 10, "0.00022", 10, 10, false},  // 1,1 µm: schon ein Bogen
        {0, 10, "-0.00022", 10, 10, false},
        {0, 10, "0.0001", 300, 10, false},  // flacher Bogen über die ganze Platte
        {0, 10, "0.1", 10, 10, false},
        {10, 10, "-0.1", 0, 10, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string("Wölbung ") + f.w + " nach " + std::to_string(f.vx) + ", " +
                     std::to_string(f.vy));
        auto p = Polylinie(f.px, f.py, f.w, f.vx, f.vy);
        Punkt anfang{"G00", std::lround(f.px * 1000), std::lround(f.py * 1000)};
        Punkt scheitel{"G01", std::lround(f.vx * 1000), std::lround(f.vy * 1000)};
        ASSERT_GE(p.size(), 2u);
        EXPECT_EQ(p.front(), anfang);
        if (f.gerade) {
            EXPECT_EQ(p, (std::vector<Punkt>{anfang, scheitel}));
        } else {
            // Anfang, Bogenpunkte ab dem Anfang (bei einem Bogen unter einem Winkelschritt
            // keine), Bogenende, Bogenende noch einmal als Scheitel; gerechnete Punkte liegen
            // bis 1 µm neben den genauen, weil sie abgerundet werden
            EXPECT_GE(p.size(), 3u);
            if (p.size() > 3) {
                EXPECT_NEAR(p[1].x, anfang.x, 1);
                EXPECT_NEAR(p[1].y, anfang.y, 1);
                // Die Sehne ist waagrecht: der weiteste Punkt liegt um die Pfeilhöhe daneben
                // (bis auf den halben Winkelschritt, in dem der Bogen abgetastet wird)
                long weitest = 0;
                for (const Punkt& q : p) weitest = std::max(weitest, std::labs(q.y - anfang.y));
                double hoehe = std::fabs(f.vx - f.px) * 1000 / 2 * std::fabs(std::stod(f.w));
                EXPECT_NEAR(static_cast<double>(weitest), hoehe, 5);
            }
            EXPECT_NEAR(p.back().x, scheitel.x, 1);
            EXPECT_NEAR(p.back().y, scheitel.y, 1);
            EXPECT_EQ(p.back(), p[p.size() - 2]);
        }
    }
}

}  // namespace
}  // namespace kelvano
