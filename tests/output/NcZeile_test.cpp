// Zahlenform der NC-Programme: kürzeste Form, Punkt, keine Exponenten, µm als mm.
#include "output/NcZeile.h"

#include <gtest/gtest.h>

#include <random>

#include "core/Zahlen.h"

namespace kelvano {
namespace {

TEST(NcZahl, FormDerProgramme) {
    // -0.0 loses its sign, 0.1 + 0.2 comes out as "0.3", and very small or very large values are
    // written out without an exponent.
    const std::pair<double, const char*> faelle[] = {
        {12.5, "12.5"},
        {3, "3"},
        {0.25, "0.25"},
        {-2.5, "-2.5"},
        {0, "0"},
        {-0.0, "0"},
        {-0.001, "-0.001"},
        {1.666, "1.666"},
        {0.1 + 0.2, "0.3"},
        {1e-7, "0.0000001"},
        {123456789012.5, "123456789012.5"},
        {1e15, "1000000000000000"},
        {2.5e16, "25000000000000000"},
        {-3.175, "-3.175"},
    };
    for (auto [wert, text] : faelle) EXPECT_EQ(NcZahlText(wert), text) << wert;
}

TEST(NcZahl, MikrometerGleichDerGeteiltenZahl) {
    // Every value is µm / 1000 in shortest form. For example, −5 gives "-0.005" with a leading
    // zero, and 999999999 gives "999999.999".
    const std::pair<int64_t, const char*> faelle[] = {
        {0, "0"},       {1500, "1.5"}, {-1500, "-1.5"},           {1, "0.001"},
        {-10, "-0.01"}, {2500, "2.5"}, {999999999, "999999.999"}, {-5, "-0.005"},
    };
    for (auto [um, text] : faelle) {
        std::string s;
        NcMikrometerAnhaengen(s, um);
        EXPECT_EQ(s, text) << um;
    }
    // Der schnelle Weg gibt dieselben Texte wie die Zahl µm / 1000 in der allgemeinen Form
    std::mt19937_64 zufall(7);
    std::uniform_int_distribution<int64_t> verteilung(-999999999999LL, 999999999999LL);
    for (int i = 0; i < 20000; ++i) {
        // Shifting by 0 to 39 bits spreads values from about 1e12 down to single digits. For
        // example, 999999999999 >> 39 = 1, and a negative value stays ≤ −1.
        const int64_t um = verteilung(zufall) >> (i % 40);
        std::string s;
        NcMikrometerAnhaengen(s, um);
        // ASSERT stops at the first mismatch instead of flooding the output with thousands of
        // failures.
        ASSERT_EQ(s, NcZahlText(static_cast<double>(um) / 1000)) << um;
        ASSERT_EQ(s, PunktText(static_cast<double>(um) / 1000)) << um;
    }
}

TEST(NcZeile, SatznummerUndKommaErsatzAbEinerStelle) {
    NcZeile z;
    z.satz(21) << " T1,5 F"
               << "1,5";
    // Only commas from index 8 onward change. In "N21 T1,5 F1,5" the comma at index 6 stays and
    // the one at index 11 becomes a dot.
    z.kommaZuPunkt(8);
    EXPECT_EQ(z.text(), "N21 T1,5 F1.5");
    z.leeren();
    EXPECT_EQ(z.laenge(), 0u);
}

}  // namespace
}  // namespace kelvano
