// Endpunkte verbinden: Objekt schließen, zwei Objekte zu einem machen.
#include "edit/Punktbefehle.h"

#include <gtest/gtest.h>

#include <vector>

#include "edit/Bearbeitungsumgebung.h"
#include "support/Fakes.h"
#include "support/Punktvergleich.h"
#include "support/Tabellen.h"

namespace kelvano {
namespace {

using test::ObjektPunkte;
using test::Punkt;
using test::TabelleAus;

class Verbinden : public ::testing::Test {
  protected:
    // Objekt nr an seinem Anfang (anfang) oder Ende als Endpunkt 1 bzw. 2 wählen
    void waehlen(int welcher, int nr, bool anfang) {
        ObjektZeilen oz = ObjektZeilenSuchen(z.tabelle, nr);
        int zeile = anfang ? oz.erste() : oz.LetzteObjektZeile;
        if (welcher == 1) {
            v.Verbinden1Objekt = nr;
            v.Verbinden1Anfang = oz.erste();
            v.Verbinden1Ende = oz.LetzteObjektZeile;
            v.Verbinden1Zeile = zeile;
        } else {
            v.Verbinden2Objekt = nr;
            v.Verbinden2Anfang = oz.erste();
            v.Verbinden2Ende = oz.LetzteObjektZeile;
            v.Verbinden2Zeile = zeile;
        }
    }

    test::Bearbeitungsumgebung u;
    Programmzustand& z = u.z;
    Verbindungszustand v;
};

TEST_F(Verbinden, EndeVonZweiMitAnfangVonFuenf) {
    z.tabelle = TabelleAus({{{1, 1}}, {{2, 0}, {2, 1}}, {{3, 3}}, {{4, 4}}, {{5, 0}, {5, 1}}});
    v.VerbindenAktiv = true;
    waehlen(1, 2, false);
    waehlen(2, 5, true);
    S_Punkte_Fall(u.k, v, u.ansicht);
    EXPECT_FALSE(v.VerbindenAktiv);
    EXPECT_EQ(z.auswahl.ObjektAnzahl, 4);
    EXPECT_EQ(z.auswahl.AktuellesObjekt, 4);
    EXPECT_EQ(ObjektPunkte(z.tabelle, 1), (std::vector<Punkt>{{1, 1}}));
    EXPECT_EQ(ObjektPunkte(z.tabelle, 2), (std::vector<Punkt>{{3, 3}}));
    EXPECT_EQ(ObjektPunkte(z.tabelle, 3), (std::vector<Punkt>{{4, 4}}));
    EXPECT_EQ(ObjektPunkte(z.tabelle, 4), (std::vector<Punkt>{{2, 0}, {2, 1}, {5, 0}, {5, 1}}));
    const int n = z.tabelle.anzahl();
    EXPECT_EQ(z.tabelle.text(n - 4, Pen), "G00");
    EXPECT_EQ(z.tabelle.text(n - 2, Pen), "G01");
    EXPECT_EQ(z.tabelle.text(n, Pen), "M30");
    EXPECT_EQ(z.tabelle.text(n, NR), "5");
    EXPECT_EQ(u.anzeige.neuGezeichnet, 1);
}

TEST_F(Verbinden, ZweiAnfaengeKehrenNurDasErsteUm) {
    z.tabelle = TabelleAus({{{0, 0}, {10, 0}, {20, 0}}, {{0, 5}, {0, 50}}});
    // Korrektur links am ersten Objekt: das Umkehren rechnet seine Bahn neu
    for (int r = 2; r <= 4; ++r) {
        z.tabelle.setzeText(r, Korektur, "2");
        z.tabelle.setzeText(r, Durchmesser, "2");
    }
    waehlen(1, 1, true);
    waehlen(2, 2, true);
    S_Punkte_Fall(u.k, v, u.ansicht);
    EXPECT_EQ(z.auswahl.ObjektAnzahl, 1);
    // Das Objekt beginnt am alten Ende, der Schnitt geht vom alten Anfang zum Anfang von 2
    EXPECT_EQ(ObjektPunkte(z.tabelle, 1),
              (std::vector<Punkt>{{20, 0}, {10, 0}, {0, 0}, {0, 5}, {0, 50}}));
    EXPECT_EQ(z.tabelle.text(2, Winkel), "180");
    EXPECT_EQ(z.tabelle.text(2, YKorektur), "-1");
}

TEST_F(Verbinden, DasselbeObjektWirdGeschlossen) {
    z.tabelle = TabelleAus({{{0, 0}, {10, 0}, {10, 10}}, {{50, 50}, {60, 60}}});
    z.tabelle.setzeText(4, Objekt, "N20");
    v.VerbindenAktiv = true;
    waehlen(1, 1, false);
    waehlen(2, 1, true);
    S_Punkte_Fall(u.k, v, u.ansicht);
    EXPECT_FALSE(v.VerbindenAktiv);
    EXPECT_EQ(ObjektPunkte(z.tabelle, 1), (std::vector<Punkt>{{0, 0}, {10, 0}, {10, 10}, {0, 0}}));
    EXPECT_EQ(z.tabelle.text(5, Pen), "G01");
    EXPECT_EQ(z.tabelle.text(5, Objekt), "N20");  // Beschriftung der alten letzten Zeile
    EXPECT_EQ(z.tabelle.text(6, Pen), "G00");
    EXPECT_EQ(u.anzeige.neuGezeichnet, 1);

    // Ein Objekt aus einem Punkt: beide Endpunkte sind derselbe Punkt
    z.tabelle = TabelleAus({{{7, 7}}});
    waehlen(1, 1, true);
    waehlen(2, 1, false);
    S_Punkte_Fall(u.k, v, u.ansicht);
    EXPECT_EQ(ObjektPunkte(z.tabelle, 1), (std::vector<Punkt>{{7, 7}, {7, 7}}));

    // Veralteter Zustand ausserhalb der Tabelle: nichts geschieht
    Punkttabelle vorher = z.tabelle;
    v.Verbinden1Ende = 40;
    ObjektSchliessen(ZeichnungAus(z), v);
    EXPECT_EQ(z.tabelle.anzahl(), vorher.anzahl());
}

}  // namespace
}  // namespace kelvano
