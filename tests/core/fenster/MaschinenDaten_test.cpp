// Maschinendaten-Dialog: Aufbau, Füllen, Sofortwirkungen beim Tippen, Reiter, "OK", Schließen,
// Menüeintrag.
#include "core/fenster/MaschinenDatenFenster.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <filesystem>

#include "core/Programmordner.h"
#include "core/Textdatei.h"
#include "support/Fakes.h"
#include "support/TempOrdner.h"

namespace kelvano {
namespace {

using test::FakeOberflaeche;
using test::TempOrdner;

// Each test gets its own temporary folder for the settings file, a fake interface that collects
// messages, the data set d that the dialog edits, and aufrufe, which logs hook calls in order. The
// dialog itself exists only after oeffnen().
struct DialogTest : ::testing::Test {
    TempOrdner ordner;
    // This relies on ordner being declared, and therefore built, before pfad.
    std::string pfad = ordner.datei(EinstellungsDateiName);
    FakeOberflaeche ui;
    Maschinen_Daten d;
    std::vector<std::string> aufrufe;
    // Declared last, so it is destroyed first, before d, pfad and ui, which were handed to its
    // constructor.
    std::unique_ptr<MaschinenDaten> dialog;

    // The hooks turn the connection, buffer, pilot start and sub-window effects into log entries.
    // The two window hooks also check that they receive this very dialog.
    MaschinenDatenFensterHaken haken() {
        MaschinenDatenFensterHaken h;
        h.kern.signaleNullsetzen = [this] { aufrufe.push_back("signaleNullsetzen"); };
        h.kern.verbindungOeffnen = [this] { aufrufe.push_back("oeffnen"); };
        h.kern.verbindungSchliessen = [this] { aufrufe.push_back("schliessen"); };
        h.kern.ncPilotStarten = [this] { aufrufe.push_back("ncPilotStarten"); };
        h.kern.empfangspuffer = [this](bool an) {
            aufrufe.push_back(an ? "puffer an" : "puffer aus");
        };
        h.endschalterFenster = [this](MaschinenDaten& m) {
            EXPECT_EQ(&m, dialog.get());
            aufrufe.push_back("endschalterFenster");
        };
        h.parameterFenster = [this](MaschinenDaten& m) {
            EXPECT_EQ(&m, dialog.get());
            aufrufe.push_back("parameterFenster");
        };
        return h;
    }
    void oeffnen() {
        // The dialog fills its fields from d at construction, so tests set d before calling this.
        dialog = std::make_unique<MaschinenDaten>(d, pfad, ui, haken());
        dialog->show();
        dialog->activateWindow();
        // The window must be active, or focus changes and key clicks would not reach its fields.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }
    template <typename T = QWidget>
    T* teil(const char* name) {
        auto* t = dialog->findChild<T*>(name);
        EXPECT_NE(t, nullptr) << name;
        return t;
    }
    QLineEdit* feld(const char* name) { return teil<QLineEdit>(name); }
    // Tippt den Text über den markierten ganzen Text des Feldes (leer: Entf) und verlässt
    // das Feld zu einem sichtbaren Steuerelement danach
    void tippen(const char* name, const char* text, const char* danach = "Command2") {
        QLineEdit* f = feld(name);
        // Leaving the field afterwards is what triggers the check, the written value in d and any
        // default for an empty field.
        f->setFocus();
        f->selectAll();
        if (*text)
            QTest::keyClicks(f, text);
        else
            QTest::keyClick(f, Qt::Key_Delete);
        teil(danach)->setFocus();
    }
    // Klick wie mit der Maus (die Mitte eines breit gezogenen Kästchens träfe nichts)
    void klicken(const char* name) {
        auto* knopf = teil<QAbstractButton>(name);
        ASSERT_TRUE(knopf->isVisible() && knopf->isEnabled()) << name;
        knopf->click();
    }
    void reiter(int i) {
        auto* leiste = teil<QTabBar>("Reiter");
        // A real click on the middle of the tab goes through the tab bar's own click handling,
        // where selecting a tab can be diverted, as with NC-Pilot below.
        QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(i).center());
    }
    // Pages Seite_0 to Seite_7 belong one to one to the eight tabs.
    std::vector<bool> sichtbareSeiten() {
        std::vector<bool> s;
        for (int i = 0; i < 8; ++i)
            s.push_back(teil(("Seite_" + std::to_string(i)).c_str())->isVisible());
        return s;
    }
};

TEST_F(DialogTest, AufbauUndFuellen) {
    d.ToolTexteEin = -1;
    d.SpielY = 3;
    d.LptAdresse = 632;
    d.Portzugriff = PortzugriffPpdev;
    oeffnen();
    EXPECT_EQ(dialog->objectName(), "MaschinenDaten");
    EXPECT_EQ(dialog->windowTitle(), "Maschinendaten / Einstellungen");
    // Equal minimum and maximum size means the dialog has a fixed size.
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    const QPoint mitte = dialog->screen()->availableGeometry().center();
    // The frame center may lie at most 40 pixels (Manhattan distance) from the center of the
    // available screen area.
    EXPECT_LE((dialog->frameGeometry().center() - mitte).manhattanLength(), 40);

    auto* leiste = teil<QTabBar>("Reiter");
    ASSERT_EQ(leiste->count(), 8);
    EXPECT_EQ(leiste->tabText(2), "Port Adressen ");
    EXPECT_EQ(leiste->tabToolTip(4), "Eintrag der Steps pro Umderhung");
    EXPECT_EQ(leiste->tabToolTip(7), "Um Skalierungsfehler zu minimieren");
    EXPECT_EQ(sichtbareSeiten(),
              (std::vector<bool>{true, false, false, false, false, false, false, false}));

    // Namen aus der Beschreibung des Dialogs
    for (const char* n : {"Text10", "Text9", "Text6", "Text5", "Text8", "xSteigungSpiendel",
                          "zSpiendelspiel", "ySteper", "Text1", "Text2", "xyEilgang", "zEilgang",
                          "Text7", "xArbeitsbereich", "Text3_0", "Text3_1", "Text4_0", "Text4_2"})
        feld(n);
    for (const char* n : {"Check7", "Check8_0", "Check8_3", "Check4", "Check1", "Check3", "Check5"})
        teil<QCheckBox>(n);
    for (const char* n : {"optionAusgabe1_0", "optionAusgabe1_8", "Option7_0", "Option1", "Option3",
                          "Option4", "Option6"})
        teil<QRadioButton>(n);
    EXPECT_EQ(teil<QRadioButton>("optionAusgabe1_5")->text(), "PCL 389");
    EXPECT_EQ(teil<QRadioButton>("optionAusgabe1_2")->toolTip(),
              "!!! Achutung Srittanzahl Halbieren !!!");
    EXPECT_EQ(teil<QRadioButton>("optionAusgabe1_6")->toolTip(),
              "!!! Achutung Srittanzahl Halbieren !!!");
    EXPECT_EQ(teil<QPushButton>("Command3_0")->text(), "Endschalter- definition");
    EXPECT_EQ(teil<QPushButton>("Command2")->text(), "OK");
    // Option7_1 and the group EndschalterW are disabled from the start.
    EXPECT_FALSE(teil<QRadioButton>("Option7_1")->isEnabled());
    EXPECT_FALSE(teil<QGroupBox>("EndschalterW")->isEnabled());

    // Gefüllt aus dem Satz
    EXPECT_TRUE(teil<QRadioButton>("optionAusgabe1_0")->isChecked());
    // d.ToolTexteEin = -1 appears as a checked Check5.
    EXPECT_TRUE(teil<QCheckBox>("Check5")->isChecked());
    // SpielY = 3 steps at 10 µm per step shows as "0,03".
    EXPECT_EQ(feld("ySpiendelspiel")->text(), "0,03");
    EXPECT_EQ(feld("xSteper")->text(), "200");
    EXPECT_EQ(feld("Text8")->text(), "300");
    EXPECT_TRUE(teil<QRadioButton>("Option3")->isChecked());
    EXPECT_TRUE(teil<QRadioButton>("Option4")->isChecked());
    // The combo box index equals the Portzugriff value.
    EXPECT_EQ(teil<QComboBox>("Portzugriff")->currentIndex(), PortzugriffPpdev);
    EXPECT_EQ(teil<QComboBox>("Portzugriff")->count(), 4);
    // Richtung / Takt: Boost 1, Sleep 1 und Boost 2 frei, Sleep 2 nicht; COM und PCL gesperrt
    EXPECT_TRUE(teil("Check8_0")->isEnabled());
    EXPECT_TRUE(teil("Check8_1")->isEnabled());
    EXPECT_FALSE(teil("Check8_2")->isEnabled());
    EXPECT_TRUE(teil("Check8_3")->isEnabled());
    EXPECT_TRUE(teil("Check7")->isEnabled());
    EXPECT_FALSE(feld("Text10")->isEnabled());
    EXPECT_FALSE(feld("Text8")->isEnabled());
    // Das Füllen selbst wirkt nicht sofort: kein Haken, Satz unverändert
    EXPECT_TRUE(aufrufe.empty());
    // d keeps the value set before oeffnen.
    EXPECT_EQ(d.SpielY, 3);
}

TEST_F(DialogTest, SchritteUndSpielBeimTippen) {
    oeffnen();
    reiter(4);
    tippen("xSteper", "400", "ySteper");
    // The new step count reaches d as soon as the field is left.
    EXPECT_EQ(d.StepsX, 400);
    // One X step is now 0,005: a pitch of 2 over 400 steps.
    EXPECT_EQ(feld("xSpiendelspiel")->text(), "0,005");

    reiter(3);
    // Y: 10 µm je Schritt
    const struct {
        const char* getippt;
        const char* zeigt;
        int32_t spiel;
    } faelle[] = {{"1", "1", 100}, {"0.013", "0,01", 1}, {"", "0,01", 1}, {"-", "0,01", 1}};
    for (const auto& f : faelle) {
        tippen("ySpiendelspiel", f.getippt, "zSpiendelspiel");
        EXPECT_EQ(feld("ySpiendelspiel")->text(), f.zeigt) << f.getippt;
        EXPECT_EQ(d.SpielY, f.spiel) << f.getippt;
    }
    // Steigung ändern setzt das Spielfeld auf einen Schritt zurück
    tippen("zSteigungSpiendel", "4", "xSteigungSpiendel");
    EXPECT_EQ(d.SteigungZ, 4);
    // A Z pitch of 4 over 200 steps makes one step 0,02.
    EXPECT_EQ(feld("zSpiendelspiel")->text(), "0,02");
    // Leere Felder bekommen beim Verlassen ihre Vorgabe
    tippen("xSteigungSpiendel", "", "ySteigungSpiendel");
    EXPECT_EQ(feld("xSteigungSpiendel")->text(), "2");
    reiter(5);
    tippen("Text7", "5001", "Text1");
    // 5001 is clamped to 5000.
    EXPECT_EQ(feld("Text7")->text(), "5000");
}

// PCL839 enables the address field Text8 and the port field Text10.
TEST_F(DialogTest, Pcl839AdresseUndComPort) {
    d.AusgabeForm = PCL839;
    oeffnen();
    EXPECT_TRUE(feld("Text8")->isEnabled());
    EXPECT_TRUE(feld("Text10")->isEnabled());
    reiter(2);
    const struct {
        const char* getippt;
        const char* zeigt;
        int16_t adresse;
    } faelle[] = {
        {"1F0", "200", 512}, {"400", "3ff", 1023}, {"xyz", "3FF", 1023}, {"2A0", "2A0", 672}};
    for (const auto& f : faelle) {
        tippen("Text8", f.getippt);
        EXPECT_EQ(feld("Text8")->text(), f.zeigt) << f.getippt;
        EXPECT_EQ(d.Pcl839Adresse, f.adresse) << f.getippt;
    }
    reiter(0);
    // Neben dem Feld steht das Gerät der Portnummer
    auto* geraet = dialog->findChild<QLabel*>("ComGeraet");
    ASSERT_NE(geraet, nullptr);
    // Port 3 shows /dev/ttyS2 and port 12 shows /dev/ttyACM3. The label follows each change, and
    // "-" falls back to 3.
    EXPECT_EQ(geraet->text(), "/dev/ttyS2");
    tippen("Text10", "12");
    EXPECT_EQ(d.ComPortNcPilot, 12);
    EXPECT_EQ(geraet->text(), "/dev/ttyACM3");
    tippen("Text10", "-");
    EXPECT_EQ(feld("Text10")->text(), "3");
    EXPECT_EQ(d.ComPortNcPilot, 3);
    EXPECT_EQ(geraet->text(), "/dev/ttyS2");
}

TEST_F(DialogTest, NcPilotOeffnetStattDerSeitenDasParameterfenster) {
    d.EilgangXY = 900;
    oeffnen();
    klicken("optionAusgabe1_4");
    // The three hooks must run in exactly this order, and the rapid feed EilgangXY drops from 900
    // to 500.
    EXPECT_EQ(aufrufe, (std::vector<std::string>{"oeffnen", "puffer an", "ncPilotStarten"}));
    EXPECT_EQ(d.AusgabeForm, NCPilot);
    EXPECT_EQ(d.EilgangXY, 500);
    EXPECT_TRUE(feld("Text10")->isEnabled());
    EXPECT_FALSE(teil("Check7")->isEnabled());
    EXPECT_FALSE(teil("Check8_3")->isEnabled());

    aufrufe.clear();
    reiter(4);  // "Schritt Motoren"
    EXPECT_EQ(aufrufe, (std::vector<std::string>{"parameterFenster"}));
    EXPECT_EQ(sichtbareSeiten(),
              (std::vector<bool>{true, false, false, false, false, false, false, false}));
    // The parameter window opens instead of page 4, and both the page and the tab stay at 0.
    EXPECT_EQ(dialog->oberteSeite(), 0);
    EXPECT_EQ(teil<QTabBar>("Reiter")->currentIndex(), 0);
    reiter(4);  // ein zweiter Klick öffnet es wieder
    EXPECT_EQ(aufrufe.size(), 2u);
    reiter(7);  // "Filtereinstellung Import" zeigt seine Seite
    EXPECT_EQ(dialog->oberteSeite(), 7);
    EXPECT_EQ(aufrufe.size(), 2u);

    // Zurück zu Richtung / Takt: Verbindung zu, Puffer weg, Schalter wieder frei
    aufrufe.clear();
    reiter(0);
    klicken("optionAusgabe1_0");
    // Leaving NC-Pilot closes the connection first and then turns the buffer off; tab 4 then shows
    // its own page again.
    EXPECT_EQ(aufrufe, (std::vector<std::string>{"schliessen", "puffer aus"}));
    EXPECT_TRUE(teil("Check7")->isEnabled());
    EXPECT_TRUE(teil("Check8_0")->isEnabled());
    EXPECT_FALSE(teil("Check8_3")->isEnabled());
    EXPECT_FALSE(feld("Text10")->isEnabled());
    reiter(4);
    EXPECT_EQ(dialog->oberteSeite(), 4);
}

TEST_F(DialogTest, BeamiconZeigtDieErsteSeiteDahinter) {
    d.AusgabeForm = Beamicon;
    oeffnen();
    reiter(3);
    // Under Beamicon, page 3 is shown together with page 0, while tab 6 shows only page 6.
    EXPECT_EQ(sichtbareSeiten(),
              (std::vector<bool>{true, false, false, true, false, false, false, false}));
    EXPECT_EQ(dialog->oberteSeite(), 3);
    reiter(6);
    EXPECT_EQ(sichtbareSeiten(),
              (std::vector<bool>{false, false, false, false, false, false, true, false}));
}

TEST_F(DialogTest, EndschalterDefinitionOeffnetDasFenster) {
    oeffnen();
    reiter(1);
    QTest::mouseClick(teil<QPushButton>("Command3_0"), Qt::LeftButton);
    // The button on tab 1 calls only the end-switch window hook, exactly once.
    EXPECT_EQ(aufrufe, (std::vector<std::string>{"endschalterFenster"}));
}

TEST_F(DialogTest, OkMitExpSchreibtDieTabelle) {
    oeffnen();
    reiter(5);
    // Option5 sets RampenForm to 1, which d only holds after OK.
    klicken("Option5");
    tippen("Text7", "120", "Text1");
    reiter(6);
    tippen("yArbeitsbereich", "", "xArbeitsbereich");  // leer: 100
    QTest::mouseClick(teil<QPushButton>("Command2"), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(aufrufe, (std::vector<std::string>{"signaleNullsetzen"}));
    EXPECT_EQ(d.RampenForm, 1);
    EXPECT_EQ(d.ArbeitsbereichY, 100);
    const std::string text = TextDateiLesen(pfad);
    // Lines end in CR LF and numbers carry blanks on both sides, as DruckZahl writes them (" 100
    // ").
    const size_t p = text.find("\r\nTabelle\r\n 1 \r\n 120 \r\n");
    ASSERT_NE(p, std::string::npos);
    size_t werte = 0;
    // The count starts after "\r\n 120 \r\n", which is 9 characters, and goes on while the next
    // line begins with a blank. The 121 values are one more than the 120 typed.
    for (size_t i = text.find("\r\n 120 \r\n", p) + 9; text.compare(i, 1, " ") == 0;
         i = text.find("\r\n", i) + 2)
        ++werte;
    EXPECT_EQ(werte, 121u);
}

TEST_F(DialogTest, OkMitUnbrauchbaremWertBleibtOffen) {
    oeffnen();
    reiter(4);
    tippen("zSteper", "0", "xSteper");
    // A step count of 0 is refused, so d keeps 200.
    EXPECT_EQ(d.StepsZ, 200);  // 0 nimmt der Satz nicht an
    QTest::mouseClick(teil<QPushButton>("Command2"), Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
    // OK with the refused value shows one "Fehler" message, keeps the dialog open and writes no
    // file.
    ASSERT_EQ(ui.meldungen.size(), 1u);
    EXPECT_EQ(ui.meldungen[0].titel, "Fehler");
    EXPECT_FALSE(std::filesystem::exists(pfad));
}

TEST_F(DialogTest, SchliessfeldBehaeltNurDieSofortwirkungen) {
    oeffnen();
    reiter(7);
    // Check5 and Check4 take effect the moment they are clicked and survive closing. The typed
    // rapid feed 999 does not, and closing writes no file and calls no hook.
    klicken("Check5");
    EXPECT_EQ(d.ToolTexteEin, -1);
    reiter(1);
    klicken("Check4");
    EXPECT_EQ(d.EndschalterAus, 1);
    reiter(5);
    tippen("xyEilgang", "999", "zEilgang");
    dialog->close();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(d.EilgangXY, 500);
    EXPECT_EQ(d.ToolTexteEin, -1);
    EXPECT_EQ(d.EndschalterAus, 1);
    EXPECT_FALSE(std::filesystem::exists(pfad));
    EXPECT_TRUE(aufrufe.empty());
}

// Bedienung, die das Sperren aufschreibt
struct MerkBedienung : StilleAnzeige {
    std::vector<bool> sperrungen;
    // Records each sperren argument in call order.
    void sperren(bool g) override { sperrungen.push_back(g); }
};

TEST(MaschinenDatenMenue, OeffnetModalUndGibtDasHauptfensterFrei) {
    TempOrdner ordner;
    Programmzustand z;
    z.programmOrdner = ordner.pfad();
    FakeOberflaeche ui;
    test::FakeDateiauswahl auswahl;
    MerkBedienung bedienung;
    Fensteroeffner oeffner;
    Dienste dienste;
    Befehlswache wache;
    Befehlskontext k{z, ui, auswahl, bedienung, bedienung, oeffner, dienste, wache};

    QWidget haupt;
    auto* eintrag = new QAction("Maschinen Daten", &haupt);
    eintrag->setObjectName("MaschinenDaten");
    haupt.show();
    // The lookup gives the action only for the name "MaschinenDaten", and the dialog becomes a
    // child of haupt.
    MaschinenDatenBefehlVerbinden(
        k,
        [&](const char* name) { return name == std::string("MaschinenDaten") ? eintrag : nullptr; },
        &haupt, {});

    eintrag->trigger();
    auto* dialog = haupt.findChild<MaschinenDaten*>("MaschinenDaten");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    // Opening locks the main window once and occupies the command guard.
    EXPECT_EQ(bedienung.sperrungen, (std::vector<bool>{true}));
    EXPECT_TRUE(wache.belegt());
    // Solange er offen ist, öffnet der Eintrag keinen zweiten
    eintrag->trigger();
    EXPECT_EQ(haupt.findChildren<MaschinenDaten*>().size(), 1);

    QTest::mouseClick(dialog->findChild<QPushButton*>("Command2"), Qt::LeftButton);
    // OK unlocks, frees the guard and writes the settings file into the program folder.
    EXPECT_EQ(bedienung.sperrungen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(wache.belegt());
    EXPECT_TRUE(std::filesystem::exists(z.einstellungsDatei()));
    // The dialog is deleted through a deferred delete; flushing those events makes it disappear
    // from haupt's children.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(haupt.findChildren<MaschinenDaten*>().isEmpty());

    // Das Schließfeld gibt ebenso frei
    eintrag->trigger();
    dialog = haupt.findChild<MaschinenDaten*>("MaschinenDaten");
    ASSERT_NE(dialog, nullptr);
    dialog->close();
    // Closing through the window adds the same lock and unlock pair as OK.
    EXPECT_EQ(bedienung.sperrungen, (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(wache.belegt());
    // Deletes the second dialog before haupt and the other locals go out of scope.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace kelvano
