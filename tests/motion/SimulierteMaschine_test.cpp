// Eigenschaften jeder Ausgabeform gegen die simulierte Maschine: Schritte, Richtungen, Halt.
#include "motion/SimulierteMaschine.h"

#include <gtest/gtest.h>

#include <random>

#include "Aufbau.h"

namespace kelvano {
namespace {

using test::Aufbau;

class JedeForm : public ::testing::TestWithParam<int> {};

// Zufällige Fahrten mit Umkehr und Spiel: die Maschine steht, wo die Referenzposition sagt;
// PositionX weicht genau um die Spielschritte ab
TEST_P(JedeForm, JederGeplanteSchrittKommtAn) {
    std::mt19937 zufall(GetParam() * 7919 + 1);
    for (int runde = 0; runde < 3; ++runde) {
        Aufbau t(GetParam());
        t.d.SpielX = 3;
        t.d.SpielY = 0;
        t.d.SpielZ = 2;
        t.d.RichtungY = runde == 1 ? -1 : 1;
        t.d.RichtungZ = runde == 2 ? -1 : 1;
        t.d.UAchseGleichX = runde == 0 ? 1 : 0;
        t.d.RampenSteps = 10;
        RampeCos2(t.d);
        t.uhr.schrittJeLesenSetzen(20000);  // schnell, der Takt wird hier nicht geprüft
        t.port.aufzeichnen = false;
        SimulierteMaschine m(t.d);
        m.anschliessen(t.port);
        // Einrichten: Motoren bestromen, damit die Maschine ihre Stellung kennt
        t.b->geschwindigkeiten.EilgangSetzen();
        t.fahre(1, 1, 1);
        m.zaehlerNullen();
        const Positionen anfang = t.pos;
        int64_t spielX = 0, spielZ = 0;
        for (int i = 0; i < 12; ++i) {
            std::uniform_int_distribution<int> weg(0, 40), richtung(0, 1);
            const int16_t rx = richtung(zufall) ? 1 : -1, ry = richtung(zufall) ? 1 : -1,
                          rz = richtung(zufall) ? 1 : -1;
            if (rx != t.pos.LetzteRichtungX) spielX += 3 * rx;
            if (rz != t.pos.LetzteRichtungZ) spielZ += 2 * rz;
            if (i % 3 == 0)
                t.b->geschwindigkeiten.VorschubSetzen(300, 100);
            else
                t.b->geschwindigkeiten.EilgangSetzen();
            t.fahre(weg(zufall), weg(zufall), weg(zufall), rx, ry, rz);
        }
        ASSERT_TRUE(m.fehler.empty()) << m.fehler.front();
        EXPECT_EQ(m.position[0], (t.pos.RefPositionX - anfang.RefPositionX) * t.d.RichtungX);
        EXPECT_EQ(m.position[1], (t.pos.RefPositionY - anfang.RefPositionY) * t.d.RichtungY);
        EXPECT_EQ(m.position[2], (t.pos.RefPositionZ - anfang.RefPositionZ) * t.d.RichtungZ);
        EXPECT_EQ(t.pos.PositionX - anfang.PositionX,
                  t.pos.RefPositionX - anfang.RefPositionX - spielX);
        EXPECT_EQ(t.pos.PositionZ - anfang.PositionZ,
                  t.pos.RefPositionZ - anfang.RefPositionZ - spielZ);
        if (GetParam() == IC7475N || (GetParam() == RichtungTakt && t.d.UAchseGleichX)) {
            EXPECT_EQ(m.position[3], m.position[0]);
        }
    }
}

// Ein Endschalter, der mitten in der Fahrt anspricht, hält sie im selben Schritt an
TEST_P(JedeForm, EndschalterHaeltImSelbenSchritt) {
    Aufbau t(GetParam());
    t.uhr.schrittJeLesenSetzen(20000);
    SimulierteMaschine m(t.d);
    m.anschliessen(t.port);
    t.b->geschwindigkeiten.EilgangSetzen();
    t.fahre(1, 1, 1);
    m.zaehlerNullen();
    const double x0 = t.pos.PositionX;
    t.port.vorDemLesen = [&](uint16_t port) {
        if (port == 889 && m.position[0] >= 17) t.port.eingangSetzen(889, 0x78 & ~16);
    };
    t.fahre(50, 20, 0);
    EXPECT_EQ(m.position[0], 17);
    EXPECT_EQ(t.pos.PositionX - x0, 17);
    EXPECT_EQ(t.b->zustand.EndschalterX, 1);
    EXPECT_TRUE(t.b->zustand.abgebrochen());
    EXPECT_EQ(t.gespeichert, 1);
    EXPECT_EQ(t.freigegeben, 1);
    // Weitere Fahrten gehen nicht hinaus, bis der Halt zurückgesetzt ist
    t.fahre(5, 0, 0);
    EXPECT_EQ(m.position[0], 17);
    EXPECT_EQ(t.freigegeben, 2);
    EXPECT_EQ(t.b->abbild.lesen().lampen, (std::array<bool, 5>{true, false, false, false, true}));
}

INSTANTIATE_TEST_SUITE_P(Formen, JedeForm,
                         ::testing::Values(RichtungTakt, HBrueckeHalb, IC7475N, SMC800, PCL839,
                                           HBrueckeVoll),
                         [](const auto& info) { return "Form" + std::to_string(info.param); });

TEST(SimulierteMaschine, SiehtFalscheSpruenge) {
    Maschinen_Daten d;
    d.AusgabeForm = HBrueckeHalb;
    SimulierteMaschine m(d);
    m.geschrieben(888, 1);
    m.geschrieben(888, 4);  // zwei Achtel auf einmal im Halbschritt
    EXPECT_EQ(m.fehler.size(), 1u);
    m.geschrieben(888, 6);
    EXPECT_EQ(m.position[0], 1);
}

// Die Reihenfolge der Übernahmesignale jeder Form: die richtige Folge ist ohne Fehler, dieselbe
// mit zwei vertauschten Schreibzugriffen fällt auf, auch wo die Schrittzahl gleich bliebe
TEST(SimulierteMaschine, SiehtVertauschteStrobes) {
    using Folge = std::vector<std::pair<uint16_t, uint8_t>>;
    struct Fall {
        int form;
        Folge richtig;
        std::vector<size_t> tausche;  // vertauscht werden je die Zugriffe i und i + 1
    };
    const uint16_t pcl = 512;
    const Fall faelle[] = {
        // Richtung / Takt: Richtung, Steuerbyte, Takt hoch, Takt runter, …, Steuerbyte am Ende
        {RichtungTakt,
         {{888, 0}, {890, 8}, {888, 2}, {888, 0}, {890, 8}, {888, 2}, {888, 0}, {890, 0}},
         {2, 5}},
        // 7475: X öffnen und schließen, W, Y, Z
        {IC7475N,
         {{888, 5 + 16},
          {888, 5},
          {888, 5 + 128},
          {888, 5},
          {888, 9 + 32},
          {888, 9},
          {888, 10 + 64},
          {888, 10}},
         {0, 2, 4}},
        // SMC: Daten, Puls 1 und 0, für X und Y
        {SMC800, {{888, 9}, {890, 1}, {890, 0}, {888, 3 + 64}, {890, 1}, {890, 0}}, {1}},
        // PCL-839: 8, 232, Richtung, 128, drei Bytes Pulszahl, Start 20, 8
        {PCL839,
         {{pcl, 8},
          {pcl, 232},
          {pcl, 68},
          {pcl, 128},
          {pcl + 1, 1},
          {pcl + 2, 0},
          {pcl + 3, 0},
          {pcl, 20},
          {pcl, 8}},
         {1, 2, 3, 6}},
    };
    for (const Fall& f : faelle) {
        Maschinen_Daten d;
        d.AusgabeForm = f.form;
        d.Pcl839Adresse = pcl;
        SimulierteMaschine richtig(d);
        for (auto [port, wert] : f.richtig) richtig.geschrieben(port, wert);
        EXPECT_TRUE(richtig.fehler.empty()) << "Form " << f.form << ": " << richtig.fehler.front();
        for (size_t i : f.tausche) {
            Folge folge = f.richtig;
            std::swap(folge[i], folge[i + 1]);
            SimulierteMaschine vertauscht(d);
            for (auto [port, wert] : folge) vertauscht.geschrieben(port, wert);
            EXPECT_FALSE(vertauscht.fehler.empty()) << "Form " << f.form << ", Tausch " << i;
        }
    }
}

}  // namespace
}  // namespace kelvano
