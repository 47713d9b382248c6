// Vorgaben, Rampentabellen, Umrechnungen µm/mm/Schritte und der Tastenfilter der Zahlenfelder.
#include "core/MaschinenDaten.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/Einstellungsdatei.h"
#include "core/Laufzeitfehler.h"
#include "support/Fehlernummer.h"

namespace kelvano {
namespace {

using test::FehlerNummer;

// The given folder becomes both last-used paths, and the default 121-entry ramp is built.
TEST(Standardwerte, MaschinenwerteLassenSpindelnMotorenUndPfadeStehen) {
    Maschinen_Daten d;
    StandardwerteSetzen(d, "/home/fritz/.config/kelvano");
    EXPECT_EQ(d.PfadLetzteDatei, "/home/fritz/.config/kelvano");
    EXPECT_EQ(d.PfadLetzterImport, "/home/fritz/.config/kelvano");
    ASSERT_EQ(d.RampenTabelle.size(), 121u);

    // Wie beim Wechsel auf den NC Pilot: Maschinenwerte zurück, der Rest bleibt
    d.StepsX = 400;
    d.SteigungZ = 1.25;
    d.ArbeitsbereichY = 550;
    d.AusgabeForm = NCPilot;
    d.HpglFaktorX = 1016;
    d.ComPortNcPilot = 5;
    d.ObjektWechselHoehe = 12;
    d.EilgangXY = 1200;
    d.SpielZ = 7;
    d.EndschalterAuswerten = false;
    d.EndschalterTabelle[5] = {0, 1};
    d.SteuerBitTabelle[Boost1] = {1, 0};
    d.UAchseGleichX = 1;
    d.ManuellZ = 40;
    d.RampenForm = 2;
    d.RampenSteps = 300;
    // A linear 300-step ramp differs from the default table, so its reset is visible.
    RampeLinear(d);
    MaschinenStandardwerte(d);

    EXPECT_EQ(d.StepsX, 400);
    EXPECT_EQ(d.SteigungZ, 1.25);
    EXPECT_EQ(d.ArbeitsbereichY, 550);
    EXPECT_EQ(d.AusgabeForm, NCPilot);
    EXPECT_EQ(d.HpglFaktorX, 1016);
    EXPECT_EQ(d.ComPortNcPilot, 5);
    EXPECT_EQ(d.ObjektWechselHoehe, 12);
    EXPECT_EQ(d.PfadLetzteDatei, "/home/fritz/.config/kelvano");

    EXPECT_EQ(d.EilgangXY, 500);
    EXPECT_EQ(d.SpielZ, 1);
    EXPECT_TRUE(d.EndschalterAuswerten);
    // The default row 5 of the limit-switch table is {1, 0}, and the reset restores it from {0,
    // 1}.
    EXPECT_EQ(d.EndschalterTabelle[5][0], 1);
    EXPECT_EQ(d.EndschalterTabelle[5][1], 0);
    EXPECT_EQ(d.SteuerBitTabelle[Boost1][0], 0);
    EXPECT_EQ(d.UAchseGleichX, 0);
    EXPECT_EQ(d.ManuellZ, 250);
    EXPECT_EQ(d.RampenForm, 0);
    EXPECT_EQ(d.RampenSteps, 120);
    // The reset restores the default table exactly, not just the form and step count.
    EXPECT_EQ(d.RampenTabelle, Maschinen_Daten{}.RampenTabelle);
}

// Jedes Feld verstellt; MaschinenStandardwerte setzt die Gruppe der Maschinenwerte ganz zurück
// und lässt die andere Gruppe ganz stehen. Verglichen wird der ganze Satz über den Text der
// Einstellungsdatei, so fällt jedes vergessene oder zu viel zurückgesetzte Feld auf.
TEST(Standardwerte, MaschinenwerteGanzZurueckDerRestGanzStehen) {
    Maschinen_Daten verstellt;
    // Gruppe, die stehen bleibt: Importe, Anzeige, Motoren und Spindeln, Ausgabeform, Pfade
    verstellt.LinieZusammenfassen = 77;
    verstellt.ToolTexteEin = -1;
    verstellt.ComPortNcPilot = 5;
    verstellt.HpglFaktorX = 1016;
    verstellt.HpglFaktorY = 1017;
    verstellt.KreisAufloesung = 5;
    verstellt.PunktAbstandLoeschen = 33;
    verstellt.PfadLetzteDatei = "/a/b.KLW";
    verstellt.PfadLetzterImport = "/a/c.dxf";
    verstellt.ObjektWechselHoehe = 12;
    verstellt.ReferenzNachObjekten = 9;
    verstellt.StepsX = 400, verstellt.StepsY = 401, verstellt.StepsZ = 402;
    verstellt.SteigungX = 1.5, verstellt.SteigungY = 2.5, verstellt.SteigungZ = 1.25;
    verstellt.ArbeitsbereichX = 500, verstellt.ArbeitsbereichY = 550,
    verstellt.ArbeitsbereichZ = 90;
    verstellt.AusgabeForm = NCPilot;
    verstellt.Portzugriff = PortzugriffSimulation;
    // Snapshot taken after the kept group is changed but before the machine group is.
    const Maschinen_Daten stehen = verstellt;
    // Gruppe der Maschinenwerte
    verstellt.AbstandEndschalter = 999;
    verstellt.ManuellXY = 11, verstellt.ManuellZ = 12;
    verstellt.RichtungX = -1, verstellt.RichtungY = -1, verstellt.RichtungZ = -1;
    verstellt.SpielX = 4, verstellt.SpielY = 5, verstellt.SpielZ = 6;
    verstellt.EndschalterAuswerten = false;
    verstellt.EndschalterForm = 1, verstellt.EndschalterAus = 1;
    verstellt.EndschalterRichtungX = 1, verstellt.EndschalterRichtungY = 1;
    verstellt.LptAdresse = 632, verstellt.Pcl839Adresse = 800;
    verstellt.EilgangXY = 1, verstellt.EilgangZ = 2, verstellt.GrundXY = 3, verstellt.GrundZ = 4;
    for (auto& zeile : verstellt.EndschalterTabelle) zeile = {1, 1};
    verstellt.WerkzeugschalterMerkerX = 1, verstellt.WerkzeugschalterMerkerY = 1;
    verstellt.WerkzeugschalterX = 10, verstellt.WerkzeugschalterY = 20;
    verstellt.UAchseGleichX = 1;
    for (auto& paar : verstellt.SteuerBitTabelle) paar = {1, 0};
    verstellt.RampenForm = 2;
    verstellt.RampenSteps = 300;
    RampeLinear(verstellt);

    MaschinenStandardwerte(verstellt);
    // Erwartet: die Vorgaben, nur die stehende Gruppe aus dem verstellten Satz
    Maschinen_Daten erwartet = Maschinen_Daten{};
    erwartet.LinieZusammenfassen = stehen.LinieZusammenfassen;
    erwartet.ToolTexteEin = stehen.ToolTexteEin;
    erwartet.ComPortNcPilot = stehen.ComPortNcPilot;
    erwartet.HpglFaktorX = stehen.HpglFaktorX;
    erwartet.HpglFaktorY = stehen.HpglFaktorY;
    erwartet.KreisAufloesung = stehen.KreisAufloesung;
    erwartet.PunktAbstandLoeschen = stehen.PunktAbstandLoeschen;
    erwartet.PfadLetzteDatei = stehen.PfadLetzteDatei;
    erwartet.PfadLetzterImport = stehen.PfadLetzterImport;
    erwartet.ObjektWechselHoehe = stehen.ObjektWechselHoehe;
    erwartet.ReferenzNachObjekten = stehen.ReferenzNachObjekten;
    erwartet.StepsX = stehen.StepsX, erwartet.StepsY = stehen.StepsY,
    erwartet.StepsZ = stehen.StepsZ;
    erwartet.SteigungX = stehen.SteigungX, erwartet.SteigungY = stehen.SteigungY;
    erwartet.SteigungZ = stehen.SteigungZ;
    erwartet.ArbeitsbereichX = stehen.ArbeitsbereichX;
    erwartet.ArbeitsbereichY = stehen.ArbeitsbereichY;
    erwartet.ArbeitsbereichZ = stehen.ArbeitsbereichZ;
    erwartet.AusgabeForm = stehen.AusgabeForm;
    erwartet.Portzugriff = stehen.Portzugriff;
    EXPECT_EQ(EinstellungenText(verstellt), EinstellungenText(erwartet));
}

// A ramp builder with its step count n and the expected values at index 1 and index n.
struct RampenFall {
    const char* name;
    void (*bauen)(Maschinen_Daten&);
    int n;
    double erster, letzter;
};

TEST(Rampen, ErsterUndLetzterEintrag) {
    const double bogen = 3.1415 / 180;  // bewusst nicht π
    auto cos2 = [&](double grad) { return std::pow(std::cos(grad * bogen), 2); };
    const RampenFall faelle[] = {
        {"COS² 120", RampeCos2, 120, cos2(90.25), cos2(1)},
        {"COS² 1", RampeCos2, 1, cos2(1), cos2(1)},
        {"EXP 120", RampeExp, 120, 1 - std::exp(-1.75 / 18), 1 - std::exp(-91.0 / 18)},
        {"EXP 1", RampeExp, 1, 1 - std::exp(-91.0 / 18), 1 - std::exp(-91.0 / 18)},
        {"linear 120", RampeLinear, 120, 1.0 / 120, 1},
        {"linear 7", RampeLinear, 7, 1.0 / 7, 1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Maschinen_Daten d;
        d.RampenSteps = static_cast<int16_t>(f.n);
        d.RampenTabelle.clear();
        f.bauen(d);
        // A ramp of n steps has n + 1 entries. Entry 0 is always 0, and from there the values rise
        // strictly.
        ASSERT_EQ(d.RampenTabelle.size(), static_cast<size_t>(f.n) + 1);
        EXPECT_EQ(d.RampenTabelle[0], 0);
        EXPECT_NEAR(d.RampenTabelle[1], f.erster, 1e-12);
        EXPECT_NEAR(d.RampenTabelle.back(), f.letzter, 1e-12);
        for (size_t i = 2; i < d.RampenTabelle.size(); ++i)
            EXPECT_GT(d.RampenTabelle[i], d.RampenTabelle[i - 1]);
    }
    // Die Zahlen, die man von der Vorgabe kennt
    Maschinen_Daten d;
    // The default record holds the COS² ramp with 120 steps. With the approximate π, cos(90,25°) ≈
    // −0,0043, whose square is about 0,0000186.
    EXPECT_NEAR(d.RampenTabelle[1], 0.0000186, 1e-7);
    EXPECT_NEAR(d.RampenTabelle[120], 0.99970, 1e-5);
}

TEST(Rampen, OhneSchritteNurDerEintragNull) {
    // Zero or negative step counts leave only entry 0, for all three builders.
    for (int n : {0, -3}) {
        Maschinen_Daten d;
        d.RampenSteps = static_cast<int16_t>(n);
        RampeCos2(d);
        EXPECT_EQ(d.RampenTabelle, std::vector<double>{0});
        RampeExp(d);
        EXPECT_EQ(d.RampenTabelle, std::vector<double>{0});
        RampeLinear(d);
        EXPECT_EQ(d.RampenTabelle, std::vector<double>{0});
    }
}

// At 10 µm per step, µm are divided into steps and halves go to the even number: 25 → 2, 35 → 4,
// 15 → 2, −35 → −4, while 26 → 2,6 → 3.
TEST(Umrechnung, MikrometerZuSchrittenHaelftenGerade) {
    Maschinen_Daten d;  // 2 mm Steigung, 200 Schritte: 10 µm je Schritt
    const struct {
        double um;
        int32_t schritte;
    } faelle[] = {{25, 2}, {35, 4}, {15, 2}, {-25, -2}, {-35, -4}, {26, 3}, {0, 0}, {1e6, 100000}};
    for (const auto& f : faelle) EXPECT_EQ(SchritteAusMikrometerX(d, f.um), f.schritte) << f.um;
    // 1e12 µm is 1e11 steps, beyond int32, which raises the overflow error instead of wrapping.
    EXPECT_EQ(FehlerNummer([&] { SchritteAusMikrometerX(d, 1e12); }), Fehler::Ueberlauf);
}

// Steps are converted to mm and rounded down to five decimals. At 1 mm / 3 steps, one step is
// 0,33333 and minus one step is −0,33334.
TEST(Umrechnung, SchritteZuMillimeterAbgerundet) {
    Maschinen_Daten d;
    EXPECT_EQ(MillimeterAusSchrittenX(d, 200), 2);
    EXPECT_EQ(MillimeterAusSchrittenX(d, 1), 0.01);
    d.SteigungX = 1;
    d.StepsX = 3;
    EXPECT_DOUBLE_EQ(MillimeterAusSchrittenX(d, 1), 0.33333);
    EXPECT_DOUBLE_EQ(MillimeterAusSchrittenX(d, -1), -0.33334);  // abgerundet, nicht zur Null
    d.SteigungX = 2;
    d.StepsX = 400;
    EXPECT_DOUBLE_EQ(MillimeterAusSchrittenX(d, 1), 0.005);
}

TEST(Umrechnung, JedeAchseMitIhrerSteigungUndSchrittzahl) {
    Maschinen_Daten d;
    d.SteigungY = 4;  // 20 µm je Schritt
    d.StepsZ = 400;   // 5 µm je Schritt
    EXPECT_EQ(SchritteAusMikrometerX(d, 100), 10);
    EXPECT_EQ(SchritteAusMikrometerY(d, 100), 5);
    EXPECT_EQ(SchritteAusMikrometerZ(d, 100), 20);
    EXPECT_EQ(MillimeterAusSchrittenX(d, 10), 0.1);
    EXPECT_EQ(MillimeterAusSchrittenY(d, 10), 0.2);
    EXPECT_EQ(MillimeterAusSchrittenZ(d, 10), 0.05);
}

// A zero lead or zero step count makes the steps conversion raise division by zero, while the mm
// conversion returns 0.
TEST(Umrechnung, NullSteigungOderNullSchritte) {
    using Schritte = int32_t (*)(const Maschinen_Daten&, double);
    using Millimeter = double (*)(const Maschinen_Daten&, double);
    const struct {
        const char* name;
        void (*nullSetzen)(Maschinen_Daten&);
        Schritte schritte;
        Millimeter mm;
    } faelle[] = {
        {"SteigungX", [](Maschinen_Daten& d) { d.SteigungX = 0; }, SchritteAusMikrometerX,
         MillimeterAusSchrittenX},
        {"StepsX", [](Maschinen_Daten& d) { d.StepsX = 0; }, SchritteAusMikrometerX,
         MillimeterAusSchrittenX},
        {"SteigungY", [](Maschinen_Daten& d) { d.SteigungY = 0; }, SchritteAusMikrometerY,
         MillimeterAusSchrittenY},
        {"StepsY", [](Maschinen_Daten& d) { d.StepsY = 0; }, SchritteAusMikrometerY,
         MillimeterAusSchrittenY},
        {"SteigungZ", [](Maschinen_Daten& d) { d.SteigungZ = 0; }, SchritteAusMikrometerZ,
         MillimeterAusSchrittenZ},
        {"StepsZ", [](Maschinen_Daten& d) { d.StepsZ = 0; }, SchritteAusMikrometerZ,
         MillimeterAusSchrittenZ},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Maschinen_Daten d;
        f.nullSetzen(d);
        EXPECT_EQ(FehlerNummer([&] { f.schritte(d, 25); }), Fehler::DivisionDurchNull);
        EXPECT_EQ(f.mm(d, 200), 0);
    }
}

// Digits, '-' and code 8 pass unchanged, and '.' becomes ','. Every other code, including
// non-ASCII, 0 and −1, is swallowed as 0.
TEST(ZahlenTastenFilter, LaesstNurZahlzeichenDurch) {
    for (int z : {int{'0'}, int{'5'}, int{'9'}, int{'-'}, 8}) EXPECT_EQ(ZahlenTastenFilter(z), z);
    EXPECT_EQ(ZahlenTastenFilter('.'), ',');
    EXPECT_EQ(ZahlenTastenFilter(','), ',');
    for (int z :
         {int{'a'}, int{'E'}, int{'+'}, int{' '}, int{'/'}, int{':'}, 0xE4, 0x20AC, 13, 0, -1})
        EXPECT_EQ(ZahlenTastenFilter(z), 0) << z;
}

}  // namespace
}  // namespace kelvano
