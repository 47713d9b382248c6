// Materialfenster: Felder und Tasten, OK schreibt die Kopfzeile, Referenzknopf, leere Tabelle.
#include "job/fenster/MaterialdatenFor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "support/Fakes.h"
#include "support/Tabellen.h"

namespace kelvano {
namespace {

// The six fields are named Text1_0 to Text1_5. As the tests read them, field 0 is the thickness,
// field 1 goes to Zmin, field 2 shows Z_Max_Zu, field 3 is X and field 5 is Z of the reference
// point.
QLineEdit* Feld(QWidget& w, int i) {
    return w.findChild<QLineEdit*>(QString("Text1_%1").arg(i));
}

// Sends a FocusOut event straight to the field, so its leave handling runs without a real focus
// change.
void FokusWeg(QWidget* feld) {
    QFocusEvent weg(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(feld, &weg);
}

// With the default empty table every field shows "0", and both Ok and the reference button are
// disabled.
TEST(MaterialdatenFor, LeereTabelleSperrtOkUndReferenz) {
    test::TestKontext t;
    Referenzlauf lauf;
    MaterialdatenFor fenster(t.k, lauf, nullptr);
    fenster.oeffnen(true);
    EXPECT_EQ(fenster.windowTitle(), "Daten des verwendeten Materials");
    EXPECT_FALSE(fenster.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(fenster.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Feld(fenster, i)->text(), "0");
    EXPECT_FALSE(fenster.findChild<QPushButton*>("Command1")->isEnabled());
    EXPECT_FALSE(fenster.findChild<QPushButton*>("Command3")->isEnabled());
    EXPECT_EQ(fenster.findChild<QPushButton*>("Command3")->toolTip(),
              "Anfahren der X Y Z Position vom Referenzpunkt manuell");
    fenster.close();
    // Opening with true takes the lock and closing releases it, giving exactly two entries.
    EXPECT_EQ(t.anzeige.sperrungen, (std::vector<bool>{true, false}));
}

TEST(MaterialdatenFor, TastenLeereFelderUndOk) {
    test::TestKontext t;
    // One object with two points. Z_Max_Zu is in µm, so 200000 shows as "200" in field 2.
    t.z.tabelle = test::TabelleAus({{{0, 0}, {1000, 0}}});
    t.z.tabelle.setzeText(1, Z_Max_Zu, "200000");
    Referenzlauf lauf;
    QWidget hoehenKnopf;
    MaterialdatenFor fenster(t.k, lauf, &hoehenKnopf);
    fenster.oeffnen(true);
    EXPECT_EQ(Feld(fenster, 2)->text(), "200");
    // The focus checks below need the window to be active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));

    QLineEdit* dicke = Feld(fenster, 0);
    dicke->setFocus();
    dicke->clear();
    QTest::keyClicks(dicke, "12.5x");  // "." wird ",", "x" fällt weg
    EXPECT_EQ(dicke->text(), "12,5");
    // Return moves focus to the next field. In the last field, field 5, it moves focus to Ok.
    QTest::keyClick(dicke, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Feld(fenster, 1));
    QTest::keyClick(Feld(fenster, 5), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), fenster.findChild<QPushButton*>("Command1"));

    Feld(fenster, 1)->clear();
    // Emptied field 1 becomes "0" when it is left, and Ok later stores that as Zmin "0".
    FokusWeg(Feld(fenster, 1));
    EXPECT_EQ(Feld(fenster, 1)->text(), "0");
    // -0,0005 mm is -0,5 µm, and Ok stores it in XPos as "-1".
    Feld(fenster, 3)->setText("-0,0005");

    QTest::mouseClick(fenster.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    EXPECT_FALSE(fenster.isVisible());
    // Ok converts mm to µm, so 12,5 becomes 12500. Z_Max_Zu keeps 200000 from the untouched "200".
    EXPECT_EQ(t.z.tabelle.text(1, XYmin), "12500");
    EXPECT_EQ(t.z.tabelle.text(1, Zmin), "0");
    EXPECT_EQ(t.z.tabelle.text(1, Z_Max_Zu), "200000");
    EXPECT_EQ(t.z.tabelle.text(1, XPos), "-1");
    // Ok redraws exactly once and releases the lock taken at opening.
    EXPECT_EQ(t.anzeige.neuGezeichnet, 1);
    EXPECT_EQ(t.anzeige.sperrungen, (std::vector<bool>{true, false}));

    // Wieder geöffnet zeigt es die gespeicherten Werte; Abbrechen schreibt nichts
    fenster.oeffnen(false);
    // The stored 12500 µm comes back into the field as "12,5".
    EXPECT_EQ(dicke->text(), "12,5");
    dicke->setText("99");
    QTest::mouseClick(fenster.findChild<QPushButton*>("Command2"), Qt::LeftButton);
    EXPECT_EQ(t.z.tabelle.text(1, XYmin), "12500");
    EXPECT_EQ(t.anzeige.sperrungen.size(), 2u);  // ohne Sperre geöffnet
}

// Das Öffnen betritt das Feld der Materialstärke: "5" getippt ergibt 5, nicht "05"; auch beim
// zweiten Öffnen
TEST(MaterialdatenFor, StaerkeBeimOeffnenMarkiert) {
    test::TestKontext t;
    t.z.tabelle = test::TabelleAus({{{0, 0}, {1000, 0}}});
    Referenzlauf lauf;
    MaterialdatenFor fenster(t.k, lauf, nullptr);
    // Both lock modes use the same window, so the thickness field has to be selected again on the
    // second opening.
    for (const bool sperren : {true, false}) {
        fenster.oeffnen(sperren);
        // Activates the window and handles pending events, so the focus set at opening is in place
        // before it is checked.
        QApplication::setActiveWindow(&fenster);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), Feld(fenster, 0));
        // The typed "5" has to replace the selected "0" instead of being added to it.
        QTest::keyClicks(Feld(fenster, 0), "5");
        EXPECT_EQ(Feld(fenster, 0)->text(), "5") << sperren;
        // Cancel closes the window between the two runs.
        QTest::mouseClick(fenster.findChild<QPushButton*>("Command2"), Qt::LeftButton);
    }
}

TEST(MaterialdatenFor, ReferenzknopfUndGemesseneLage) {
    test::TestKontext t;
    t.z.tabelle = test::TabelleAus({{{0, 0}, {1000, 0}}});
    Referenzlauf lauf;
    int handsteuerung = 0;
    // This hook stands for the manual control started by the reference button. It counts its calls
    // and hands back a measured position.
    t.fenster.referenzUndHandsteuerung = [&] {
        ++handsteuerung;
        // Die Handsteuerung schreibt beim "Ende" die gemessene Lage zurück
        lauf.positionenUebernehmen("10,5", "20", "-3,25");
    };
    MaterialdatenFor fenster(t.k, lauf, nullptr);
    fenster.oeffnen(true);
    auto* referenz = fenster.findChild<QPushButton*>("Command3");
    // No answer is queued, so the confirmation is declined and neither ReferenzAufruf nor the hook
    // runs.
    QTest::mouseClick(referenz, Qt::LeftButton);  // Nein
    EXPECT_EQ(lauf.ReferenzAufruf, 0);
    EXPECT_EQ(handsteuerung, 0);
    // Queues a yes for the next confirmation.
    t.ui.antworten.push_back(true);
    QTest::mouseClick(referenz, Qt::LeftButton);
    EXPECT_EQ(lauf.ReferenzAufruf, 1);
    EXPECT_EQ(handsteuerung, 1);
    // The measured X and Z arrive in fields 3 and 5 in their comma form, unchanged.
    EXPECT_EQ(Feld(fenster, 3)->text(), "10,5");
    EXPECT_EQ(Feld(fenster, 5)->text(), "-3,25");
    // Ok resets ReferenzAufruf and stores the fields in µm: 10,5 mm becomes 10500 and -3,25 mm
    // becomes -3250.
    QTest::mouseClick(fenster.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    EXPECT_EQ(lauf.ReferenzAufruf, 0);
    EXPECT_EQ(t.z.tabelle.text(1, XPos), "10500");
    EXPECT_EQ(t.z.tabelle.text(1, ZPos), "-3250");
    EXPECT_FALSE(lauf.positionenUebernehmen);  // geschlossen: nichts mehr zu übernehmen
}

}  // namespace
}  // namespace kelvano
