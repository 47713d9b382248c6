// Parameter des NC Pilot: Wertbytes je Art, Bereiche, Referenzfolge, Übernahme in die
// Maschinendaten und die Übertragung gegen die simulierte Steuerung.
#include "ncpilot/Parameter.h"

#include <gtest/gtest.h>

#include "ncpilot/Parameteruebertragung.h"
#include "support/SimulierteLeitung.h"

namespace kelvano {
namespace {

using test::PilotAufbau;

// Looks up an entry by group and index and records a test failure when the lookup returns nullptr.
const ParameterEintrag& P(int g, int i) {
    const ParameterEintrag* p = ParameterSuchen(g, i);
    EXPECT_NE(p, nullptr);
    return *p;
}

// Copies the first n bytes into ints so gtest prints readable numbers when a comparison fails.
std::vector<int> Anfang(const ParameterBytes& b, size_t n) {
    return std::vector<int>(b.begin(), b.begin() + static_cast<long>(n));
}

// The list holds 36 entries in transfer order. Entry 16 is group 3 index 4, the reference order
// used below. Group 1 has no index 8.
TEST(Parameter, ListeInDerReihenfolgeDerUebertragung) {
    const auto& l = ParameterListe();
    ASSERT_EQ(l.size(), 36u);
    EXPECT_EQ(l.front().name, std::string("Weglaenge"));
    EXPECT_EQ(l[16].gruppe, 3);
    EXPECT_EQ(l[16].index, 4);
    EXPECT_EQ(l.back().name, std::string("Unbekannte Programmbefehle"));
    EXPECT_EQ(ParameterSuchen(1, 8), nullptr);
}

// Decimal kinds parse the German comma and store a single float: 2.5 becomes 0, 0, 32, 64
// little-endian. Integer kinds stop at a comma, so "12,7" gives 12. They parse "12.5" as a number
// and round halves to even, which also gives 12.
TEST(Parameter, WertbytesJeArt) {
    // Dezimal in deutscher Schreibweise: 2,5 als einfache Gleitkommazahl
    auto k = ParameterKodieren(P(1, 0), "2,5");
    ASSERT_EQ(k.fehler, "");
    EXPECT_EQ(Anfang(k.bytes, 4), (std::vector<int>{0, 0, 32, 64}));
    EXPECT_EQ(ParameterText(P(1, 0), k.bytes), "2,5");
    // Ganz: führende Zahl mit "." (ein Text mit Komma endet dort), gerundet
    k = ParameterKodieren(P(0, 0), "12,7");
    EXPECT_EQ(ZahlLesen(&k.bytes[0]), 12);
    k = ParameterKodieren(P(0, 0), "12.5");
    EXPECT_EQ(ZahlLesen(&k.bytes[0]), 12);
    // Vier ganze Zahlen
    k = ParameterKodieren(P(4, 9), "0,0,-50,0");
    ASSERT_EQ(k.fehler, "");
    EXPECT_EQ(VierWerte(k.bytes), (std::array<int32_t, 4>{0, 0, -50, 0}));
    EXPECT_EQ(ParameterText(P(4, 9), k.bytes), "0,0,-50,0");
    // Auflösung mit 7 Stellen
    k = ParameterKodieren(P(4, 0), "0,1");
    EXPECT_EQ(ParameterText(P(4, 0), k.bytes), "0,1");
}

// The first four bytes are the sign flags of X, Y, Z and C (0, 0, 1, 0). The next four give the
// axis code for positions 1 to 4, with X 0, Y 1, Z 2 and C 3. Y first, then X, −Z and C therefore
// gives 1, 0, 2, 3 and the text "+y,+x,-z,+c".
TEST(Parameter, ReferenzfolgeHinUndZurueck) {
    Referenzfolge f;
    f.stelle = {2, 1, 3, 4};  // X, Y, Z, C
    f.negativ = {false, false, true, false};
    const auto k = ParameterKodieren(P(3, 4), "", f);
    EXPECT_EQ(Anfang(k.bytes, 8), (std::vector<int>{0, 0, 1, 0, 1, 0, 2, 3}));
    Referenzfolge gelesen;
    EXPECT_EQ(ParameterText(P(3, 4), k.bytes, &gelesen), "+y,+x,-z,+c");
    EXPECT_EQ(gelesen.stelle, f.stelle);
    EXPECT_EQ(gelesen.negativ, f.negativ);
}

// Ohne C-Achse (Feld 0) füllt die Übertragung die vierte Stelle mit dem Code 0 (X). Gelesen
// zählt die erste Stelle einer Achse: sonst stünde X danach auf 4, und Holen und Senden drehten
// die Reihenfolge Z, X, Y still zu Z, Y, X um
TEST(Parameter, ReferenzfolgeOhneCBleibtBeimHolenUndSenden) {
    // Z is first, X second and Y third, and C is absent (0). Three rounds of decoding and
    // re-encoding must keep both the order and the sign of X.
    Referenzfolge f;
    f.stelle = {2, 3, 1, 0};
    f.negativ = {true, false, false, false};
    ParameterBytes b = ParameterKodieren(P(3, 4), "", f).bytes;
    for (int runde = 0; runde < 3; ++runde) {
        Referenzfolge gelesen;
        EXPECT_EQ(ParameterText(P(3, 4), b, &gelesen), "+z,-x,+y,+x");
        EXPECT_EQ(gelesen.stelle, f.stelle);
        EXPECT_EQ(gelesen.negativ, f.negativ);
        b = ParameterKodieren(P(3, 4), "", gelesen).bytes;
    }
}

// Every rejected text leaves bytes all zero and yields an error naming the parameter. Rejected
// texts include out-of-range values, a word, a four-value field with only three values, and an
// integer too long for 32 bits. The last two checks accept the boundaries 99 and −32768 … 32767.
TEST(Parameter, WerteAusserhalbDesBereichsWerdenAbgelehnt) {
    struct Fall {
        int g, i;
        const char* text;
    };
    const Fall faelle[] = {{0, 2, "100"},         {0, 2, "0"},
                           {1, 0, "0,001"},       {1, 0, "zwei"},
                           {4, 0, "991"},         {4, 9, "0,0,-50"},
                           {4, 9, "0,0,40000,0"}, {4, 8, "0,2,0,0"},
                           {2, 0, "4"},           {0, 0, "99999999999999999999999"}};
    for (const Fall& f : faelle) {
        const auto k = ParameterKodieren(P(f.g, f.i), f.text);
        EXPECT_NE(k.fehler, "") << f.text;
        EXPECT_NE(k.fehler.find(P(f.g, f.i).name), std::string::npos) << k.fehler;
        EXPECT_EQ(k.bytes, ParameterBytes{}) << f.text;
    }
    EXPECT_EQ(ParameterKodieren(P(0, 2), "99").fehler, "");
    EXPECT_EQ(ParameterKodieren(P(4, 12), "-32768,32767,0,0").fehler, "");
}

// Resolution 80 yields 80 steps with pitch 1, and 8 steps of backlash at 80 per mm show as 0,1 mm.
// The work areas match zero point 0, 0, −50 against extents 300, −200, 10: Y shows 200 and Z shows
// 10 − (−50) = 60. Feeds are in mm/s times 60, so 2,5 gives 150 and 25 gives 1500. StepsX keeps
// 200 because only dialog fields carry the steps.
TEST(Parameter, UebernahmeNachDemHolen) {
    Maschinen_Daten d;
    ParameterWerte w = NcPilotParameterVorgabe();
    w[{4, 0}] = ParameterKodieren(P(4, 0), "80").bytes;
    w[{4, 4}] = ParameterKodieren(P(4, 4), "8").bytes;
    w[{4, 9}] = ParameterKodieren(P(4, 9), "0,0,-50,0").bytes;
    w[{4, 10}] = ParameterKodieren(P(4, 10), "300,-200,10,0").bytes;
    const DialogFelder f = NachHolenUebernehmen(d, w);
    auto feld = [&](const std::string& name) {
        for (auto& [n, t] : f)
            if (n == name) return t;
        return std::string("fehlt");
    };
    EXPECT_EQ(feld("xSteper"), "80");
    EXPECT_EQ(feld("xSteigungSpiendel"), "1");
    EXPECT_EQ(feld("xSpiendelspiel"), "0,1");  // 8 Schritte bei 80 je mm
    EXPECT_EQ(d.SpielX, 8);
    EXPECT_EQ(feld("xArbeitsbereich"), "300");
    EXPECT_EQ(feld("yArbeitsbereich"), "200");
    EXPECT_EQ(feld("zArbeitsbereich"), "60");
    EXPECT_EQ(d.GrundXY, 150);     // 2,5 mm/s
    EXPECT_EQ(d.EilgangXY, 1500);  // 25 mm/s
    EXPECT_EQ(d.ManuellZ, 120);
    EXPECT_EQ(d.ManuellXY, 600);
    EXPECT_EQ(d.StepsX, 200);  // nur die Felder des Dialogs
}

// Each applied value changes the machine data and appends its dialog field in order. 2,5 mm/s
// becomes GrundXY 150. Resolution 79,6 rounds to 80 steps with pitch 1.
TEST(Parameter, UebernahmeBeimSenden) {
    Maschinen_Daten d;
    DialogFelder f;
    BeimSendenUebernehmen(d, P(1, 0), ParameterKodieren(P(1, 0), "2,5").bytes, f);
    EXPECT_EQ(d.GrundXY, 150);
    BeimSendenUebernehmen(d, P(4, 1), ParameterKodieren(P(4, 1), "79,6").bytes, f);
    EXPECT_EQ(d.StepsY, 80);
    EXPECT_EQ(d.SteigungY, 1);
    EXPECT_EQ(f, (DialogFelder{{"Text1", "150"}, {"ySteigungSpiendel", "1"}, {"ySteper", "80"}}));
}

// Beginnen enters parameter mode with one prompt, and AllesHolen returns the 36 defaults.
// AllesSenden reports 36 with Eilgang (group 1, index 2) changed to 30. Beenden leaves the mode.
// The first frame starts 0, 1, 1 and the last 0, 1, 2.
TEST(Parameter, HolenUndSendenMitDerSimuliertenSteuerung) {
    PilotAufbau a;
    a.oeffnen();
    Parameteruebertragung u(a.link());
    u.Beginnen();
    EXPECT_TRUE(a.geraet.parameterModus());
    ASSERT_EQ(a.ui.meldungen.size(), 1u);
    EXPECT_EQ(a.ui.meldungen[0].text, UebertragungEinstellenText);
    const ParameterWerte gelesen = u.AllesHolen();
    EXPECT_EQ(gelesen.size(), 36u);
    EXPECT_EQ(gelesen, NcPilotParameterVorgabe());
    // Zurück, mit geändertem Eilgang
    std::vector<ParameterSendung> s;
    for (const ParameterEintrag& p : ParameterListe())
        s.push_back({&p, p.gruppe == 1 && p.index == 2 ? ParameterKodieren(p, "30").bytes
                                                       : gelesen.at({p.gruppe, p.index})});
    EXPECT_EQ(u.AllesSenden(s), 36u);
    EXPECT_EQ(ParameterText(P(1, 2), a.geraet.parameter.at({1, 2})), "30");
    u.Beenden();
    EXPECT_FALSE(a.geraet.parameterModus());
    const auto r = a.rahmen();
    EXPECT_EQ((std::vector<int>{r.front()[0], r.front()[1], r.front()[2]}),
              (std::vector<int>{0, 1, 1}));
    EXPECT_EQ((std::vector<int>{r.back()[0], r.back()[1], r.back()[2]}),
              (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(a.b->zustand.abgebrochen());
}

// With a mute device, hole gives no value. It asks again, so at least two read frames go out, and
// it ends with the halt and the mute-controller message.
TEST(Parameter, HoleFragtNeuUndEndetBeiSchweigen) {
    PilotAufbau a;
    a.oeffnen();
    a.link().PufferFrei = 90;
    Parameteruebertragung u(a.link());
    a.geraet.stoerung.stumm = true;
    EXPECT_FALSE(u.hole(0, 0).has_value());
    EXPECT_GE(a.rahmen(BefehlParameterLesen).size(), 2u);  // nach 100 Lesungen neu gefragt
    EXPECT_TRUE(a.b->zustand.abgebrochen());
    EXPECT_EQ(a.ui.meldungen.back().text, SteuerungStummText);
}

}  // namespace
}  // namespace kelvano
