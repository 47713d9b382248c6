// Wahl des Portzugangs: Reihenfolge, PCL-839 nur direkt, eine Meldung mit Gerät und Abhilfe.
#include "platform/Portwahl.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "motion/SimulierterPort.h"
#include "platform/SteadyUhr.h"
#include "support/Fakes.h"

namespace kelvano {
namespace {

// Records every attempt the opener makes, so the tests can check order and arguments. The two
// error codes decide whether an attempt returns a NullPort (code 0) or nullptr.
struct Versuche {
    std::vector<std::string> ppdev;
    std::vector<std::vector<std::pair<uint16_t, uint16_t>>> direkt;
    // By default both ways fail, ppdev with EACCES and direct access with EPERM, so automatic
    // selection falls through to simulation unless a test sets one code to 0.
    int ppdevFehler = EACCES, direktFehler = EPERM;

    // The returned lambdas capture this, so the Versuche object must outlive every
    // PortzugriffOeffnen call that uses the opener.
    PortOeffner oeffner() {
        PortOeffner o;
        // Logs the device path and reports ppdevFehler through f. A port comes back only when that
        // code is 0, and the second argument is ignored.
        o.ppdev = [this](const std::string& g, uint16_t, int& f) -> std::unique_ptr<PortZugriff> {
            ppdev.push_back(g);
            f = ppdevFehler;
            if (f == 0) return std::make_unique<NullPort>();
            return nullptr;
        };
        // Logs the whole list of pairs requested, then behaves like the ppdev lambda but with
        // direktFehler.
        o.direkt = [this](const auto& b, int& f) -> std::unique_ptr<PortZugriff> {
            direkt.push_back(b);
            f = direktFehler;
            if (f == 0) return std::make_unique<NullPort>();
            return nullptr;
        };
        return o;
    }
};

// With default machine data the test expects exactly one ppdev attempt on /dev/parport0 and one
// direct attempt with the single pair {888, 3}. The result must be simulation with a null port and
// exactly one message naming the device, the cause and the remedy.
TEST(Portwahl, AutomatischErstPpdevDannDirektDannSimulationMitMeldung) {
    Maschinen_Daten d;
    test::FakeOberflaeche ui;
    Versuche v;
    PortWahl w = PortzugriffOeffnen(d, ui, v.oeffner());
    EXPECT_EQ(w.port, nullptr);
    EXPECT_EQ(w.art, PortzugriffSimulation);
    EXPECT_EQ(v.ppdev, (std::vector<std::string>{"/dev/parport0"}));
    ASSERT_EQ(v.direkt.size(), 1u);
    EXPECT_EQ(v.direkt[0], (std::vector<std::pair<uint16_t, uint16_t>>{{888, 3}}));
    ASSERT_EQ(ui.meldungen.size(), 1u);
    EXPECT_EQ(ui.meldungen[0].text,
              "Kein Zugang zum Druckerport (/dev/parport0: Zugriff verweigert).\n"
              "Abhilfe: den Benutzer in die Gruppe lp aufnehmen (sudo usermod -aG lp "
              "BENUTZERNAME, danach neu anmelden) oder das Programm als root starten.\n"
              "Die Fahrten laufen jetzt nur in der Simulation.");

    // Same data again, but ppdev now succeeds. The test expects LptAdresse 632 to select
    // /dev/parport2, and a successful open to show no message.
    v.ppdevFehler = 0;
    d.LptAdresse = 632;
    ui.meldungen.clear();
    w = PortzugriffOeffnen(d, ui, v.oeffner());
    EXPECT_EQ(w.art, PortzugriffPpdev);
    EXPECT_EQ(w.geraet, "/dev/parport2");
    EXPECT_TRUE(ui.meldungen.empty());
}

// For PCL839 the ppdev setting must be bypassed. There is no ppdev attempt, and one direct request
// asks for both pairs {888, 3} and {768, 16}.
TEST(Portwahl, Pcl839NurDirektUndSimulationStill) {
    Maschinen_Daten d;
    d.AusgabeForm = PCL839;
    d.Portzugriff = PortzugriffPpdev;
    test::FakeOberflaeche ui;
    Versuche v;
    v.direktFehler = 0;
    PortWahl w = PortzugriffOeffnen(d, ui, v.oeffner());
    EXPECT_TRUE(v.ppdev.empty());
    EXPECT_EQ(w.art, PortzugriffDirekt);
    EXPECT_EQ(v.direkt[0], (std::vector<std::pair<uint16_t, uint16_t>>{{888, 3}, {768, 16}}));

    // If direct access fails for PCL839, the single message must mention both PCL-839 and root.
    v.direktFehler = EPERM;
    w = PortzugriffOeffnen(d, ui, v.oeffner());
    ASSERT_EQ(ui.meldungen.size(), 1u);
    EXPECT_NE(ui.meldungen[0].text.find("PCL-839"), std::string::npos);
    EXPECT_NE(ui.meldungen[0].text.find("root"), std::string::npos);

    // Simulation gewählt oder eine Form ohne Port: kein Versuch, keine Meldung
    for (auto [form, art] : {std::pair{0, 3}, {4, 0}, {7, 1}, {8, 2}}) {
        // Form and access kind are set as plain numbers. A fresh Versuche and FakeOberflaeche per
        // round keep records of earlier rounds out of the checks.
        d.AusgabeForm = form;
        d.Portzugriff = static_cast<int16_t>(art);
        Versuche leer;
        test::FakeOberflaeche still;
        EXPECT_EQ(PortzugriffOeffnen(d, still, leer.oeffner()).port, nullptr);
        EXPECT_TRUE(leer.ppdev.empty() && leer.direkt.empty());
        EXPECT_TRUE(still.meldungen.empty());
    }
}

// With access fixed to ppdev, a failed open (ENOENT) must not fall back to direct access. The
// message must report /dev/parport0 as not present.
TEST(Portwahl, NurPpdevVersuchtNichtsAnderes) {
    Maschinen_Daten d;
    d.Portzugriff = PortzugriffPpdev;
    test::FakeOberflaeche ui;
    Versuche v;
    v.ppdevFehler = ENOENT;
    PortzugriffOeffnen(d, ui, v.oeffner());
    EXPECT_TRUE(v.direkt.empty());
    ASSERT_EQ(ui.meldungen.size(), 1u);
    EXPECT_NE(ui.meldungen[0].text.find("/dev/parport0: nicht vorhanden"), std::string::npos);
}

// After schlafen(2) the counter must have advanced by at least 2 000 000, so zaehler counts a
// million units per unit of schlafen.
TEST(SteadyUhr, LaeuftVorwaerts) {
    SteadyUhr uhr;
    const uint64_t a = uhr.zaehler();
    uhr.schlafen(2);
    EXPECT_GE(uhr.zaehler() - a, 2'000'000u);
}

}  // namespace
}  // namespace kelvano
