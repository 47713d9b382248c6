// Textdateien: Windows-1252, sicheres Schreiben, Element- und Zeilenleser.
#include "core/Textdatei.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "core/Laufzeitfehler.h"
#include "support/Fehlernummer.h"
#include "support/TempOrdner.h"

namespace kelvano {
namespace {

using test::TempOrdner;

using test::FehlerNummer;

TEST(Windows1252, HinUndZurueck) {
    std::string text = "Fräser Größe € „x“ ÄÖÜß";
    std::string bytes = Windows1252AusUtf8(text);
    EXPECT_EQ(bytes.size(), 23u);                           // ein Byte je Zeichen
    EXPECT_EQ(static_cast<unsigned char>(bytes[2]), 0xE4);  // ä
    EXPECT_EQ(Utf8AusWindows1252(bytes), text);
    EXPECT_EQ(Windows1252AusUtf8("Ω"), "?");
}

TEST(ElementLeser, LiestElementeWieDieDateienSieBrauchen) {
    ElementLeser leser(" 100 \r\nLinie zusammenfassen:\n\"a,b\" \r  x , y\r\n\r\nletzt");
    std::vector<std::string> erwartet = {"100",  "Linie zusammenfassen:", "a,b", "x", "y", "",
                                         "letzt"};
    for (const auto& e : erwartet) {
        ASSERT_FALSE(leser.amEnde());
        EXPECT_EQ(leser.naechstes(), e);
    }
    EXPECT_TRUE(leser.amEnde());
    EXPECT_EQ(FehlerNummer([&] { leser.naechstes(); }), 62);
}

TEST(ElementLeser, ElementTextKommtUnveraendertZurueck) {
    for (std::string text :
         {"/home/a,b/datei.KLW", " führend", "normal", "mit \"zitat\", komma", "ohne"}) {
        TextSchreiber s;
        s.text(text);
        s.zahl(5);
        ElementLeser leser(s.inhalt());
        std::string gelesen = leser.naechstes();
        if (text.find('"') == std::string::npos || text.find(',') == std::string::npos)
            EXPECT_EQ(gelesen, text);
        else
            EXPECT_EQ(gelesen, "mit 'zitat', komma");
        EXPECT_EQ(leser.naechstes(), "5");
    }
}

TEST(ZeilenLeser, AlleZeilenenden) {
    ZeilenLeser leser("  0\r\nSECTION\n  2\rENTITIES\r\n");
    for (const char* e : {"  0", "SECTION", "  2", "ENTITIES"}) EXPECT_EQ(leser.naechste(), e);
    EXPECT_TRUE(leser.amEnde());
    EXPECT_EQ(FehlerNummer([&] { leser.naechste(); }), 62);
}

TEST(DateiSicherSchreiben, ErsetztGanzUndLaesstKeineResteZurueck) {
    TempOrdner ordner;
    std::string pfad = ordner.datei("a.INI");
    DateiSicherSchreiben(pfad, "alt\r\n");
    DateiSicherSchreiben(pfad, "neu\r\n");
    EXPECT_EQ(DateiLesen(pfad), "neu\r\n");
    int dateien = 0;
    for (auto& e : std::filesystem::directory_iterator(ordner.pfad())) {
        (void)e;
        ++dateien;
    }
    EXPECT_EQ(dateien, 1);
}

TEST(DateiSicherSchreiben, FehlerNummern) {
    TempOrdner ordner;
    EXPECT_EQ(FehlerNummer([&] { DateiLesen(ordner.datei("fehlt.KLW")); }), 53);
    EXPECT_EQ(FehlerNummer([&] { DateiLesen(ordner.pfad()); }), 75);
    EXPECT_EQ(FehlerNummer([&] { DateiSicherSchreiben(ordner.datei("x/y.KLW"), "a"); }), 76);
    std::string pfad = ordner.datei("nur.KLW");
    DateiSicherSchreiben(pfad, "alt");
    ::chmod(pfad.c_str(), 0444);
    if (::geteuid() != 0) {
        EXPECT_EQ(FehlerNummer([&] { DateiSicherSchreiben(pfad, "neu"); }), 75);
        EXPECT_EQ(DateiLesen(pfad), "alt");
    }
}

}  // namespace
}  // namespace kelvano
