// Fenstertests von "Eigenschaften" (Kontext_Picture) und "Ref.Positionen".
#include <gtest/gtest.h>

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "support/Fakes.h"
#include "support/Tabellen.h"
#include "view/fenster/Kontext_Picture.h"
#include "view/fenster/PositionenFenster.h"

namespace kelvano::test {
namespace {

// Two objects of two points each; values are raw thousandths that the window shows divided by 1000
// with a decimal comma.
struct EigenschaftenTest : ::testing::Test {
    EigenschaftenTest() {
        z.tabelle = TabelleAus({{{0, 0}, {1000, 0}}, {{0, 0}, {1000, 0}}});
        // Objekt 2, erste Zeile 4
        Punkttabelle& t = z.tabelle;
        t.setzeText(4, ZPos, "-2500");
        t.setzeText(4, Werkzeug_Art, "2 (Fräser)");
        t.setzeText(4, Durchmesser, "3000");
        t.setzeText(4, XYmin, "200");
        t.setzeText(4, Zmin, "100");
        t.setzeText(4, Z_Max_Zu, "1500");
        t.setzeText(4, Korektur, " 2");  // mit führendem Leerzeichen
        // A second row of object 2 with a different correction, so only the first row may be
        // shown.
        t.setzeText(5, Korektur, "1");
    }
    // Reads the eight value labels in their index order.
    std::vector<QString> werte() const {
        std::vector<QString> w;
        for (int i = 0; i < 8; ++i) w.push_back(fenster.wert(i)->text());
        return w;
    }
    Programmzustand z;
    FakeHauptfenster hf;
    // Declared after z and hf, so it is built after and destroyed before the state it is given.
    Kontext_Picture fenster{z, hf};
};

TEST_F(EigenschaftenTest, ZeigtErsteZeileDesObjektsUndSperrt) {
    z.auswahl.AktuellesObjekt = 2;
    fenster.oeffnen();
    EXPECT_EQ(fenster.windowTitle(), "Eigenschaften");
    EXPECT_TRUE(fenster.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(werte(),
              (std::vector<QString>{"2", "-2,5", "2 (Fräser)", "3", "200", "100", "1,5", "links"}));
    EXPECT_EQ(fenster.findChild<QLabel*>("Label1_6")->text(), "Z   Zustellung :");
    EXPECT_EQ(fenster.wert(3)->toolTip(), "linke Maustaste Ende");
    // Opening with an object locks the main window.
    EXPECT_TRUE(hf.gesperrt);

    // Loslassen irgendeiner Taste auf einer Beschriftung schließt und gibt frei
    QTest::mouseClick(fenster.wert(3), Qt::RightButton);
    EXPECT_FALSE(fenster.isVisible());
    // sperrungen keeps the order: lock on opening, release on closing.
    EXPECT_EQ(hf.sperrungen, (std::vector<bool>{true, false}));
}

TEST_F(EigenschaftenTest, OhneObjektNullenUndKeineSperre) {
    z.auswahl.AktuellesObjekt = 0;
    fenster.oeffnen();
    // Without an object every field is 0 and the correction reads keine; nothing is locked, so
    // closing has nothing to release.
    EXPECT_EQ(werte(), (std::vector<QString>{"0", "0", "0", "0", "0", "0", "0", "keine"}));
    EXPECT_TRUE(hf.sperrungen.empty());
    fenster.close();
    EXPECT_TRUE(hf.sperrungen.empty());
}

TEST_F(EigenschaftenTest, MenueBearbeitenSchliesstUndMeldet) {
    int werkzeuge = 0, hoehen = 0;
    QObject::connect(&fenster, &Kontext_Picture::werkzeugeGewuenscht, [&] {
        ++werkzeuge;
        EXPECT_FALSE(hf.gesperrt);  // erst freigeben, dann den Dialog öffnen lassen
    });
    QObject::connect(&fenster, &Kontext_Picture::hoehenGewuenscht, [&] { ++hoehen; });
    auto* menue = fenster.findChild<QMenuBar*>()->actions().at(0)->menu();
    ASSERT_EQ(menue->title(), "Bearbeiten");
    z.auswahl.AktuellesObjekt = 1;
    // The window is reopened before each entry, because each entry closes it.
    for (QAction* eintrag : menue->actions()) {
        fenster.oeffnen();
        eintrag->trigger();
        EXPECT_FALSE(fenster.isVisible()) << eintrag->text().toStdString();
    }
    EXPECT_EQ(menue->actions().at(0)->text(), "Werkzeuge");
    EXPECT_EQ(menue->actions().at(1)->text(), "Höhen");
    EXPECT_EQ(werkzeuge, 1);
    // Each entry emits exactly its own signal once.
    EXPECT_EQ(hoehen, 1);
    EXPECT_FALSE(hf.gesperrt);
}

TEST(PositionenFensterTest, ZeigtReferenzpunktBeiJedemZeigen) {
    Programmzustand z;
    // 2 mm je 200 Schritte: 0,01 mm je Schritt
    z.positionen.RefPositionX = 1234567;
    z.positionen.RefPositionY = -100;
    // StepsZ of 0 gives 0 whatever RefPositionZ holds.
    z.daten.StepsZ = 0;  // keine Umrechnung möglich: 0
    z.positionen.RefPositionZ = 55;
    PositionenFenster fenster(z);
    fenster.show();
    EXPECT_EQ(fenster.objectName(), "Positionen");
    EXPECT_EQ(fenster.windowTitle(), "Ref.Positionen");
    auto text = [&](const char* name) { return fenster.findChild<QLabel*>(name)->text(); };
    // 1234567 × 0,01 mm with dot grouping and three decimals.
    EXPECT_EQ(text("X_Ref_Punkt"), "12.345,670");
    EXPECT_EQ(text("Y_Ref_Punkt"), "-1,000");
    EXPECT_EQ(text("Z_Ref_Punkt"), "0,000");
    QFont schrift = fenster.findChild<QLabel*>("X_Ref_Punkt")->font();
    EXPECT_TRUE(schrift.bold());
    EXPECT_EQ(schrift.pointSize(), 60);

    auto* schliesen = fenster.findChild<QPushButton*>("Schliesen");
    ASSERT_EQ(schliesen->text(), "Schliesen");
    QTest::mouseClick(schliesen, Qt::LeftButton);
    EXPECT_FALSE(fenster.isVisible());
    // Changed after the first show: the label must be refreshed on each show, not only when the
    // window is built.
    z.positionen.RefPositionX = 0;
    fenster.show();
    EXPECT_EQ(text("X_Ref_Punkt"), "0,000");
}

}  // namespace
}  // namespace kelvano::test
