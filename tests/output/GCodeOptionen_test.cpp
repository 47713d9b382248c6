// Optionsdatei des G-Code-Schreibers: neun Zeilen, Lesen mit Startwerten, Speichern mit ".".
#include "output/GCodeOptionen.h"

#include <gtest/gtest.h>

#include "support/TempOrdner.h"

namespace kelvano {
namespace {

using test::BytesLesen;
using test::BytesSchreiben;
using test::TempOrdner;

// Numbers are written with a decimal point and the flags as 0 or 1, one per line. Line six is 1
// because VerschiebungAusDurchmesser is on by default. Reading the file back gives the same
// values.
TEST(GCodeOptionen, SpeichernSchreibtNeunZeilenMitPunkt) {
    TempOrdner ordner;
    GCodeOptionen o;
    o.VerschiebungX = 12.5;
    o.VerschiebungY = 3;
    o.VerschiebungZ = -20;
    o.ParkX = 0.25;
    o.G40Ausgabe = true;
    o.ZAchseM23M22 = true;
    const std::string pfad = ordner.datei("Kelvano-G-CODE.INI");
    GCodeOptionenSpeichern(o, pfad);
    EXPECT_EQ(BytesLesen(pfad), "12.5\r\n3\r\n-20\r\n0.25\r\n0\r\n1\r\n1\r\n0\r\n1\r\n");

    const GCodeOptionen g = GCodeOptionenLesen(pfad);
    EXPECT_EQ(g.VerschiebungX, 12.5);
    EXPECT_EQ(g.VerschiebungZ, -20);
    EXPECT_EQ(g.ParkX, 0.25);
    EXPECT_TRUE(g.VerschiebungAusDurchmesser && g.G40Ausgabe && g.ZAchseM23M22);
    EXPECT_FALSE(g.KoordinatenDrehen);
}

// Leading blanks are skipped and the number ends at the first character it cannot use: "3mm" gives
// 3, "abc" gives 0, and "  -20.5x" gives -20.5. "1E2" is read with its exponent as 100. On the
// flag lines, only an exact "1" turns a flag on, so "2" on line nine leaves M23 off.
TEST(GCodeOptionen, LesenNimmtFuehrendeZahlenUndGenau1) {
    TempOrdner ordner;
    const std::string pfad = ordner.datei("o.INI");
    // Rest der Zeile ignoriert, keine Zahl gibt 0; Zeile 6 "0" schaltet aus, "11" ist nicht "1"
    BytesSchreiben(pfad, "3mm\r\nabc\r\n  -20.5x\r\n1E2\r\n7\r\n0\r\n11\r\n1\r\n2\r\n");
    const GCodeOptionen o = GCodeOptionenLesen(pfad);
    EXPECT_EQ(o.VerschiebungX, 3);
    EXPECT_EQ(o.VerschiebungY, 0);
    EXPECT_EQ(o.VerschiebungZ, -20.5);
    EXPECT_EQ(o.ParkX, 100);
    EXPECT_EQ(o.ParkY, 7);
    EXPECT_FALSE(o.VerschiebungAusDurchmesser);
    EXPECT_TRUE(o.KoordinatenDrehen);
    EXPECT_FALSE(o.G40Ausgabe || o.ZAchseM23M22);
}

// A missing file keeps every default. A two-line file with LF endings fills X and Y, and leaves Z
// and the flags at their defaults.
TEST(GCodeOptionen, FehlendeOderKurzeDateiBehaeltStartwerte) {
    TempOrdner ordner;
    const GCodeOptionen fehlt = GCodeOptionenLesen(ordner.datei("fehlt.INI"));
    EXPECT_EQ(fehlt.VerschiebungX, 0);
    EXPECT_TRUE(fehlt.VerschiebungAusDurchmesser);
    EXPECT_FALSE(fehlt.G40Ausgabe);

    const std::string pfad = ordner.datei("kurz.INI");
    BytesSchreiben(pfad, "3\n4\n");  // nur LF, nach zwei Zeilen zu Ende
    const GCodeOptionen kurz = GCodeOptionenLesen(pfad);
    EXPECT_EQ(kurz.VerschiebungX, 3);
    EXPECT_EQ(kurz.VerschiebungY, 4);
    EXPECT_EQ(kurz.VerschiebungZ, 0);
    EXPECT_TRUE(kurz.VerschiebungAusDurchmesser);
}

}  // namespace
}  // namespace kelvano
