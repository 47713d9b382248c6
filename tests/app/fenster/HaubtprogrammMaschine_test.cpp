// Hauptfenster und Maschinenraum: "Stop" und Esc während eines Laufs, Schließen während einer
// Frage oder Fahrt ohne Verklemmen, Positionen und Lampen aus dem Abbild.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <atomic>
#include <chrono>
#include <filesystem>

#include "app/fenster/Haubtprogramm.h"
#include "core/Positionsdatei.h"
#include "core/Programmordner.h"
#include "core/Textdatei.h"
#include "motion/Handfahrt.h"
#include "motion/SimulierterPort.h"
#include "support/Fakes.h"
#include "support/TempOrdner.h"

namespace kelvano {
namespace {

// Die Oberfläche des Fensters; beimFragen läuft, während die Frage "offen" ist
class FragendeOberflaeche : public test::FakeOberflaeche {
  public:
    bool frageJaNein(const std::string& t, const std::string& ti, Symbol s) override {
        if (beimFragen) beimFragen();
        return FakeOberflaeche::frageJaNein(t, ti, s);
    }
    std::function<void()> beimFragen;
};

class HauptfensterMaschine : public ::testing::Test {
  protected:
    void SetUp() override {
        auto p = std::make_unique<SimulierterPort>();
        port = p.get();
        port->eingangSetzen(889, 0x78);
        fenster = std::make_unique<Haubtprogramm>(ordner.pfad() + "/kelvano", &ui, &auswahl,
                                                  std::move(p));
        fenster->show();
        fenster->laden();
        ui.meldungen.clear();
        stop = fenster->findChild<QPushButton*>("Stop");
        ASSERT_NE(stop, nullptr);
        // Der Start reiht "Init" und die Positionen ein; danach ist der Maschinenfaden frei
        ASSERT_TRUE(warten([&] { return !fenster->maschinenraum().beschaeftigt(); }));
    }
    // Eine Arbeit, die wie eine lange Fahrt läuft, bis der Halt kommt (höchstens 20 s)
    static void BisZumHalt(Maschine& m) { m.halt().warten(20000); }
    bool warten(const std::function<bool()>& bedingung) {
        return QTest::qWaitFor(bedingung, 20000);
    }

