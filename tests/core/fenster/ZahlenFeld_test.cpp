// Zahlenfelder: getippte Zeichen gefiltert, Bearbeitungstasten frei, ganzer Text beim Betreten
// markiert.
#include "core/fenster/ZahlenFeld.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace kelvano {
namespace {

// Ein kleines Fenster mit zwei Zahlenfeldern und einem gewöhnlichen Feld
struct Fenster {
    // The three line edits are children of this widget, so they are destroyed with it when a
    // test's Fenster goes out of scope.
    QWidget fenster;
    QLineEdit* erstes = new QLineEdit(&fenster);
    QLineEdit* zweites = new QLineEdit(&fenster);
    QLineEdit* normal = new QLineEdit(&fenster);

    // Only erstes and zweites get the filter; normal stays plain so each test can compare filtered
    // and unfiltered behaviour side by side.
    Fenster() {
        auto* layout = new QVBoxLayout(&fenster);
        layout->addWidget(erstes);
        layout->addWidget(zweites);
        layout->addWidget(normal);
        ZahlenFeld::installieren(erstes);
        ZahlenFeld::installieren(zweites);
        // The window is shown and activated before any test sends keys or sets focus, and the wait
        // checks that activation really happened.
        fenster.show();
        fenster.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&fenster));
    }
};

TEST(ZahlenFeld, GetippteZeichenGehenDurchDenFilter) {
    Fenster f;
    f.erstes->setFocus();
    const struct {
        const char* getippt;
        const char* ergebnis;
    } faelle[] = {
        {"12.5", "12,5"}, {"-0,75", "-0,75"}, {"1a2b3", "123"}, {"4 e+5", "45"}, {"x!/*", ""},
    };
    for (const auto& fall : faelle) {
        // Each case starts from an empty field, because keyClicks types at the cursor and would
        // otherwise append to the previous result.
        f.erstes->clear();
        // Point to comma: "12.5" gives "12,5". Minus and comma pass, letters are dropped ("1a2b3"
        // gives "123"), and in "4 e+5" the space, e and plus are dropped.
        QTest::keyClicks(f.erstes, QString::fromUtf8(fall.getippt));
        EXPECT_EQ(f.erstes->text().toStdString(), fall.ergebnis) << fall.getippt;
    }
    // Zeichen außerhalb von ASCII (keyClicks kennt nur ASCII)
    f.erstes->setText("1");
    // Non-ASCII characters are sent as raw key events carrying their text; both are rejected, so
    // the field keeps "1".
    QTest::sendKeyEvent(QTest::Click, f.erstes, Qt::Key_Adiaeresis, QString::fromUtf8("ä"),
                        Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Click, f.erstes, Qt::Key_unknown, QString::fromUtf8("€"),
                        Qt::NoModifier);
    EXPECT_EQ(f.erstes->text(), "1");
    // Ein Feld ohne Filter nimmt alles
    QTest::keyClicks(f.normal, "1a.");
    EXPECT_EQ(f.normal->text(), "1a.");
}

TEST(ZahlenFeld, BearbeitungstastenWirkenWeiter) {
    Fenster f;
    f.erstes->setFocus();
    // Worked trace: "12345", Backspace gives "1234", Home then Delete gives "234", Right puts the
    // cursor after "2", and "." is inserted as "," giving "2,34".
    QTest::keyClicks(f.erstes, "12345");
    QTest::keyClick(f.erstes, Qt::Key_Backspace);
    QTest::keyClick(f.erstes, Qt::Key_Home);
    QTest::keyClick(f.erstes, Qt::Key_Delete);
    QTest::keyClick(f.erstes, Qt::Key_Right);
    QTest::keyClicks(f.erstes, ".");
    EXPECT_EQ(f.erstes->text(), "2,34");
    // Tab must still reach the widget's focus handling, so focus moves on to zweites.
    QTest::keyClick(f.erstes, Qt::Key_Tab);
    EXPECT_TRUE(f.zweites->hasFocus());
}

TEST(ZahlenFeld, BetretenMarkiertDenGanzenText) {
    Fenster f;
    f.erstes->setText("12,5");
    f.normal->setText("abc");
    // Focus starts on zweites so the click counts as entering erstes.
    f.zweites->setFocus();
    QTest::mouseClick(f.erstes, Qt::LeftButton, {}, QPoint(5, f.erstes->height() / 2));
    QApplication::processEvents();
    EXPECT_TRUE(f.erstes->hasFocus());
    EXPECT_EQ(f.erstes->selectedText(), "12,5");
    // Ein gewöhnliches Feld setzt beim Klick nur die Schreibmarke
    QTest::mouseClick(f.normal, Qt::LeftButton, {}, QPoint(5, f.normal->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(f.normal->selectedText(), "");
}

TEST(ZahlenFeld, EinFilterFuerAlleFelder) {
    Fenster a, b;
    // Two windows install the filter on four fields, yet the application holds one ZahlenFeld
    // child.
    ZahlenFeld* gemeinsam = &ZahlenFeld::gemeinsam();
    EXPECT_EQ(gemeinsam->parent(), QCoreApplication::instance());
    EXPECT_EQ(QCoreApplication::instance()->findChildren<ZahlenFeld*>().size(), 1);
    // Zweimal einbauen filtert nicht doppelt
    ZahlenFeld::installieren(a.erstes);
    a.erstes->setFocus();
    QTest::keyClicks(a.erstes, "7.");
    EXPECT_EQ(a.erstes->text(), "7,");
}

}  // namespace
}  // namespace kelvano
