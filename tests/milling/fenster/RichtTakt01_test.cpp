// Handsteuerung im Hauptfenster: Öffnen und "Ende", Tasten 0 bis 9, "+" und "-", Tippweg,
// "verfahten", Messen vom Materialfenster mit Referenzfahrt und Grenzen, "Stop" mitten in einer
// langen Fahrt, während das Fenster weiter zeichnet.
#include "milling/fenster/RichtTakt01.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "Maschinenhauptfenster.h"
#include "app/fenster/Haubtprogramm.h"
#include "core/Zahlen.h"
#include "motion/SimulierteEndschalter.h"
#include "motion/SimulierterPort.h"
#include "support/Fakes.h"
#include "support/Tabellen.h"
#include "support/TempOrdner.h"

namespace kelvano {
namespace {

// Zählt die Bilder eines Steuerelements
class Bilderzaehler : public QObject {
  public:
    // Counts every paint event the filtered widget receives; the stop test compares the count
    // before and after a 300 ms wait to show the position label keeps repainting while a long move
    // runs.
    int bilder = 0;
    // Returning false passes the event on to the widget, so counting never suppresses the painting
    // it measures.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++bilder;
        return false;
    }
};

// Fixture on top of Maschinenhauptfenster's simulated port and main window; it adds only the
// hand-control window and lookups of its children by object name.
class Handfenster : public test::Maschinenhauptfenster {
  protected:
    void SetUp() override {
        Maschinenhauptfenster::SetUp();
        // A fatal failure in the base SetUp can leave fenster unusable, so return before asking it
        // for the hand window.
        if (HasFatalFailure()) return;
        hand = fenster->handsteuerung();
        ASSERT_NE(hand, nullptr);
    }
    // On a missing child the EXPECT records a failure naming the object, and nullptr is still
    // returned to the caller.
    template <class T = QWidget>
    T* teil(const char* name) {
        T* w = hand->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Opens through the menu action, then waits until the machine room is no longer busy, so later
    // position reads start from a settled state.
    void oeffnen() {
        fenster->aktion("manuell_fraesen")->trigger();
        ASSERT_TRUE(hand->isVisible());
        ASSERT_TRUE(leer());
    }
    RichtTakt01* hand = nullptr;
};

TEST_F(Handfenster, OeffnenSperrtDasHauptfensterBisEnde) {
    // Der Knopf "manuell verfahren" tut dasselbe wie der Menüeintrag
    auto* knopf = fenster->findChild<QToolButton*>("Command15");
    ASSERT_NE(knopf, nullptr);
    knopf->click();
    ASSERT_TRUE(hand->isVisible());
    ASSERT_TRUE(leer());
    EXPECT_EQ(hand->windowTitle(), "manuell verfahren");
    EXPECT_FALSE(fenster->menuBar()->isEnabled());
    EXPECT_EQ(teil<QPushButton>("Command13")->text(), "0,01");
    EXPECT_EQ(teil<QLineEdit>("Text1_0")->text(), "250");
    // The speed label is consistent with 5/3 Hz per unit of speed: 250 gives 416,66 Hz (shown
    // truncated) and 150 later gives 250 Hz.
    EXPECT_EQ(teil<QLabel>("Label9")->text(), "416,66 Hz");
    EXPECT_FALSE(teil<QPushButton>("Init2_1")->isVisibleTo(hand));
    EXPECT_EQ(teil<QPushButton>("Ende")->toolTip(), "mannuell verfahren beenden");
    EXPECT_EQ(teil<QLabel>("ReferenzHinweis")->text(),
              "Endschalter aus: keine Grenzen des Arbeitsbereichs");
    // Geschwindigkeit: leer verlassen gibt "150", übernommen in die Einstellungen
    QLineEdit* xy = teil<QLineEdit>("Text1_0");
    xy->setFocus();
    xy->clear();
    teil<QLineEdit>("Text2")->setFocus();
    // Leaving the field empty falls back to 150, and the value is written into the machine data,
    // not just the field.
    EXPECT_EQ(xy->text(), "150");
    EXPECT_EQ(fenster->zustand().daten.ManuellXY, 150);
    EXPECT_EQ(teil<QLabel>("Label9")->text(), "250 Hz");
    // Eine negative Geschwindigkeit wird gemeldet und nicht übernommen
    xy->setFocus();
    xy->setText("-20");
    teil<QLineEdit>("Text2")->setFocus();
    // Gives the event loop 20 ms so the rejection of -20 is handled before the field and the
    // message list are checked.
    QTest::qWait(20);
    EXPECT_EQ(xy->text(), "150");
    ASSERT_FALSE(ui.meldungen.empty());
    EXPECT_EQ(ui.meldungen.back().text, NegativesTempoText);

    QTest::mouseClick(teil<QPushButton>("Ende"), Qt::LeftButton);
    EXPECT_FALSE(hand->isVisible());
    EXPECT_TRUE(fenster->menuBar()->isEnabled());
    EXPECT_FALSE(fenster->kontext().wache.belegt());
    // Die Lampen werden bald neu gezeigt
    EXPECT_TRUE(fenster->endschalterTakt()->isActive());
    EXPECT_EQ(fenster->endschalterTakt()->interval(), 500);
}

TEST_F(Handfenster, ZifferntastenFahrenWieAufDemZiffernblock) {
    oeffnen();
    QTest::mouseClick(teil<QRadioButton>("FeinWahl"), Qt::LeftButton);
    ASSERT_TRUE(teil("feinanfahren")->isVisible());
    EXPECT_FALSE(teil("StreckenRahmen")->isVisible());
    QPushButton* fokus = teil<QPushButton>("Command14");
    fokus->setFocus();
    // Each digit key 0 to 9 moves by the fine jog distance of 0,1 mm, which is 10 steps here,
    // times the key's axis factors from Tippknoepfe; the difference is taken per key, so the moves
    // need not return to zero.
    for (int taste = 0; taste <= 9; ++taste) {
        const auto vorher = position();
        QTest::keyClick(fokus, static_cast<char>('0' + taste));
        ASSERT_TRUE(leer());
        // Die Richtungen je Taste prüfen die Kerntests an der Tabelle der Knöpfe
        const Tippknopf& k = Tippknoepfe[static_cast<size_t>(taste)];
        const std::array<double, 3> soll{10.0 * k.x, 10.0 * k.y, 10.0 * k.z};
        for (size_t a = 0; a < 3; ++a)
            EXPECT_EQ(position()[a] - vorher[a], soll[a]) << "Taste " << taste << " Achse " << a;
    }
    // "+" und "-" setzen den Tippweg, die Tooltips folgen
    QTest::keyClick(fokus, '+');
    EXPECT_EQ(teil<QLineEdit>("PositionsFahren")->text(), "1,00");
    EXPECT_EQ(teil<QPushButton>("X_plus")->toolTip(), "um 1,00 mm in + X verfahren");
    QTest::keyClick(fokus, '-');
    EXPECT_EQ(teil<QLineEdit>("PositionsFahren")->text(), "0,01");
    // Auch aus dem Rahmen "Nullpunkte und Geschwingigkeit", solange "feinanfahren" zu sehen ist
    auto vorher = position();
    // The key goes to a button in the other frame, yet still jogs; 0,01 mm is 1 step, hence a
    // difference of 1.
    QTest::keyClick(teil<QPushButton>("NotAusZuruecksetzen"), '6');
    ASSERT_TRUE(leer());
    EXPECT_EQ(position()[0] - vorher[0], 1);
    // Eine Taste, die während einer Fahrt kommt (gehaltene Taste), reiht keine zweite ein
    teil<QLineEdit>("PositionsFahren")->setText("2");
    vorher = position();
    QTest::keyClick(fokus, '6');
    QTest::keyClick(fokus, '6');
    QTest::keyClick(fokus, '6', Qt::NoModifier, 20);
    ASSERT_TRUE(leer());
    EXPECT_EQ(position()[0] - vorher[0], 200);
}

TEST_F(Handfenster, TippwegRegelnUndSchrittknoepfe) {
    oeffnen();
    QTest::mouseClick(teil<QRadioButton>("FeinWahl"), Qt::LeftButton);
    QLineEdit* weg = teil<QLineEdit>("PositionsFahren");
    // Selecting FeinWahl shows the jog distance 0,1, and the axis tooltips quote the same value.
    EXPECT_EQ(weg->text(), "0,1");
    EXPECT_EQ(teil<QPushButton>("X_minus")->toolTip(), "um 0,1 mm in - X verfahren");
    EXPECT_EQ(weg->toolTip(), "Streckenänderung in mm ");
    // Both an empty field and 0,001 end up as 0,01 when focus leaves, so 0,01 mm is the smallest
    // distance accepted.
    for (const char* text : {"", "0,001"}) {
        weg->setFocus();
        weg->setText(text);
        teil<QPushButton>("X_plus")->setFocus();
        EXPECT_EQ(weg->text(), "0,01") << text;
    }
    QTest::mouseClick(teil<QPushButton>("Schritt10"), Qt::LeftButton);
    EXPECT_EQ(weg->text(), "10");
    QTest::mouseClick(teil<QPushButton>("Schritt01"), Qt::LeftButton);
    EXPECT_EQ(weg->text(), "0,1");
    QTest::mouseClick(teil<QPushButton>("Command13"), Qt::LeftButton);
    EXPECT_EQ(weg->text(), "0,01");
    // Ein Achsknopf fährt beim Loslassen der Maus
    const auto vorher = position();
    QTest::mouseClick(teil<QPushButton>("Y_minus"), Qt::LeftButton);
    ASSERT_TRUE(leer());
    EXPECT_EQ(position()[1] - vorher[1], -1);
}

TEST_F(Handfenster, VerfahtenFaehrtDieGetipptenStrecken) {
    oeffnen();
    // -2 mm in X is -200 steps; the three fields are reset to 0 right after the click, before the
    // move has finished.
    teil<QLineEdit>("xVerfahren")->setText("-2");
    QTest::mouseClick(teil<QPushButton>("Verfahren"), Qt::LeftButton);
    // Die Felder stehen gleich wieder auf "0"
    for (const char* f : {"xVerfahren", "yVerfahren", "zVerfahren"})
        EXPECT_EQ(teil<QLineEdit>(f)->text(), "0") << f;
    ASSERT_TRUE(leer());
    EXPECT_EQ(position(), (std::array<double, 3>{-200, 0, 0}));
    // The position label is refreshed separately from the move and shows millimetres with three
    // decimals, so the test polls it.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return teil<QLabel>("xPositionAusgabe")->text() == "-2,000"; }, 5000));
    // "X ,Y, Z = 0" und der Material-Nullpunkt mit Z unter 1 mm: nur die Warnung
    QTest::mouseClick(teil<QPushButton>("XYZNull"), Qt::LeftButton);
    ASSERT_TRUE(leer());
    EXPECT_EQ(position(), (std::array<double, 3>{0, 0, 0}));
    QTest::mouseClick(teil<QPushButton>("MaterialNullpunkt"), Qt::LeftButton);
    ASSERT_TRUE(leer());
    ASSERT_FALSE(ui.meldungen.empty());
    EXPECT_EQ(ui.meldungen.back().titel, "Achtung");
}

TEST_F(Handfenster, MessenVomMaterialfensterMitReferenzfahrtUndGrenzen) {
    // Schalter 0,1 mm (10 Schritte) vor dem Start; S = 0,1 mm, damit die Schleichfahrt kurz ist
    Maschinen_Daten& d = fenster->zustand().daten;
    d.EndschalterAus = 1;
    d.AbstandEndschalter = 100;
    // Simulated machine and switches are hooked to the fixture's port, with every switch 10 steps,
    // 0,1 mm, from the start.
    SimulierteMaschine maschine(d);
    maschine.anschliessen(*port);
    SimulierteEndschalter schalter(d, maschine, {10, 10, 10}, SimulierteEndschalter::Richtungen(d));
    schalter.anschliessen(*port);

    fenster->zustand().tabelle = test::TabelleAus({{{0, 0}, {1000, 0}}});
    fenster->aktion("MaterialDaten")->trigger();
    auto* material = fenster->findChild<QWidget*>("MaterialdatenFor");
    ASSERT_NE(material, nullptr);
    ui.antworten = {true};  // "Referenzpunkt angefahren": Ja
    QTest::mouseClick(material->findChild<QPushButton*>("Command3"), Qt::LeftButton);
    ASSERT_TRUE(hand->isVisible());
    ASSERT_TRUE(leer());
    // Only the queued question about the reference point may be reported; anything more means the
    // reference run produced a message.
    EXPECT_TRUE(ui.meldungen.size() == 1) << ui.meldungen.back().text;  // nur die Frage
    EXPECT_TRUE(fenster->maschinenraum().abbild().ReferenzBekannt);
    // Vom Referenzpunkt aus: Zähler auf 0, die sechs Nullpunktknöpfe gesperrt
    EXPECT_EQ(position(), (std::array<double, 3>{0, 0, 0}));
    // With the reference point known, all six zero-point buttons are disabled until Ende.
    for (const char* k :
         {"MaterialNullpunkt", "XYZNull", "ReferenzPunkt", "XNull", "YNull", "ZNull"})
        EXPECT_FALSE(teil<QPushButton>(k)->isEnabled()) << k;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return teil<QLabel>("ReferenzHinweis")->text() ==
                   "Referenzpunkt bekannt: Fahrten bleiben im Arbeitsbereich";
        },
        5000));

    // Zum Schalter hin (X negativ) liegt kein Arbeitsbereich: verweigert
    QTest::mouseClick(teil<QRadioButton>("FeinWahl"), Qt::LeftButton);
    // The message count is taken first so the test can require exactly one new message for the
    // refused move.
    const size_t meldungen = ui.meldungen.size();
    QTest::mouseClick(teil<QPushButton>("X_minus"), Qt::LeftButton);
    ASSERT_TRUE(leer());
    ASSERT_EQ(ui.meldungen.size(), meldungen + 1);
    EXPECT_NE(ui.meldungen.back().text.find("X-Achse aus dem Arbeitsbereich"), std::string::npos);
    EXPECT_EQ(position()[0], 0);
    // In den Arbeitsbereich hinein: 1 mm in X, 0,5 mm in Y
    teil<QLineEdit>("PositionsFahren")->setText("1");
    QTest::mouseClick(teil<QPushButton>("X_plus"), Qt::LeftButton);
    ASSERT_TRUE(leer());
    teil<QLineEdit>("PositionsFahren")->setText("0,5");
    QTest::mouseClick(teil<QPushButton>("Y_Plus"), Qt::LeftButton);
    ASSERT_TRUE(leer());
    EXPECT_EQ(position(), (std::array<double, 3>{100, 50, 0}));

    // "Ende" schreibt die Lage vom Referenzpunkt ins Materialfenster
    const Positionen& p = fenster->zustand().positionen;
    QTest::mouseClick(teil<QPushButton>("Ende"), Qt::LeftButton);
    EXPECT_FALSE(hand->isVisible());
    EXPECT_EQ(material->findChild<QLineEdit*>("Text1_3")->text().toStdString(),
              TausenderFormat(MillimeterAusSchrittenX(d, static_cast<double>(p.RefPositionX))));
    EXPECT_EQ(material->findChild<QLineEdit*>("Text1_4")->text().toStdString(),
              TausenderFormat(MillimeterAusSchrittenY(d, static_cast<double>(p.RefPositionY))));
    for (const char* k : {"MaterialNullpunkt", "ReferenzPunkt"})
        EXPECT_TRUE(teil<QPushButton>(k)->isEnabled()) << k;
    EXPECT_TRUE(maschine.fehler.empty());
    // The machine and switches are locals that end with this test body while the port stays in the
    // fixture; the port's read and write callbacks are cleared so nothing calls into them
    // afterwards.
    port->vorDemLesen = nullptr;
    port->beimSchreiben = nullptr;
}

