// Positionsdatei: genaue Zeilen, Lesen nach Stelle, bei Schaden neun Nullwerte ohne Meldung.
#include "core/Positionsdatei.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/Laufzeitfehler.h"
#include "core/Programmordner.h"
#include "support/Fakes.h"
#include "support/TempOrdner.h"

namespace kelvano {
namespace {

using test::BytesLesen;
using test::BytesSchreiben;
using test::FakeOberflaeche;
using test::TempOrdner;

// Covers positive, negative and zero values in all three groups, plus a Z offset of 2.5e9 that
// needs more than 32 bits.
Positionen Beispiel() {
    Positionen p;
    p.RefPositionX = 12000, p.RefPositionY = -350, p.RefPositionZ = 0;
    p.PositionX = 4711, p.PositionY = -20, p.PositionZ = 2500000000.0;
    p.LetzteRichtungX = 1, p.LetzteRichtungY = -1, p.LetzteRichtungZ = 0;
    return p;
}

// These are the exact bytes expected on disk. Each value follows its label line, a non-negative
// number gets a leading space and a negative one its minus sign, and every value line ends with a
// space and CRLF.
const char* const BeispielText =
    "X Referens-Position in Steps    :\r\n 12000 \r\n"
    "Y Referens-Position in Steps    :\r\n-350 \r\n"
    "Z Referens-Position in Steps    :\r\n 0 \r\n"
    "X Objekt Null-Position in Steps :\r\n 4711 \r\n"
    "Y Objekt Null-Position in Steps :\r\n-20 \r\n"
    "Z Objekt Null-Position in Steps :\r\n 2500000000 \r\n"
    "X Spindel Richtungs Ausgleich  :\r\n 1 \r\n"
    "Y Spindel Richtungs Ausgleich  :\r\n-1 \r\n"
    "Z Spindel Richtungs Ausgleich  :\r\n 0 \r\n";

TEST(Positionsdatei, ZeilenUndHinUndZurueck) {
    TempOrdner ordner;
    std::string pfad = ordner.datei(PositionsDateiName);
    FakeOberflaeche ui;
    PositionenSpeichern(Beispiel(), pfad, ui);
    EXPECT_EQ(BytesLesen(pfad), BeispielText);
    // Saving is expected to set the fake interface's pointer to 11 and then back to 0.
    EXPECT_EQ(ui.zeiger, (std::vector<int>{11, 0}));

    Positionen p;
    PositionenLesen(p, pfad, ui);
    EXPECT_EQ(PositionenText(p), BeispielText);
    EXPECT_EQ(p.LetzteRichtungY, -1);
    EXPECT_EQ(p.PositionZ, 2500000000.0);
    EXPECT_TRUE(ui.meldungen.empty());
}

TEST(Positionsdatei, BezeichnungenWerdenNichtVerglichen) {
    // Labels are skipped without comparison and values are taken from every second line. So the
    // labels a to i still give the nine fields in order, and a fraction such as 4.5 is kept.
    Positionen p = PositionenAusText("a\n1\nb\n2\nc\n3\nd\n4.5\ne\n5\nf\n6\ng\n-1\nh\n1\ni\n-1\n");
    EXPECT_EQ(p.RefPositionX, 1);
    EXPECT_EQ(p.RefPositionZ, 3);
    EXPECT_EQ(p.PositionX, 4.5);
    EXPECT_EQ(p.PositionZ, 6);
    EXPECT_EQ(p.LetzteRichtungX, -1);
    EXPECT_EQ(p.LetzteRichtungZ, -1);
}

TEST(Positionsdatei, SchadenGibtNeunNullwerteUndNeueDateiOhneMeldung) {
    const std::string text = BeispielText;
    auto ersetzt = [&](const std::string& alt, const std::string& neu) {
        std::string t = text;
        return t.replace(t.find(alt), alt.size(), neu);
    };
    const struct {
        const char* name;
        std::optional<std::string> inhalt;  // nullopt: Datei fehlt
    } faelle[] = {
        {"fehlt", std::nullopt},
        {"leer", ""},
        {"abgeschnitten", text.substr(0, text.size() - 40)},
        {"kein Zahlwert", ersetzt(" 4711 ", "4711mm")},
        // Mehr Schritte, als die Datei mit ihren 15 Stellen genau schreibt
        {"Überlauf", ersetzt(" 12000 ", " 2E+15 ")},
    };
    // Each case damages or removes the file. Every time, the test expects all nine fields reset to
    // their defaults, the file rewritten with the default text, no message and the pointer left at
    // 0.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        TempOrdner ordner;
        std::string pfad = ordner.datei(PositionsDateiName);
        if (f.inhalt) BytesSchreiben(pfad, *f.inhalt);
        FakeOberflaeche ui;
        // Starting from Beispiel instead of from defaults shows that the values are actively
        // reset, not just left untouched.
        Positionen p = Beispiel();
        PositionenLesen(p, pfad, ui);
        EXPECT_EQ(PositionenText(p), PositionenText(Positionen{}));
        EXPECT_EQ(BytesLesen(pfad), PositionenText(Positionen{}));
        EXPECT_TRUE(ui.meldungen.empty());
        EXPECT_EQ(ui.letzterZeiger(), 0);
    }
}

TEST(Positionsdatei, ReferenzpositionenJenseits32Bit) {
    // Eine Referenzposition nahe 2^31 zählt ohne Überlauf weiter und kommt genau zurück
    Positionen p = Beispiel();
    // 2147483700 is 53 above the int32 maximum of 2147483647, and -3000000000 lies below the int32
    // minimum.
    p.RefPositionX = 2147483600LL + 100;
    p.RefPositionZ = -3000000000LL;
    const Positionen gelesen = PositionenAusText(PositionenText(p));
    EXPECT_EQ(gelesen.RefPositionX, 2147483700LL);
    EXPECT_EQ(gelesen.RefPositionZ, -3000000000LL);
    // The written text must hold the full number, not only the value parsed back from it.
    EXPECT_NE(PositionenText(p).find(" 2147483700 \r\n"), std::string::npos);
}

TEST(Positionsdatei, NichtSchreibbarerOrdnerBleibtStill) {
    TempOrdner ordner;
    FakeOberflaeche ui;
    Positionen p = Beispiel();
    // The parent folder does not exist, so the file cannot be rewritten either; the test still
    // expects reset values and no message.
    PositionenLesen(p, ordner.datei("fehlt/" + std::string(PositionsDateiName)), ui);
    EXPECT_EQ(PositionenText(p), PositionenText(Positionen{}));
    EXPECT_TRUE(ui.meldungen.empty());
}

}  // namespace
}  // namespace kelvano
