// Objektbefehle: Fräsrichtung umkehren, Objekt ans Ende, Objekt nach hinten.
#include "edit/Objektbefehle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Zahlen.h"
#include "edit/Bearbeitungsumgebung.h"
#include "support/Fakes.h"
#include "support/Punktvergleich.h"
#include "support/Tabellen.h"

namespace kelvano {
namespace {

using test::ObjektPunkte;
using test::Punkt;
using test::TabelleAus;

// Wie beschrieben: Zeile für Zeile kopieren, von unten löschen, "M30" ans Ende stellen
void ObjektAnsEndeZeilenweise(Punkttabelle& t, int objekt) {
    // Reference version that moves an object row by row. Row n is the last row and row n − 1 the
    // last object row; nothing happens for object 0 or when the object already ends the table.
    const int n = t.anzahl();
    if (objekt == 0 || t.zahl(n - 1, NR) == objekt) return;
    for (int i = 1; i <= n - 1; ++i)
        if (t.zahl(i, NR) == objekt) ZeileKopieren(t, i);
    // Originals are removed from the bottom up, so the indices of rows not yet visited stay valid.
    for (int i = n - 1; i >= 1; --i)
        if (t.zahl(i, NR) == objekt) t.entfernen(i);
    // Each end row marked PenEnde is then copied and removed the same way, so it ends up last
    // again.
    for (int i = n - 1; i >= 1; --i) {
        if (t.penIst(i, PenEnde)) {
            ZeileKopieren(t, i);
            t.entfernen(i);
        }
    }
}

std::vector<std::vector<Punkt>> FuenfObjekte() {
    // Five objects with 2, 3, 1, 2 and 2 points. With the head row and the end row the table has
    // 12 rows, and object 2 fills rows 4 to 6.
    return {
        {{1, 1}, {2, 2}}, {{3, 3}, {4, 4}, {5, 5}}, {{6, 6}}, {{7, 7}, {8, 8}}, {{9, 9}, {10, 10}}};
}

TEST(FraesrichtungAendern, FuenfUndVierZeilen) {
    struct Fall {
        std::vector<Punkt> punkte;
        std::vector<Punkt> umgekehrt;
    } faelle[] = {
        {{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}, {{5, 0}, {4, 0}, {3, 0}, {2, 0}, {1, 0}}},
        {{{1, 0}, {2, 0}, {3, 0}, {4, 0}}, {{4, 0}, {3, 0}, {2, 0}, {1, 0}}},
        {{{1, 0}}, {{1, 0}}},
    };
    for (const auto& f : faelle) {
        test::Bearbeitungsumgebung u;
        Programmzustand& z = u.z;
        // Object 1 occupies rows 2 and 3, and the object under test starts at row 4.
        z.tabelle = TabelleAus({{{0, 0}, {9, 9}}, f.punkte});
        // Each row's Farbe holds its own row number, so the loop at the end can prove that only
        // point positions moved.
        for (int r = 1; r <= z.tabelle.anzahl(); ++r) z.tabelle.setzeText(r, Farbe, GanzText(r));
        z.auswahl.AktuellesObjekt = 2;
        FraesrichtungAendern(u.k);
        EXPECT_EQ(ObjektPunkte(z.tabelle, 2), f.umgekehrt);
        EXPECT_EQ(ObjektPunkte(z.tabelle, 1), (std::vector<Punkt>{{0, 0}, {9, 9}}));
        // The first row of the reversed object keeps its rapid-move code G00.
        EXPECT_EQ(z.tabelle.text(4, Pen), "G00");
        for (int r = 1; r <= z.tabelle.anzahl(); ++r)
            EXPECT_EQ(z.tabelle.text(r, Farbe), GanzText(r));  // andere Zellen bleiben
        // Kontur ohne Korrektur: die Bahn folgt den getauschten Punkten
        EXPECT_EQ(z.tabelle.text(4, XKorektur), z.tabelle.text(4, XPos));
        EXPECT_EQ(z.tabelle.text(2, XKorektur), "0");  // Objekt 1 unberührt
        // The contour is recomputed for object 2 only, and the view is redrawn once.
        EXPECT_EQ(u.konturen, std::vector<int>{2});
        EXPECT_EQ(u.anzeige.neuGezeichnet, 1);
    }
}

TEST(ObjektAnsEnde, GleichDemZeilenweisenVerschieben) {
    std::vector<Punkttabelle> tabellen;
    // Tables are compared cell by cell against the row-by-row reference.
    tabellen.push_back(TabelleAus(FuenfObjekte()));
    // Ein "M30" mitten in der Tabelle und Zeilen ohne Objekt nach der Kopfzeile
    Punkttabelle m30 = TabelleAus(FuenfObjekte());
    // The second table has an "M30" in the middle at row 7 and "G01" in row 2, and is renumbered
    // before use.
    m30.setzeText(7, Pen, "M30");
    m30.setzeText(2, Pen, "G01");
    Auswahl a;
    ObjekteNummerieren(m30, a);
    tabellen.push_back(m30);
    for (const Punkttabelle& vorlage : tabellen) {
        // Objects 0 to 6 include "no object" and numbers beyond the five present.
        for (int objekt = 0; objekt <= 6; ++objekt) {
            // The selected row is only a hint: with 0 or 5 the result must match the reference.
            for (int hinweis : {0, 5}) {
                Punkttabelle t = vorlage;
                Auswahl a;
                a.AktuellesObjekt = objekt;
                a.AktuelleZeile = hinweis;
                Punkttabelle erwartet = vorlage;
                ObjektAnsEndeZeilenweise(erwartet, objekt);
                ObjektAnsEnde(Zeichnung{t, a});
                ASSERT_EQ(t.anzahl(), erwartet.anzahl());
                for (int r = 1; r <= erwartet.anzahl(); ++r)
                    EXPECT_EQ(t.zeileHolen(r).zellen, erwartet.zeileHolen(r).zellen)
                        << "Objekt " << objekt << ", Zeile " << r;
            }
        }
    }
}

TEST(ObjektAnsEnde, VerschiebtOhneNeuNummerieren) {
    Punkttabelle t = TabelleAus(FuenfObjekte());
    // Row 4 is the first row of object 2, and its label "N20" must not survive the move.
    t.setzeText(4, Objekt, "N20");
    Auswahl a;
    a.AktuellesObjekt = 2;
    ObjektAnsEnde(Zeichnung{t, a});
    const int n = t.anzahl();
    EXPECT_EQ(t.text(n, Pen), "M30");
    // Objects are not renumbered: the end row's label is set from NR, so it reads "6".
    EXPECT_EQ(t.text(n, Objekt), "6");  // Beschriftung = NR beim Verschieben
    for (int r = n - 3; r <= n - 1; ++r) {
        EXPECT_EQ(t.text(r, NR), "2");
        EXPECT_EQ(t.text(r, Objekt), "2");
    }
    // Object 2 now fills rows 9 to 11, ahead of the end row 12, and its first X is still 3.
    EXPECT_EQ(t.text(n - 3, XPos), "3");
    // Row 4 now holds object 3's single point, and it keeps NR 3.
    EXPECT_EQ(t.text(4, NR), "3");  // Objekt 3 rückt vor, behält seine Nummer
}

TEST(ObjektNachHinten, ZweitesVonFuenfWirdDasLetzte) {
    test::Bearbeitungsumgebung u;
    Programmzustand& z = u.z;
    z.tabelle = TabelleAus(FuenfObjekte());
    z.auswahl.AktuellesObjekt = 2;
    ObjektNachHinten(u.k);
    // The moved object becomes number 5, and the later objects each shift down by one number.
    EXPECT_EQ(ObjektPunkte(z.tabelle, 5), (std::vector<Punkt>{{3, 3}, {4, 4}, {5, 5}}));
    EXPECT_EQ(ObjektPunkte(z.tabelle, 2), (std::vector<Punkt>{{6, 6}}));
    EXPECT_EQ(ObjektPunkte(z.tabelle, 4), (std::vector<Punkt>{{9, 9}, {10, 10}}));
    EXPECT_EQ(z.auswahl.AktuellesObjekt, 5);
    // The selection follows the moved object: object 5, first row 12 − 3 = 9.
    EXPECT_EQ(z.auswahl.AktuelleZeile, z.tabelle.anzahl() - 3);
    EXPECT_EQ(z.tabelle.text(z.tabelle.anzahl(), NR), "6");
    EXPECT_EQ(u.anzeige.neuGezeichnet, 1);
    // The recorded pointer sequence is 11 then 0.
    EXPECT_EQ(u.ui.zeiger, (std::vector<int>{11, 0}));

    // Das letzte Objekt wird nur wieder ausgewählt
    Punkttabelle vorher = z.tabelle;
    // The object is already last, so the table stays unchanged and only the selection is set
    // again.
    ObjektNachHinten(u.k);
    for (int r = 1; r <= vorher.anzahl(); ++r)
        EXPECT_EQ(z.tabelle.zeileHolen(r).zellen, vorher.zeileHolen(r).zellen);
    EXPECT_EQ(z.auswahl.AktuellesObjekt, 5);

    // With no object selected the command still redraws, bringing the count to 2.
    z.auswahl.AktuellesObjekt = 0;
    ObjektNachHinten(u.k);
    EXPECT_EQ(u.anzeige.neuGezeichnet, 2);
}

}  // namespace
}  // namespace kelvano

