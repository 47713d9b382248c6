// Fräsdatenstrom des NC Pilot: Fahrrahmen mit sechs Fahrten, Z-Rahmen, Rampenbytes, Handfahrten,
// Durchgänge, das Ende eines Laufs und ein ganzer Lauf gegen die simulierte Steuerung.
#include "ncpilot/NcStrom.h"

#include <gtest/gtest.h>

#include "support/SimulierteLeitung.h"

namespace kelvano {
namespace {

using test::PilotAufbau;

// Ein Aufbau mit offenem Port und Platz in der Steuerung
struct Strom : PilotAufbau {
    Strom() {
        oeffnen();
        link().PufferFrei = 90;
        d.StepsX = d.StepsY = d.StepsZ = 200;
        d.SteigungX = d.SteigungY = d.SteigungZ = 2;  // 100 Schritte/mm
    }
    // Eine XY-Fahrt wie der Planer sie übergibt
    void xy(int32_t x, int32_t y, int16_t bremsen = 0) {
        Fahrsegment f;
        f.SchritteX = x;
        f.SchritteY = y;
        f.LeitFrequenzMax = 1000;
        f.BremsenAmEnde = bremsen;
        strom().FahrBefehl(f);
    }
    void z(int32_t schritte, int32_t richtung = -1) {
        Fahrsegment f;
        f.SchritteZ = schritte;
        f.RichtungZ = richtung;
        f.LeitFrequenzMax = 500;
        strom().FahrBefehl(f);
    }
};

int32_t Slot(const Senderahmen& r, int n, int teil) {
    return ZahlLesen(&r[static_cast<size_t>(8 * n + 4 * teil)]);
}

TEST(NcStrom, SechsFahrtenJeRahmenDieSiebteBeginntEinenNeuen) {
    Strom s;
    for (int i = 1; i <= 7; ++i) s.xy(i, 2 * i);
    const auto r = s.rahmen(BefehlXYFahren);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][0], 2);
    EXPECT_EQ(r[0][6], 6);
    EXPECT_EQ(r[0][7], 1);
    EXPECT_EQ(ZahlLesen(&r[0][2]), 1000);
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(Slot(r[0], n, 0), n);
        EXPECT_EQ(Slot(r[0], n, 1), 2 * n);
    }
    EXPECT_EQ(s.link().BewegungsAnzahl, 1);
    EXPECT_EQ(Slot(s.link().SendeRahmen, 1, 0), 7);
}

TEST(NcStrom, ZFahrtSendetDenOffenenRahmenZuerst) {
    Strom s;
    for (int i = 0; i < 3; ++i) s.xy(10, 0);
    s.z(400);
    const auto r = s.rahmen();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0][1], 17);
    EXPECT_EQ(r[0][6], 3);
    EXPECT_EQ(r[1][1], 18);
    EXPECT_EQ(r[1][6], 1);
    EXPECT_EQ(r[1][56], 3);
    EXPECT_EQ(Slot(r[1], 1, 0), -400);
    EXPECT_EQ(ZahlLesen(&r[1][2]), 500);
    EXPECT_EQ(s.strom().RampenMuster, "11000000");
}

TEST(NcStrom, RampenbytesAusDemMuster) {
    EXPECT_EQ(PilotAufbau().strom().RampenByte("10010000"), 9);
    // Nur die vierte Fahrt bremst: erste Fahrt und die nach der Bremsung markiert
    Strom s;
    for (int i = 1; i <= 6; ++i) s.xy(10, 0, i == 4 ? 1 : 0);
    auto r = s.rahmen(BefehlXYFahren);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][56], 17);
    // Nach einem Z-Rahmen beginnt das Muster mit "11000000"
    s.z(10);
    for (int i = 1; i <= 6; ++i) s.xy(10, 0, i == 4 ? 1 : 0);
    r = s.rahmen(BefehlXYFahren);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[1][56], 19);
}

