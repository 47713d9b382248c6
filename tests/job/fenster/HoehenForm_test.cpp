// Höhenfenster: fehlende Materialdaten, Automatik, gleiche Farben, Enter und sorthoehen, Ok.
#include "job/fenster/HoehenForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "support/Fakes.h"
#include "support/Tabellen.h"

namespace kelvano {
namespace {

// Vier Objekte (2, 1, 2, 1 Zeilen) mit den Farben 1, 2, 3, 4
void VierObjekte(test::TestKontext& t, const char* dicke) {
    // Row 1 is the header row and the point rows follow it. Object 1 takes rows 2 and 3, object 2
    // takes row 4, object 3 takes rows 5 and 6, and object 4 takes row 7. The ZPos rows checked in
    // the next test bear this out.
    t.z.tabelle = test::TabelleAus({{{0, 0}, {1, 1}}, {{2, 2}}, {{3, 3}, {4, 4}}, {{5, 5}}});
    // The loop stops one row before anzahl(), so the last row keeps no colour. Each point row gets
    // its own object number as its colour, which gives the colours 1 to 4.
    for (int r = 2; r <= t.z.tabelle.anzahl() - 1; ++r)
        t.z.tabelle.setzeText(r, Farbe, std::string(t.z.tabelle.text(r, NR)));
    // The thickness goes into the header row in µm. "5000" shows as 5 mm and "0" shows as 0 mm.
    t.z.tabelle.setzeText(1, XYmin, dicke);
    t.z.auswahl.ObjektAnzahl = 4;
}

// Collects the item texts of a list in row order, so a whole list can be compared at once.
QStringList Texte(QListWidget* liste) {
    QStringList t;
    for (int i = 0; i < liste->count(); ++i) t << liste->item(i)->text();
    return t;
}

TEST(HoehenForm, OhneMaterialdickeMeldetUndSperrtOk) {
    test::TestKontext t;
    VierObjekte(t, "0");
    HoehenForm fenster(t.k, nullptr);
    // Passing false opens the window without the display lock, so closing it leaves sperrungen
    // empty.
    fenster.oeffnen(false);
    EXPECT_EQ(fenster.windowTitle(), "Opjekte höhen zuweisung");
    // A thickness of 0 gives exactly one message at opening, and Ok stays disabled.
    ASSERT_EQ(t.ui.meldungen.size(), 1u);
    EXPECT_EQ(t.ui.meldungen[0].text, " Bitte Materialdaten Angeben");
    EXPECT_FALSE(fenster.findChild<QPushButton*>("Command1")->isEnabled());
    EXPECT_EQ(fenster.findChild<QLabel*>("Label6")->text(), "Die Materialdicke ist 0 mm");
    EXPECT_EQ(fenster.findChild<QLabel*>("Label1")->text(), "Es wurden 4 Objekte gefunden");
    // AktuellesObjekt 0 still selects the first row. The next test shows object 3 selecting row 2.
    EXPECT_EQ(fenster.findChild<QListWidget*>("List1")->currentRow(), 0);  // AktuellesObjekt 0
    fenster.close();
    EXPECT_TRUE(t.anzeige.sperrungen.empty());
}

TEST(HoehenForm, AutomatischUndOkSchreibtZPos) {
    test::TestKontext t;
    VierObjekte(t, "5000");
    t.z.auswahl.AktuellesObjekt = 3;
    QWidget werkzeugKnopf;
    HoehenForm fenster(t.k, &werkzeugKnopf);
    fenster.oeffnen(true);
    auto* list1 = fenster.findChild<QListWidget*>("List1");
    auto* list2 = fenster.findChild<QListWidget*>("List2");
    auto* check1 = fenster.findChild<QCheckBox*>("Check1");
    auto* check2 = fenster.findChild<QCheckBox*>("Check2");
    EXPECT_EQ(list1->currentRow(), 2);
    EXPECT_EQ(Texte(fenster.findChild<QListWidget*>("List3")), (QStringList{"1", "2", "3", "4"}));
    // Turning on Check1 fills List2 with the automatic heights, forces Check2 on, disables List1
    // and Text1 and jumps to the first row. The last three values equal 5 mm divided by 2, 3 and
    // 4, cut after three decimals.
    check1->click();
    EXPECT_EQ(Texte(list2), (QStringList{"5,5", "2,5", "1,666", "1,25"}));
    EXPECT_TRUE(check2->isChecked());
    EXPECT_FALSE(list1->isEnabled());
    EXPECT_FALSE(fenster.findChild<QLineEdit*>("Text1")->isEnabled());
    EXPECT_EQ(list1->currentRow(), 0);
    check2->click();  // lässt sich nicht abwählen, solange "Automatisch" an ist
    EXPECT_TRUE(check2->isChecked());
    check1->click();  // aus: die Höhen bleiben, Liste und Feld wieder bedienbar
    EXPECT_TRUE(list1->isEnabled());
    // Turning the automatic mode off keeps the heights it computed.
    EXPECT_EQ(Texte(list2), (QStringList{"5,5", "2,5", "1,666", "1,25"}));
    QTest::mouseClick(fenster.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    EXPECT_FALSE(fenster.isVisible());
    // The expected ZPos per row is in µm. Object 1's two rows take 5500, object 2 takes 2500,
    // object 3 takes 1666 from "1,666" and object 4 takes 1250. The header row and the last row
    // keep "0".
    const char* zpos[] = {"0", "5500", "5500", "2500", "1666", "1666", "1250", "0"};
    for (int r = 1; r <= t.z.tabelle.anzahl(); ++r)
        EXPECT_EQ(t.z.tabelle.text(r, ZPos), zpos[r - 1]) << "Zeile " << r;
    // Opening with true takes the lock, and Ok releases it.
    EXPECT_EQ(t.anzeige.sperrungen, (std::vector<bool>{true, false}));
    EXPECT_EQ(t.anzeige.neuGezeichnet, 0);  // Ok zeichnet nicht und rechnet keine Konturen
}

TEST(HoehenForm, GleicheFarbenEnterUndSorthoehen) {
    test::TestKontext t;
    VierObjekte(t, "5000");
    t.z.tabelle.setzeText(6, Farbe, "02");  // Objekt 4 hat den Farbtext "02"
    t.z.tabelle.setzeText(5, Farbe, "2");   // Objekt 3 die Farbe 2
    t.z.tabelle.setzeText(4, Farbe, "2");
    HoehenForm fenster(t.k, nullptr);
    fenster.oeffnen(false);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    auto* list1 = fenster.findChild<QListWidget*>("List1");
    auto* list2 = fenster.findChild<QListWidget*>("List2");
    auto* text1 = fenster.findChild<QLineEdit*>("Text1");
    // Check2 makes an entered height apply to every object with the same colour.
    fenster.findChild<QCheckBox*>("Check2")->click();
    list1->setCurrentRow(1);
    text1->selectAll();
    QTest::keyClicks(text1, "3.5");
    // Text1 updates List2 as soon as the text is typed, and "3.5" shows as "3,5". Object 3 gets
    // the value too, because its row 5 also has the colour "2".
    EXPECT_EQ(Texte(list2), (QStringList{"0", "3,5", "3,5", "0"}));
    // Enter: nächste Zeile und Fokus auf die Liste; nach der letzten auf "Ok" und zur ersten
    QTest::keyClick(text1, Qt::Key_Return);
    // Enter moves from row 1 to row 2 and gives focus to List1. Enter in List1 gives focus back to
    // Text1.
    EXPECT_EQ(list1->currentRow(), 2);
    EXPECT_EQ(QApplication::focusWidget(), list1);
    QTest::keyClick(list1, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), text1);
    list1->setCurrentRow(3);
    QTest::keyClick(text1, Qt::Key_Return);
    // Enter on the last row wraps to row 0 and moves focus to Ok.
    EXPECT_EQ(list1->currentRow(), 0);
    EXPECT_EQ(QApplication::focusWidget(), fenster.findChild<QPushButton*>("Command1"));
    text1->setFocus();
    text1->clear();
    text1->clearFocus();  // leer verlassen: "0"
    // Leaving Text1 empty writes "0" into the field and into List2 for the current row, which is
    // 0.
    EXPECT_EQ(text1->text(), "0");
    EXPECT_EQ(list2->item(0)->text(), "0");
    // sorthoehen moves the selection down one row and wraps after the last row, and List2 moves to
    // the same row.
    fenster.sorthoehen();
    EXPECT_EQ(list1->currentRow(), 1);
    list1->setCurrentRow(3);
    fenster.sorthoehen();
    EXPECT_EQ(list1->currentRow(), 0);
    EXPECT_EQ(list2->currentRow(), 0);
    QTest::mouseClick(fenster.findChild<QPushButton*>("Command2"), Qt::LeftButton);
    // Cancel leaves row 4 (object 2) at "0", even though its height was set to 3,5.
    EXPECT_EQ(t.z.tabelle.text(4, ZPos), "0");  // Abbrechen schreibt nichts
}

}  // namespace
}  // namespace kelvano