TEST_F(Handfenster, WerkzeugwechselImLaufDesFraesens) {
    // So öffnet das Fräsen die Handsteuerung nach einer abgelehnten Werkzeugfrage
    std::optional<Lauf> fraesen = fenster->maschinenraum().laufBeginnen(true);
    ASSERT_TRUE(fraesen);
    int ende = 0;
    // The callback counts how often the tool-change session reports its end; the test expects
    // exactly once.
    hand->werkzeugwechselOeffnen(*fraesen, [&] { ++ende; });
    ASSERT_TRUE(hand->isVisible());
    EXPECT_TRUE(hand->werkzeugWechselOffen());
    for (const char* k :
         {"MaterialNullpunkt", "XYZNull", "ReferenzPunkt", "XNull", "YNull", "ZNull"})
        EXPECT_FALSE(teil<QPushButton>(k)->isEnabled()) << k;
    // Das neue Werkzeug bis auf das Material herunter
    teil<QLineEdit>("zVerfahren")->setText("-1,5");
    QTest::mouseClick(teil<QPushButton>("Verfahren"), Qt::LeftButton);
    ASSERT_TRUE(leer());
    // -1,5 mm in Z is -150 steps.
    EXPECT_EQ(position()[2], -150);
    QTest::mouseClick(teil<QPushButton>("Ende"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ende == 1; }, 5000));
    EXPECT_FALSE(hand->isVisible());
    EXPECT_FALSE(hand->werkzeugWechselOffen());
    // Ending the tool change sets the current Z as the new zero plane, so the counter reads 0 and
    // a message confirms it.
    EXPECT_EQ(position()[2], 0);
    EXPECT_EQ(ui.meldungen.back().text, "Z position ist als Nullebene Gesetzt worden !");
    // Der Lauf des Fräsens hält die Wache weiter
    EXPECT_TRUE(fraesen->aktiv());
    EXPECT_TRUE(fenster->kontext().wache.belegt());
    fraesen->beenden();
    EXPECT_FALSE(fenster->kontext().wache.belegt());
}

