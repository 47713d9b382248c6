// Fenster "Endschalter und Sonderfunktionen" aus dem Dialog "Maschinendaten": Anzeige alle
// 300 ms, Lernen der Ruhepegel, Negieren, "Ende" mit den Seiten der Schalter.
#include "motion/fenster/EndschalterDef.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/fenster/Haubtprogramm.h"
#include "motion/SimulierterPort.h"
#include "support/Fakes.h"
#include "support/TempOrdner.h"

namespace kelvano {
namespace {

// The display colour of a field is set on the Window role of its palette, so that role is what the
// checks compare.
QColor Farbe(const QLabel* feld) {
    return feld->palette().color(QPalette::Window);
}

TEST(EndschalterDef, ZeigtLerntNegiertUndUebernimmtDieSeiten) {
    test::TempOrdner ordner;
    test::FakeOberflaeche ui;
    test::FakeDateiauswahl auswahl;
    auto p = std::make_unique<SimulierterPort>();
    SimulierterPort* port = p.get();
    // Compared with the idle value 0x78, bit 4 is cleared (X) and bit 7 is set (NOT-AUS).
    port->eingangSetzen(889, 0x68 | 0x80);  // X betätigt, NOT-AUS gedrückt
    Haubtprogramm fenster(ordner.pfad() + "/kelvano", &ui, &auswahl, std::move(p));
    fenster.show();
    fenster.laden();
    Maschinen_Daten& d = fenster.zustand().daten;

    fenster.aktion("MaschinenDaten")->trigger();
    auto* dialog = fenster.findChild<QDialog*>("MaschinenDaten");
    ASSERT_NE(dialog, nullptr);
    // Command3_0 in the machine-data dialog opens the window as a child of that dialog.
    QTest::mouseClick(dialog->findChild<QPushButton*>("Command3_0"), Qt::LeftButton);
    auto* def = dialog->findChild<EndschalterDef*>("EndschalterDef");
    ASSERT_NE(def, nullptr);
    ASSERT_TRUE(def->isVisible());
    EXPECT_EQ(def->windowTitle(), "Endschalter und Sonderfunktionen");
    EXPECT_EQ(def->findChild<QTimer*>("Timer1")->interval(), 300);
    EXPECT_EQ(def->felder()[1]->text(), "Y - Ensdchalter Pin 12");
    EXPECT_TRUE(def->findChild<QCheckBox*>("EndschalterRichtungX")->isChecked());

    // Die Anzeige: X grün, NOT-AUS rot, die anderen in der Farbe der Knöpfe
    const QColor knopf = def->palette().color(QPalette::Button);
    // Timer1 redraws only every 300 ms, so each colour check waits for a tick instead of reading
    // immediately.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Farbe(def->felder()[0]) == QColor(0, 200, 0); }, 5000));
    EXPECT_EQ(Farbe(def->felder()[4]), QColor(Qt::red));
    EXPECT_EQ(Farbe(def->felder()[1]), knopf);
    EXPECT_TRUE(fenster.maschinenraum().halt().gesetzt());  // Abbruch folgt dem NOT-AUS
    // Returning to the idle 0x78 releases both inputs, and the halt set by NOT-AUS is cleared
    // again.
    port->eingangSetzen(889, 0x78);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Farbe(def->felder()[4]) == knopf; }, 5000));
    EXPECT_EQ(Farbe(def->felder()[0]), knopf);
    EXPECT_FALSE(fenster.maschinenraum().halt().gesetzt());

    // Lernen mit allen Eingängen hoch, dann X tief: X meldet aktiv
    port->eingangSetzen(889, 0xF8);
    // Definition stores the current input levels as rest levels, giving NOT-AUS the pair {0, 1}
    // from the all-high 0xF8. After that, 0xE8 lowers only bit 4, so only X differs from its rest
    // level.
    QTest::mouseClick(def->findChild<QPushButton*>("Definition"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return d.EndschalterTabelle[NotAus] == std::array<int16_t, 2>{0, 1};
        },
        5000));
    port->eingangSetzen(889, 0xE8);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Farbe(def->felder()[0]) == QColor(0, 200, 0); }, 5000));
    EXPECT_EQ(Farbe(def->felder()[4]), knopf);

    // Negating swaps the pair, so {0, 1} becomes {1, 0}. EndschalterNegieren does the same for the
    // X, Y and Z rows, while W keeps its learned pair.
    QTest::mouseClick(def->findChild<QPushButton*>("NotAusNegieren"), Qt::LeftButton);
    EXPECT_EQ(d.EndschalterTabelle[NotAus], (std::array<int16_t, 2>{1, 0}));
    QTest::mouseClick(def->findChild<QPushButton*>("EndschalterNegieren"), Qt::LeftButton);
    for (int zeile : {SchalterX, SchalterY, SchalterZ})
        EXPECT_EQ(d.EndschalterTabelle[zeile], (std::array<int16_t, 2>{1, 0})) << zeile;
    EXPECT_EQ(d.EndschalterTabelle[SchalterW], (std::array<int16_t, 2>{0, 1}));

    // Schließen ohne "Ende" nimmt die Häkchen nicht
    def->findChild<QCheckBox*>("EndschalterRichtungX")->setChecked(false);
    // The QPointer turns null once the closed window has been deleted. Waiting for that ensures
    // that reopening builds a fresh window from the stored data.
    QPointer<EndschalterDef> alt(def);
    def->close();
    EXPECT_EQ(d.EndschalterRichtungX, -1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return alt.isNull(); }, 5000));
    QTest::mouseClick(dialog->findChild<QPushButton*>("Command3_0"), Qt::LeftButton);
    def = dialog->findChild<EndschalterDef*>("EndschalterDef");
    ASSERT_NE(def, nullptr);
    QTest::mouseClick(def->findChild<QCheckBox*>("EndschalterRichtungY"), Qt::LeftButton);
    QTest::mouseClick(def->findChild<QPushButton*>("Ende"), Qt::LeftButton);
    EXPECT_EQ(d.EndschalterRichtungY, 1);
    EXPECT_EQ(d.EndschalterRichtungX, -1);
    EXPECT_FALSE(def->isVisible());
    // Der Dialog ist wieder bedienbar
    QTest::mouseClick(dialog->findChild<QPushButton*>("Command2"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fenster.kontext().wache.belegt(); }, 5000));
}

}  // namespace
}  // namespace kelvano
