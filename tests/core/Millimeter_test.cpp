// Umrechnung der mm-Texte in ganze µm: abrunden, abschneiden, dezimal genau.
#include "core/Millimeter.h"

#include <gtest/gtest.h>

#include "core/Laufzeitfehler.h"

namespace kelvano {
namespace {

// Each row holds the text, the number of decimal places, whether to round toward minus infinity
// instead of cutting off, and the expected integer; nullopt means the text is rejected. For
// example "-1,6666" at 3 places is cut to -1666 but rounded down to -1667, and "150,5" at 0 places
// gives 150.
TEST(DezimalGanz, SpeicherformenDerAuftragsfenster) {
    struct Fall {
        const char* text;
        int stellen;
        bool abrunden;
        std::optional<int64_t> erwartet;
    } faelle[] = {
        {"12,5", 3, true, 12500},
        {"-0,0005", 3, true, -1},  // abgerundet zur minus Unendlichkeit
        {"-0,0005", 3, false, 0},
        {"1,001", 3, true, 1001},  // 1,001 × 1000 in Gleitkomma ergäbe 1000
        {"1,6666", 3, false, 1666},
        {"-1,6666", 3, false, -1666},
        {"-1,6666", 3, true, -1667},
        {"-2,5", 3, true, -2500},  // genau: nichts abzurunden
        {"3,175", 3, false, 3175},
        {"0,1", 3, false, 100},
        {",5", 3, false, 500},
        {"2,", 3, false, 2000},
        {" 2", 3, false, 2000},
        {"150,5", 0, false, 150},
        {"1.234,5", 3, false, 1234500},  // Tausenderpunkt: über Gleitkomma
        {"5E-02", 3, false, 50},
        {"", 3, false, std::nullopt},
        {"-", 3, false, std::nullopt},
        {"1,2,3", 3, false, std::nullopt},
        {"Fräser", 0, false, std::nullopt},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(DezimalGanz(f.text, f.stellen, f.abrunden), f.erwartet)
            << '"' << f.text << "\" stellen " << f.stellen << (f.abrunden ? " abrunden" : "");
}

TEST(DezimalGanz, UeberlaufIstFehler6) {
    // 9000000000000000 mm is 9e18 µm, which still fits in int64 (maximum about 9.22e18); twenty
    // nines do not, and the conversion must then throw Laufzeitfehler 6 instead of wrapping.
    EXPECT_EQ(MikrometerAbgerundet("9000000000000000"), 9000000000000000000LL);
    try {
        MikrometerAbgerundet("99999999999999999999");
        FAIL() << "kein Fehler";
    } catch (const Laufzeitfehler& f) {
        EXPECT_EQ(f.nummer(), 6);
    }
}

TEST(MillimeterText, OhneNullenAmEndeMitKomma) {
    // The output uses a comma, drops trailing zeros and drops the comma of whole values. It keeps
    // the sign when the millimetre part is zero, as -1 µm becoming "-0,001" shows.
    EXPECT_EQ(MillimeterText(12500), "12,5");
    EXPECT_EQ(MillimeterText(5000), "5");
    EXPECT_EQ(MillimeterText(1666), "1,666");
    EXPECT_EQ(MillimeterText(-1), "-0,001");
    EXPECT_EQ(MillimeterText(1234567), "1234,567");
}

}  // namespace
}  // namespace kelvano
