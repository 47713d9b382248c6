// Handfahrt mit Strecke 0 auf einer Achse: sie behält Richtung, Spiel und Position, für X, Y, Z.
// Nur über StreckeVerfahren, Bewegung und den simulierten Port.
#include <gtest/gtest.h>

#include "motion/Bewegung.h"
#include "motion/Handfahrt.h"
#include "motion/SimulierteUhr.h"
#include "motion/SimulierterPort.h"
#include "support/Fakes.h"

namespace kelvano {
namespace {

// Eine Achse steht still, die anderen fahren je 1 mm vorwärts. Die stehende Achse zeigte
// zuletzt rückwärts: ihre Richtung, ihr Richtungsbit und ihr Spielausgleich bleiben.
class Nullstrecke : public ::testing::TestWithParam<int> {};

TEST_P(Nullstrecke, AchseOhneStreckeBehaeltIhreRichtung) {
    const int achse = GetParam();  // 0 X, 1 Y, 2 Z
    Maschinen_Daten d;
    d.AusgabeForm = RichtungTakt;
    d.SpielX = d.SpielY = d.SpielZ = 3;
    Positionen pos;
    pos.LetzteRichtungX = pos.LetzteRichtungY = pos.LetzteRichtungZ = 1;
    SimulierteUhr uhr(100);
    SimulierterPort port(&uhr);
    port.eingangSetzen(static_cast<uint16_t>(d.LptAdresse + 1), 0x78);  // kein Schalter
    test::FakeOberflaeche ui;
    Bewegung b(d, pos, port, uhr, ui);

    int16_t* richtung[] = {&b.zustand.FahrRichtungX, &b.zustand.FahrRichtungY,
                           &b.zustand.FahrRichtungZ};
    int32_t* letzte[] = {&pos.LetzteRichtungX, &pos.LetzteRichtungY, &pos.LetzteRichtungZ};
    *richtung[achse] = -1;
    *letzte[achse] = -1;
    Streckenfahrt f;
    f.xMillimeter = achse == 0 ? 0 : 1;
    f.yMillimeter = achse == 1 ? 0 : 1;
    f.zMillimeter = achse == 2 ? 0 : 1;
    StreckeVerfahren(b, d, f);

    EXPECT_EQ(*richtung[achse], -1);
    EXPECT_EQ(*letzte[achse], -1);
    const int64_t ref[] = {pos.RefPositionX, pos.RefPositionY, pos.RefPositionZ};
    const double lage[] = {pos.PositionX, pos.PositionY, pos.PositionZ};
    for (int a = 0; a < 3; ++a) {
        // 1 mm = 100 Schritte; die fahrenden Achsen ohne Umkehr, also ohne Spiel
        EXPECT_EQ(ref[a], a == achse ? 0 : 100) << "Achse " << a;
        EXPECT_EQ(lage[a], a == achse ? 0 : 100) << "Achse " << a;
    }
    // Das erste Byte aus dem Stand: nur Richtungsbits (X Bit 0, Y Bit 2, Z Bit 4), die stehende
    // Achse rückwärts
    const uint8_t alleVor = 1 | 4 | 16;
    const uint8_t bit = static_cast<uint8_t>(1 << (2 * achse));
    ASSERT_FALSE(port.protokoll().empty());
    const PortEintrag& erstes = port.protokoll().front();
    EXPECT_EQ(erstes.port, d.LptAdresse);
    EXPECT_EQ(erstes.wert, alleVor & ~bit);
}

INSTANTIATE_TEST_SUITE_P(JedeAchse, Nullstrecke, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return std::string(1, "XYZ"[info.param]); });

}  // namespace
}  // namespace kelvano
