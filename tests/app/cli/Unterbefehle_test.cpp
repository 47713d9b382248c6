// kelvano-cli: Hilfe aus den Aufruftexten aller Befehle, --ruhig, unbekannte Befehle.
#include "app/cli/Unterbefehle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvano {
namespace {

std::vector<std::string> erhalten;  // Argumente des letzten Aufrufs von Eins
bool stillErhalten = false;

int Eins(const std::vector<std::string>& args, Fortschrittszeile& zeile) {
    erhalten = args;
    stillErhalten = !zeile.aktiv();
    return 7;
}

constexpr Unterbefehl Befehle[] = {
    {"eins", "Aufruf: kelvano-cli eins A [--b]\n  A: erstes\n", Eins},
    {"zwei", "Aufruf: kelvano-cli zwei X\n               [--y Y]\n", Eins},
};

TEST(Unterbefehle, HilfeZeigtJedenBefehlGanz) {
    const std::string hilfe = Hilfe(Befehle);
    for (const Unterbefehl& b : Befehle)
        EXPECT_NE(hilfe.find(b.aufruf), std::string::npos) << b.name;
    for (const char* option : {"--help", "--version", "--ruhig"})
        EXPECT_NE(hilfe.find(option), std::string::npos) << option;
    EXPECT_EQ(KurzerAufruf(Befehle),
              "Aufruf: kelvano-cli eins A [--b]\n"
              "        kelvano-cli zwei X\n"
              "Alle Befehle und Optionen: kelvano-cli --help\n");
}

TEST(Unterbefehle, Auswahl) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(CliAusfuehren(Befehle, {}), 2);
    EXPECT_EQ(CliAusfuehren(Befehle, {"drei", "x"}), 2);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              KurzerAufruf(Befehle) + "Unbekannter Befehl: drei\n" + KurzerAufruf(Befehle));

    // --ruhig an beliebiger Stelle: der Befehl sieht es nicht und bekommt eine stille Zeile
    erhalten.clear();
    EXPECT_EQ(CliAusfuehren(Befehle, {"--ruhig", "eins", "a", "--ruhig", "--b"}), 7);
    EXPECT_EQ(erhalten, (std::vector<std::string>{"a", "--b"}));
    EXPECT_TRUE(stillErhalten);

    // Hilfe eines Befehls und Version auf der Standardausgabe; der Befehl läuft nicht
    erhalten = {"unberührt"};
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(CliAusfuehren(Befehle, {"zwei", "X", "-h"}), 0);
    EXPECT_EQ(CliAusfuehren(Befehle, {"--version"}), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              std::string(Befehle[1].aufruf) + VersionsZeile() + "\n");
    EXPECT_EQ(erhalten, std::vector<std::string>{"unberührt"});
}

}  // namespace
}  // namespace kelvano
