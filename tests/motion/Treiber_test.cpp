// Ausgabetreiber Byte für Byte: Richtung / Takt, H-Brücken, IC 7475 N, SMC, PCL-839, Init.
#include "motion/Treiber.h"

#include <gtest/gtest.h>

#include "Aufbau.h"

namespace kelvano {
namespace {

using test::Aufbau;
using Verkehr = std::vector<std::pair<int, int>>;

// Fährt ohne Spielausgleich aus dem Stand (RampenIndex 0) im Eilgang
void Fahre(Aufbau& t, int32_t x, int32_t y, int32_t z, int16_t r = 1) {
    t.b->geschwindigkeiten.EilgangSetzen();
    // Setting all three travel directions to r makes a negative r drive every axis backwards. The
    // tests here rely on the state being at rest, with RampenIndex 0 and no backlash compensation.
    t.b->zustand.FahrRichtungX = t.b->zustand.FahrRichtungY = t.b->zustand.FahrRichtungZ = r;
    t.b->fahren.Verfahren(x, y, z);
}

TEST(RichtungTakt, ZweiSchritteAusDemStand) {
    Aufbau t(RichtungTakt);
    // The data byte at rest is 1 + 4 + 16 = 21, and the step pulse adds bit 1 to give 23. Each
    // pulse is preceded by control byte 12 (4 | 8) on port 890 and followed by 21 again on port
    // 888.
    Fahre(t, 2, 0, 0);
    // Richtung, dann je Schritt Steuerbyte (Boost 1 und Sleep 1 an), Takt hoch, Takt tief;
    // am Ende Steuerbyte in Ruhe und das Datenbyte noch einmal
    EXPECT_EQ(t.verkehr(), (Verkehr{{888, 21},
                                    {890, 12},
                                    {888, 23},
                                    {888, 21},
                                    {890, 12},
                                    {888, 23},
                                    {888, 21},
                                    {890, 0},
                                    {888, 21}}));
    // Both pulses are counted in PositionX, so the position moves by exactly the requested steps.
    EXPECT_EQ(t.pos.PositionX, 2);
}

TEST(RichtungTakt, NullSchritteUndAusDerFahrt) {
    Aufbau t(RichtungTakt);
    // Backwards, the data byte drops to 0 instead of 21, so the direction bits 1, 4 and 16 are all
    // cleared. Even with zero steps, the direction byte, the resting control byte and the data
    // byte still go out.
    Fahre(t, 0, 0, 0, -1);
    EXPECT_EQ(t.verkehr(), (Verkehr{{888, 0}, {890, 0}, {888, 0}}));
    // In Fahrt (RampenIndex ab 5) keine Richtungszeile vorweg
    t.port.protokollLeeren();
    // RampenIndex 60 lies far above 5, so the driver treats the axis as already moving and sends
    // no leading direction byte. With SpindelEin set, the resting control byte becomes 1.
    t.b->geschwindigkeiten.RampenIndex = 60;
    t.b->zustand.SpindelEin = 1;
    t.b->fahren.Verfahren(0, 0, 0);
    EXPECT_EQ(t.verkehr(), (Verkehr{{890, 1}, {888, 0}}));
}

TEST(RichtungTakt, SteuerbitsNachTabelle) {
    Aufbau t(RichtungTakt);
    // Every table entry negates its bit. With the spindle on, the step control byte would be 12 +
    // 1 = 13, and inverting bits 0 to 3 gives 2. The resting byte 1 inverts to 2 + 4 + 8 = 14.
    t.d.SteuerBitTabelle = {{{1, 0}, {1, 0}, {1, 0}, {1, 0}}};  // alle negiert
    t.b->zustand.SpindelEin = 1;
    Fahre(t, 1, 0, 0);
    auto steuer = t.bytes(890);
    ASSERT_EQ(steuer.size(), 2u);
    EXPECT_EQ(steuer[0], 2);  // Spindel 1 → 0, Sleep 2 → 1, Boost 1 → 0, Sleep 1 → 0
    EXPECT_EQ(steuer[1], 2 + 4 + 8);
}

TEST(RichtungTakt, WAchseLaeuftMitX) {
    Aufbau t(RichtungTakt);
    t.d.UAchseGleichX = 1;
    // With UAchseGleichX set, W gets X's direction bit 64 and step bit 128. The step byte is
    // therefore 85 + 2 (X) + 8 (Y) + 128 (W) = 223. Four data bytes go out: direction, step, low,
    // and the final repeat.
    Fahre(t, 1, 1, 0);
    const auto daten = t.bytes(888);
    ASSERT_EQ(daten.size(), 4u);
    EXPECT_EQ(daten[0], 1 + 4 + 16 + 64);
    EXPECT_EQ(daten[1] & 0xC3, 0xC3);  // Bits 0, 1, 6, 7
    EXPECT_EQ(daten[1], 85 + 2 + 8 + 128);
}

TEST(RichtungTakt, PulsbreiteUndPeriode) {
    Aufbau t(RichtungTakt);
    t.uhr.schrittJeLesenSetzen(10);  // 10 ns je Lesen
    t.d.RampenSteps = 1;
    RampeLinear(t.d);
    // At 10 ns per read the clock is fine enough that the pulse edges land within the 0.001 ms
    // tolerance checked below.
    Fahre(t, 4, 0, 0);
    std::vector<double> hoch, tief;  // ms
    for (const auto& e : t.port.protokoll()) {
        if (e.port != 888) continue;
        (e.wert & 2 ? hoch : tief).push_back(static_cast<double>(e.zeit) / 1e6);
    }
    ASSERT_EQ(hoch.size(), 4u);
    // tief[0] ist die Richtung vorweg
    EXPECT_NEAR(tief[1] - hoch[0], 0.02, 0.001);
    for (int i = 1; i < 4; ++i) {
        EXPECT_NEAR(tief[i + 1] - hoch[i], 0.05, 0.001);
        // Der erste Puls ist 0,02 ms breit, danach gilt der feste Plan: Abstand der Perioden
        EXPECT_NEAR(hoch[i] - hoch[i - 1], 1000 / 833.33 - (i == 1 ? 0.03 : 0), 0.001);
    }
}

TEST(HBruecke, HalbschrittMusterUndUmlauf) {
    Aufbau t(HBrueckeHalb);
    Fahre(t, 1, 0, 0);
    // Start in Zustand 1: X nach 2, Y und Z bleiben auf 1
    EXPECT_EQ(t.verkehr(), (Verkehr{{890, 14}, {888, 4 + 80}}));
    // Forward from 7, the phase wraps to 0 with pattern 1 in the low nibble. Backwards from 0, it
    // returns to 7 with pattern 9. Y's nibble 80 stays unchanged throughout.
    t.b->treiberzustand.PhaseX = 7;
    t.port.protokollLeeren();
    Fahre(t, 1, 0, 0);
    EXPECT_EQ(t.bytes(888), (std::vector<int>{1 + 80}));
    EXPECT_EQ(t.b->treiberzustand.PhaseX, 0);
    t.port.protokollLeeren();
    Fahre(t, 1, 0, 0, -1);
    EXPECT_EQ(t.bytes(888), (std::vector<int>{9 + 80}));
    EXPECT_EQ(t.b->treiberzustand.PhaseX, 7);
    // Z steht hinter den umgekehrten Steuerleitungen
    t.port.protokollLeeren();
    // Z's pattern goes out XOR 11 on port 890. Pattern 5 of state 1 gives 14, pattern 1 of state 0
    // gives 10, and pattern 9 of state 7 gives 2.
    Fahre(t, 0, 0, 2, -1);
    EXPECT_EQ(t.bytes(890), (std::vector<int>{10, 2}));  // Zustand 0, dann 7
}

TEST(HBruecke, VollschrittUndPhasenAusAndererForm) {
    Aufbau t(HBrueckeVoll);
    Fahre(t, 1, 1, 1);
    EXPECT_EQ(t.verkehr(), (Verkehr{{890, 1}, {888, 10 + 160}}));
    // Zustand 7 aus dem Halbschritt wird 3 (Rest bei 4)
    t.b->treiberzustand.PhaseX = 7;
    t.port.protokollLeeren();
    Fahre(t, 1, 0, 0);
    EXPECT_EQ(t.b->treiberzustand.PhaseX, 0);
    EXPECT_EQ(t.bytes(888), (std::vector<int>{5 + 160}));
}

TEST(IC7475, AchtBytesJeSchrittViertesLatchNimmtX) {
    Aufbau t(IC7475N);
    // IC 7475 states run 1 to 4, so 4 forward wraps to 1. Each latch gets the pattern byte with
    // its strobe bit (16 X, 128 W, 32 Y, 64 Z) and then the byte without it. X and W both carry
    // X's pattern.
    t.b->treiberzustand.PhaseX = 4;
    Fahre(t, 1, 0, 0);
    EXPECT_EQ(t.b->treiberzustand.PhaseX, 1);
    EXPECT_EQ(t.bytes(888), (std::vector<int>{5 + 16, 5, 5 + 128, 5, 5 + 32, 5, 5 + 64, 5}));
    t.port.protokollLeeren();
    Fahre(t, 1, 1, 0, -1);
    EXPECT_EQ(t.b->treiberzustand.PhaseX, 4);
    EXPECT_EQ(t.b->treiberzustand.PhaseY, 4);
    // The Z latch (64) keeps pattern 5 because only X and Y stepped, each backwards from 1 to 4
    // with pattern 6.
    EXPECT_EQ(t.bytes(888), (std::vector<int>{6 + 16, 6, 6 + 128, 6, 6 + 32, 6, 5 + 64, 5}));
    // Ein Zustand 0 aus dem Halbschritt wird 4
    t.b->treiberzustand.PhaseZ = 0;
    t.port.protokollLeeren();
    Fahre(t, 0, 0, 1);
    EXPECT_EQ(t.b->treiberzustand.PhaseZ, 1);
}

TEST(Smc, SchrittUndRuhemuster) {
    Aufbau t(SMC800);
    Fahre(t, 1, 0, 0);
    EXPECT_EQ(t.verkehr(), (Verkehr{{888, 9},
                                    {890, 1},
                                    {890, 0},
                                    {888, 18},
                                    {890, 1},
                                    {890, 0},
                                    {888, 16 + 64},
                                    {890, 1},
                                    {890, 0},
                                    {888, 16 + 128},
                                    {890, 1},
                                    {890, 0}}));
    // X in Zustand 3 in Ruhe: 22; eine Fahrt von 0 Schritten schreibt nur die Ruhemuster
    t.b->treiberzustand.SmcPhase = {3, 0, 7};
    t.port.protokollLeeren();
    // With zero steps only the resting bytes are written, one per axis from SmcPhase in X, Y, Z
    // order.
    Fahre(t, 0, 0, 0);
    EXPECT_EQ(t.bytes(888), (std::vector<int>{22, 80, 18 + 32 + 128}));
}

TEST(Pcl839, FrequenzBegrenztUndByteweise) {
    Aufbau t(PCL839);
    // 9000 is clipped. The command 129 word becomes 255 + 31 · 256 = 8191 and the command 130 word
    // becomes 32 · 256 = 8192. Each word goes out low byte, then high byte, on base + 1 and base +
    // 2, with axis bases 4 ports apart from 768.
    t.b->treiber.Pcl839Frequenz(9000);
    Verkehr erwartet;
    for (int p : {768, 772, 776}) {
        Verkehr achse{{p, 129},    {p + 1, 255}, {p + 2, 31}, {p, 130},  {p + 1, 0},
                      {p + 2, 32}, {p, 132},     {p + 1, 1},  {p + 2, 0}};
        erwartet.insert(erwartet.end(), achse.begin(), achse.end());
    }
    erwartet.insert(erwartet.end(), {{768, 8}, {772, 8}, {776, 8}, {782, 0}});
    EXPECT_EQ(t.verkehr(), erwartet);
    t.port.protokollLeeren();
    // 0 is raised: the low bytes of commands 129 and 130 become 1 and 2.
    t.b->treiber.Pcl839Frequenz(0);
    EXPECT_EQ(t.verkehr()[1], (std::pair<int, int>{769, 1}));
    EXPECT_EQ(t.verkehr()[4], (std::pair<int, int>{769, 2}));
    // Eine Adresse unter 200 hex wird 200 hex
    t.d.Pcl839Adresse = 100;
    t.port.protokollLeeren();
    t.b->treiber.Pcl839Frequenz(5);
    EXPECT_EQ(t.verkehr()[0].first, 512);
}

TEST(Pcl839, RestzaehlerLiestInDieserReihenfolge) {
    Aufbau t(PCL839);
    std::vector<int> gelesen;
    t.port.vorDemLesen = [&](uint16_t p) { gelesen.push_back(p); };
    t.port.eingangSetzen(773, 0x34);
    t.port.eingangSetzen(774, 0x12);
    t.port.eingangSetzen(775, 0xFF);
    // Only the low two bits of the 0xFF at port 775 count, giving 0x34 + 0x1200 + 0x30000. Axis 2
    // uses base 772, and 775 is read both before and after the two lower bytes.
    EXPECT_EQ(t.b->treiber.Pcl839Restzaehler(2), 0x34 + 256 * 0x12 + 65536 * 3);
    EXPECT_EQ(gelesen, (std::vector<int>{772, 775, 773, 774, 775}));
}

TEST(Pcl839, SchrittBefehleUndWarten) {
    Aufbau t(PCL839);
    Fahre(t, 0, 1, 0, -1);
    // Nach dem Frequenzblock (3 × 9 + 4 Bytes) der Befehl für Y
    const Verkehr v = t.verkehr();
    // This is 31 bytes of frequency setup, the 9-byte Y command, and one entry after it.
    ASSERT_EQ(v.size(), 31u + 8 + 1);
    EXPECT_EQ(Verkehr(v.begin() + 31, v.end()), (Verkehr{{772, 8},
                                                         {772, 232},
                                                         {772, 76},
                                                         {772, 128},
                                                         {773, 1},
                                                         {774, 0},
                                                         {775, 0},
                                                         {772, 20},
                                                         {772, 8}}));
    // Eine Karte, die nie 0 meldet, hält die Fahrt nur bis zum Halt auf
    t.port.eingangSetzen(773, 1);
    int lesungen = 0;
    t.port.vorDemLesen = [&](uint16_t) {
        if (++lesungen == 50) t.b->zustand.abbrechen();
    };
    t.port.protokollLeeren();
    Fahre(t, 0, 3, 0);
    EXPECT_EQ(t.pos.PositionY, -1 + 1);
}

TEST(SignaleNullsetzen, JeForm) {
    struct Fall {
        int form;
        Verkehr verkehr;
    } faelle[] = {
        {RichtungTakt, {}},
        {IC7475N, {}},
        {HBrueckeHalb, {{890, 11}, {888, 0}}},
        {HBrueckeVoll, {{890, 11}, {888, 0}}},
        {SMC800,
         {{890, 1}, {890, 0}, {888, 82}, {890, 1}, {890, 0}, {888, 146}, {890, 1}, {890, 0}}},
    };
    for (const auto& f : faelle) {
        Aufbau t(f.form);
        t.b->geschwindigkeiten.RampeAktiv = 1;
        t.b->treiberzustand.MotorenAktiv = 1;
        t.b->treiberzustand.PhaseX = 3;
        // On the H-bridges, 11 on port 890 is the all-zero pattern after the XOR, so every coil
        // goes off. RichtungTakt and IC7475N write nothing at all.
        t.b->treiber.SignaleNullsetzen();
        EXPECT_EQ(t.verkehr(), f.verkehr) << f.form;
        EXPECT_EQ(t.b->geschwindigkeiten.RampeAktiv, 0);
        EXPECT_EQ(t.b->treiberzustand.MotorenAktiv, 0);
        EXPECT_EQ(t.b->treiberzustand.PhaseX, 3);  // Phasen bleiben
    }
    Aufbau t(PCL839);
    t.b->treiber.SignaleNullsetzen();
    Verkehr erwartet;
    // Each of the four axes from 768 to 780 gets commands 129, 130, 132 and 135, each with a
    // two-byte word. After that, 8 goes only to the first three bases and 0 goes to 782.
    for (int p : {768, 772, 776, 780})
        for (auto [befehl, wert] : {std::pair{129, 500}, {130, 1000}, {132, 1}, {135, 600}})
            erwartet.insert(erwartet.end(), {{p, befehl}, {p + 1, wert & 255}, {p + 2, wert >> 8}});
    erwartet.insert(erwartet.end(), {{768, 8}, {772, 8}, {776, 8}, {782, 0}});
    EXPECT_EQ(t.verkehr(), erwartet);
}

TEST(Treiber, NullSchritteSchreibenNichtsAusserRichtungTaktUndSmc) {
    for (int form : {HBrueckeHalb, IC7475N, PCL839, HBrueckeVoll}) {
        Aufbau t(form);
        // The other forms are excluded because RichtungTakt and SMC still write direction, control
        // or resting bytes at zero steps, as the tests above show.
        Fahre(t, 0, 0, 0);
        EXPECT_TRUE(t.port.protokoll().empty()) << form;
    }
}

// Nur gerechnet (Schätzung) kommen dieselben Positionen und dieselbe Dauer heraus wie getaktet
// auf der Uhr: lange Fahrten mit Rampen, ohne und mit Bremsen am Ende, in beide Richtungen
TEST(Treiber, NurRechnenZaehltWieDerGetakteteLauf) {
    for (int form : {RichtungTakt, HBrueckeHalb, IC7475N, SMC800, HBrueckeVoll}) {
        SCOPED_TRACE(form);
        auto fahrten = [](Aufbau& t) {
            Geschwindigkeiten& g = t.b->geschwindigkeiten;
            g.VorschubSetzen(600, 120);
            auto fahre = [&](int32_t x, int32_t y, int32_t z, int16_t r, int16_t bremsen) {
                // BremsenAmEnde is set per move. The sequence covers both directions, unequal axis
                // lengths, tiny moves, and a final rapid move.
                g.BremsenAmEnde = bremsen;
                t.b->zustand.FahrRichtungX = t.b->zustand.FahrRichtungY = r;
                t.b->zustand.FahrRichtungZ = r;
                t.b->fahren.Verfahren(x, y, z);
            };
            fahre(3000, 1700, 0, 1, 0);
            fahre(2500, 2501, 13, 1, 0);
            fahre(4000, 999, 300, -1, 1);
            fahre(7, 0, 5, 1, 1);
            g.EilgangSetzen();
            fahre(0, 0, 2000, -1, 1);
        };
        Aufbau getaktet(form);
        // Logging is off because only the clock and the positions are compared, not the port
        // traffic.
        getaktet.port.aufzeichnen = false;
        getaktet.uhr.schrittJeLesenSetzen(2'000);
        const uint64_t beginn = getaktet.uhr.jetzt();
        fahrten(getaktet);
        const double ms = static_cast<double>(getaktet.uhr.jetzt() - beginn) / 1e6;

        Aufbau gerechnet(form);
        // In this mode the driver accumulates the planned time in gerechneteZeit, in ms. The
        // comparison expects the same sum that the clocked run spends on its reads.
        gerechnet.b->treiber.nurRechnen = true;
        fahrten(gerechnet);
        // Nur die Körnung der Uhr (2 µs je Lesen) trennt beide; ein Schritt (ab 1 ms) fiele auf
        EXPECT_NEAR(gerechnet.b->treiber.gerechneteZeit, ms, 0.2);
        EXPECT_EQ(gerechnet.pos.PositionX, getaktet.pos.PositionX);
        EXPECT_EQ(gerechnet.pos.PositionY, getaktet.pos.PositionY);
        EXPECT_EQ(gerechnet.pos.PositionZ, getaktet.pos.PositionZ);
        EXPECT_EQ(gerechnet.pos.RefPositionX, getaktet.pos.RefPositionX);
        EXPECT_EQ(gerechnet.pos.RefPositionZ, getaktet.pos.RefPositionZ);
    }
}

}  // namespace
}  // namespace kelvano
