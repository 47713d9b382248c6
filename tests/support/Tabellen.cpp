// Tabellen für Tests bauen und lesen.
#include "support/Tabellen.h"

#include "core/Zahlen.h"

namespace kelvano::test {

// Every cell starts as "0", so columns that an import leaves alone still read as numbers. Objekt
// and NR both carry the object number, and Farbe is fixed to 1.
Punktzeile ImportZeile(const std::string& pen, double x, double y, int nr) {
    Punktzeile z;
    z.zellen.fill(std::string("0"));
    z[Objekt] = GanzText(nr);
    z[Pen] = pen;
    z[Farbe] = std::string("1");
    z[XPos] = ZahlText(x);
    z[YPos] = ZahlText(y);
    z[Werkzeug_Art] = std::string("1 (Fräser)");
    z[NR] = GanzText(nr);
    return z;
}

// Row 1 is the header with number 0. In each object the first point gets G00 and the rest get G01,
// and each object shares one number counted from 1. The end row gets the last object number plus
// one, so an empty list gives header 0 and end row 1.
Punkttabelle TabelleAus(const std::vector<std::vector<Punkt>>& objekte) {
    Punkttabelle t;
    t.anhaengen(ImportZeile(std::string(PenKopf), 0, 0, 0));
    int nr = 0;
    for (const auto& objekt : objekte) {
        ++nr;
        bool erster = true;
        for (const auto& p : objekt) {
            t.anhaengen(ImportZeile(erster ? "G00" : "G01", p.x, p.y, nr));
            erster = false;
        }
    }
    t.anhaengen(ImportZeile(std::string(PenEnde), 0, 0, nr + 1));
    return t;
}

// Rows 2 through anzahl() − 1 leave out the header and the end row. A number that no row carries
// gives an empty list.
std::vector<Punkt> ObjektPunkte(const Punkttabelle& t, int nr) {
    std::vector<Punkt> punkte;
    for (int i = 2; i <= t.anzahl() - 1; ++i)
        if (t.zahl(i, NR) == nr) punkte.push_back({t.zahl(i, XPos), t.zahl(i, YPos)});
    return punkte;
}

}  // namespace kelvano::test