TEST(NcStrom, OhneAutomatischeRampenImmer127) {
    Strom s;
    NcLaufOptionen o;
    o.RampenAutomatisch = false;
    NcObjekt leer;  // kein Punkt: nur die Einstellung gilt
    leer.Zustellung = 100;
    s.strom().NcObjektFraesen(leer, o);
    for (int i = 0; i < 12; ++i) s.xy(5, 5, i % 3 == 0);
    for (const Senderahmen& r : s.rahmen(BefehlXYFahren)) EXPECT_EQ(r[56], 127);
}

TEST(NcStrom, HandfahrtGehtSofortAlsEigenerRahmen) {
    Strom s;
    s.strom().EinzelFahrt();
    s.xy(300, -200, 1);
    const auto r = s.rahmen();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][6], 6);
    EXPECT_EQ(Slot(r[0], 6, 0), 300);
    EXPECT_EQ(Slot(r[0], 1, 0), 0);
    // Slot 6 als erste Fahrt und die (nicht vorhandene) nach der Bremsung: Bits 5 und 6
    EXPECT_EQ(r[0][56], 32 + 64);
}

TEST(NcStrom, HandfahrtMitZUndXYVerliertDenXYTeilNicht) {
    Strom s;
    s.strom().EinzelFahrt();
    Fahrsegment f;
    f.SchritteX = 100;
    f.SchritteY = 50;
    f.SchritteZ = 20;
    f.RichtungZ = 1;
    f.LeitFrequenzMax = 800;
    f.BremsenAmEnde = 1;
    s.strom().FahrBefehl(f);
    const auto r = s.rahmen();
    ASSERT_EQ(r.size(), 2u);  // kein leerer Rahmen davor
    EXPECT_EQ(r[0][1], 18);
    EXPECT_EQ(Slot(r[0], 1, 0), 20);
    EXPECT_EQ(r[1][1], 17);
    EXPECT_EQ(r[1][6], 6);
    EXPECT_EQ(Slot(r[1], 6, 0), 100);
    EXPECT_EQ(Slot(r[1], 6, 1), 50);
    EXPECT_EQ(s.link().BewegungsAnzahl, 0);
}

TEST(NcStrom, EinzelneZFahrtOhneLeerenRahmenDavor) {
    Strom s;
    s.strom().EinzelFahrt();
    s.z(30, 1);
    const auto r = s.rahmen();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][1], 18);
}

// Ein Objekt: Quadrat von 10 mm ab (5, 5) mm, Tiefe und Zustellung in µm
NcObjekt Quadrat(double tiefe, double zustellung) {
    NcObjekt o;
    o.Zustellung = zustellung;
    o.VorschubXY = 300;
    o.VorschubZ = 100;
    const double punkte[][2] = {{500, 500}, {1500, 500}, {1500, 1500}, {500, 1500}, {500, 500}};
    const int winkel[] = {0, 0, 90, 180, 270};
    for (int i = 0; i < 5; ++i)
        o.zeilen.push_back({punkte[i][0], punkte[i][1], tiefe / 10, winkel[i]});
    return o;
}

TEST(NcStrom, DurchgaengeBisZurTiefe) {
    Strom s;
    NcLaufOptionen o;
    o.WerkzeugWechselhoehe = 5;
    s.strom().NcObjektFraesen(Quadrat(10000, 4000), o);  // 1000 Schritte tief, 400 je Durchgang
    std::vector<int32_t> tauchen;
    for (const Senderahmen& r : s.rahmen(BefehlZCFahren)) {
        const int32_t z = Slot(r, 1, 0);
        if (z < 0 && z != -500) tauchen.push_back(-z);
    }
    EXPECT_EQ(tauchen, (std::vector<int32_t>{400, 800, 1000}));
}

