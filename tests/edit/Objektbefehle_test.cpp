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
    const int n = t.anzahl();
    if (objekt == 0 || t.zahl(n - 1, NR) == objekt) return;
    for (int i = 1; i <= n - 1; ++i)
        if (t.zahl(i, NR) == objekt) ZeileKopieren(t, i);
    for (int i = n - 1; i >= 1; --i)
        if (t.zahl(i, NR) == objekt) t.entfernen(i);
    for (int i = n - 1; i >= 1; --i) {
        if (t.penIst(i, PenEnde)) {
            ZeileKopieren(t, i);
            t.entfernen(i);
        }
    }
}

std::vector<std::vector<Punkt>> FuenfObjekte() {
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
        z.tabelle = TabelleAus({{{0, 0}, {9, 9}}, f.punkte});
        for (int r = 1; r <= z.tabelle.anzahl(); ++r) z.tabelle.setzeText(r, Farbe, GanzText(r));
        z.auswahl.AktuellesObjekt = 2;
        FraesrichtungAendern(u.k);
        EXPECT_EQ(ObjektPunkte(z.tabelle, 2), f.umgekehrt);
        EXPECT_EQ(ObjektPunkte(z.tabelle, 1), (std::vector<Punkt>{{0, 0}, {9, 9}}));
        EXPECT_EQ(z.tabelle.text(4, Pen), "G00");
        for (int r = 1; r <= z.tabelle.anzahl(); ++r)
            EXPECT_EQ(z.tabelle.text(r, Farbe), GanzText(r));  // andere Zellen bleiben
        // Kontur ohne Korrektur: die Bahn folgt den getauschten Punkten
        EXPECT_EQ(z.tabelle.text(4, XKorektur), z.tabelle.text(4, XPos));
        EXPECT_EQ(z.tabelle.text(2, XKorektur), "0");  // Objekt 1 unberührt
        EXPECT_EQ(u.konturen, std::vector<int>{2});
        EXPECT_EQ(u.anzeige.neuGezeichnet, 1);
    }
}

TEST(ObjektAnsEnde, GleichDemZeilenweisenVerschieben) {
    std::vector<Punkttabelle> tabellen;
    tabellen.push_back(TabelleAus(FuenfObjekte()));
    // Ein "M30" mitten in der Tabelle und Zeilen ohne Objekt nach der Kopfzeile
    Punkttabelle m30 = TabelleAus(FuenfObjekte());
    m30.setzeText(7, Pen, "M30");
    m30.setzeText(2, Pen, "G01");
    Auswahl a;
    ObjekteNummerieren(m30, a);
    tabellen.push_back(m30);
    for (const Punkttabelle& vorlage : tabellen) {
        for (int objekt = 0; objekt <= 6; ++objekt) {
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
    t.setzeText(4, Objekt, "N20");
    Auswahl a;
    a.AktuellesObjekt = 2;
    ObjektAnsEnde(Zeichnung{t, a});
    const int n = t.anzahl();
    EXPECT_EQ(t.text(n, Pen), "M30");
    EXPECT_EQ(t.text(n, Objekt), "6");  // Beschriftung = NR beim Verschieben
    for (int r = n - 3; r <= n - 1; ++r) {
        EXPECT_EQ(t.text(r, NR), "2");
        EXPECT_EQ(t.text(r, Objekt), "2");
    }
    EXPECT_EQ(t.text(n - 3, XPos), "3");
    EXPECT_EQ(t.text(4, NR), "3");  // Objekt 3 rückt vor, behält seine Nummer
}

TEST(ObjektNachHinten, ZweitesVonFuenfWirdDasLetzte) {
    test::Bearbeitungsumgebung u;
    Programmzustand& z = u.z;
    z.tabelle = TabelleAus(FuenfObjekte());
    z.auswahl.AktuellesObjekt = 2;
    ObjektNachHinten(u.k);
    EXPECT_EQ(ObjektPunkte(z.tabelle, 5), (std::vector<Punkt>{{3, 3}, {4, 4}, {5, 5}}));
    EXPECT_EQ(ObjektPunkte(z.tabelle, 2), (std::vector<Punkt>{{6, 6}}));
    EXPECT_EQ(ObjektPunkte(z.tabelle, 4), (std::vector<Punkt>{{9, 9}, {10, 10}}));
    EXPECT_EQ(z.auswahl.AktuellesObjekt, 5);
    EXPECT_EQ(z.auswahl.AktuelleZeile, z.tabelle.anzahl() - 3);
    EXPECT_EQ(z.tabelle.text(z.tabelle.anzahl(), NR), "6");
    EXPECT_EQ(u.anzeige.neuGezeichnet, 1);
    EXPECT_EQ(u.ui.zeiger, (std::vector<int>{11, 0}));

    // Das letzte Objekt wird nur wieder ausgewählt
    Punkttabelle vorher = z.tabelle;
    ObjektNachHinten(u.k);
    for (int r = 1; r <= vorher.anzahl(); ++r)
        EXPECT_EQ(z.tabelle.zeileHolen(r).zellen, vorher.zeileHolen(r).zellen);
    EXPECT_EQ(z.auswahl.AktuellesObjekt, 5);

    z.auswahl.AktuellesObjekt = 0;
    ObjektNachHinten(u.k);
    EXPECT_EQ(u.anzeige.neuGezeichnet, 2);
}

}  // namespace
}  // namespace kelvano
