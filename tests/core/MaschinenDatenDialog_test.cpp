// Maschinendaten-Dialog ohne Fenster: Füllen, Sofortwirkungen, Feldregeln, Reiter und "OK".
#include "core/MaschinenDatenDialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "core/Einstellungsdatei.h"
#include "core/Programmordner.h"
#include "core/Textdatei.h"
#include "support/Fakes.h"
#include "support/TempOrdner.h"

namespace kelvano {
namespace {

using test::FakeOberflaeche;
using test::TempOrdner;

// Zeilen eines CR-LF-Textes
std::vector<std::string> Zeilen(const std::string& text) {
    std::vector<std::string> zeilen;
    size_t a = 0;
    // Each line must end in CR-LF; any text after the last CR-LF is not returned.
    for (size_t p; (p = text.find("\r\n", a)) != std::string::npos; a = p + 2)
        zeilen.push_back(text.substr(a, p - a));
    return zeilen;
}

// Haken, die jeden Aufruf in der Reihenfolge aufschreiben
struct Protokoll {
    // Names of the hooks in the order they were called, so a test can check both which hooks ran
    // and their order.
    std::vector<std::string> aufrufe;
    // Every lambda captures this, so the Protokoll must outlive any MaschinenDatenHaken it hands
    // out.
    MaschinenDatenHaken haken() {
        MaschinenDatenHaken h;
        h.signaleNullsetzen = [this] { aufrufe.push_back("signaleNullsetzen"); };
        h.schrittmusterFuellen = [this] { aufrufe.push_back("schrittmusterFuellen"); };
        h.verbindungOeffnen = [this] { aufrufe.push_back("oeffnen"); };
        h.verbindungSchliessen = [this] { aufrufe.push_back("schliessen"); };
        h.ncPilotStarten = [this] { aufrufe.push_back("ncPilotStarten"); };
        h.empfangspuffer = [this](bool an) { aufrufe.push_back(an ? "puffer an" : "puffer aus"); };
        return h;
    }
};

// Builds the dialog's display strings from a record. Millimetre values use a decimal comma, and
// the clearance fields show steps converted to millimetres.
TEST(MaschinenDatenDialog, FuellenAusDemSatz) {
    Maschinen_Daten d;
    MaschinenDatenWerte w = WerteAusDaten(d);
    EXPECT_EQ(w.steps[0], "200");
    EXPECT_EQ(w.steigung[1], "2");
    // The default Y lead of 2 mm over 200 steps gives 10 µm per step, so one step shows as 0,01
    // mm.
    EXPECT_EQ(w.spiel[2], "0,01");  // 1 Schritt zu 10 µm
    EXPECT_EQ(w.arbeitsbereich[0], "300");
    EXPECT_EQ(w.pcl839Adresse, "300");
    EXPECT_EQ(w.sicherheitsabstand, "2");
    EXPECT_EQ(w.comPort, "3");
    EXPECT_EQ(w.hpglFaktor[0], "40000");
    EXPECT_EQ(w.filter[0], "2");
    EXPECT_EQ(w.rampenSteps, "120");
    EXPECT_EQ(w.werkzeugschalterX, "0");
    // The record stores checkbox states as -1 and 1, not 0 and 1. The default EndschalterAus reads
    // as checked here and 1 reads as unchecked below.
    EXPECT_TRUE(w.endschalterAus);
    EXPECT_FALSE(w.toolTexteAus);
    EXPECT_EQ(w.endschalterForm, 0);
    EXPECT_EQ(w.drehrichtung, (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(w.steuerBits, (std::array<bool, 4>{}));

    d.ToolTexteEin = -1;
    d.EndschalterAus = 1;
    d.EndschalterForm = 1;
    d.RichtungY = -1;
    d.SteigungX = 1.5;
    d.SpielX = 3;  // 3 × 7,5 µm
    d.AbstandEndschalter = 1500;
    d.Pcl839Adresse = 1023;
    d.RampenForm = 2;
    d.UAchseGleichX = 1;
    // Check8 0 Boost 1, 1 Sleep 1, 2 Sleep 2, 3 Boost 2
    d.SteuerBitTabelle[Boost1] = {1, 0};
    d.SteuerBitTabelle[Sleep2] = {1, 0};
    w = WerteAusDaten(d);
    EXPECT_TRUE(w.toolTexteAus);
    EXPECT_FALSE(w.endschalterAus);
    EXPECT_EQ(w.endschalterForm, 1);
    EXPECT_EQ(w.drehrichtung, (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(w.steigung[0], "1,5");
    // SteigungX 1,5 mm over 200 steps is 7,5 µm per step. Three steps make 22,5 µm, shown as
    // 0,0225 mm.
    EXPECT_EQ(w.spiel[0], "0,0225");
    // AbstandEndschalter is held in µm, so 1500 shows as 1,5 mm.
    EXPECT_EQ(w.sicherheitsabstand, "1,5");
    // The PCL839 address is shown in upper-case hexadecimal: 1023 becomes "3FF".
    EXPECT_EQ(w.pcl839Adresse, "3FF");
    EXPECT_EQ(w.rampenForm, 2);
    EXPECT_TRUE(w.xGleichW);
    EXPECT_EQ(w.steuerBits, (std::array<bool, 4>{true, false, true, false}));

    const struct {
        int32_t adresse;
        int wahl;
    } ports[] = {{888, 0}, {956, 1}, {632, 2}, {123, 0}};
    // Only these three addresses map to choices 0 to 2. Any other address, such as 123, falls back
    // to choice 0.
    for (const auto& p : ports) {
        d.LptAdresse = p.adresse;
        EXPECT_EQ(WerteAusDaten(d).lptWahl, p.wahl) << p.adresse;
    }
}

// Which controls are enabled depends on the output form. The state on first opening can differ
// from the state after the user picks a form.
TEST(MaschinenDatenDialog, FreigabenHaengenAnDerAusgabeForm) {
    // Beim Öffnen mit Richtung / Takt ist Boost 2 frei, nach einem Klick nicht mehr
    auto oeffnen = FreigabenBeimOeffnen(RichtungTakt);
    EXPECT_EQ(oeffnen.steuerBits, (std::array<bool, 4>{true, true, false, true}));
    auto klick = FreigabenNachWahl(RichtungTakt);
    EXPECT_EQ(klick.steuerBits, (std::array<bool, 4>{true, true, false, false}));
    EXPECT_TRUE(klick.xGleichW);
    // For RichtungTakt the COM port and PCL839 address fields are disabled. The PCL839 case below
    // enables both.
    EXPECT_FALSE(klick.comPort);
    EXPECT_FALSE(klick.pcl839Adresse);
    auto pcl = FreigabenNachWahl(PCL839);
    EXPECT_EQ(pcl.steuerBits, (std::array<bool, 4>{}));
    EXPECT_FALSE(pcl.xGleichW);
    EXPECT_TRUE(pcl.comPort);
    EXPECT_TRUE(pcl.pcl839Adresse);
    EXPECT_EQ(FreigabenBeimOeffnen(NCPilot).steuerBits, (std::array<bool, 4>{}));
}

// After the steps or lead change, the clearance field is refreshed to show one step in mm. With X
// at 2 mm / 400 steps this is 0,005; with Z at 4 mm / 200 steps it is 0,02.
TEST(MaschinenDatenDialog, SchritteUndSteigungZeigenEinenSchrittImSpielfeld) {
    Maschinen_Daten d;
    EXPECT_EQ(StepsGeaendert(d, Achse::X, "400"), "0,005");
    EXPECT_EQ(d.StepsX, 400);
    EXPECT_EQ(SteigungGeaendert(d, Achse::Z, "4"), "0,02");
    EXPECT_EQ(d.SteigungZ, 4);
    EXPECT_EQ(SteigungGeaendert(d, Achse::Y, "2,5"), "0,0125");
    // Kein brauchbarer Wert: der Satz bleibt, das Spielfeld zeigt trotzdem einen Schritt
    for (const char* text : {"", "-", "0", "-200", "1,2,3", "0,5"}) {
        EXPECT_EQ(StepsGeaendert(d, Achse::X, text), "0,005") << text;
        EXPECT_EQ(d.StepsX, 400) << text;
    }
    // A rejected lead leaves SteigungZ at 4, and the field still shows one step at 4 mm / 200
    // steps.
    for (const char* text : {"", "-", "0", "-1"}) {
        EXPECT_EQ(SteigungGeaendert(d, Achse::Z, text), "0,02") << text;
        EXPECT_EQ(d.SteigungZ, 4) << text;
    }
}

// Leaving a clearance field converts the millimetres to whole steps, stores them, and returns the
// rounded text. For example, "0,013" at 10 µm per step is 1,3 steps, stored as 1 and shown as
// "0,01".
TEST(MaschinenDatenDialog, SpielfeldBeimVerlassen) {
    const struct {
        Achse achse;
        const char* text;
        const char* zeigt;
        int32_t spiel;  // Schritte; 7 heißt unverändert
    } faelle[] = {
        {Achse::X, "1", "1", 100},       {Achse::X, "0,013", "0,01", 1},
        {Achse::Y, "0,025", "0,03", 3},   // 2,501 Schritte
        {Achse::X, "0,0149", "0,01", 1},  // 1,491 Schritte
        {Achse::Z, "0,0149", "0,02", 2},  // Z mit größerem Zuschlag: 1,5 → 2
        {Achse::X, "", "0,01", 7},        // leer: ein Schritt, Satz unverändert
        {Achse::X, "-", "0,01", 7},       // "-" zählt als leer
        {Achse::X, "0", "0", 7},          // "0" bleibt stehen
        {Achse::X, "0,00", "0,00", 7},
    };
    for (const auto& f : faelle) {
        // Every case starts from a fresh default record, so earlier cases cannot leak into later
        // ones.
        Maschinen_Daten d;  // 10 µm je Schritt
        // Seeding all three axes with 7 makes an untouched field detectable, since no case
        // converts to 7 steps.
        d.SpielX = d.SpielY = d.SpielZ = 7;
        EXPECT_EQ(SpielVerlassen(d, f.achse, f.text), f.zeigt) << f.text;
        // Picks the clearance field of the axis that the case edited.
        const int32_t spiel = f.achse == Achse::X   ? d.SpielX
                              : f.achse == Achse::Y ? d.SpielY
                                                    : d.SpielZ;
        EXPECT_EQ(spiel, f.spiel) << f.text;
    }
    // Schrittzahl 0 (aus einer alten Datei): keine Umrechnung, das Feld bleibt
    Maschinen_Daten d;
    d.StepsX = 0;
    EXPECT_EQ(SpielVerlassen(d, Achse::X, "1"), "1");
    EXPECT_EQ(d.SpielX, 1);
}

// Text is read as hexadecimal and clamped to 0x200 to 0x3FF. In-range input is echoed exactly as
// typed, case included. Clamped values show in lower case, and rejected text restores the previous
// 0x300.
TEST(MaschinenDatenDialog, Pcl839AdresseHexadezimalMitGrenzen) {
    const struct {
        const char* text;
        const char* zeigt;
        int16_t adresse;
    } faelle[] = {
        {"1F0", "200", 512},
        {"400", "3ff", 1023},
        {"2a0", "2a0", 672},
        {"200", "200", 512},
        {"3FF", "3FF", 1023},
        {"0", "200", 512},
        {"FFFFFFFFFF", "3ff", 1023},
        // Kein Hexadezimaltext: die vorige Adresse bleibt und wird wieder gezeigt
        {"xyz", "300", 768},
        {"", "300", 768},
        {"-1", "300", 768},
        {"2 0", "300", 768},
    };
    // A fresh record per case makes 0x300 (768) the previous address for every rejection.
    for (const auto& f : faelle) {
        Maschinen_Daten d;
        EXPECT_EQ(Pcl839Verlassen(d, f.text), f.zeigt) << f.text;
        EXPECT_EQ(d.Pcl839Adresse, f.adresse) << f.text;
    }
}

// Ports 1 to 16 are stored as typed. Anything else stores 3 and returns replacement text "3" for
// the field; a valid port returns nothing.
TEST(MaschinenDatenDialog, ComPortNurEinsBisSechzehn) {
    const struct {
        const char* text;
        bool ersetzt;
        int16_t port;
    } faelle[] = {
        {"1", false, 1}, {"16", false, 16}, {"7", false, 7}, {"0", true, 3},
        {"17", true, 3}, {"", true, 3},     {"-", true, 3},  {"abc", true, 3},
    };
    for (const auto& f : faelle) {
        Maschinen_Daten d;
        // The record starts at 9 so that both paths visibly overwrite it: with the typed port or
        // with 3.
        d.ComPortNcPilot = 9;
        auto ersatz = ComPortGeaendert(d, f.text);
        EXPECT_EQ(ersatz.has_value(), f.ersetzt) << f.text;
        EXPECT_EQ(ersatz.value_or("3"), "3") << f.text;
        EXPECT_EQ(d.ComPortNcPilot, f.port) << f.text;
    }
}

// Checkbox changes are written to the record at once. ToolTexteEin and EndschalterAus store -1
// when checked and 1 when unchecked. EndschalterForm stores 1 for choice 1 and -1 for choice 0.
TEST(MaschinenDatenDialog, HaekchenWirkenSofort) {
    Maschinen_Daten d;
    ToolTexteGeaendert(d, true);
    EXPECT_EQ(d.ToolTexteEin, -1);
    ToolTexteGeaendert(d, false);
    EXPECT_EQ(d.ToolTexteEin, 1);
    EndschalterAusGeaendert(d, false);
    EXPECT_EQ(d.EndschalterAus, 1);
    EndschalterAusGeaendert(d, true);
    EXPECT_EQ(d.EndschalterAus, -1);
    EndschalterFormGeaendert(d, 1);
    EXPECT_EQ(d.EndschalterForm, 1);
    EndschalterFormGeaendert(d, 0);
    EXPECT_EQ(d.EndschalterForm, -1);
}

// Choosing the output form runs the hooks in a fixed order. For NC Pilot only, it also resets the
// machine values to their defaults.
TEST(MaschinenDatenDialog, AusgabeFormWaehlen) {
    Protokoll p;
    Maschinen_Daten d;
    // 900 is not the default, so a reset to 500 shows up.
    d.EilgangXY = 900;
    d.StepsX = 400;
    // NC Pilot: Verbindung auf, Maschinenvorgaben, Puffer zeigen, Link starten
    auto f = AusgabeFormGewaehlt(d, NCPilot, p.haken());
    EXPECT_EQ(p.aufrufe, (std::vector<std::string>{"oeffnen", "puffer an", "ncPilotStarten"}));
    EXPECT_EQ(d.AusgabeForm, NCPilot);
    EXPECT_EQ(d.EilgangXY, 500);  // Vorgabe wieder da
    EXPECT_EQ(d.StepsX, 400);     // Schritte gehören nicht zu den Maschinenvorgaben
    EXPECT_TRUE(f.comPort);
    EXPECT_FALSE(f.xGleichW);

    const struct {
        int k;
        const char* verbindung;
    } faelle[] = {{Beamicon, "oeffnen"},
                  {RichtungTakt, "schliessen"},
                  {PCL839, "schliessen"},
                  {NCDrive, "schliessen"}};
    // Beamicon keeps the connection open and the other forms close it. None of them shows the
    // receive buffer or resets the machine values.
    for (const auto& fall : faelle) {
        p.aufrufe.clear();
        d.EilgangXY = 900;
        AusgabeFormGewaehlt(d, fall.k, p.haken());
        EXPECT_EQ(p.aufrufe, (std::vector<std::string>{fall.verbindung, "puffer aus"}));
        EXPECT_EQ(d.AusgabeForm, fall.k);
        EXPECT_EQ(d.EilgangXY, 900);
    }
    // Ohne Haken geht es auch
    EXPECT_NO_THROW(AusgabeFormGewaehlt(d, NCPilot, MaschinenDatenHaken{}));
}

// Eight tabs are checked under three output forms: default, NC Pilot and Beamicon.
TEST(MaschinenDatenDialog, ReiterBeiNcPilotUndBeamicon) {
    Maschinen_Daten d;
    for (int r = 0; r < 8; ++r) {
        SeitenWahl w = ReiterGewaehlt(d, r);
        EXPECT_EQ(w.seite, r);
        EXPECT_FALSE(w.parameterFenster || w.ersteSeiteDahinter);
    }
    d.AusgabeForm = NCPilot;
    for (int r = 0; r < 8; ++r) {
        SeitenWahl w = ReiterGewaehlt(d, r);
        // Under NC Pilot, tabs 1 to 6 open the parameter window instead, and page 0 stays shown.
        const bool umgeleitet = r >= 1 && r <= 6;
        EXPECT_EQ(w.parameterFenster, umgeleitet) << r;
        EXPECT_EQ(w.seite, umgeleitet ? 0 : r) << r;
    }
    d.AusgabeForm = Beamicon;
    for (int r = 0; r < 8; ++r) {
        SeitenWahl w = ReiterGewaehlt(d, r);
        EXPECT_EQ(w.seite, r);
        EXPECT_FALSE(w.parameterFenster);
        // Under Beamicon, tabs 1 to 5 switch pages normally but flag the first page as lying
        // behind them.
        EXPECT_EQ(w.ersteSeiteDahinter, r >= 1 && r <= 5) << r;
    }
}

// Leaving a field repairs its text. Empty or malformed input takes a default, and some fields are
// clamped: Kreisaufloesung to 0,1–10, Loeschabstand to at most 1000 (negatives kept),
// Zusammenfassen to at least 2, Rampenschritte to 90–5000.
TEST(MaschinenDatenDialog, FeldregelnBeimVerlassen) {
    using F = MaschinenFeld;
    const struct {
        F feld;
        const char* text;
        const char* danach;
    } faelle[] = {
        {F::Steps, "", "200"},
        {F::Steps, "-", "200"},
        {F::Steps, "400", "400"},
        {F::Steigung, "", "2"},
        {F::Steigung, "1,5", "1,5"},
        {F::Arbeitsbereich, "", "100"},
        {F::Eilgang, "", "100"},
        {F::Grundgeschwindigkeit, "", "10"},
        {F::HpglFaktor, "", "40000"},
        {F::HpglFaktor, "1,2,3", "40000"},
        {F::Kreisaufloesung, "", "0,1"},
        {F::Kreisaufloesung, "0,05", "0,1"},
        {F::Kreisaufloesung, "11", "10"},
        {F::Kreisaufloesung, "5", "5"},
        {F::Loeschabstand, "", "0"},
        {F::Loeschabstand, "1001", "1000"},
        {F::Loeschabstand, "-5", "-5"},
        {F::Zusammenfassen, "", "2"},
        {F::Zusammenfassen, "1,9", "2"},
        {F::Zusammenfassen, "50", "50"},
        {F::Rampenschritte, "", "2500"},
        {F::Rampenschritte, "89", "90"},
        {F::Rampenschritte, "5001", "5000"},
        {F::Rampenschritte, "120", "120"},
        {F::Sicherheitsabstand, "", "2"},
        {F::Sicherheitsabstand, "-", "2"},
    };
    // The message shows the field as a number and the text in quotes, to tell the cases apart.
    for (const auto& f : faelle)
        EXPECT_EQ(FeldVerlassen(f.feld, f.text), f.danach)
            << static_cast<int>(f.feld) << " '" << f.text << "'";
}

// "OK" mit allen Werten eines gefüllten Dialogs
struct Uebernahme : ::testing::Test {
    TempOrdner ordner;
    // This relies on ordner being declared above it, because members are initialised in
    // declaration order.
    std::string pfad = ordner.datei(EinstellungsDateiName);
    FakeOberflaeche ui;
    Protokoll p;
    Maschinen_Daten d;
    // Filled from the default record, so ok() on an unedited dialog commits the defaults.
    MaschinenDatenWerte w = WerteAusDaten(d);

    // Both d and w are passed by reference. The commit may rewrite dialog texts in w, such as
    // repaired empty fields.
    bool ok() { return MaschinenDatenUebernehmen(d, w, pfad, ui, p.haken()); }
};

// An EXP ramp with 120 steps is written after a "Tabelle" line. Two lines follow it (1 and the
// step count), then 121 values with a leading space and no leading zero.
TEST_F(Uebernahme, ExpMit120SchrittenSchreibtDieTabelle) {
    w.rampenForm = 1;
    w.rampenSteps = "120";
    ASSERT_TRUE(ok());
    const std::vector<std::string> z = Zeilen(TextDateiLesen(pfad));
    auto tabelle = std::find(z.begin(), z.end(), "Tabelle");
    ASSERT_NE(tabelle, z.end());
    // This counts the "Tabelle" line, its two header lines and the 121 values, so tabelle[123] is
    // the last value.
    ASSERT_GE(z.end() - tabelle, 1 + 2 + 121);
    EXPECT_EQ(tabelle[1], " 1 ");
    EXPECT_EQ(tabelle[2], " 120 ");
    EXPECT_EQ(tabelle[3], " 0");
    // The first EXP entry is 1 − e^(−1,75/18), about 0,0926.
    EXPECT_EQ(tabelle[4].substr(0, 6), " .0926");
    EXPECT_EQ(tabelle[123].substr(0, 7), " .99362");  // 1 − e^(−91/18)
    EXPECT_EQ(d.RampenForm, 1);
    ASSERT_EQ(d.RampenTabelle.size(), 121u);
    // Die Datei liest sich zu demselben Satz zurück
    Maschinen_Daten gelesen;
    EinstellungenAusText(gelesen, TextDateiLesen(pfad));
    EXPECT_EQ(gelesen.RampenForm, 1);
    EXPECT_EQ(gelesen.RampenTabelle.size(), 121u);
    // The written text keeps enough digits that the reloaded last entry matches to 1e-14.
    EXPECT_NEAR(gelesen.RampenTabelle[120], d.RampenTabelle[120], 1e-14);
}

TEST_F(Uebernahme, AlleFelderInDenSatz) {
    w.xGleichW = true;
    w.steuerBits = {true, false, false, true};  // Boost 1, Boost 2
    // Choice 1 maps back to address 956, the inverse of the mapping tested when filling.
    w.lptWahl = 1;
    w.portzugriff = PortzugriffSimulation;
    // An unchecked direction stores -1 and a checked one stores 1.
    w.drehrichtung = {false, true, false};
    w.endschalterAus = false;
    w.rampenForm = 2;
    w.rampenSteps = "100,5";
    w.steps = {"400", "200,9", "1000"};
    w.steigung = {"4", "1,5", "5"};
    w.spiel = {"0,05", "0,015", "1"};
    w.arbeitsbereich = {"500,9", "400", "-50"};
    w.eilgangXY = "800";
    w.eilgangZ = "300";
    w.grundXY = "60,7";
    w.grundZ = "25";
    w.hpglFaktor = {"40000,5", "39000"};
    w.filter = {"0,5", "250", "75"};
    w.werkzeugschalterX = "10";
    w.werkzeugschalterY = "";
    w.sicherheitsabstand = "40";
    w.comPort = "5";
    ASSERT_TRUE(ok());
    EXPECT_EQ(d.UAchseGleichX, 1);
    // A ticked box stores {1, 0} and an unticked box stores {0, 1}.
    EXPECT_EQ(d.SteuerBitTabelle[Boost1], (std::array<int16_t, 2>{1, 0}));
    EXPECT_EQ(d.SteuerBitTabelle[Sleep1], (std::array<int16_t, 2>{0, 1}));
    EXPECT_EQ(d.SteuerBitTabelle[Sleep2], (std::array<int16_t, 2>{0, 1}));
    EXPECT_EQ(d.SteuerBitTabelle[Boost2], (std::array<int16_t, 2>{1, 0}));
    EXPECT_EQ(d.LptAdresse, 956);
    EXPECT_EQ(d.Portzugriff, PortzugriffSimulation);
    EXPECT_EQ(d.RichtungX, -1);
    EXPECT_EQ(d.RichtungY, 1);
    EXPECT_EQ(d.RichtungZ, -1);
    EXPECT_EQ(d.EndschalterAus, 1);
    EXPECT_EQ(d.RampenSteps, 100);  // 100,5 gerundet zur geraden Zahl
    EXPECT_EQ(d.RampenForm, 2);
    EXPECT_NEAR(d.RampenTabelle.back(), 1.0, 1e-12);  // Summe von 100 × 0,01
    EXPECT_EQ(d.StepsX, 400);
    EXPECT_EQ(d.StepsY, 200);  // ganzer Teil
    EXPECT_EQ(d.StepsZ, 1000);
    EXPECT_EQ(d.SteigungY, 1.5);
    EXPECT_EQ(d.SpielX, 5);    // 50 µm zu 10 µm
    EXPECT_EQ(d.SpielY, 2);    // 15 µm zu 7,5 µm
    // SteigungZ 5 mm over 1000 steps is 5 µm per step.
    EXPECT_EQ(d.SpielZ, 200);  // 1000 µm zu 5 µm
    EXPECT_EQ(d.ArbeitsbereichX, 500);
    EXPECT_EQ(d.ArbeitsbereichZ, -50);
    EXPECT_EQ(d.EilgangXY, 800);
    EXPECT_EQ(d.EilgangZ, 300);
    // The base speed keeps only the whole part: 60,7 becomes 60.
    EXPECT_EQ(d.GrundXY, 60);
    EXPECT_EQ(d.GrundZ, 25);
    EXPECT_EQ(d.HpglFaktorX, 40000.5);
    EXPECT_EQ(d.HpglFaktorY, 39000);
    EXPECT_EQ(d.KreisAufloesung, 1);  // 0,5 ergäbe 0: damit käme kein Bogen an sein Ende
    EXPECT_EQ(d.PunktAbstandLoeschen, 250);
    EXPECT_EQ(d.LinieZusammenfassen, 75);
    EXPECT_EQ(d.WerkzeugschalterX, 1000);  // 10 mm zu 10 µm
    // An empty tool-switch field stores 0 and also writes "0" back into the dialog text.
    EXPECT_EQ(d.WerkzeugschalterY, 0);
    EXPECT_EQ(w.werkzeugschalterX, "10");
    EXPECT_EQ(w.werkzeugschalterY, "0");
    EXPECT_EQ(d.AbstandEndschalter, 32767);  // 40 mm, höchstens 32767 µm
    EXPECT_EQ(d.ComPortNcPilot, 5);

    // Haken nach dem Übernehmen, Sanduhr und am Ende der normale Zeiger
    EXPECT_EQ(p.aufrufe, (std::vector<std::string>{"schrittmusterFuellen", "signaleNullsetzen"}));
    // Cursor 11 must appear at some point during the commit, and the cursor must end at 0.
    EXPECT_NE(std::find(ui.zeiger.begin(), ui.zeiger.end(), 11), ui.zeiger.end());
    EXPECT_EQ(ui.letzterZeiger(), 0);
    EXPECT_TRUE(ui.meldungen.empty());
    // Die Datei hält den neuen Satz
    Maschinen_Daten gelesen;
    EinstellungenAusText(gelesen, TextDateiLesen(pfad));
    // Comparing the whole settings text catches any field lost on the write and read round trip.
    EXPECT_EQ(EinstellungenText(gelesen), EinstellungenText(d));
}

TEST_F(Uebernahme, SicherheitsabstandGenauAbgeschnitten) {
    w.sicherheitsabstand = "1,001";  // 1,001 × 1000 ist als double 1000,999…
    ASSERT_TRUE(ok());
    EXPECT_EQ(d.AbstandEndschalter, 1001);
}

TEST_F(Uebernahme, SicherheitsabstandUndLeereFelder) {
    w.sicherheitsabstand = "1,9999";
    w.rampenSteps = "";
    w.steps[1] = "-";
    w.filter[2] = "";
    ASSERT_TRUE(ok());
    EXPECT_EQ(d.AbstandEndschalter, 1999);  // abgeschnitten
    // Die Feldregeln greifen auch ohne Verlassen des Feldes
    EXPECT_EQ(d.RampenSteps, 2500);
    EXPECT_EQ(w.rampenSteps, "2500");
    EXPECT_EQ(d.StepsY, 200);
    EXPECT_EQ(d.LinieZusammenfassen, 2);
}

// A value that fails validation raises a numbered error, shown once under the title "Fehler".
// Nothing is committed: no record change, no hooks, no file, and the cursor is back at 0.
TEST_F(Uebernahme, UnbrauchbarerWertWirdGemeldetUndNichtsUebernommen) {
    const struct {
        const char* fall;
        std::function<void(MaschinenDatenWerte&)> setzen;
        int nummer;
    } faelle[] = {
        {"Schritte 0", [](auto& w) { w.steps[0] = "0"; }, 5},
        {"Steigung negativ", [](auto& w) { w.steigung[2] = "-2"; }, 5},
        {"Verfahrweg zu groß", [](auto& w) { w.arbeitsbereich[1] = "99999999999"; }, 6},
        // Eine negative Geschwindigkeit führe nicht, sondern kröche
        {"Eilgang negativ", [](auto& w) { w.eilgangZ = "-200"; }, 5},
        {"Grund negativ", [](auto& w) { w.grundXY = "-1"; }, 5},
    };
    for (const auto& f : faelle) {
        ui.meldungen.clear();
        p.aufrufe.clear();
        // A fresh record and dialog for each case keeps an earlier case's errors and writes out of
        // the next.
        d = Maschinen_Daten{};
        w = WerteAusDaten(d);
        // 777 acts as a marker: if any field were committed before the error, EilgangXY would
        // leave 500.
        w.eilgangXY = "777";
        f.setzen(w);
        EXPECT_FALSE(ok()) << f.fall;
        ASSERT_EQ(ui.meldungen.size(), 1u) << f.fall;
        EXPECT_EQ(ui.meldungen[0].titel, "Fehler");
        EXPECT_NE(ui.meldungen[0].text.find("Fehler # " + std::to_string(f.nummer)),
                  std::string::npos)
            << ui.meldungen[0].text;
        EXPECT_EQ(d.EilgangXY, 500) << f.fall;
        EXPECT_TRUE(p.aufrufe.empty()) << f.fall;
        EXPECT_FALSE(std::filesystem::exists(pfad)) << f.fall;
        EXPECT_EQ(ui.letzterZeiger(), 0);
    }
}

TEST_F(Uebernahme, SchreibfehlerWirdGemeldetDerSatzGiltTrotzdem) {
    // The folder "fehlt" does not exist, so writing the file fails.
    pfad = ordner.datei("fehlt/") + EinstellungsDateiName;
    w.eilgangXY = "777";
    // The write failure is only reported. ok() still returns true, the record holds the new
    // values, and the hooks still run.
    EXPECT_TRUE(ok());
    EXPECT_EQ(d.EilgangXY, 777);
    ASSERT_EQ(ui.meldungen.size(), 1u);
    EXPECT_EQ(ui.meldungen[0].titel, "Fehler");
    EXPECT_EQ(p.aufrufe, (std::vector<std::string>{"schrittmusterFuellen", "signaleNullsetzen"}));
    EXPECT_EQ(ui.letzterZeiger(), 0);
}

}  // namespace
}  // namespace kelvano
