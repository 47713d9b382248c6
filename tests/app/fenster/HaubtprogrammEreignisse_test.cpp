// Hauptfenster: Speichern beim Verlassen, Konturen nach Größenänderung, ein Befehl zur Zeit.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QToolButton>
#include <functional>
#include <string>

#include "app/fenster/Haubtprogramm.h"
#include "core/Einstellungsdatei.h"
#include "core/Programmordner.h"
#include "core/Textdatei.h"
#include "core/Zahlen.h"
#include "motion/SimulierterPort.h"
#include "support/Fakes.h"
#include "support/Tabellen.h"
#include "support/TempOrdner.h"

namespace kelvano {
namespace {

// Oberfläche, die beim ersten Ereignisdurchlauf einmal etwas tut, wie ein Benutzer, der
// während eines langen Befehls ins Menü greift
class UngeduldigeOberflaeche : public test::FakeOberflaeche {
  public:
    // The hook is moved out and cleared before it runs, so an event loop run that it starts itself
    // does not run it a second time.
    void ereignisseVerarbeiten() override {
        FakeOberflaeche::ereignisseVerarbeiten();
        if (!zwischendurch) return;
        auto tun = std::move(zwischendurch);
        zwischendurch = nullptr;
        tun();
    }
    std::function<void()> zwischendurch;
};

class HauptfensterEreignisse : public ::testing::Test {
  protected:
    void SetUp() override {
        // Every test gets its own program folder in the temporary folder, a simulated port, and a
        // shown window of fixed size, so that window and resize events reach it.
        fenster = std::make_unique<Haubtprogramm>(ordner.pfad() + "/kelvano", &ui, &auswahl,
                                                  std::make_unique<SimulierterPort>());
        fenster->resize(1013, 800);
        fenster->show();
    }
    std::string programmDatei(const char* name) const { return ordner.pfad() + "/kelvano/" + name; }
    test::TempOrdner ordner;
    UngeduldigeOberflaeche ui;
    test::FakeDateiauswahl auswahl;
    std::unique_ptr<Haubtprogramm> fenster;
};

TEST_F(HauptfensterEreignisse, VerlassenSpeichertDieEinstellungen) {
    fenster->laden();
    const std::string datei = programmDatei(EinstellungsDateiName);
    // Removing the settings file after loading means that only the deactivation can create it
    // again.
    ASSERT_TRUE(std::filesystem::remove(datei));
    fenster->zustand().daten.LinieZusammenfassen = 77;
    ui.meldungen.clear();

    // sendEvent delivers the event at once, so the file can be checked straight after.
    QEvent weg(QEvent::WindowDeactivate);
    QApplication::sendEvent(fenster.get(), &weg);

    ASSERT_TRUE(std::filesystem::exists(datei));
    // The file must match the settings text exactly and also read back as 77.
    EXPECT_EQ(TextDateiLesen(datei), EinstellungenText(fenster->zustand().daten));
    Maschinen_Daten gelesen;
    EinstellungenAusText(gelesen, TextDateiLesen(datei));
    EXPECT_EQ(gelesen.LinieZusammenfassen, 77);
    EXPECT_TRUE(ui.meldungen.empty());
}

TEST_F(HauptfensterEreignisse, GroessenaenderungRechnetKonturenNeu) {
    // Ein Quadrat 10 x 10 mm, rechts korrigiert mit einem 2-mm-Fräser
    Punkttabelle& t = fenster->zustand().tabelle;
    // Coordinates are in thousandths of a millimetre, so 10000 is 10 mm and a diameter of 2000 is
    // 2 mm.
    t = test::TabelleAus({{{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}, {0, 0}}});
    for (int r = 2; r < t.anzahl(); ++r) {
        t.setzeText(r, Korektur, "1");
        t.setzeZahl(r, Durchmesser, 2000);
    }
    // Switching to contour mode 1 fills in the corrected columns.
    fenster->findChild<QToolButton*>("AusWahl01BTN")->click();
    ASSERT_EQ(fenster->zustand().ansicht.KonturModus, 1);
    std::vector<std::pair<std::string, std::string>> gerechnet;
    for (int r = 2; r < t.anzahl(); ++r) {
        gerechnet.emplace_back(t.text(r, XKorektur), t.text(r, YKorektur));
        EXPECT_NE(t.text(r, XKorektur), t.text(r, XPos)) << r;  // die Bahn liegt versetzt
        // Writing "Marke" over the corrected values means that only a new calculation after the
        // resize can bring them back.
        t.setzeText(r, XKorektur, "Marke");
        t.setzeText(r, YKorektur, "Marke");
    }

    fenster->resize(900, 700);
    QApplication::processEvents();

    ASSERT_EQ(fenster->size(), QSize(900, 700));
    for (int r = 2; r < t.anzahl(); ++r) {
        EXPECT_EQ(t.text(r, XKorektur), gerechnet[size_t(r - 2)].first) << r;
        EXPECT_EQ(t.text(r, YKorektur), gerechnet[size_t(r - 2)].second) << r;
    }
}

// Eine DXF-Datei aus n getrennten Linien (je 12 Zeilen), jede 10 mm lang, versetzt um versatz mm
std::string Linien(int n, int versatz) {
    // Each line uses DXF group codes 10/20 for the start point and 11/21 for the end point; the
    // lines start 20 units apart, from versatz on.
    std::string text = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
    for (int i = 0; i < n; ++i) {
        const std::string x = GanzText(versatz + 20 * i);
        const std::string x2 = GanzText(versatz + 20 * i + 10);
        text += "  0\r\nLINE\r\n 10\r\n" + x + "\r\n 20\r\n0\r\n 11\r\n" + x2 + "\r\n 21\r\n5\r\n";
    }
    return text + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
}

TEST_F(HauptfensterEreignisse, ZweiterBefehlWaehrendDesImportsWirdAbgewiesen) {
    const std::string erste = ordner.datei("erste.dxf");
    const std::string zweite = ordner.datei("zweite.dxf");
    test::BytesSchreiben(erste, Linien(50, 0));  // gut 600 Zeilen
    test::BytesSchreiben(zweite, Linien(3, 5000));
    // The first name answers the import's file dialog. The later names would be handed out only if
    // one of the nested commands reached its own dialog.
    auswahl.namen.push_back(erste);
    // Wer sich trotz Sperre durchschlüge, fände hier eine Datei und mischte sie in die Tabelle
    auswahl.namen.push_back(zweite);
    auswahl.namen.push_back(zweite);
    auswahl.namen.push_back(zweite);

    bool waehrendDesLesens = false, menueGesperrt = false;
    // Runs during the first event loop run inside the import. It records the lock and the menu
    // state, then fires three file commands.
    ui.zwischendurch = [&] {
        waehrendDesLesens = fenster->zustand().ansicht.ZeichnenGesperrt;
        menueGesperrt = !fenster->menuBar()->isEnabled();
        for (const char* name : {"ImportierenDXF", "ImportierenHPGL", "Oeffnen"})
            fenster->aktion(name)->trigger();
    };
    fenster->aktion("ImportierenDXF")->trigger();

    EXPECT_TRUE(waehrendDesLesens);  // der Griff ins Menü kam mitten im Lesen
    EXPECT_TRUE(menueGesperrt);
    // A single dialog shows that all three nested commands were turned away before they asked for
    // a file.
    EXPECT_EQ(auswahl.dialoge.size(), 1u);
    EXPECT_EQ(ui.meldungen.size(), 1u);
    ASSERT_FALSE(ui.meldungen.empty());
    EXPECT_EQ(ui.meldungen.back().text, "Linien verbinden");  // beantwortet mit Nein
    EXPECT_EQ(fenster->windowTitle().toStdString(), "Kelvano XP 2004 " + erste);

    // Die erste Zeichnung ganz: Kopfzeile, 50 Linien, genau eine Endezeile am Schluss
    const Punkttabelle& t = fenster->zustand().tabelle;
    // 1 header row + 2 rows for each of the 50 lines + 1 end row = 102 rows.
    ASSERT_EQ(t.anzahl(), 1 + 2 * 50 + 1);
    EXPECT_TRUE(t.penIst(1, PenKopf));
    EXPECT_TRUE(t.penIst(t.anzahl(), PenEnde));
    for (int i = 0; i < 50; ++i) {
        const int r = 2 + 2 * i;
        EXPECT_TRUE(t.penIst(r, PenEilgang)) << r;
        EXPECT_TRUE(t.penIst(r + 1, PenSchnitt)) << r;
        // Lines start 20 mm apart, and each line has a number counted from 1.
        EXPECT_EQ(t.zahl(r, XPos), 20000.0 * i) << r;
        EXPECT_EQ(t.zahl(r + 1, XPos), 20000.0 * i + 10000) << r;
        EXPECT_EQ(t.zahl(r, NR), i + 1) << r;
    }
    // Nach dem Import (und dem Materialfenster, das er öffnet) starten Befehle wieder
    EXPECT_FALSE(fenster->kontext().wache.belegt());
    // The material window opened by the import is closed; after that the menu bar must be enabled
    // again.
    if (QWidget* material = fenster->findChild<QWidget*>("MaterialdatenFor")) material->close();
    EXPECT_TRUE(fenster->menuBar()->isEnabled());
}

}  // namespace
}  // namespace kelvano