TEST(NcStrom, OhneZustellungMeldungUndHalt) {
    Strom s;
    s.b->abbild.AktuellesObjekt = 3;
    s.strom().NcObjektFraesen(Quadrat(1000, 0), NcLaufOptionen{});
    ASSERT_EQ(s.ui.meldungen.size(), 1u);
    EXPECT_EQ(s.ui.meldungen[0].text,
              "Es wurde keine\nWerkzeugzustellung angegeben\nfür dieses 3 Objekt");
    EXPECT_EQ(s.ui.meldungen[0].titel, "Daten Fehlen");
    EXPECT_TRUE(s.b->zustand.abgebrochen());
    EXPECT_TRUE(s.rahmen().empty());
}

// Ein ganzer Lauf gegen die simulierte Steuerung: er endet, wo der Lauf es plant, und jeder
// Zug eines Objekts der Tiefe 0 am Ende kommt an, auch ohne eine Endoption mit Z
TEST(NcStrom, GanzerLaufEndetWoErGeplantIst) {
    for (bool endoptionen : {true, false}) {
        Strom s;
        s.geraet.tempo = 5000;
        s.link().PufferFrei = 0;  // wie nach dem Programmstart
        s.strom().LaufBeginnen();
        NcLaufOptionen o;
        o.AufWechselhoeheFahren = o.MaterialNullpunktAnfahren = endoptionen;
        s.strom().NcObjektFraesen(Quadrat(2500, 1000), o);
        s.strom().NcObjektFraesen(Quadrat(0, 1000), o);
        s.strom().NcLaufEnde(o, 500, 500);
        EXPECT_FALSE(s.b->zustand.abgebrochen());
        EXPECT_EQ(s.link().ZuegeImRahmen, 0);
        s.link().AufLeerenPufferWarten(100);
        const auto p = s.geraet.position();
        if (endoptionen) {
            EXPECT_EQ(p, (std::array<int64_t, 4>{0, 0, 0, 0}));
        } else {
            // Das letzte Objekt (Tiefe 0) ganz gefahren: das Werkzeug steht an seinem letzten
            // Punkt auf der Oberfläche
            EXPECT_EQ(p, (std::array<int64_t, 4>{500, 500, 0, 0}));
        }
        EXPECT_EQ(s.pos.PositionX, static_cast<double>(p[0]));
    }
}

TEST(NcStrom, LaufEndeWartetBisDieSteuerungFertigIst) {
    Strom s;
    s.geraet.tempo = 1000;
    s.strom().LaufBeginnen();
    NcLaufOptionen o;
    o.MaterialNullpunktAnfahren = false;
    s.strom().NcObjektFraesen(Quadrat(1000, 1000), o);
    const size_t vorher = s.rahmen().size();
    const uint64_t beginn = s.uhr.jetzt();
    s.strom().NcLaufEnde(o, 500, 500);
    // Der Hub auf Wechselhöhe ging erst hinaus, als die Steuerung leer und still war
    const auto r = s.rahmen();
    ASSERT_GT(r.size(), vorher);
    EXPECT_GE(s.uhr.jetzt() - beginn, 4'000'000'000ull);  // 4 Seiten à 1000 Schritte bei 1000/s
    EXPECT_EQ(Slot(r.back(), 1, 0), 500);                 // 5 mm hoch
}

TEST(NcStrom, LaufEndeBeiStummerSteuerungEndetMitMeldung) {
    Strom s;
    s.strom().LaufBeginnen();
    s.strom().NcObjektFraesen(Quadrat(1000, 1000), NcLaufOptionen{});
    s.geraet.stoerung.stumm = true;
    s.strom().NcLaufEnde(NcLaufOptionen{}, 500, 500);
    EXPECT_TRUE(s.b->zustand.abgebrochen());
    ASSERT_FALSE(s.ui.meldungen.empty());
    EXPECT_EQ(s.ui.meldungen.back().text, SteuerungStummText);
}

}  // namespace
}  // namespace kelvano
