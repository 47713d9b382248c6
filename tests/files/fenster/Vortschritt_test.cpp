// Fortschrittsfenster: Titel, Fensterart, Knopf "abbrechen", Anzeige im 300-ms-Takt.
#include "files/fenster/Vortschritt.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace kelvano {
namespace {

// The window has a fixed size (minimum equals maximum) and stays on top. It has no system menu,
// close, minimize or maximize buttons, so only "abbrechen" can end the wait.
TEST(Vortschritt, TitelUndFensterart) {
    Vortschritt fenster;
    EXPECT_EQ(fenster.objectName(), "Vortschritt");
    EXPECT_EQ(fenster.windowTitle(), "Bitte warten es werden Objekte zusammengefast");
    const Qt::WindowFlags f = fenster.windowFlags();
    EXPECT_TRUE(f.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(f.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(f.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(f.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(f.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(fenster.minimumSize(), fenster.maximumSize());
    auto* knopf = fenster.findChild<QPushButton*>("AbbrechenBTN");
    ASSERT_NE(knopf, nullptr);
    EXPECT_EQ(knopf->text(), "abbrechen");
}

// zeigen clears the abort flag, so a run after an aborted one does not start as aborted.
TEST(Vortschritt, AbbrechenSetztDenMerkerZeigenLoeschtIhn) {
    Vortschritt fenster;
    fenster.zeigen();
    EXPECT_TRUE(fenster.isVisible());
    EXPECT_FALSE(fenster.abgebrochen());
    QTest::mouseClick(fenster.findChild<QPushButton*>("AbbrechenBTN"), Qt::LeftButton);
    EXPECT_TRUE(fenster.abgebrochen());
    fenster.schliessen();
    EXPECT_FALSE(fenster.isVisible());
    fenster.zeigen();
    EXPECT_FALSE(fenster.abgebrochen());
    fenster.schliessen();
}

// werte only stores the numbers; the 300 ms timer copies them to the bars. In werte(7, 3, 5) the
// first value, 7, is above the maximum of 5 and is lowered to 5.
TEST(Vortschritt, TaktZeigtDieWerteUndSenktErstesObjekt) {
    Vortschritt fenster;
    auto* oben = fenster.findChild<QProgressBar*>("ErstesObjektBalken");
    auto* unten = fenster.findChild<QProgressBar*>("ZweitesObjektBalken");
    auto* takt = fenster.findChild<QTimer*>("Takt");
    ASSERT_TRUE(oben && unten && takt);
    fenster.zeigen();
    EXPECT_EQ(takt->interval(), 300);
    EXPECT_TRUE(takt->isActive());
    fenster.werte(7, 3, 5);        // ErstesObjekt über n: der Takt senkt es auf n
    EXPECT_NE(unten->value(), 3);  // erst der Takt zeigt die Werte
    QElapsedTimer uhr;
    uhr.start();
    while (unten->value() != 3 && uhr.elapsed() < 5000) QTest::qWait(20);
    EXPECT_EQ(oben->maximum(), 5);
    EXPECT_EQ(unten->maximum(), 5);
    EXPECT_EQ(oben->value(), 5);
    EXPECT_EQ(unten->value(), 3);
    fenster.schliessen();
    // schliessen also stops the timer, so no updates arrive after closing.
    EXPECT_FALSE(takt->isActive());
}

}  // namespace
}  // namespace kelvano
