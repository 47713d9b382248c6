// Zahlen lesen und schreiben: führende Zahl, deutsche Zahlen, Dateiformate, Runden.
#include "core/Zahlen.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <iomanip>
#include <random>
#include <vector>

#include "core/Laufzeitfehler.h"

namespace kelvano {
namespace {

// Reading stops at the first character that cannot continue a number. "123,5" gives 123, "1D2"
// gives 100 because D acts as the exponent letter, and "--5", "abc" and "" give 0. Leading blanks
// and tabs are skipped, and a bare "1E" still gives 1.
TEST(FuehrendeZahl, LiestBisZumErstenFremdenZeichen) {
    struct Fall {
        const char* text;
        double wert;
    } faelle[] = {
        {" 100 ", 100},   {"-1 ", -1},   {" .5", 0.5}, {"123,5", 123}, {"1.5E-05", 1.5e-05},
        {"2.5e3x", 2500}, {"12abc", 12}, {"abc", 0},   {"", 0},        {"  -0.25", -0.25},
        {"1E", 1},        {"+7", 7},     {"--5", 0},   {"3.", 3},      {"1D2", 100},
        {"\t42", 42},
    };
    for (const auto& f : faelle) EXPECT_DOUBLE_EQ(FuehrendeZahl(f.text), f.wert) << f.text;
}

TEST(FuehrendeZahl, UeberlaufIstFehler6) {
    try {
        // "1E400" overflows a double. It must raise error 6 instead of returning infinity; FAIL()
        // runs only if no exception comes.
        FuehrendeZahl("1E400");
        FAIL();
    } catch (const Laufzeitfehler& f) {
        EXPECT_EQ(f.nummer(), 6);
    }
}

// German form: the comma is the decimal mark and points group thousands. A sign, surrounding
// blanks, a bare ",5" and a trailing "7," are accepted.
TEST(GebietsZahl, LiestDeutscheZahlen) {
    struct Fall {
        const char* text;
        double wert;
    } faelle[] = {
        {"0,5", 0.5},
        {" 12 ", 12},
        {"-3", -3},
        {"1.234,5", 1234.5},
        {"1.234.567", 1234567},
        {"270,5", 270.5},
        {"1,5E-05", 1.5e-05},
        {",5", 0.5},
        {"+4", 4},
        {"7,", 7},
    };
    for (const auto& f : faelle) EXPECT_DOUBLE_EQ(GebietsZahl(f.text), f.wert) << f.text;
}

TEST(GebietsZahl, KeinZahltextIstFehler13) {
    // "1.5" and "1.23" are rejected while "1.234,5" above is read, so a point must be followed by
    // a full group of three digits. Each text must both fail IstZahl and make GebietsZahl throw
    // error 13.
    for (const char* text : {"", " ", "abc", "12a", "1.5", "1.23", "1..234", "-", ",", "1,2,3"}) {
        EXPECT_FALSE(IstZahl(text)) << text;
        try {
            GebietsZahl(text);
            // ADD_FAILURE rather than FAIL, so the loop goes on through the remaining texts.
            ADD_FAILURE() << text;
        } catch (const Laufzeitfehler& f) {
            EXPECT_EQ(f.nummer(), 13) << text;
            EXPECT_EQ(f.beschreibung(), "Typen unverträglich");
        }
    }
}

// Lang and Ganz round halves to the even neighbour (2.5→2, 3.5→4, -2.5→-2, -0.5→0). Fix truncates
// toward zero (-2.7→-2), and Int rounds down (-2.2→-3).
TEST(Runden, HaelftenZurGeradenZahl) {
    EXPECT_EQ(Lang(2.5), 2);
    EXPECT_EQ(Lang(3.5), 4);
    EXPECT_EQ(Lang(-2.5), -2);
    EXPECT_EQ(Lang(2.6), 3);
    EXPECT_EQ(Ganz(-0.5), 0);
    EXPECT_EQ(Fix(-2.7), -2);
    EXPECT_EQ(Int(-2.2), -3);
    EXPECT_EQ(Fix(4000.7), 4000);
}

TEST(Runden, AusserhalbDesBereichsIstFehler6) {
    // 2147483647.5 rounds to the even 2147483648, just past the 32-bit range. -2147483649 and NaN
    // are out of range too, while exactly -2147483648 is accepted.
    for (double wert : {2147483647.5, -2147483649.0, double(NAN)}) {
        try {
            Lang(wert);
            ADD_FAILURE() << wert;
        } catch (const Laufzeitfehler& f) {
            EXPECT_EQ(f.nummer(), 6);
        }
    }
    EXPECT_EQ(Lang(-2147483648.0), INT32_MIN);
    // 32767.6 rounds to 32768, one past the largest value Ganz accepts.
    EXPECT_THROW(Ganz(32767.6), Laufzeitfehler);
}

// Each value is written four ways. ZahlText uses a comma and PunktText a point. StrText puts a
// blank before non-negative values and drops the zero before the point, and DruckZahl adds one
// trailing blank. All keep 15 significant digits, switching to exponent form below 0.0001 and from
// 1e15 on.
TEST(Zahlformate, ZahlTextStrTextDruckZahl) {
    struct Fall {
        double wert;
        const char* zahl;   // Oberfläche und Zellen
        const char* punkt;  // Format D
        const char* str;    // Format S
    } faelle[] = {
        {0, "0", "0", " 0"},
        {2, "2", "2", " 2"},
        {0.5, "0,5", "0.5", " .5"},
        {-0.5, "-0,5", "-0.5", "-.5"},
        {40000, "40000", "40000", " 40000"},
        {1.5, "1,5", "1.5", " 1.5"},
        {0.0001, "0,0001", "0.0001", " .0001"},
        {0.00001, "1E-05", "1E-05", " 1E-05"},
        {1.5e-05, "1,5E-05", "1.5E-05", " 1.5E-05"},
        {999999999999999, "999999999999999", "999999999999999", " 999999999999999"},
        {1e15, "1E+15", "1E+15", " 1E+15"},
        {0.1 + 0.2, "0,3", "0.3", " .3"},
        {1.0 / 3, "0,333333333333333", "0.333333333333333", " .333333333333333"},
        {-123456.75, "-123456,75", "-123456.75", "-123456.75"},
        {2.0 / 3 * 1e-7, "6,66666666666667E-08", "6.66666666666667E-08", " 6.66666666666667E-08"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(ZahlText(f.wert), f.zahl) << f.wert;
        EXPECT_EQ(PunktText(f.wert), f.punkt) << f.wert;
        EXPECT_EQ(StrText(f.wert), f.str) << f.wert;
        EXPECT_EQ(DruckZahl(f.wert), std::string(f.str) + " ") << f.wert;
    }
    EXPECT_EQ(DruckZahl(100), " 100 ");
    EXPECT_EQ(DruckZahl(-1), "-1 ");
}

TEST(Zahlformate, GeschriebenUndGelesenGleich) {
    // Each writer paired with its own reader must return the value within DOUBLE_EQ tolerance,
    // including values that print in exponent form.
    for (double wert : {0.9997, 1e-05, 1.87e-05, 123.456, -0.001, 40000.5}) {
        EXPECT_DOUBLE_EQ(FuehrendeZahl(StrText(wert)), wert);
        EXPECT_DOUBLE_EQ(FuehrendeZahl(PunktText(wert)), wert);
        EXPECT_DOUBLE_EQ(GebietsZahl(ZahlText(wert)), wert);
    }
}

// Three decimals with point grouping. 999.9996 rounds up into a new thousands group ("1.000,000"),
// and -0.0001 rounds to "0,000" without a minus sign.
TEST(Zahlformate, TausenderFormat) {
    struct Fall {
        double wert;
        const char* text;
    } faelle[] = {
        {0, "0,000"},
        {2, "2,000"},
        {1234.5, "1.234,500"},
        {-1234.5, "-1.234,500"},
        {0.0005, "0,001"},
        {1234567.8912, "1.234.567,891"},
        {999.9996, "1.000,000"},
        {-0.0001, "0,000"},
        {0.005, "0,005"},
    };
    for (const auto& f : faelle) EXPECT_EQ(TausenderFormat(f.wert), f.text) << f.wert;
}

TEST(Zahlformate, KommaZuPunkt) {
    // Every comma is replaced, even inside surrounding words.
    EXPECT_EQ(KommaZuPunkt("1,5 und 2,25"), "1.5 und 2.25");
}

}  // namespace
}  // namespace kelvano

namespace kelvano {
namespace {

// Qt stellt unter Linux die Sprache des Systems ein; Zahlen der Dateien dürfen davon nicht abhängen
TEST(Zahlformate, DruckZahlGanzGleichtDruckZahl) {
    for (int64_t wert : {int64_t{0}, int64_t{1}, int64_t{-1}, int64_t{1500}, int64_t{-1500},
                         int64_t{2147483647}, int64_t{-2147483648}, int64_t{123456789012}}) {
        // The caller provides the 24-byte buffer. The cases cover both int32 limits and a value
        // beyond 32 bits.
        char puffer[24];
        EXPECT_EQ(DruckZahlGanz(wert, puffer), DruckZahl(static_cast<double>(wert))) << wert;
    }
}

TEST(Zahlformate, UnabhaengigVonDerSpracheinstellung) {
    const char* alt = std::setlocale(LC_NUMERIC, nullptr);
    // The string that setlocale returns may be overwritten by the next setlocale call, so it is
    // copied before the switch.
    std::string gemerkt = alt ? alt : "C";
    // Two common names are tried; deutsch stays false if the system has neither.
    bool deutsch = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE");
    EXPECT_DOUBLE_EQ(FuehrendeZahl("1.5"), 1.5);
    EXPECT_DOUBLE_EQ(GebietsZahl("1,5"), 1.5);
    EXPECT_EQ(StrText(0.5), " .5");
    EXPECT_EQ(PunktText(2.25), "2.25");
    // Restored before the final check. The EXPECTs above do not abort, so the old locale always
    // comes back.
    std::setlocale(LC_NUMERIC, gemerkt.c_str());
    // make deps legt de_DE.UTF-8 an; ohne sie prüfte dieser Test nichts
    EXPECT_TRUE(deutsch) << "keine deutsche Spracheinstellung (make deps legt sie an)";
}

// Auf15Stellen gleicht dem Weg über den Text (15 gültige Stellen, Hälften zur geraden Ziffer),
// auch an genauen Hälften und knapp daneben
TEST(Zahlformate, Auf15StellenGleichtDemWegUeberDenText) {
    // Scientific form with 14 digits after the point is 15 significant digits; reading it back
    // gives the reference value.
    auto ueberText = [](double w) {
        char puffer[40];
        auto ende =
            std::to_chars(puffer, puffer + sizeof puffer, w, std::chars_format::scientific, 14).ptr;
        double gelesen = 0;
        std::from_chars(puffer, ende, gelesen);
        return gelesen;
    };
    std::mt19937_64 zufall(15);
    std::vector<double> werte = {0, 1, 0.5, 1e15, 999999999999999.5, 1e20, -3.25, 1e-7};
    for (int i = 0; i < 50000; ++i) {
        // g has up to 15 digits, and teiler is 10^0 through 10^15.
        const double g = static_cast<double>(zufall() % 1000000000000000ULL);
        const double teiler = std::pow(10.0, static_cast<double>(zufall() % 16));
        werte.push_back(std::sqrt(g));              // wie der Radius beim Drehen
        werte.push_back(g / teiler);                // beliebige Größen
        werte.push_back(std::floor(g / 10) + 0.5);  // genaue Hälfte an der 16. Stelle
        // One ulp below and one above the exact half. These must not be rounded as ties.
        werte.push_back(std::nextafter(std::floor(g / 10) + 0.5, 0.0));
        werte.push_back(std::nextafter(std::floor(g / 10) + 0.5, 1e300));
        werte.push_back(std::floor(g / 100) + 0.25);  // 0,25: Hälfte an der 16. Stelle
    }
    for (double w : werte) {
        // Both signs are checked. setprecision(17) prints enough digits to identify the failing
        // double.
        ASSERT_EQ(Auf15Stellen(w), ueberText(w)) << std::setprecision(17) << w;
        ASSERT_EQ(Auf15Stellen(-w), ueberText(-w)) << std::setprecision(17) << -w;
    }
}

}  // namespace
}  // namespace kelvano