TEST_F(Handfenster, StopHaeltEineLangeFahrtWaehrendDasFensterZeichnet) {
    oeffnen();
    Bilderzaehler zaehler;
    QLabel* x = teil<QLabel>("xPositionAusgabe");
    x->installEventFilter(&zaehler);
    teil<QLineEdit>("xVerfahren")->setText("100");  // 10 000 Schritte, rund 24 s
    QTest::mouseClick(teil<QPushButton>("Verfahren"), Qt::LeftButton);
    QPushButton* stop = teil<QPushButton>("Stop");
    // Stop is enabled only while a move is running, so this waits for the move to begin.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stop->isEnabled(); }, 5000));
    // Das Fenster zeigt die Fahrt, während sie läuft
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return x->text() != "0,000" && x->text() != "0,010"; }, 10000));
    const int bilderVorher = zaehler.bilder;
    QTest::qWait(300);
    EXPECT_GT(zaehler.bilder, bilderVorher);  // es zeichnet weiter
    QTest::mouseClick(stop, Qt::LeftButton);
    ASSERT_TRUE(leer());
    EXPECT_FALSE(hand->beschaeftigt());
    const double halt = position()[0];
    // The stop lands between the start and the 10 000-step target.
    EXPECT_GT(halt, 0);
    EXPECT_LT(halt, 10000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !stop->isEnabled(); }, 5000));
    // Nichts fährt mehr, bis "Zurücksetzen NOT-AUS"
    EXPECT_TRUE(fenster->maschinenraum().abbild().lampen[4]);
    teil<QLineEdit>("xVerfahren")->setText("1");
    QTest::mouseClick(teil<QPushButton>("Verfahren"), Qt::LeftButton);
    ASSERT_TRUE(leer());
    EXPECT_EQ(position()[0], halt);
    QTest::mouseClick(teil<QPushButton>("NotAusZuruecksetzen"), Qt::LeftButton);
    ASSERT_TRUE(leer());
    EXPECT_FALSE(fenster->maschinenraum().halt().gesetzt());
    teil<QLineEdit>("xVerfahren")->setText("0,5");
    QTest::mouseClick(teil<QPushButton>("Verfahren"), Qt::LeftButton);
    ASSERT_TRUE(leer());
    // After the reset 0,5 mm moves again: exactly 50 steps on top of the stop position.
    EXPECT_EQ(position()[0], halt + 50);
    // Esc hält ebenso
    teil<QLineEdit>("xVerfahren")->setText("100");
    QTest::mouseClick(teil<QPushButton>("Verfahren"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stop->isEnabled(); }, 5000));
    // Escape only reaches the window when it is active, so activation is awaited first.
    hand->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(hand));
    QTest::keyClick(hand, Qt::Key_Escape);
    ASSERT_TRUE(leer());
    EXPECT_TRUE(fenster->maschinenraum().halt().gesetzt());
    // The bound halt + 50 + 10000 is where the full 100 mm move would end; staying below it shows
    // Escape cut the move short.
    EXPECT_LT(position()[0], halt + 50 + 10000);
}

}  // namespace
}  // namespace kelvano
