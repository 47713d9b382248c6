// Fenster der Bearbeitung: Felder, Vorgaben, Enter-Reihenfolge, OK und die Sperre des
// Hauptfensters; die Verdrahtung der Menüeinträge.
#include "edit/fenster/Transformfenster.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "edit/Bearbeitungsumgebung.h"
#include "edit/fenster/BearbeitungBefehle.h"
#include "support/Punktvergleich.h"
#include "support/Tabellen.h"

namespace kelvano {
namespace {

using test::ObjektPunkte;
using test::Punkt;
using test::TabelleAus;
using Punktliste = std::vector<Punkt>;

// Exercises the edit dialogs Verschieben, Drehen, Skalieren and Punkte as real Qt widgets. The
// tests find children by object name, type with QTest, and check the table, the redraws and the
// main-window lock that the test environment records. Showing a dialog locks the main window, and
// OK or cancel releases it, which shows up as true and then false in anzeige.sperrungen. Kind
// records a failure for a missing child but still returns the null pointer. The last test connects
// menu actions and tool buttons through BearbeitungBefehleVerbinden and checks when a command is
// ignored.
template <typename T>
T* Kind(QWidget& w, const char* name) {
    T* kind = w.findChild<T*>(name);
    EXPECT_NE(kind, nullptr) << name;
    return kind;
}

void Zeigen(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    // Waiting for activation lets later key clicks and focus checks reach this window.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
}

void Eingeben(QLineEdit* feld, const QString& text) {
    feld->setFocus();
    // Selecting everything first makes the typed text replace the field instead of being appended.
    feld->selectAll();
    QTest::keyClicks(feld, text);
}

TEST(VerschiebenFenster, FelderEnterUndOk) {
    test::Bearbeitungsumgebung u;
    u.z.tabelle = TabelleAus({{{0, 0}, {1000, 3000}}, {{5000, 2000}, {10000, 2000}}});
    // Row 4 is the first point of object 2, so the dialog moves that object.
    u.z.auswahl.AktuelleZeile = 4;
    Verschieben f(u.k);
    EXPECT_EQ(f.windowTitle(), "Objekt verschieben");
    EXPECT_TRUE(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    auto* x = Kind<QLineEdit>(f, "Text1_0");
    auto* y = Kind<QLineEdit>(f, "Text1_1");
    auto* ok = Kind<QPushButton>(f, "Command1_0");
    EXPECT_EQ(Kind<QPushButton>(f, "Command1_1")->text(), "abbrechen");
    EXPECT_EQ(x->text(), "0");
    Zeigen(f);
    // Showing alone locks the main window once.
    EXPECT_EQ(u.anzeige.sperrungen, std::vector<bool>{true});
    // Enter: X -> Y -> OK; ein leer verlassenes Feld bekommt "0"
    Eingeben(x, "2.5");  // der Filter macht aus "." ein Komma
    QTest::keyClick(x, Qt::Key_Return);
    EXPECT_EQ(x->text(), "2,5");
    EXPECT_TRUE(y->hasFocus());
    y->clear();
    // An empty Y is filled with "0" when Enter leaves it.
    QTest::keyClick(y, Qt::Key_Return);
    EXPECT_EQ(y->text(), "0");
    EXPECT_TRUE(ok->hasFocus());
    // Enter on OK accepts: the dialog hides, object 2 moves by 2.5 mm to 7500 and 12500, one
    // redraw happens and the lock is released.
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(ObjektPunkte(u.z.tabelle, 2), (Punktliste{{7500, 2000}, {12500, 2000}}));
    EXPECT_EQ(u.anzeige.neuGezeichnet, 1);
    EXPECT_EQ(u.anzeige.sperrungen, (std::vector<bool>{true, false}));

    // Abbrechen ändert nichts und gibt das Hauptfenster frei
    Verschieben g(u.k);
    Zeigen(g);
    Eingeben(Kind<QLineEdit>(g, "Text1_0"), "9");
    QTest::mouseClick(Kind<QPushButton>(g, "Command1_1"), Qt::LeftButton);
    EXPECT_EQ(ObjektPunkte(u.z.tabelle, 2), (Punktliste{{7500, 2000}, {12500, 2000}}));
    EXPECT_EQ(u.anzeige.sperrungen.back(), false);
}

TEST(DrehenFenster, OkGesperrtOhneTabelleUndDreht) {
    test::Bearbeitungsumgebung leer;
    // With an empty table, OK is disabled from the start.
    Drehen ohne(leer.k);
    EXPECT_FALSE(Kind<QPushButton>(ohne, "Command1")->isEnabled());

    test::Bearbeitungsumgebung u;
    u.z.tabelle = TabelleAus({{{10000, 0}, {20000, 0}}});
    // Contour mode makes the rotation ask once for all contours to be recomputed.
    u.z.ansicht.KonturModus = 1;
    Drehen f(u.k);
    EXPECT_EQ(f.windowTitle(), "Drehen Opjeckt");
    auto* feld = Kind<QLineEdit>(f, "Text1");
    auto* ok = Kind<QPushButton>(f, "Command1");
    EXPECT_EQ(Kind<QPushButton>(f, "Command2")->text(), "Abbrechen");
    EXPECT_EQ(feld->text(), "0");
    EXPECT_TRUE(ok->isEnabled());
    Zeigen(f);
    Eingeben(feld, "90");
    QTest::keyClick(feld, Qt::Key_Return);
    EXPECT_TRUE(ok->hasFocus());
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    // (10000, 0) and (20000, 0) turned by 90° give X 0 and Y 10000 and 20000; the shift then
    // lowers Y by 10000.
    EXPECT_EQ(ObjektPunkte(u.z.tabelle, 1), (Punktliste{{0, 0}, {0, 10000}}));
    EXPECT_EQ(u.alleKonturen, 1);
    EXPECT_EQ(u.ui.zeiger, (std::vector<int>{11, 0}));
    EXPECT_EQ(u.anzeige.sperrungen, (std::vector<bool>{true, false}));

    // Kein Zahltext: Meldung, das Fenster bleibt offen, nichts ändert sich
    Drehen g(u.k);
    Zeigen(g);
    // A lone minus sign is not a number, so OK shows one message and keeps the dialog open.
    Eingeben(Kind<QLineEdit>(g, "Text1"), "-");
    QTest::mouseClick(Kind<QPushButton>(g, "Command1"), Qt::LeftButton);
    EXPECT_TRUE(g.isVisible());
    EXPECT_EQ(u.ui.meldungen.size(), 1u);
    EXPECT_EQ(ObjektPunkte(u.z.tabelle, 1), (Punktliste{{0, 0}, {0, 10000}}));
    // OK left g open, so it is closed here.
    g.reject();
}

TEST(SkalierenFenster, GroessenFelderUndOk) {
    test::Bearbeitungsumgebung leer;
    Skalieren ohne(leer.k);
    EXPECT_FALSE(Kind<QPushButton>(ohne, "Command1")->isEnabled());

    test::Bearbeitungsumgebung u;
    // The extent is 12345 wide and 2000 high, shown in mm as "12,345" and "2".
    u.z.tabelle = TabelleAus({{{12345, 2000}, {0, 0}}});
    Skalieren f(u.k);
    EXPECT_EQ(f.windowTitle(), "Skalieren");
    auto* x = Kind<QLineEdit>(f, "Text1");
    auto* y = Kind<QLineEdit>(f, "Text2");
    auto* beide = Kind<QCheckBox>(f, "Check1");
    auto* ok = Kind<QPushButton>(f, "Command1");
    EXPECT_EQ(Kind<QLabel>(f, "Label1")->text(), "12,345");
    EXPECT_EQ(Kind<QLabel>(f, "Label2")->text(), "2");
    EXPECT_EQ(Kind<QLabel>(f, "Label8")->text(), "12,345");
    EXPECT_EQ(x->text(), "100");
    EXPECT_TRUE(beide->isChecked());
    EXPECT_EQ(beide->text(), "X und Y skalieren");
    EXPECT_FALSE(y->isEnabled());
    Zeigen(f);
    // Angehakt: Text2 folgt Text1, Enter führt zu OK
    Eingeben(x, "200");
    EXPECT_EQ(y->text(), "200");
    EXPECT_EQ(Kind<QLabel>(f, "Label8")->text(), "24,69");
    EXPECT_EQ(Kind<QLabel>(f, "Label9")->text(), "4");
    QTest::keyClick(x, Qt::Key_Return);
    EXPECT_TRUE(ok->hasFocus());
    // Ohne Haken: Text2 frei, Enter von Text1 nach Text2, von dort nach OK
    beide->setChecked(false);
    EXPECT_TRUE(y->isEnabled());
    x->setFocus();
    Eingeben(x, "50");
    EXPECT_EQ(y->text(), "200");
    QTest::keyClick(x, Qt::Key_Return);
    EXPECT_TRUE(y->hasFocus());
    y->clear();
    QTest::keyClick(y, Qt::Key_Return);
    // An empty Y left with Enter becomes 100, which keeps the height.
    EXPECT_EQ(y->text(), "100");
    EXPECT_TRUE(ok->hasFocus());
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    // X at 50 % turns 12345 into 6172 (rounded down); Y at 100 % keeps 2000.
    EXPECT_EQ(ObjektPunkte(u.z.tabelle, 1), (Punktliste{{6172, 2000}, {0, 0}}));
    EXPECT_EQ(u.alleKonturen, 0);  // Punktmodus
    EXPECT_EQ(u.anzeige.neuGezeichnet, 1);
}

// Das Öffnen betritt das erste Feld: sein Text ist markiert, getippte Ziffern ersetzen ihn. Ein
// zweites Öffnen desselben Fensters ebenso.
TEST(Bearbeitungsfenster, ErstesFeldBeimOeffnenMarkiert) {
    test::Bearbeitungsumgebung u;
    u.z.tabelle = TabelleAus({{{12345, 2000}, {0, 0}}});
    u.z.auswahl.AktuelleZeile = 2;
    std::map<std::string, std::function<std::unique_ptr<QDialog>()>> fenster = {
        {"Verschieben", [&] { return std::make_unique<Verschieben>(u.k); }},
        {"Drehen", [&] { return std::make_unique<Drehen>(u.k); }},
        {"Skalieren", [&] { return std::make_unique<Skalieren>(u.k); }},
    };
    for (auto& [name, machen] : fenster) {
        std::unique_ptr<QDialog> f = machen();
        for (int mal = 1; mal <= 2; ++mal) {
            Zeigen(*f);
            // processEvents lets the dialog's own focus handling run before the focus widget is
            // read.
            QApplication::processEvents();
            auto* feld = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(feld, nullptr) << name;
            const QString vorher = feld->text();
            EXPECT_EQ(feld->selectedText(), vorher) << name << " " << mal;
            QTest::keyClicks(feld, "50");
            EXPECT_EQ(feld->text(), "50")
                << name << " " << mal << ", vorher " << vorher.toStdString();
            // Restoring the text before rejecting means the second opening starts from the same
            // value.
            feld->setText(vorher);
            f->reject();
        }
    }
}

TEST(PunkteFenster, RelativAbsolutUndOk) {
    test::Bearbeitungsumgebung u;
    u.z.tabelle = TabelleAus({{{10000, 20000}, {0, 0}}});
    // The header XPos of 5000 is the material offset, so the point at 10 mm shows as 15 in the
    // label and in the absolute fields.
    u.z.tabelle.setzeText(1, XPos, "5000");
    u.z.auswahl.AktuelleZeile = 2;
    kelvano::Punkte f(u.k);
    EXPECT_EQ(f.windowTitle(), "Punkt verschieben");
    auto* relativ = Kind<QRadioButton>(f, "Option1");
    auto* absolut = Kind<QRadioButton>(f, "Option3");
    auto* x = Kind<QLineEdit>(f, "TextX_Rech");
    auto* y = Kind<QLineEdit>(f, "TextY_Rech");
    auto* ok = Kind<QPushButton>(f, "OK_BTN_Punkt");
    EXPECT_TRUE(relativ->isChecked());
    EXPECT_EQ(relativ->text(), "Relativ");
    EXPECT_EQ(absolut->text(), "Absolut");
    EXPECT_EQ(Kind<QLabel>(f, "Label3")->text(), "X: 15");
    EXPECT_EQ(Kind<QLabel>(f, "Label5")->text(), "Y: 20");
    EXPECT_EQ(x->text(), "0");
    Zeigen(f);
    // Switching to absolute fills the fields with the point's current position.
    absolut->click();
    EXPECT_EQ(x->text(), "15");
    EXPECT_EQ(y->text(), "20");
    // Leer verlassen: im absoluten Modus die Lage des Punkts
    y->clear();
    QTest::keyClick(y, Qt::Key_Return);
    EXPECT_EQ(y->text(), "20");
    EXPECT_TRUE(ok->hasFocus());
    // Going back to relative resets the fields to 0.
    relativ->click();
    EXPECT_EQ(x->text(), "0");
    absolut->click();
    Eingeben(x, "20");
    QTest::keyClick(x, Qt::Key_Return);
    EXPECT_TRUE(ok->hasFocus());
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    // Absolute 20 mm minus the 5 mm offset is stored as 15000; Y 20 with no Y offset is stored as
    // 20000.
    EXPECT_EQ(u.z.tabelle.text(2, XPos), "15000");
    EXPECT_EQ(u.z.tabelle.text(2, YPos), "20000");
    EXPECT_EQ(u.anzeige.sperrungen, (std::vector<bool>{true, false}));
}

TEST(BearbeitungBefehle, MenueUndKnopfNurImFreienModus) {
    test::Bearbeitungsumgebung u;
    u.z.tabelle = TabelleAus({{{0, 0}, {10, 0}, {20, 0}}});
    u.z.auswahl.AktuelleZeile = 3;
    QWidget haupt;
    std::map<std::string, std::unique_ptr<QAction>> aktionen;
    std::map<std::string, std::unique_ptr<QToolButton>> knoepfe;
    Bearbeitungsanschluss a;
    // Actions and buttons are created on first request by name and owned by the maps, so the test
    // can trigger exactly what BearbeitungBefehleVerbinden connected.
    a.aktion = [&](const char* n) {
        auto& p = aktionen[n];
        if (!p) p = std::make_unique<QAction>();
        return p.get();
    };
    a.knopf = [&](const char* n) {
        auto& p = knoepfe[n];
        if (!p) p = std::make_unique<QToolButton>();
        return p.get();
    };
    a.hauptfenster = &haupt;
    BearbeitungBefehleVerbinden(u.k, a);
    // Three points plus the header and end row make five rows; each insertion adds one.
    aktionen["M_Punkt_Plus"]->trigger();
    EXPECT_EQ(u.z.tabelle.anzahl(), 6);
    knoepfe["PunktPlusBTN"]->click();
    EXPECT_EQ(u.z.tabelle.anzahl(), 7);
    // Im Konturmodus ist Einfügen gesperrt
    u.z.ansicht.KonturModus = 1;
    aktionen["M_Punkt_Plus"]->trigger();
    EXPECT_EQ(u.z.tabelle.anzahl(), 7);
    // Während ein anderer Befehl läuft, geschieht nichts
    u.z.ansicht.KonturModus = 0;
    {
        // While the Belegung lives the guard is busy, so the triggered insertion is ignored.
        Befehlswache::Belegung b(u.wache, u.anzeige);
        aktionen["M_Punkt_Plus"]->trigger();
    }
    EXPECT_EQ(u.z.tabelle.anzahl(), 7);
    // "Punkt verschieben" öffnet das Fenster über den Eintrag in k.fenster
    aktionen["PunktVerschieben"]->trigger();
    // The dialog is created as a child of the main window with the object name Punkte.
    auto* punkte = haupt.findChild<kelvano::Punkte*>("Punkte");
    ASSERT_NE(punkte, nullptr);
    EXPECT_TRUE(punkte->isVisible());
    // Solange es offen ist, öffnet kein Eintrag ein zweites Fenster
    aktionen["ObjektVerschieben"]->trigger();
    EXPECT_EQ(haupt.findChild<Verschieben*>(), nullptr);
    punkte->close();
    // Closing the dialog releases the main-window lock.
    EXPECT_EQ(u.anzeige.sperrungen.back(), false);
}

}  // namespace
}  // namespace kelvano
