// DXF-Import: Objekte, Bögen, Wölbungen, Farben, Lesarten der Datei und Fehler.
#include "files/DxfImport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/Laufzeitfehler.h"
#include "core/Textdatei.h"
#include "core/Zahlen.h"
#include "files/DxfLeser.h"
#include "support/Fakes.h"

namespace kelvano {
namespace {

// Folder of sample DXF files, taken from the KELVANO_TESTDATEN build definition.
const std::string Daten = std::string(KELVANO_TESTDATEN) + "/dxf/";

// Baut eine DXF-Datei im AutoCAD-Layout aus "Code|Wert|Code|Wert...": Code rechtsbündig in
// drei Zeichen, CR LF
std::string Paare(std::string_view kurz) {
    // Example: "0|LINE|8|0" becomes "  0", "LINE", "  8" and "0", each followed by CR LF.
    std::string text;
    bool code = true;
    size_t start = 0;
    for (;;) {
        size_t ende = kurz.find('|', start);
        // With no '|' left, the piece runs to the end of the input.
        std::string_view teil =
            kurz.substr(start, ende == std::string_view::npos ? ende : ende - start);
        if (code) {
            char puffer[16];
            // Codes are printed right-aligned in three characters; stoi requires every code
            // position to hold a number.
            std::snprintf(puffer, sizeof puffer, "%3d", std::stoi(std::string(teil)));
            text += puffer;
        } else {
            text += teil;
        }
        text += "\r\n";
        // Pieces alternate between code and value, starting with a code.
        code = !code;
        if (ende == std::string_view::npos) break;
        start = ende + 1;
    }
    return text;
}

// Abschnitt ENTITIES mit den gegebenen Objekten
std::string Objekte(std::string_view kurz) {
    // Wraps the objects into one ENTITIES section and ends the file.
    return Paare("0|SECTION|2|ENTITIES|" + std::string(kurz) + "|0|ENDSEC|0|EOF");
}

// Ein Punkt im Nullpunkt vorneweg hält die Zeichnung beim Schieben auf Null an ihrem Platz
const std::string Nullpunkt = "0|POINT|10|0|20|0|";

// One table row as Pen, X and Y, with X and Y in µm as stored in the cells.
struct Zeile {
    std::string pen;
    long x, y;
    bool operator==(const Zeile&) const = default;
};

void PrintTo(const Zeile& z, std::ostream* os) {
    *os << z.pen << " " << z.x << "," << z.y;
}

// Keeps table, settings and DXF memory across several lies calls within a test, so tests can check
// what one import leaves for the next.
class DxfImportTest : public ::testing::Test {
  protected:
    void lies(const std::string& text) { DxfAusText(t, daten, pi, text, gedaechtnis, ui, fenster); }
    // Returns the number of the Laufzeitfehler the import throws, or 0 if it finishes.
    int fehlerBeimLesen(const std::string& text) {
        try {
            lies(text);
        } catch (const Laufzeitfehler& f) {
            return f.nummer();
        }
        return 0;
    }
    // Punktzeilen (nach der Kopfzeile, ohne Endezeile) als Pen, X, Y
    std::vector<Zeile> punkte() const {
        std::vector<Zeile> z;
        // The end row is left out only when present, because an import stopped by an error ends
        // without one.
        int letzte = t.text(t.anzahl(), Pen) == "M30" ? t.anzahl() - 1 : t.anzahl();
        // Row 1 is the header.
        for (int i = 2; i <= letzte; ++i)
            z.push_back({t.text(i, Pen), std::stol(t.text(i, XPos)), std::stol(t.text(i, YPos))});
        return z;
    }
    // Die Objekte, wie die Nummerierung sie danach sieht: jedes beginnt mit "G00"
    std::vector<std::vector<Zeile>> objekte() const {
        std::vector<std::vector<Zeile>> o;
        for (const Zeile& z : punkte()) {
            // Starts a new object at each G00, and also at the first row if that is not G00.
            if (z.pen == "G00" || o.empty()) o.emplace_back();
            o.back().push_back(z);
        }
        return o;
    }

