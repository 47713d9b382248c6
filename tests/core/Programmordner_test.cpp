// Datenordner: neben dem laufenden Programm (installierter Baum unter jedem Präfix), sonst Baubaum.
#include "core/Programmordner.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempOrdner.h"

namespace kelvano {
namespace {

namespace fs = std::filesystem;

TEST(DatenOrdner, NebenDemProgrammVorDemBaubaum) {
    test::TempOrdner t;
    const std::string bau = t.datei("bau/daten");
    const std::string installiert = t.datei("wurzel/opt/k/share/kelvano");
    fs::create_directories(bau);
    fs::create_directories(installiert);
    fs::create_directories(t.datei("wurzel/opt/k/bin"));

    // Installiert: die Daten neben dem Programm, auch wenn der Baubaum noch da ist
    EXPECT_EQ(DatenOrdner(t.datei("wurzel/opt/k/bin/kelvano"), bau), installiert);
    // Im Baubaum liegt kein share/kelvano neben dem Programm
    EXPECT_EQ(DatenOrdner(t.datei("bau/kelvano"), bau), bau);
    // Weder noch: leer, das Programm läuft ohne seine Daten weiter
    EXPECT_EQ(DatenOrdner(t.datei("bau/kelvano"), t.datei("fehlt")), "");
    EXPECT_EQ(DatenOrdner("", ""), "");
}

TEST(DatenOrdner, LaufendesProgrammIstDieseDatei) {
    const std::string ich = LaufendesProgramm();
    ASSERT_FALSE(ich.empty());
    EXPECT_TRUE(fs::is_regular_file(ich));
    EXPECT_EQ(fs::path(ich).filename(), "kern_tests");
}

}  // namespace
}  // namespace kelvano
