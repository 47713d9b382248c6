// Strecken von Hand: Richtungen, Schritte der Beträge, Spindel, Geschwindigkeit.
#include "motion/Handfahrt.h"

#include <gtest/gtest.h>

#include "Aufbau.h"
#include "core/Laufzeitfehler.h"

namespace kelvano {
namespace {

using test::Aufbau;

// Only X has a distance: −2 mm at 100 steps per mm is −200 steps, and the reversal from its last
// direction 1 adds the play step; tempoXY 600 mm/min is 10 mm/s × 100 = 1000 steps/s.
TEST(Handfahrt, NurAchsenMitStreckeFahrenUndBehaltenSonstIhreRichtung) {
    Aufbau t;
    t.pos.LetzteRichtungX = t.pos.LetzteRichtungY = t.pos.LetzteRichtungZ = 1;
    t.b->zustand.FahrRichtungY = -1;
    t.pos.LetzteRichtungY = -1;
    Streckenfahrt f;
    f.xMillimeter = -2;
    f.tempoXY = 600;
    StreckeVerfahren(*t.b, t.d, f);
    EXPECT_EQ(t.pos.PositionX, -200);
    EXPECT_EQ(t.pos.PositionY, 0);
    EXPECT_EQ(t.b->zustand.FahrRichtungX, -1);
    EXPECT_EQ(t.b->zustand.FahrRichtungY, -1);  // Strecke 0: Richtung bleibt
    EXPECT_EQ(t.pos.RefPositionX, -201);        // ein Schritt Spiel
    EXPECT_DOUBLE_EQ(t.b->geschwindigkeiten.FrequenzMaxX, 1000);
    EXPECT_EQ(t.b->geschwindigkeiten.VorschubModus, -1);
    // Richtungsbyte: X rückwärts, Y rückwärts, Z vorwärts
    EXPECT_EQ(t.bytes(888).front(), 16);
}

// A move with no distance but spindle on still sets SpindelEin and writes 1 once to port 890.
TEST(Handfahrt, SpindelUndNullfahrtSchreibenDieAusgaenge) {
    Aufbau t;
    t.pos.LetzteRichtungX = t.pos.LetzteRichtungY = t.pos.LetzteRichtungZ = 1;
    Streckenfahrt f;
    f.spindel = true;
    StreckeVerfahren(*t.b, t.d, f);
    EXPECT_EQ(t.b->zustand.SpindelEin, 1);
    EXPECT_EQ(t.bytes(890), (std::vector<int>{1}));
}

// A zero lead on an axis that has a distance makes StreckeVerfahren throw Laufzeitfehler.
TEST(Handfahrt, SteigungNullIstEinLaufzeitfehler) {
    Aufbau t;
    t.d.SteigungZ = 0;
    Streckenfahrt f;
    f.zMillimeter = 1;
    EXPECT_THROW(StreckeVerfahren(*t.b, t.d, f), Laufzeitfehler);
}

}  // namespace
}  // namespace kelvano
