// Eingaben der Messungen am ganzen Kommandozeilenprogramm, mit fester Saat.
#include "Messdateien.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "core/Oberflaeche.h"
#include "core/Punkttabelle.h"
#include "files/Zeichnungsdatei.h"

namespace kelvano::bench {

std::string KettenDxfErzeugen(int anzahl, int laengste, uint32_t saat) {
    // mt19937 ist genormt, die Verteilungen der Bibliothek sind es nicht
    std::mt19937 zufall(saat);
    // Inclusive range taken from the raw generator output modulo the span: zahl(0, 1) yields 0 or
    // 1, and zahl(1000, 5000) one of 4001 values; b must not be below a.
    auto zahl = [&](int a, int b) {
        return a + static_cast<int>(zufall() % static_cast<uint32_t>(b - a + 1));
    };
    struct Strecke {
        long long x1, y1, x2, y2;  // µm
    };
    std::vector<Strecke> strecken;
    strecken.reserve(static_cast<size_t>(anzahl));
    // Stops at exactly anzahl segments because the next line caps each chain at the number still
    // missing: with anzahl 10, 8 already made and a draw of 4, the chain gets 2.
    for (long long kette = 0; static_cast<int>(strecken.size()) < anzahl; ++kette) {
        const int laenge = std::min(zahl(1, laengste), anzahl - static_cast<int>(strecken.size()));
        // Je 1000 Ketten eine Spalte: 60 mm breit für höchstens 50 mm Kette, 100 mm hoch für
        // höchstens ±30 mm Abweichung
        long long x = 60000 * (kette / 1000), y = 100000 * (kette % 1000);
        for (int i = 0; i < laenge; ++i) {
            // x grows by at least 1 mm per segment, so within a chain only consecutive segments
            // share a point.
            const long long x2 = x + zahl(1000, 5000), y2 = y + zahl(-3000, 3000);
            if (zahl(0, 1))
                strecken.push_back({x, y, x2, y2});
            else
                strecken.push_back({x2, y2, x, y});
            // The next segment starts where this one ended, whichever direction was stored.
            x = x2;
            y = y2;
        }
    }
    // Fisher–Yates shuffle on the raw generator output, like zahl, so the order depends only on
    // the seed and not on a library's distribution code.
    for (size_t i = strecken.size(); i > 1; --i) std::swap(strecken[i - 1], strecken[zufall() % i]);

    std::string text = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
    char puffer[256];
    // Coordinates are whole µm, so %.3f writes them exactly: 12345 µm becomes 12.345.
    auto mm = [](long long um) { return static_cast<double>(um) / 1000; };
    for (const Strecke& s : strecken) {
        // snprintf truncates a record longer than puffer instead of writing past it.
        std::snprintf(puffer, sizeof puffer,
                      "  0\r\nLINE\r\n  8\r\n0\r\n100\r\nAcDbLine\r\n 10\r\n%.3f\r\n 20\r\n%.3f\r\n"
                      " 30\r\n0.0\r\n 11\r\n%.3f\r\n 21\r\n%.3f\r\n 31\r\n0.0\r\n",
                      mm(s.x1), mm(s.y1), mm(s.x2), mm(s.y2));
        text += puffer;
    }
    text += "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    return text;
}

void GeschlosseneZeichnungSchreiben(const std::string& pfad, int objekte, int punkteJeObjekt) {
    Punkttabelle t;
    Punktzeile z;
    z.zellen.fill("0");
    z[Pen] = std::string(PenKopf);
    z[Farbe] = "1";
    z[XPos] = "10000";
    z[YPos] = "20000";
    z[ZPos] = "5000";
    z[XYmin] = "8000";       // Dicke
    z[Zmin] = "400000";      // Breite
    z[Z_Max_Zu] = "600000";  // Länge
    z[Werkzeug_Art] = "1 (Fräser)";
    t.anhaengen(z);
    // From here z is the template for the point rows; cells the loop does not set keep these depth
    // and tool values.
    z[XPos] = z[YPos] = "0";
    z[ZPos] = "2500";
    z[XYmin] = "100";
    z[Zmin] = "80";
    z[Z_Max_Zu] = "1000";
    z[Durchmesser] = "3000";
    z[Werkzeug_Art] = "1 Fräser";
    // The last point repeats the first: with punkteJeObjekt 100, ecken is 99, and p = 99 maps to
    // angle index 0, so both points get the same coordinates.
    const int ecken = punkteJeObjekt - 1;
    constexpr double Pi = 3.14159265358979323846;
    for (int o = 0; o < objekte; ++o) {
        // Raster von 25 mm, 320 Objekte je Reihe: auch 100 000 Objekte bleiben unter 8 m, in den
        // 10 m, die der G-Code-Schreiber annimmt
        const double mx = 10000.0 + 25000.0 * (o % 320), my = 10000.0 + 25000.0 * (o / 320);
        // The radius runs from 4 mm to 7.663 mm (o % 100 = 99), so each circle stays inside its 25
        // mm cell.
        const double r = 4000 + 37 * (o % 100);
        z[Korektur] = o % 3 == 0 ? " 2" : " 1";
        z[Farbe] = std::to_string(1 + o % 14);
        z[NR] = z[Objekt] = std::to_string(o + 1);
        for (int p = 0; p < punkteJeObjekt; ++p) {
            const double w = 2 * Pi * (p % ecken) / ecken + o * 0.001;
            z[Pen] = std::string(p == 0 ? PenEilgang : PenSchnitt);
            z[XPos] = std::to_string(static_cast<long long>(std::floor(mx + r * std::cos(w))));
            z[YPos] = std::to_string(static_cast<long long>(std::floor(my + r * std::sin(w))));
            t.anhaengen(z);
        }
    }
    z.zellen.fill("0");
    z[Pen] = std::string(PenEnde);
    z[NR] = z[Objekt] = std::to_string(objekte + 1);
    t.anhaengen(z);
    StilleOberflaeche ui;
    ZeichnungSpeichern(t, pfad, ui);
}

}  // namespace kelvano::bench