namespace kelvano {
namespace {

using test::ObjektPunkte;
using test::Punkt;
using test::TabelleAus;
using Punkte = std::vector<Punkt>;

TEST(AnfangspunktVor, NurGeschlosseneObjekte) {
    struct Fall {
        const char* name;
        Punkte punkte, erwartet;
    } faelle[] = {
        {"Quadrat",
         {{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}, {0, 0}},
         {{10000, 0}, {10000, 10000}, {0, 10000}, {0, 0}, {10000, 0}}},
        {"offen", {{0, 0}, {10000, 0}, {10000, 10000}}, {{0, 0}, {10000, 0}, {10000, 10000}}},
    };
    // A closed square (first point equals last) rotates its start. P0 P1 P2 P3 P0 becomes P1 P2 P3
    // P0 P1, and row 3 keeps G00.
    for (const Fall& f : faelle) {
        test::Bearbeitungsumgebung u;
        u.z.tabelle = TabelleAus({{{5, 5}}, f.punkte});
        u.z.auswahl.AktuellesObjekt = 2;
        AnfangspunktVor(u.k);
        // A case counts as closed exactly when its expected points differ from the input.
        const bool geschlossen = f.punkte != f.erwartet;
        EXPECT_EQ(ObjektPunkte(u.z.tabelle, 2), f.erwartet) << f.name;
        EXPECT_EQ(u.z.tabelle.text(3, Pen), "G00") << f.name;
        // An open object is left alone: no contour is computed and nothing is redrawn.
        EXPECT_EQ(u.konturen, geschlossen ? std::vector<int>{2} : std::vector<int>{}) << f.name;
        EXPECT_EQ(u.anzeige.neuGezeichnet, geschlossen ? 1 : 0) << f.name;
        EXPECT_EQ(u.ui.letzterZeiger(), 0) << f.name;
    }
}

TEST(OPKonturDrehen, DreimalGibtDieAlteSeite) {
    test::Bearbeitungsumgebung u;
    u.z.tabelle = TabelleAus({{{0, 0}, {10000, 0}}, {{0, 0}, {10000, 0}, {10000, 10000}}});
    // Object 2 fills rows 4 to 6, and their correction starts as " 0" with a space.
    for (int r = 4; r <= 6; ++r) u.z.tabelle.setzeText(r, Korektur, " 0");
    u.z.auswahl.AktuellesObjekt = 2;
    u.z.ansicht.KonturModus = 0;
    // In point mode (KonturModus 0) the command leaves the cells untouched.
    OPKonturDrehen(u.k);  // im Punktmodus nichts
    EXPECT_EQ(u.z.tabelle.text(4, Korektur), " 0");
    u.z.ansicht.KonturModus = 1;
    // Each call moves the side 0 → 1 → 2 → 0, so three calls give "0" again; row 2 of object 1
    // stays "0".
    for (const char* seite : {"1", "2", "0"}) {
        OPKonturDrehen(u.k);
        for (int r = 4; r <= 6; ++r) EXPECT_EQ(u.z.tabelle.text(r, Korektur), seite);
        EXPECT_EQ(u.z.tabelle.text(2, Korektur), "0");
    }
    EXPECT_EQ(u.konturen, (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(u.anzeige.neuGezeichnet, 3);
    // Each of the three turns records the pointers 11 and 0.
    EXPECT_EQ(u.ui.zeiger, (std::vector<int>{11, 0, 11, 0, 11, 0}));
}

TEST(ObjektVorZurueck, UmlaufendMitZoom) {
    struct Fall {
        bool vor;
        int von, nach, zeile;
        bool nummern, zoom;
        int zooms;
    } faelle[] = {
        {true, 3, 1, 2, false, false, 0}, {true, 1, 2, 4, true, true, 1},
        {false, 1, 3, 7, true, false, 0}, {false, 0, 3, 7, false, true, 0},
        {false, 3, 2, 4, true, true, 1},
    };
    for (const Fall& f : faelle) {
        test::Bearbeitungsumgebung u;
        u.z.tabelle = TabelleAus({{{1, 1}, {2, 2}}, {{3, 3}, {4, 4}, {5, 5}}, {{6, 6}}});
        u.z.auswahl.AktuellesObjekt = f.von;
        u.z.ansicht.ObjektNummernEin = f.nummern;
        u.z.ansicht.ObjektNummernZoom = f.zoom;
        f.vor ? ObjektVor(u.k, u.ansicht) : ObjektZurueck(u.k, u.ansicht);
        EXPECT_EQ(u.z.auswahl.AktuellesObjekt, f.nach) << f.vor << f.von;
        EXPECT_EQ(u.z.auswahl.AktuelleZeile, f.zeile) << f.vor << f.von;
        // Zoom happens only when both ObjektNummernEin and ObjektNummernZoom are set.
        EXPECT_EQ(u.zoomObjekt, f.zooms) << f.vor << f.von;
        EXPECT_EQ(u.anzeige.neuGezeichnet, 1);
    }
    // Ohne Objekte bleibt die Auswahl
    test::Bearbeitungsumgebung u;
    u.z.tabelle = TabelleAus({});
    // With no objects the selection stays 0 and nothing is redrawn.
    ObjektVor(u.k, u.ansicht);
    EXPECT_EQ(u.z.auswahl.AktuellesObjekt, 0);
    EXPECT_EQ(u.anzeige.neuGezeichnet, 0);
}

TEST(ObjektKopieren, DrittesVonSiebenWirdAchtes) {
    std::vector<Punkte> objekte;
    // Seven two-point objects fill rows 2 to 15, so the end row is 16 = n.
    for (int i = 1; i <= 7; ++i) objekte.push_back({{i * 10.0, 0}, {i * 10.0, 5}});
    test::Bearbeitungsumgebung u;
    u.z.tabelle = TabelleAus(objekte);
    u.z.auswahl.AktuellesObjekt = 3;
    u.z.auswahl.AktuelleZeile = 7;  // zweiter Punkt von Objekt 3
    const int n = u.z.tabelle.anzahl();
    ObjektKopieren(u.k);
    const Punkttabelle& t = u.z.tabelle;
    // The copy takes rows n and n + 1 as object 8, and the end row moves to n + 2 with NR 9.
    EXPECT_EQ(t.anzahl(), n + 2);
    EXPECT_EQ(ObjektPunkte(t, 8), (Punkte{{30, 0}, {30, 5}}));
    EXPECT_EQ(ObjektPunkte(t, 3), (Punkte{{30, 0}, {30, 5}}));
    EXPECT_EQ(t.text(t.anzahl(), Pen), "M30");
    EXPECT_EQ(t.text(t.anzahl(), NR), "9");
    // The selection jumps to the copy's first row, which starts with G00, and the move window
    // opens once.
    EXPECT_EQ(u.z.auswahl.AktuelleZeile, n);
    EXPECT_EQ(t.text(n, Pen), "G00");
    EXPECT_EQ(u.z.auswahl.AktuellesObjekt, 8);
    EXPECT_EQ(u.verschiebenGeoeffnet, 1);
    EXPECT_EQ(u.anzeige.neuGezeichnet, 1);

    // Gehört die gewählte Zeile nicht zum gewählten Objekt, wird nichts kopiert
    u.z.auswahl.AktuellesObjekt = 2;
    // Row 7 belongs to object 3, not object 2, so the copy is refused and the table keeps its
    // size.
    u.z.auswahl.AktuelleZeile = 7;
    ObjektKopieren(u.k);
    EXPECT_EQ(t.anzahl(), n + 2);
    EXPECT_EQ(u.verschiebenGeoeffnet, 1);
}

TEST(ObjektZeilenFinden, GleichDerSucheUeberAlleZeilen) {
    Punkttabelle t = TabelleAus({{{1, 1}, {2, 2}}, {{3, 3}, {4, 4}, {5, 5}}, {{6, 6}}, {{7, 7}}});
    // Objekt 2 ans Ende gestellt, ohne neu zu nummerieren: die Nummern steigen nicht mehr
    Auswahl a;
    a.AktuellesObjekt = 2;
    // After this move the NR column is no longer ascending, which is the case a search starting
    // from a hint must survive.
    ObjektAnsEnde(Zeichnung{t, a});
    for (int nr = 0; nr <= 6; ++nr)
        for (int hinweis : {0, 1, 4, 7}) {
            // The full scan is the reference for every number 0 to 6 and for each hint row.
            ObjektZeilen erwartet = ObjektZeilenSuchen(t, nr);
            ObjektZeilen gefunden = ObjektZeilenFinden(t, nr, hinweis);
            EXPECT_EQ(gefunden.anzahl, erwartet.anzahl) << nr << " " << hinweis;
            if (erwartet.anzahl > 0) {
                // The last row is compared only when the object exists.
                EXPECT_EQ(gefunden.LetzteObjektZeile, erwartet.LetzteObjektZeile) << nr;
            }
        }
}

}  // namespace
}  // namespace kelvano