    Punkttabelle t;
    Maschinen_Daten daten;
    DxfGedaechtnis gedaechtnis;
    test::FakeOberflaeche ui;
    test::FakeHauptfenster fenster;
    double pi = 4 * std::atan(1.0);
};

using Zellen = std::vector<std::array<std::string, SpaltenAnzahl>>;
// All cells of every row, for comparing whole tables.
Zellen AlleZellen(const Punkttabelle& t) {
    Zellen z;
    for (int r = 1; r <= t.anzahl(); ++r) z.push_back(t.zeileHolen(r).zellen);
    return z;
}

TEST_F(DxfImportTest, LinieWirdEinObjektMitDenZellenDesImports) {
    lies(Objekte("0|LINE|8|0|10|0.0|20|0.0|30|0.0|11|10.0|21|5.0|31|0.0"));
    // Header, two points and end row.
    ASSERT_EQ(t.anzahl(), 4);
    using Z = std::array<std::string, SpaltenAnzahl>;
    // Coordinates are in µm ("10.0" becomes "10000"). The last column carries object number 1, and
    // 2 in the end row.
    EXPECT_EQ(t.zeileHolen(1).zellen, (Z{"0", "%100", "1", "0", "0", "0", "0", "0", "0", "0",
                                         "1 (Fräser)", "0", "0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(t.zeileHolen(2).zellen, (Z{"1", "G00", "1", "0", "0", "0", "0", "0", "0", "0",
                                         "1 (Fräser)", "0", "0", "0", "0", "0", "0", "0", "1"}));
    EXPECT_EQ(t.zeileHolen(3).zellen, (Z{"1", "G01", "1", "10000", "5000", "0", "0", "0", "0", "0",
                                         "1 (Fräser)", "0", "0", "0", "0", "0", "0", "0", "1"}));
    EXPECT_EQ(t.zeileHolen(4).zellen, (Z{"2", "M30", "1", "0", "0", "0", "0", "0", "0", "0",
                                         "1 (Fräser)", "0", "0", "0", "0", "0", "0", "0", "2"}));
    // The pointer ends at 0 after the import.
    EXPECT_EQ(ui.letzterZeiger(), 0);
}

TEST_F(DxfImportTest, WerteWerdenMikrometerGeradeGerundetUndZAusGruppe30) {
    // 0,0005 mm ist ein halber µm: zur geraden Nachbarzahl
    lies(Objekte(Nullpunkt + "0|LINE|10|1.0005|20|1.0015|30|-2.5|11|3|21|4|31|0"));
    // 1.0005 mm is 1000.5 µm and rounds to the even 1000; 1.0015 mm is 1001.5 µm and rounds to
    // 1002. Z of -2.5 mm from group 30 becomes -2500.
    EXPECT_EQ(t.text(4, XPos), "1000");
    EXPECT_EQ(t.text(4, YPos), "1002");
    EXPECT_EQ(t.text(4, ZPos), "-2500");
}

TEST_F(DxfImportTest, KreisMit181PunktenUndLinkemPunktAufNull) {
    lies(Objekte("0|CIRCLE|10|50|20|50|30|0|40|10"));
    auto o = objekte();
    ASSERT_EQ(o.size(), 1u);
    // 181 points from 0° to 360° inclusive are 180 steps of 2°.
    ASSERT_EQ(o[0].size(), 181u);
    // Centre (50, 50) and radius 10 put the leftmost point at x 40 and the lowest at y 40.
    // Shifting both to zero moves the centre to (10, 10), so 0° lies at (20, 10) mm.
    EXPECT_EQ(o[0].front(), (Zeile{"G00", 20000, 10000}));  // 0°, nach dem Schieben
    EXPECT_EQ(o[0].back(), (Zeile{"G01", 20000, 10000}));   // 360°
    // At 2° per step, index 45 is 90°, the top of the circle.
    EXPECT_EQ(o[0][45], (Zeile{"G01", 10000, 20000}));      // 90°
    long links = o[0][0].x;
    for (const Zeile& z : o[0]) links = std::min(links, z.x);
    EXPECT_EQ(links, 0);
    // With no colour group in the file, every row, end row included, gets colour 1.
    for (int i = 2; i <= t.anzahl(); ++i) EXPECT_EQ(t.text(i, Farbe), "1");
}

TEST_F(DxfImportTest, BoegenLaufenGegenDenUhrzeigersinn) {
    // 350° bis 10°: über 0° hinweg (das Ende wird 370°)
    lies(Objekte(Nullpunkt + "0|ARC|10|100|20|50|40|10|50|350|51|10"));
    auto o = objekte();
    ASSERT_EQ(o.size(), 2u);
    // 350° to 370° in 2° steps gives 11 points, with 360° at index 5.
    ASSERT_EQ(o[1].size(), 11u);
    // Centre (100, 50), radius 10: 350° gives (109.848, 48.263) mm.
    EXPECT_EQ(o[1].front(), (Zeile{"G00", 109848, 48263}));
    EXPECT_EQ(o[1][5], (Zeile{"G01", 110000, 50000}));  // 360°
    EXPECT_EQ(o[1].back(), (Zeile{"G01", 109848, 51736}));

    // 0° bis 90° endet genau bei 90°
    lies(Objekte(Nullpunkt + "0|ARC|10|150|20|50|40|10|50|0|51|90"));
    o = objekte();
    ASSERT_EQ(o[1].size(), 46u);
    EXPECT_EQ(o[1].front(), (Zeile{"G00", 160000, 50000}));
    // 88° is 150 + 10·cos 88° ≈ 150.349 mm, stored as 150348. Computed arc points are rounded
    // down, unlike values read from the file.
    EXPECT_EQ(o[1][44], (Zeile{"G01", 150348, 59993}));  // 88°
    EXPECT_EQ(o[1].back(), (Zeile{"G01", 150000, 60000}));
}

// Quadrat 10 × 10 mm als geschlossene LWPOLYLINE; w ist die Wölbung am zweiten Scheitel
std::string Quadrat(const std::string& w) {
    // Four vertices with flag 1 (closed). The bulge sits on the second vertex, so it bends the
    // edge from (10, 0) to (10, 10).
    return Objekte(
        "0|LWPOLYLINE|100|AcDbEntity|8|0|100|AcDbPolyline|90|4|70|1|43|0|10|0|20|0|"
        "10|10|20|0|42|" +
        w + "|10|10|20|10|10|0|20|10");
}

TEST_F(DxfImportTest, GeschlosseneLwpolylineEndetAmErstenScheitel) {
    lies(Quadrat("0"));
    // The closing edge adds the first vertex again as the last row.
    EXPECT_EQ(punkte(), (std::vector<Zeile>{{"G00", 0, 0},
                                            {"G01", 10000, 0},
                                            {"G01", 10000, 10000},
                                            {"G01", 0, 10000},
                                            {"G01", 0, 0}}));
}

TEST_F(DxfImportTest, WoelbungEinsIstEinHalbkreisZwischenZweitemUndDrittemScheitel) {
    struct Fall {
        const char* woelbung;
        bool rechts;  // Bogen rechts der Kante (gegen den Uhrzeiger) oder links (mit ihm)
    };
    for (Fall f : {Fall{"1", true}, Fall{"-1", false}}) {
        SCOPED_TRACE(f.woelbung);
        lies(Quadrat(f.woelbung));
        auto p = punkte();
        // 91 arc points over 180° are 2° steps; together with the five vertex rows that makes 96.
        ASSERT_EQ(p.size(), 96u);
        // Scheitel 1, 2; 91 Bogenpunkte von Scheitel 2 bis 3; Scheitel 3 noch einmal; 4; 1
        EXPECT_EQ(p[0], (Zeile{"G00", 0, 0}));
        EXPECT_EQ(p[1], (Zeile{"G01", 10000, 0}));
        EXPECT_EQ(p[2], (Zeile{"G01", 10000, 0}));
        EXPECT_EQ(p[92], (Zeile{"G01", 10000, 10000}));
        EXPECT_EQ(p[93], (Zeile{"G01", 10000, 10000}));
        EXPECT_EQ(p[94], (Zeile{"G01", 0, 10000}));
        EXPECT_EQ(p[95], (Zeile{"G01", 0, 0}));
        // Index 47 is 45 steps into the arc, 90° from its start: 5 mm from the edge's midpoint
        // (10, 5), on the bulge's side.
        EXPECT_EQ(p[47], (Zeile{"G01", f.rechts ? 15000 : 5000, 5000}));  // Mitte des Bogens
        for (size_t i = 2; i <= 92; ++i) {
            double abstand = std::hypot(p[i].x - 10000.0, p[i].y - 5000.0);
            // Both coordinates are rounded down by less than 1 µm each, so a point may lie up to
            // about 1.41 µm off the circle.
            EXPECT_NEAR(abstand, 5000, 1.5) << i;
            EXPECT_TRUE(f.rechts ? p[i].x >= 10000 : p[i].x <= 10000) << i;
        }
    }
}

TEST_F(DxfImportTest, FarbenWerdenAufEinsBisVierzehnUmgesetzt) {
    struct Fall {
        const char* farbe;
        const char* zelle;
    };
    for (Fall f : {Fall{"256", "12"}, Fall{"7", "1"}, Fall{"3", "3"}, Fall{"15", "1"},
                   Fall{"0", "1"}, Fall{"-2", "1"}, Fall{"16", "12"}, Fall{"14", "14"}}) {
        SCOPED_TRACE(f.farbe);
        // The colour memory is reset, because a colour otherwise carries over into the next
        // import.
        gedaechtnis = {};
        lies(Objekte("0|LINE|62|" + std::string(f.farbe) + "|10|0|20|0|11|1|21|1"));
        // 256 and 16 map to 12; 7, 15, 0 and -2 map to 1; 3 and 14 keep their number.
        EXPECT_EQ(t.text(2, Farbe), f.zelle);
        EXPECT_EQ(t.text(t.anzahl(), Farbe), f.zelle);  // Endezeile
        // The memory keeps the mapped colour, not the file value.
        EXPECT_EQ(gedaechtnis.farbe, std::stoi(f.zelle));
    }
}

TEST_F(DxfImportTest, FarbeGiltBisZurNaechstenGruppe62AuchImNaechstenImport) {
    lies(Objekte("0|LINE|62|5|10|0|20|0|11|1|21|1|0|LINE|10|0|20|0|11|1|21|1"));
    // Colour 5 from the first LINE also covers the second LINE, which has no group 62.
    EXPECT_EQ(t.text(4, Farbe), "5");
    lies(Objekte("0|LINE|10|0|20|0|11|1|21|1"));
    // The next import starts with the remembered colour, even in its header row.
    EXPECT_EQ(t.text(1, Farbe), "5");
    EXPECT_EQ(t.text(2, Farbe), "5");
}

TEST_F(DxfImportTest, ObjekteOhneZeilen) {
    const char* faelle[] = {
        ("0|ELLIPSE|100|AcDbEntity|100|AcDbEllipse|10|8|20|1|30|0|11|5|21|0|31|0|40|0.5|41|0|"
         "42|6.283185307179586"),
        "0|TEXT|100|AcDbEntity|10|0|20|0|40|2.5|1|Kelvano|100|AcDbText",
        "0|INSERT|100|AcDbEntity|100|AcDbBlockReference|2|RAHMEN|10|20|20|20|30|0",
        // Der Text eines TEXT ist kein Objektname und beendet den Abschnitt nicht
        "0|TEXT|10|0|20|0|1|LINE|0|TEXT|10|0|20|0|1|ENDSEC|0|TEXT|1|SEQEND",
    };
    for (const char* fall : faelle) {
        SCOPED_TRACE(fall);
        // A LINE behind the skipped object must still be found and come out as the only object.
        lies(Objekte(fall + std::string("|0|LINE|100|AcDbLine|10|0|20|0|11|1|21|1")));
        EXPECT_EQ(punkte(), (std::vector<Zeile>{{"G00", 0, 0}, {"G01", 1000, 1000}}));
    }
}

TEST_F(DxfImportTest, EllipseHinterlaesstKeineWoelbungFuerDieNaechstePolylinie) {
    // The ellipse's group 42 value must not become a bulge on the first vertex of the polyline
    // that follows.
    lies(Objekte(Nullpunkt +
                 "0|ELLIPSE|100|AcDbEllipse|10|80|20|10|30|0|11|5|21|0|31|0|40|0.5|41|0|"
                 "42|6.283185307179586|0|LWPOLYLINE|100|AcDbPolyline|90|3|70|0|"
                 "10|0|20|20|10|10|20|20|10|10|20|30"));
    auto o = objekte();
    ASSERT_EQ(o.size(), 2u);
    // Three straight rows show that no arc points were added.
    EXPECT_EQ(o[1], (std::vector<Zeile>{
                        {"G00", 0, 20000}, {"G01", 10000, 20000}, {"G01", 10000, 30000}}));
}

TEST_F(DxfImportTest, OffenerBogenAmEndeEinerPolylinieGehtNichtInDieNaechste) {
    // Wölbung am letzten Scheitel einer offenen Polylinie führt zu keinem Punkt
    const std::string offen = "0|LWPOLYLINE|100|AcDbPolyline|90|2|70|0|10|0|20|0|10|10|20|0|42|1|";
    const std::string zweite = "0|LWPOLYLINE|100|AcDbPolyline|90|2|70|0|10|0|20|20|10|10|20|20";
    // The bulge 1 on the last vertex of the first polyline has no following vertex to bend
    // towards.
    lies(Objekte(offen + zweite));
    auto o = objekte();
    ASSERT_EQ(o.size(), 2u);
    EXPECT_EQ(o[0], (std::vector<Zeile>{{"G00", 0, 0}, {"G01", 10000, 0}}));
    EXPECT_EQ(o[1], (std::vector<Zeile>{{"G00", 0, 20000}, {"G01", 10000, 20000}}));
    // Auch über den nächsten Import hinweg nicht
    lies(Objekte(zweite));
    EXPECT_EQ(objekte().size(), 1u);
    EXPECT_EQ(punkte().size(), 2u);
}

TEST_F(DxfImportTest, Polylinien) {
    struct Fall {
        const char* name;
        const char* objekte;
        std::vector<Zeile> erwartet;
    };
    std::vector<Fall> faelle = {
        // 2D (R12): Scheitelmerker 0 teilen die Linie nicht; am SEQEND zurück zum Anfang,
        // auch ohne eigenes Merkmal "geschlossen"
        {"2D",
         "0|POLYLINE|8|0|66|1|10|0|20|0|30|0|70|0|0|VERTEX|8|0|10|0|20|0|30|0|70|0|"
         "0|VERTEX|8|0|10|10|20|0|30|0|70|0|0|VERTEX|8|0|10|10|20|10|30|0|70|0|0|SEQEND|8|0",
         {{"G00", 0, 0}, {"G01", 10000, 0}, {"G01", 10000, 10000}, {"G01", 0, 0}}},
        // 3D: Scheitel mit Merker 32, nicht geschlossen
        {"3D",
         "0|POLYLINE|100|AcDbEntity|100|AcDb3dPolyline|66|1|10|0|20|0|30|0|70|8|"
         "0|VERTEX|100|AcDbVertex|100|AcDb3dPolylineVertex|10|0|20|0|30|1|70|32|"
         "0|VERTEX|100|AcDbVertex|100|AcDb3dPolylineVertex|10|10|20|0|30|1|70|32|"
         "0|VERTEX|100|AcDbVertex|100|AcDb3dPolylineVertex|10|10|20|10|30|1|70|32|"
         "0|SEQEND|100|AcDbEntity",
         {{"G00", 0, 0}, {"G01", 10000, 0}, {"G01", 10000, 10000}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Nullpunkt makes the POINT object 0, so the polyline is o[1].
        lies(Objekte(Nullpunkt + f.objekte));
        auto o = objekte();
        ASSERT_EQ(o.size(), 2u);
        EXPECT_EQ(o[1], f.erwartet);
    }
    // Offene LWPOLYLINE mit Wölbung -1 am ersten Scheitel: Bogen im Uhrzeigersinn
    lies(
        Objekte(Nullpunkt +
                "0|LWPOLYLINE|100|AcDbPolyline|90|3|70|0|10|0|20|10|42|-1|10|10|20|10|10|10|20|0"));
    // Der Bogen über der Kante von (0, 10) nach (10, 10) läuft durch (5, 15)
    auto o = objekte();
    // Start vertex, 91 arc points from (0, 10) to (10, 10), that end once more as a vertex, and
    // the last vertex (10, 0).
    ASSERT_EQ(o[1].size(), 1u + 91 + 1 + 1);
    EXPECT_EQ(o[1][1], (Zeile{"G01", 0, 10000}));
    // Index 46 is 45 steps of 2°, halfway round: 5 mm above the edge's midpoint.
    EXPECT_EQ(o[1][46], (Zeile{"G01", 5000, 15000}));
    EXPECT_EQ(o[1][91], (Zeile{"G01", 10000, 10000}));
    EXPECT_EQ(o[1].back(), (Zeile{"G01", 10000, 0}));
}

TEST_F(DxfImportTest, InsunitsWirdMitErklaerungGemeldet) {
    // DxfLesen reads from a file, unlike DxfAusText, which gets the text directly.
    DxfLesen(t, daten, pi, Daten + "beispiele.dxf", gedaechtnis, ui, fenster);
    ASSERT_EQ(ui.meldungen.size(), 1u);
    EXPECT_EQ(ui.meldungen[0].text,
              "     4\n"
              "$INSUNITS   70  Default drawing units for AutoCAD DesignCenter blocks:\n"
              "0 = Unitless; 1 = Inches; 2 = Feet; 3 = Miles; 4 = Millimeters;\n"
              "5 = Centimeters; 6 = Meters; 7 = Kilometers; 8 = Microinches;\n"
              "9 = Mils; 10 = Yards; 11 = Angstroms; 12 = Nanometers;\n"
              "13 = Microns; 14 = Decimeters; 15 = Decameters;\n"
              "16 = Hectometers; 17 = Gigameters; 18 = Astronomical units;\n"
              "19 = Light years; 20 = Parsecs");
    // The unit setting is shown as information, not as an error.
    EXPECT_EQ(ui.meldungen[0].symbol, Symbol::Information);
}

TEST_F(DxfImportTest, ZeilenendenUndEinzugDerCodesAendernNichts) {
    const std::string crlf = DateiLesen(Daten + "beispiele.dxf");
    lies(crlf);
    // The cells from the plain CR LF reading are the reference every variant must match.
    const Zellen erwartet = AlleZellen(t);
    // LINE; CIRCLE; zwei ARC; zwei LWPOLYLINE; TEXT, INSERT und ELLIPSE ohne Zeilen
    ASSERT_EQ(objekte().size(), 6u);
    EXPECT_EQ(t.text(t.anzahl(), Pen), "M30");

    auto ersetzt = [&](const std::string& neu) {
        std::string s;
        for (size_t i = 0; i < crlf.size(); ++i) {
            // Each CR LF is replaced as a whole; the extra ++i skips its LF.
            if (crlf.compare(i, 2, "\r\n") == 0) {
                s += neu;
                ++i;
            } else {
                s += crlf[i];
            }
        }
        return s;
    };
    // Eine Leerzeile nach jedem Wert: die Paare kommen wieder in Tritt
    std::string leerzeilen;
    ZeilenLeser zeilen(crlf);
    // The first line is a code, so wert starts false and an empty line follows every second line.
    for (bool wert = false; !zeilen.amEnde(); wert = !wert)
        leerzeilen += std::string(zeilen.naechste()) + (wert ? "\r\n\r\n" : "\r\n");
    struct Fall {
        const char* name;
        std::string text;
    };
    std::vector<Fall> faelle = {
        {"LF", ersetzt("\n")},
        {"CR", ersetzt("\r")},
        {"ohne Einzug", DateiLesen(Daten + "beispiele_ohne_einzug.dxf")},
        {"Leerzeile zwischen den Paaren", leerzeilen},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The colour memory is reset so that every variant starts from the same state as the
        // reference reading.
        gedaechtnis = {};
        lies(f.text);
        EXPECT_EQ(AlleZellen(t), erwartet);
    }
}

TEST_F(DxfImportTest, ByteOrderMarkVorDemErstenCode) {
    // The three bytes in front of the first code must not spoil that code.
    lies("\xEF\xBB\xBF" + Objekte("0|LINE|10|0|20|0|11|1|21|1"));
    EXPECT_EQ(punkte(), (std::vector<Zeile>{{"G00", 0, 0}, {"G01", 1000, 1000}}));
}

TEST_F(DxfImportTest, FortschrittHoechstensAlle20ms) {
    // Die Objektsuche zeigt ihren Stand gleich zu Beginn, dann höchstens alle 20 ms und am Ende;
    // eine kleine Datei ist in einem Takt gelesen
    lies(Objekte("0|LINE|10|0|11|1|0|TEXT|1|x"));
    // Two displays (start and end), one event round, and a last shown count of 1.
    EXPECT_EQ(fenster.anzahlAufrufe, 2);
    EXPECT_EQ(ui.ereignisRunden, 1);
    EXPECT_EQ(fenster.anzahl, "1");
}

TEST_F(DxfImportTest, ZuGrosseWerteBrechenMitFehler6Ab) {
    const std::string linie = "0|LINE|10|0|20|0|11|1|21|1|";
    // 2147483.648 mm is 2147483648 µm, one above the largest 32-bit int, and -2147483.649 mm is
    // one below the smallest. The colour 1e10 and the group 40 value 1e400 are out of range too.
    for (const char* fall :
         {"0|LINE|10|2147483.648", "0|LINE|11|-2147483.649", "0|LINE|62|1e10", "0|LINE|40|1e400"}) {
        SCOPED_TRACE(fall);
        EXPECT_EQ(fehlerBeimLesen(Objekte(linie + fall)), Fehler::Ueberlauf);
        // Die Zeilen bis dahin bleiben, ohne Endezeile und ungeschoben
        EXPECT_EQ(punkte(), (std::vector<Zeile>{{"G00", 0, 0}, {"G01", 1000, 1000}}));
        // The last row is still the LINE's G01, so no end row was added.
        EXPECT_EQ(t.text(t.anzahl(), Pen), "G01");
    }
    // Values at exactly the 32-bit limits in µm are accepted.
    EXPECT_EQ(fehlerBeimLesen(
                  Objekte("0|LINE|10|2147483.647|20|-2147483.648|11|2147483.647|21|-2147483.648")),
              0);
}

TEST_F(DxfImportTest, KreisaufloesungUnterEinsGiltAlsEinGrad) {
    struct Fall {
        int32_t schritt;
        size_t punkte;
    };
    // Zero, negative values and 1 all give 361 points, that is 1° steps over the full circle. 400
    // exceeds a full turn and leaves a single point.
    for (Fall f : {Fall{0, 361}, Fall{-5, 361}, Fall{1, 361}, Fall{7, 52}, Fall{400, 1}}) {
        SCOPED_TRACE(f.schritt);
        daten.KreisAufloesung = f.schritt;
        lies(Objekte("0|CIRCLE|10|50|20|50|40|10"));
        EXPECT_EQ(punkte().size(), f.punkte);
    }
}

TEST_F(DxfImportTest, UnsinnigeBogenwinkelHaengenNicht) {
    struct Fall {
        const char* start;
        const char* ende;
        int fehler;
    };
    // Bis zu zehn Umläufe werden gezeichnet, mehr ist eine kaputte Datei
    for (Fall f :
         {Fall{"0", "3600", 0}, Fall{"0", "3600.5", Fehler::Ueberlauf},
          Fall{"0", "1e300", Fehler::Ueberlauf},
          Fall{"1e17", "100000000000000100", Fehler::Ueberlauf}, Fall{"1e300", "1e300", 0}}) {
        // 0 to 3600 is exactly ten turns and is drawn; 3600.5 and 1e300 exceed that. Near 1e17,
        // adjacent doubles lie 16 apart, so adding a small angle step no longer changes the angle.
        // The test expects an error there instead of an endless loop, while equal huge start and
        // end angles pass.
        SCOPED_TRACE(f.ende);
        std::string bogen = "0|ARC|10|50|20|50|40|10|50|" + std::string(f.start) + "|51|" + f.ende;
        EXPECT_EQ(fehlerBeimLesen(Objekte(bogen)), f.fehler);
    }
    // Wölbungen sind immer unter einem Umlauf; eine winzige hat nur ihren Endpunkt
    lies(Objekte("0|LWPOLYLINE|100|AcDbPolyline|90|2|70|0|10|0|20|0|42|1e-300|10|10|20|0"));
    // A bulge of 1e-300 gives no arc points, only the end vertex.
    EXPECT_EQ(punkte(), (std::vector<Zeile>{{"G00", 0, 0}, {"G01", 10000, 0}}));
}

TEST_F(DxfImportTest, SpeichermangelWirdFehler7) {
    struct VollesFenster : test::FakeHauptfenster {
        // Throwing bad_alloc from the count display imitates running out of memory during the
        // import.
        void anzahlZeigen(const std::string&) override { throw std::bad_alloc(); }
    } voll;
    try {
        DxfAusText(t, daten, pi, Objekte("0|CIRCLE|40|1"), gedaechtnis, ui, voll);
        FAIL();
    } catch (const Laufzeitfehler& f) {
        EXPECT_EQ(f.nummer(), 7);
        // The import turns the bad_alloc into Laufzeitfehler 7 with its own message.
        EXPECT_STREQ(f.what(), "Nicht genügend Speicher");
    }
}

TEST_F(DxfImportTest, DateiFehltTabelleBleibt) {
    lies(Objekte("0|LINE|10|0|20|0|11|1|21|1"));
    const Zellen vorher = AlleZellen(t);
    try {
        DxfLesen(t, daten, pi, Daten + "fehlt.dxf", gedaechtnis, ui, fenster);
        FAIL();
    } catch (const Laufzeitfehler& f) {
        EXPECT_EQ(f.nummer(), Fehler::DateiNichtGefunden);
    }
    // The failed file read leaves the previous import's table untouched.
    EXPECT_EQ(AlleZellen(t), vorher);
}

TEST_F(DxfImportTest, EzdxfR12) {
    DxfLesen(t, daten, pi, Daten + "ezdxf_r12.dxf", gedaechtnis, ui, fenster);
    EXPECT_TRUE(ui.meldungen.empty());
    auto o = objekte();
    ASSERT_EQ(o.size(), 6u);
    // LINE in Farbe 3
    EXPECT_EQ(o[0], (std::vector<Zeile>{{"G00", 0, 0}, {"G01", 10000, 5000}}));
    // Row 2 is the LINE's first row.
    EXPECT_EQ(t.text(2, Farbe), "3");
    // CIRCLE in Farbe 7
    ASSERT_EQ(o[1].size(), 181u);
    EXPECT_EQ(o[1].front(), (Zeile{"G00", 60000, 50000}));
    // Row 4 is the circle's first row, since the LINE filled rows 2 and 3; colour 7 maps to 1.
    EXPECT_EQ(t.text(4, Farbe), "1");
    // ARC über 0°, ohne eigene Farbe
    ASSERT_EQ(o[2].size(), 11u);
    EXPECT_EQ(o[2].front(), (Zeile{"G00", 109848, 48263}));
    EXPECT_EQ(o[2].back(), (Zeile{"G01", 109848, 51736}));
    // Offene 2D-Polylinie, am SEQEND geschlossen
    EXPECT_EQ(o[3], (std::vector<Zeile>{{"G00", 0, 100000},
                                        {"G01", 10000, 100000},
                                        {"G01", 10000, 110000},
                                        {"G01", 0, 100000}}));
    // Geschlossene mit Halbkreis rechts der Kante (60, 100) bis (60, 110)
    ASSERT_EQ(o[4].size(), 96u);
    // Halfway round the semicircle over the edge from (60, 100) to (60, 110): 5 mm to the right of
    // its midpoint.
    EXPECT_EQ(o[4][47], (Zeile{"G01", 65000, 105000}));
    EXPECT_EQ(o[4].back(), (Zeile{"G01", 50000, 100000}));
    // POINT: zweimal derselbe Punkt; TEXT nichts
    EXPECT_EQ(o[5], (std::vector<Zeile>{{"G00", 5000, 5000}, {"G01", 5000, 5000}}));
}

TEST_F(DxfImportTest, EzdxfR2000) {
    DxfLesen(t, daten, pi, Daten + "ezdxf_r2000.dxf", gedaechtnis, ui, fenster);
    ASSERT_EQ(ui.meldungen.size(), 1u);
    // The unit setting is reported first; only the start of the text is compared.
    EXPECT_EQ(ui.meldungen[0].text.substr(0, 11), "4\n$INSUNITS");
    auto o = objekte();
    ASSERT_EQ(o.size(), 8u);
    EXPECT_EQ(o[0], (std::vector<Zeile>{{"G00", 0, 0}, {"G01", 10000, 5000}}));
    // Geschlossenes Quadrat mit Halbkreis
    ASSERT_EQ(o[1].size(), 96u);
    EXPECT_EQ(o[1][47], (Zeile{"G01", 35000, 5000}));
    EXPECT_EQ(o[1].back(), (Zeile{"G01", 20000, 0}));
    // Offen mit Wölbung 0,5 (unter der Kante) und -0,5 (über ihr)
    EXPECT_EQ(o[2].front(), (Zeile{"G00", 40000, 20000}));
    // Jeder Bogen beginnt am abgerundeten Ende des vorigen: 1 µm unter dem Scheitel
    ASSERT_EQ(o[2].size(), 1u + 54 + 1 + 54 + 1);
    // Computed points are rounded down, so the second arc starts at 49999, where the first arc's
    // rounded end lay, not at the vertex's 50000.
    EXPECT_EQ(o[2][56], (Zeile{"G01", 49999, 20000}));
    EXPECT_EQ(o[2].back(), (Zeile{"G01", 59999, 19999}));
    long tiefster = 20000, hoechster = 20000;
    for (const Zeile& z : o[2]) {
        if (z.x < 50000) tiefster = std::min(tiefster, z.y);
        if (z.x > 50000) hoechster = std::max(hoechster, z.y);
    }
    // The arc height is half the 10 mm chord times 0.5, which is 2.5 mm, so the lowest point is
    // 20000 - 2500 = 17500. Above the edge, rounding down gives 22499 instead of 22500.
    EXPECT_EQ(tiefster, 17500);
    EXPECT_EQ(hoechster, 22499);
    // Nach der Ellipse gerade Linien, ohne den offenen Bogen der Polylinie davor
    EXPECT_EQ(o[3], (std::vector<Zeile>{
                        {"G00", 0, 20000}, {"G01", 10000, 20000}, {"G01", 10000, 30000}}));
    EXPECT_EQ(o[4].size(), 46u);   // ARC 0° bis 90°
    EXPECT_EQ(o[5].size(), 181u);  // CIRCLE
    EXPECT_EQ(o[6], (std::vector<Zeile>{{"G00", 5000, 5000}, {"G01", 5000, 5000}}));
    // The last object is a 2D polyline closed at SEQEND, like the one in the other sample file.
    EXPECT_EQ(o[7], (std::vector<Zeile>{{"G00", 70000, 40000},
                                        {"G01", 80000, 40000},
                                        {"G01", 80000, 50000},
                                        {"G01", 70000, 40000}}));
}

TEST(DxfZahl, GleichDerFuehrendenZahl) {
    for (const char* s : {"0",
                          "0.0",
                          "-0.0",
                          "  12.5",
                          "\t-3",
                          "+7",
                          ".5",
                          "-.25",
                          "5.",
                          "1e3",
                          "1.5E-05",
                          "2d2",
                          "1.5E",
                          "abc",
                          "",
                          "-",
                          "12.5abc",
                          "0.1",
                          "0.30000000000000004",
                          "123456789012345",
                          "1234567890123456",
                          "9007199254740993",
                          "123456789012.345678",
                          "0.0000000000000000001",
                          "0.00000000000000000000001",
                          "2147483.6475",
                          "6.283185307179586",
                          "     4"}) {
        SCOPED_TRACE(s);
        // DxfZahl must match FuehrendeZahl exactly for leading spaces and tabs, signs, exponents,
        // trailing junk, empty strings and long digit strings.
        double a = DxfZahl(s), b = FuehrendeZahl(s);
        EXPECT_EQ(a, b);
        // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign of zero is compared separately.
        EXPECT_EQ(std::signbit(a), std::signbit(b));
    }
}

}  // namespace
}  // namespace kelvano
