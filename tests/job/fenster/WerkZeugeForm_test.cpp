// Werkzeugfenster: Listen, gleiche Höhen, Tastenregeln, Vorgaben beim Verlassen, Ok mit Konturen.
#include "job/fenster/WerkZeugeForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "support/Fakes.h"
#include "support/Tabellen.h"

namespace kelvano {
namespace {

// Drei Objekte; 1 und 2 in 2,5 mm Höhe, 3 in 1 mm; Materialdicke 5 mm
void DreiObjekte(test::TestKontext& t) {
    // Each object has two points. Object 1 takes rows 2 and 3, object 2 takes rows 4 and 5, and
    // object 3 takes rows 6 and 7.
    t.z.tabelle = test::TabelleAus(
        {{{0, 0}, {10000, 0}}, {{0, 5000}, {10000, 5000}}, {{0, 9000}, {9000, 9000}}});
    const char* hoehe[] = {"2500", "2500", "1000"};
    // Each height is looked up by the row's object number in NR and is given in µm. The last row
    // is skipped.
    for (int r = 2; r <= t.z.tabelle.anzahl() - 1; ++r)
        t.z.tabelle.setzeText(r, ZPos, hoehe[static_cast<int>(t.z.tabelle.zahl(r, NR)) - 1]);
    t.z.tabelle.setzeText(1, XYmin, "5000");
    t.z.auswahl.ObjektAnzahl = 3;
    // Object 1 is the current object, so inputs first go to the first list row.
    t.z.auswahl.AktuellesObjekt = 1;
}

// Looks the list up by its UTF-8 name, because names such as "Höhe2" contain a non-ASCII letter.
QStringList Texte(QWidget& w, const char* liste) {
    auto* l = w.findChild<QListWidget*>(QString::fromUtf8(liste));
    QStringList t;
    for (int i = 0; i < l->count(); ++i) t << l->item(i)->text();
    return t;
}

// The input fields are named Text1 to Text5.
QLineEdit* Feld(QWidget& w, int i) {
    return w.findChild<QLineEdit*>(QString("Text%1").arg(i));
}

TEST(WerkZeugeForm, GleicheHoehenUndAuswahlAlsEingabe) {
    test::TestKontext t;
    DreiObjekte(t);
    WerkZeugeForm fenster(t.k, nullptr);
    fenster.oeffnen(true);
    EXPECT_EQ(fenster.windowTitle(), "Zuweisung der Werkzeuge");
    EXPECT_EQ(fenster.findChild<QLabel*>("Label9")->text(), "Die Materialdicke ist 5 mm");
    // Option2 starts checked and the Kontur01 list is hidden. Heights are listed in mm with a
    // comma.
    EXPECT_TRUE(fenster.findChild<QRadioButton*>("Option2")->isChecked());
    EXPECT_TRUE(fenster.findChild<QListWidget*>("Kontur01")->isHidden());
    EXPECT_EQ(Texte(fenster, "Höhe2"), (QStringList{"2,5", "2,5", "1"}));
    EXPECT_EQ(Feld(fenster, 1)->text(), "1 (Fräser)");

    // Ohne das Kästchen ändert eine Eingabe nur das gewählte Objekt
    Feld(fenster, 2)->setText("6");
    EXPECT_EQ(Texte(fenster, "Durchmesser"), (QStringList{"6", "0", "0"}));
    // With Check1 on, an input goes to every object at the current object's height. Here that is
    // objects 1 and 2 at 2,5 mm, and not object 3 at 1 mm.
    fenster.findChild<QCheckBox*>("Check1")->click();
    Feld(fenster, 2)->setText("3,175");
    EXPECT_EQ(Texte(fenster, "Durchmesser"), (QStringList{"3,175", "3,175", "0"}));
    // Option3 writes " 2" into Kontur01 for the same two objects, while object 3 keeps "0".
    fenster.findChild<QRadioButton*>("Option3")->click();  // links
    EXPECT_EQ(Texte(fenster, "Kontur01"), (QStringList{" 2", " 2", "0"}));
    // Ein Objekt wählen gibt seine Werte allen Objekten seiner Höhe
    auto* objekte = fenster.findChild<QListWidget*>("opjekt2");
    Feld(fenster, 3)->setText("150,5");
    // Selecting object 3 loads its own values into the fields and options: feed "0" and Option2.
    objekte->setCurrentRow(2);
    EXPECT_EQ(Feld(fenster, 3)->text(), "0");
    EXPECT_TRUE(fenster.findChild<QRadioButton*>("Option2")->isChecked());
    // Die Option "keine" ging dabei an: das zählt wie ein Klick
    EXPECT_EQ(Texte(fenster, "Kontur01"), (QStringList{" 2", " 2", " 0"}));
    // Back on object 2, the 150,5 typed earlier shows for objects 1 and 2 only, and selecting
    // leaves Kontur01 as it was.
    objekte->setCurrentRow(1);
    EXPECT_EQ(Texte(fenster, "vorschunbXY"), (QStringList{"150,5", "150,5", "0"}));
    EXPECT_EQ(Texte(fenster, "Kontur01"), (QStringList{" 2", " 2", " 0"}));
    fenster.close();
}

// Das Fenster passt auf einen Bildschirm mit 1280 × 1024 Punkten, jede Liste und jeder Kopf liegt
// ganz darin, auch die letzte Spalte "Maximale Z Zustellung:"
TEST(WerkZeugeForm, PasstAuf1280Mal1024) {
    test::TestKontext t;
    DreiObjekte(t);
    // A long tool name checks that the layout still fits when the text is wide.
    t.z.tabelle.setzeText(2, Werkzeug_Art, "Schaftfräser 3 mm, zweischneidig");
    WerkZeugeForm fenster(t.k, nullptr);
    fenster.oeffnen(true);
    EXPECT_LE(fenster.frameGeometry().width(), 1280);
    EXPECT_LE(fenster.frameGeometry().height(), 1024);
    // Every list must lie inside the window's client rectangle and be at least 60 pixels wide.
    const QRect innen = fenster.rect();
    for (const char* name : {"opjekt2", "Höhe2", "Werkzeug", "Durchmesser", "vorschunbXY",
                             "VorschubZ", "ZustellungZ"}) {
        auto* liste = fenster.findChild<QListWidget*>(QString::fromUtf8(name));
        EXPECT_TRUE(innen.contains(liste->geometry())) << name;
        EXPECT_GE(liste->width(), 60) << name;
    }
    for (QLabel* kopf : fenster.findChildren<QLabel*>()) {
        EXPECT_TRUE(innen.contains(kopf->geometry())) << kopf->text().toStdString();
        // A word-wrapped label must be tall enough for its text at its current width, so that no
        // line is cut off.
        if (kopf->wordWrap()) {
            EXPECT_GE(kopf->height(), kopf->heightForWidth(kopf->width()))
                << kopf->text().toStdString();
        }
    }
    fenster.close();
}

TEST(WerkZeugeForm, TastenUndVorgabenBeimVerlassen) {
    test::TestKontext t;
    DreiObjekte(t);
    WerkZeugeForm fenster(t.k, nullptr);
    fenster.oeffnen(true);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    QLineEdit* werkzeug = Feld(fenster, 1);
    werkzeug->setFocus();
    werkzeug->clear();
    QTest::keyClicks(werkzeug, "V,30");  // im Werkzeugtext wird ',' zu '.'
    EXPECT_EQ(werkzeug->text(), "V.30");
    // Return moves from the tool field to field 2.
    QTest::keyClick(werkzeug, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Feld(fenster, 2));
    QTest::keyClicks(Feld(fenster, 2), "a2.5");  // die "0" war beim Betreten markiert
    // In number fields the letter is dropped and the point becomes a comma. The tool field does
    // the opposite with its comma.
    EXPECT_EQ(Feld(fenster, 2)->text(), "2,5");
    // Return in the last field goes to Option2, and Return there goes on to the object list.
    QTest::keyClick(Feld(fenster, 5), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), fenster.findChild<QRadioButton*>("Option2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), fenster.findChild<QListWidget*>("opjekt2"));

    // These are the defaults each field takes when it is left empty, in field order Text1 to
    // Text5.
    const char* vorgaben[] = {"Fräser", "0", "100", "80", "0,1"};
    for (int i = 1; i <= 5; ++i) {
        QLineEdit* feld = Feld(fenster, i);
        feld->setFocus();
        feld->clear();
        // Losing focus while the field is empty puts the default in.
        feld->clearFocus();
        EXPECT_EQ(feld->text(), QString::fromUtf8(vorgaben[i - 1])) << "Text" << i;
    }
    fenster.close();
}

TEST(WerkZeugeForm, OkSpeichertUndRechnetDieKonturen) {
    test::TestKontext t;
    DreiObjekte(t);
    t.z.ansicht.KonturModus = 1;
    t.z.tabelle.setzeText(6, Korektur, "7");  // Objekt 3 wird nicht angefasst
    t.z.tabelle.setzeText(7, Korektur, "7");
    QWidget hauptfenster;
    WerkZeugeForm fenster(t.k, &hauptfenster);
    fenster.oeffnen(true);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    // With Check1 off, these inputs go only to the current object 1. Object 3's rows keep Korektur
    // "7".
    Feld(fenster, 2)->setText("2");
    Feld(fenster, 3)->setText("150,5");
    // Field 5 is emptied and then left, so it takes its default "0,1".
    Feld(fenster, 5)->setText("");
    Feld(fenster, 5)->setFocus();
    Feld(fenster, 5)->clearFocus();
    fenster.findChild<QRadioButton*>("Option3")->click();
    QTest::mouseClick(fenster.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    EXPECT_FALSE(fenster.isVisible());
    Punkttabelle& tab = t.z.tabelle;
    // Ok stores the values in µm in object 1's rows: the 2 mm diameter as 2000 and the 0,1 mm Z
    // infeed as 100. The XY feed 150,5 is stored as "150".
    EXPECT_EQ(tab.text(2, Durchmesser), "2000");
    EXPECT_EQ(tab.text(3, XYmin), "150");
    EXPECT_EQ(tab.text(3, Z_Max_Zu), "100");
    // Option3 is stored as the Korektur text " 2".
    EXPECT_EQ(tab.text(3, Korektur), " 2");
    EXPECT_EQ(tab.text(7, Korektur), "7");
    // Die Konturen sind einmal gerechnet: Objekt 1 links versetzt, Objekt 3 ohne Korrektur
    EXPECT_EQ(tab.text(2, XKorektur), "1000");
    EXPECT_EQ(tab.text(2, YKorektur), "1000");
    // Object 3 keeps its own X of 9000 as its corrected X.
    EXPECT_EQ(tab.text(7, XKorektur), "9000");
    // Ok computes and redraws once, and releases the lock taken at opening.
    EXPECT_EQ(t.anzeige.neuGezeichnet, 1);
    EXPECT_EQ(t.anzeige.sperrungen, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace kelvano
