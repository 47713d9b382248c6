// Zahlen in den Rahmen des NC Pilot: beide Richtungen, Grenzen, Rundung, Gleitkommazahlen.
#include "ncpilot/Rahmen.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvano {
namespace {

// Writes a value through ZahlSchreiben and returns its four bytes as ints for readable
// comparisons.
std::vector<int> Bytes(double wert) {
    uint8_t b[4];
    ZahlSchreiben(b, wert);
    return {b[0], b[1], b[2], b[3]};
}

TEST(Rahmen, ZahlenSchreibenZweierkomplementNiederwertigesByteZuerst) {
    EXPECT_EQ(Bytes(-1), (std::vector<int>{255, 255, 255, 255}));
    EXPECT_EQ(Bytes(1000), (std::vector<int>{232, 3, 0, 0}));
    EXPECT_EQ(Bytes(-2147483648.0), (std::vector<int>{0, 0, 0, 128}));
    EXPECT_EQ(Bytes(2147483647.0), (std::vector<int>{255, 255, 255, 127}));
    // Hälften zur geraden Nachbarzahl
    EXPECT_EQ(Bytes(2.5), Bytes(2));
    EXPECT_EQ(Bytes(3.5), Bytes(4));
    EXPECT_EQ(Bytes(-2.5), Bytes(-2));
}

// ZahlLesen inverts ZahlSchreiben. For example, 24, 252, 255, 255 is 0xFFFFFC18, which is −1000.
TEST(Rahmen, ZahlenLesenWieDieFormelDesStatus) {
    struct Fall {
        std::vector<uint8_t> bytes;
        int32_t wert;
    };
    const Fall faelle[] = {{{255, 255, 255, 255}, -1},
                           {{0, 1, 0, 0}, 256},
                           {{0, 0, 0, 128}, -2147483647 - 1},
                           {{232, 3, 0, 0}, 1000},
                           {{24, 252, 255, 255}, -1000}};
    for (const Fall& f : faelle) EXPECT_EQ(ZahlLesen(f.bytes.data()), f.wert);
}

// ZahlPasst accepts exactly the int32 range. ZahlSchreiben clamps anything larger, so 1e12 writes
// as 2147483647.
TEST(Rahmen, WasNichtIn32BitPasstWirdErkanntUndBegrenzt) {
    EXPECT_TRUE(ZahlPasst(2147483647.0));
    EXPECT_TRUE(ZahlPasst(-2147483648.0));
    EXPECT_FALSE(ZahlPasst(2147483648.0));
    EXPECT_FALSE(ZahlPasst(-2147483649.0));
    EXPECT_EQ(Bytes(1e12), Bytes(2147483647.0));
}

// 2.5f is 0x40200000 in single precision and is stored low byte first.
TEST(Rahmen, GleitkommazahlenAlsEinfacheGenauigkeit) {
    uint8_t b[4];
    GleitzahlSchreiben(b, 2.5f);
    EXPECT_EQ((std::vector<int>{b[0], b[1], b[2], b[3]}), (std::vector<int>{0, 0, 32, 64}));
    EXPECT_EQ(GleitzahlLesen(b), 2.5f);
}

}  // namespace
}  // namespace kelvano