    test::TempOrdner ordner;
    FragendeOberflaeche ui;
    test::FakeDateiauswahl auswahl;
    SimulierterPort* port = nullptr;
    std::unique_ptr<Haubtprogramm> fenster;
    QPushButton* stop = nullptr;
};

TEST_F(HauptfensterMaschine, StopNurWaehrendEinLaufGehtUndHaeltIhn) {
    EXPECT_EQ(stop->text(), "Stop");
    ASSERT_TRUE(warten([&] { return !stop->isEnabled(); }));
    Maschinenraum& raum = fenster->maschinenraum();
    std::atomic<bool> angehalten{false};
    ASSERT_TRUE(raum.befehl(false, [&](Maschine& m) {
        BisZumHalt(m);
        angehalten = m.halt().gesetzt();
    }));
    ASSERT_TRUE(warten([&] { return stop->isEnabled(); }));
    // Der Lauf sperrt Menüs und Inhalt, aber nicht "Stop"; das Fenster zeichnet weiter
    EXPECT_FALSE(fenster->menuBar()->isEnabled());
    EXPECT_FALSE(fenster->centralWidget()->isEnabled());
    QTest::mouseClick(stop, Qt::LeftButton);
    ASSERT_TRUE(warten([&] { return !raum.beschaeftigt(); }));
    EXPECT_TRUE(angehalten);
    ASSERT_TRUE(warten([&] { return !stop->isEnabled(); }));
    EXPECT_TRUE(fenster->menuBar()->isEnabled());
    EXPECT_TRUE(fenster->centralWidget()->isEnabled());
    // Die Lampe "NA" zeigt den Halt
    EXPECT_TRUE(raum.abbild().lampen[4]);
}

TEST_F(HauptfensterMaschine, EscHaeltDenLauf) {
    Maschinenraum& raum = fenster->maschinenraum();
    ASSERT_TRUE(raum.befehl(false, BisZumHalt));
    ASSERT_TRUE(warten([&] { return stop->isEnabled(); }));
    fenster->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
    QTest::keyClick(fenster.get(), Qt::Key_Escape);
    ASSERT_TRUE(warten([&] { return !raum.beschaeftigt(); }));
    EXPECT_TRUE(raum.halt().gesetzt());
}

TEST_F(HauptfensterMaschine, PositionenWandernWaehrendDerFahrt) {
    Maschinenraum& raum = fenster->maschinenraum();
    auto* x = fenster->findChild<QLabel*>("X_Pos");
    // Die Fahrt hält nach 300 Schritten an, bis das Fenster die Position gezeigt hat
    std::atomic<bool> gezeigt{false};
    int takte = 0;
    port->beimSchreiben = [&](const PortEintrag& e) {
        if (e.port == 888 && (e.wert & 2) && ++takte == 300)
            while (!gezeigt) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    fenster->zustand().EinstellungenFehlen = false;
    ASSERT_TRUE(raum.befehl(true, [](Maschine& m) {
        Streckenfahrt f;
        f.xMillimeter = 10;  // 1000 Schritte
        f.tempoXY = 3000;
        StreckeVerfahren(m.bewegung, m.daten, f);
    }));
    // 300 Schritte zu 0,01 mm; "1" ohne Spielausgleich, der Start kennt keine Spielrichtung
    ASSERT_TRUE(warten([&] { return x->text() == "2,990" || x->text() == "3,000"; }))
        << x->text().toStdString();
    gezeigt = true;
    ASSERT_TRUE(warten([&] { return !raum.beschaeftigt(); }));
    ASSERT_TRUE(warten([&] { return x->text() == "10,000"; })) << x->text().toStdString();
    EXPECT_EQ(fenster->zustand().positionen.PositionX, 1000);
}

TEST_F(HauptfensterMaschine, SchliessenWaehrendEinerFrageBeantwortetSieMitNein) {
    Maschinenraum& raum = fenster->maschinenraum();
    std::atomic<int> antwort{-1};
    // Der Benutzer schließt das Hauptfenster, während die Frage offen ist, und klickt dann "Ja"
    ui.beimFragen = [&] { fenster->close(); };
    ui.antworten = {true};
    ASSERT_TRUE(raum.befehl(false, [&](Maschine& m) {
        antwort = m.ui.frageJaNein("Weiter", "STOP", Symbol::Frage) ? 1 : 0;
        if (antwort == 1) BisZumHalt(m);
    }));
    ASSERT_TRUE(warten([&] { return antwort != -1; }));
    EXPECT_EQ(antwort, 0);
    EXPECT_TRUE(std::filesystem::exists(ordner.pfad() + "/kelvano/" + PositionsDateiName));
}

TEST_F(HauptfensterMaschine, SchliessenWaehrendEinerFahrtHaeltUndSpeichertDiePosition) {
    Maschinenraum& raum = fenster->maschinenraum();
    fenster->zustand().EinstellungenFehlen = false;
    // Nach dem Spielausgleich (ein Schritt) und ein paar Schritten der Fahrt selbst
    std::atomic<bool> unterwegs{false};
    int takte = 0;
    port->beimSchreiben = [&](const PortEintrag& e) {
        if (e.port == 888 && (e.wert & 2) && ++takte == 5) unterwegs = true;
    };
    ASSERT_TRUE(raum.befehl(true, [](Maschine& m) {
        Streckenfahrt f;
        f.xMillimeter = 1000;  // 100 000 Schritte: lange genug
        f.tempoXY = 60;
        StreckeVerfahren(m.bewegung, m.daten, f);
    }));
    ASSERT_TRUE(warten([&] { return unterwegs.load(); }));
    const auto anfang = std::chrono::steady_clock::now();
    fenster->close();
    EXPECT_LT(std::chrono::steady_clock::now() - anfang, std::chrono::seconds(5));
    // Die gespeicherte Position ist die, an der die Maschine stehen blieb
    const Positionen p = PositionenAusText(
        TextDateiLesen(ordner.pfad() + "/kelvano/" + std::string(PositionsDateiName)));
    EXPECT_GT(p.PositionX, 0);
    EXPECT_LT(p.PositionX, 100000);
    EXPECT_EQ(p.PositionX, fenster->zustand().positionen.PositionX);
}

TEST(HauptfensterEinstellungen, BeschaedigteDateiAufbewahrtUndKeineFahrtBisOk) {
    test::TempOrdner ordner;
    const std::string programm = ordner.pfad() + "/kelvano";
    std::filesystem::create_directories(programm);
    const std::string schaden = "Linie zusammenfassen:\r\n 100 \r\nMotor VollSteps    X:\r\n 400 ";
    test::BytesSchreiben(programm + "/" + EinstellungsDateiName, schaden);
    FragendeOberflaeche ui;
    test::FakeDateiauswahl auswahl;
    Haubtprogramm fenster(programm, &ui, &auswahl, std::make_unique<SimulierterPort>());
    fenster.show();
    fenster.laden();
    // Die Meldung nennt die Kopie, in der die Werte des Benutzers stehen
    const std::string kopie = programm + "/Kelvano XP Parameter (beschädigt).INI";
    ASSERT_EQ(ui.meldungen.size(), 1u);
    EXPECT_NE(ui.meldungen[0].text.find("Maschinendaten fehlen"), std::string::npos);
    EXPECT_NE(ui.meldungen[0].text.find(kopie), std::string::npos) << ui.meldungen[0].text;
    EXPECT_EQ(test::BytesLesen(kopie), schaden);
    EXPECT_TRUE(fenster.zustand().EinstellungenFehlen);
    // Keine Fahrt, bis die Maschinendaten mit "OK" bestätigt sind
    Maschinenraum& raum = fenster.maschinenraum();
    EXPECT_FALSE(raum.befehl(true, [](Maschine&) {}));
    EXPECT_EQ(ui.meldungen.back().text, FahrtOhneMaschinendatenText);
    fenster.aktion("MaschinenDaten")->trigger();
    auto* dialog = fenster.findChild<QDialog*>("MaschinenDaten");
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->findChild<QPushButton*>("Command2"), Qt::LeftButton);
    EXPECT_FALSE(fenster.zustand().EinstellungenFehlen);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fenster.kontext().wache.belegt(); }, 20000));
    EXPECT_TRUE(raum.befehl(true, [](Maschine&) {}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !raum.beschaeftigt(); }, 20000));
}

}  // namespace
}  // namespace kelvano
