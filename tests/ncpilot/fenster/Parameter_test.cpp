// Fenster "Einstellungen" des NC Pilot gegen die simulierte Steuerung: holen beim Öffnen, die
// Felder des Maschinendaten-Dialogs, Optionen, Vierfelder, abgelehnte Werte, senden, schließen.
#include "ncpilot/fenster/Parameter.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include "core/fenster/MaschinenDatenFenster.h"
#include "ncpilot/Parameteruebertragung.h"
#include "support/SimulierteLeitung.h"
#include "support/TempOrdner.h"

namespace kelvano {
namespace {

// SetUp opens the simulated link and builds the machine data dialog on an INI file in a temporary
// folder. The window gets its own fake UI, separate from a.ui. The PilotAuftrag runs each job
// synchronously, so fenster->oeffnen() has already fetched every parameter before any test body
// runs.
struct ParameterFenster : ::testing::Test {
    test::PilotAufbau a;
    test::FakeOberflaeche ui;  // die des Fensterfadens
    test::TempOrdner ordner;
    Maschinen_Daten pc;  // die Maschinendaten des PCs
    std::unique_ptr<MaschinenDaten> dialog;
    std::unique_ptr<Parameter> fenster;

    void SetUp() override {
        a.oeffnen();
        dialog = std::make_unique<MaschinenDaten>(pc, ordner.datei("e.INI"), ui,
                                                  MaschinenDatenFensterHaken{});
        // Die Arbeit läuft hier gleich, wie sie im Maschinenfaden liefe
        PilotAuftrag auftrag = [this](std::function<void(AUSGABE_Pilotwerk&)> arbeit,
                                      std::function<void()> abschluss) {
            // The job runs before its completion callback, as the window expects.
            arbeit(a.link());
            if (abschluss) abschluss();
        };
        fenster = std::make_unique<Parameter>(pc, ui, auftrag, dialog.get());
        fenster->show();
        fenster->oeffnen();
    }
    // Finds a field by object name. The result is nullptr when no child has that name.
    QLineEdit* feld(const char* name) { return fenster->findChild<QLineEdit*>(name); }
    template <class T>
    T* teil(const char* name) {
        return fenster->findChild<T*>(name);
    }
};

// While the window is open, the dialog is disabled. The reference order "+z,+x,+y,+c" shows X at
// position 2 and Z at position 1. Resolution 80 gives pitch 1 and 80 steps, and 2 steps of
// backlash are 2/80 = 0,025 mm.
TEST_F(ParameterFenster, OeffnenHoltAllesUndSetztDieMaschinendaten) {
    EXPECT_TRUE(a.geraet.parameterModus());
    EXPECT_EQ(a.ui.meldungen.at(0).text, UebertragungEinstellenText);
    EXPECT_EQ(teil<QTabBar>("TabStrip1")->currentIndex(), 0);
    EXPECT_FALSE(dialog->isEnabled());
    EXPECT_EQ(feld("Text0_0")->text(), "1000");
    EXPECT_EQ(feld("Text1_0")->text(), "2,5");
    EXPECT_EQ(feld("Text3_4")->text(), "+z,+x,+y,+c");
    EXPECT_EQ(feld("Text3_5")->text(), "2");  // X an zweiter Stelle
    EXPECT_EQ(feld("Text3_7")->text(), "1");  // Z zuerst
    EXPECT_EQ(feld("Text4_10")->text(), "300,200,0,0");
    EXPECT_EQ(feld("Text6_5")->text(), "200");
    EXPECT_TRUE(teil<QRadioButton>("Option1_4")->isChecked());  // Kuehlung 2 "Hi"
    EXPECT_TRUE(teil<QRadioButton>("Option2_9")->isChecked());  // "fragen"
    // Auflösung 80: Steigung 1 und 80 Schritte; Spiel 2 Schritte = 0,025 mm
    EXPECT_EQ(dialog->feld("xSteper")->text(), "80");
    EXPECT_EQ(dialog->feld("xSteigungSpiendel")->text(), "1");
    EXPECT_EQ(dialog->feld("xSpiendelspiel")->text(), "0,025");
    EXPECT_EQ(dialog->feld("zArbeitsbereich")->text(), "50");
    EXPECT_EQ(pc.GrundXY, 150);
    EXPECT_EQ(pc.StepsX, 80);  // über die Sofortwirkung des Feldes
}

// Option1_5 and Text2_1 mirror each other in both directions, as do Text2_0 and Option1_1. Period
// on "12" removes the "2", and Text4_11 follows as "1,0,0,0". Changing the zero point recomputes
// the dialog's X work area, here to 320.
TEST_F(ParameterFenster, OptionenUndVierfelder) {
    teil<QRadioButton>("Option1_5")->click();
    EXPECT_EQ(feld("Text2_1")->text(), "3");
    feld("Text2_0")->setText("2");
    EXPECT_TRUE(teil<QRadioButton>("Option1_1")->isChecked());
    // Ein Dezimalzeichen löscht das Zeichen vor der Schreibmarke
    QLineEdit* park = feld("Text6_8");
    park->setFocus();
    park->setText("12");
    park->setCursorPosition(2);
    QTest::keyClick(park, Qt::Key_Period, Qt::NoModifier);
    EXPECT_EQ(park->text(), "1");
    EXPECT_EQ(feld("Text4_11")->text(), "1,0,0,0");
    // Der Nullpunkt setzt den Arbeitsbereich des Dialogs aus von und bis
    feld("Text6_0")->setText("-20");
    feld("Text6_12")->setText("5");
    EXPECT_EQ(dialog->feld("xArbeitsbereich")->text(), "320");
}

// One out-of-range field blocks the whole send. No frame reaches the device, and the window's own
// UI reports the field name with its range.
TEST_F(ParameterFenster, WertAusserhalbDesBereichsSendetNichts) {
    const size_t vorher = a.geraet.rahmen.size();
    feld("Text0_2")->setText("150");  // Maximalgeschwindigkeit 1 … 99
    teil<QPushButton>("Command1_1")->click();
    EXPECT_EQ(a.geraet.rahmen.size(), vorher);
    ASSERT_FALSE(ui.meldungen.empty());
    EXPECT_NE(ui.meldungen.back().text.find("Maximalgeschwindigkeit"), std::string::npos);
    EXPECT_NE(ui.meldungen.back().text.find("1 … 99"), std::string::npos);
}

// 30,5 mm/s becomes EilgangXY 1830 (30.5 × 60), and resolution 100 becomes StepsY 100, in both pc
// and the dialog. Closing the window re-enables the dialog and leaves parameter mode.
TEST_F(ParameterFenster, SendenUebertraegtUndUebernimmt) {
    feld("Text1_2")->setText("30,5");
    feld("Text4_1")->setText("100");
    teil<QPushButton>("Command1_1")->click();
    EXPECT_EQ(ParameterText(*ParameterSuchen(1, 2), a.geraet.parameter.at({1, 2})), "30,5");
    EXPECT_EQ(pc.EilgangXY, 1830);
    EXPECT_EQ(pc.StepsY, 100);
    EXPECT_EQ(dialog->feld("ySteper")->text(), "100");
    EXPECT_EQ(dialog->feld("xyEilgang")->text(), "1830");
    EXPECT_TRUE(teil<QPushButton>("Command1_0")->isEnabled());
    fenster->close();
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_FALSE(a.geraet.parameterModus());
}

}  // namespace
}  // namespace kelvano
