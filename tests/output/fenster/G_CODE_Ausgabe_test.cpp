// Dialog G_CODE_Ausgabe: Aufbau, Vorbelegung, Tasten, "OK", Schließfeld, Menüeintrag.
#include "output/fenster/G_CODE_Ausgabe.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <deque>
#include <filesystem>

#include "files/Dateibefehle.h"
#include "files/Zeichnungsdatei.h"
#include "output/fenster/AusgabeBefehle.h"
#include "support/Fakes.h"
#include "support/TempOrdner.h"

namespace kelvano {
namespace {

using test::BytesLesen;
using test::FakeOberflaeche;
using test::TempOrdner;

// Hands out the queued names in order and answers nullopt once the queue is empty, which the code
// under test treats as a cancelled choice.
class Wahl : public Dateiauswahl {
  public:
    std::optional<DateiWahl> waehlen(const DateiDialog& d) override {
        if (namen.empty()) return std::nullopt;
        // Passes back the filter index the caller offered.
        DateiWahl w{namen.front(), d.filterIndex};
        namen.pop_front();
        return w;
    }
    std::deque<std::string> namen;
};

// Builds four rows. Row 1's coordinates 12500, 20000 and 5000 show up in the dialog as 12,5, 20
// and 5.
Punkttabelle Tabelle() {
    Punkttabelle t;
    for (const char* pen : {"%100", "G00", "G01", "M30"}) {
        Punktzeile z;
        z.zellen.fill("0");
        z[Pen] = pen;
        z[Werkzeug_Art] = "1 Fräser";
        z[Durchmesser] = "3000";
        z[NR] = "1";
        t.anhaengen(z);
    }
    t.setzeText(1, XPos, "12500");
    t.setzeText(1, YPos, "20000");
    t.setzeText(1, ZPos, "5000");
    return t;
}

// Members are initialised in declaration order, so k must follow everything it references, and
// dialog must follow k and optionen.
struct Dialog : ::testing::Test {
    TempOrdner ordner;
    Programmzustand z;
    FakeOberflaeche ui;
    Wahl wahl;
    StilleAnzeige anzeige;
    Fensteroeffner fenster;
    Dienste dienste;
    Befehlswache wache;
    Befehlskontext k{z, ui, wahl, anzeige, anzeige, fenster, dienste, wache};
    GCodeOptionen optionen;
    G_CODE_Ausgabe dialog{k, optionen};

    Dialog() {
        z.programmOrdner = ordner.pfad();
        z.daten.PfadLetzteDatei = ordner.datei("Teil.TXT");
        z.tabelle = Tabelle();
        // These are set after the dialog is built. The tests only look at its fields after
        // oeffnen.
        optionen.ParkX = 7.5;
        optionen.KoordinatenDrehen = true;
    }
    template <typename T>
    T* kind(const char* name) {
        T* w = dialog.findChild<T*>(name);
        // A non-fatal check that names the widget that was not found.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Fields Text1_0 to Text1_4 hold X, Y and Z of the shift, then the park value and a fifth
    // value.
    QLineEdit* feld(int i) { return kind<QLineEdit>(("Text1_" + std::to_string(i)).c_str()); }
};

TEST_F(Dialog, AufbauUndVorbelegung) {
    EXPECT_EQ(dialog.windowTitle(), "G - Code speichern");
    EXPECT_FALSE(dialog.isModal());
    EXPECT_EQ(kind<QRadioButton>("Option1_0")->text(), "Fräserdurchmesser");
    EXPECT_EQ(kind<QRadioButton>("Option1_1")->text(), "Kordinaten");
    EXPECT_EQ(kind<QCheckBox>("Check1")->text(), "G41 / G42 in G40 ausgeben");
    EXPECT_EQ(kind<QCheckBox>("Check2")->text(), "Kordinaten drehen X = - X /  Y = Z /  Z =Y");
    EXPECT_EQ(kind<QCheckBox>("Check3")->text(), "ZAchse in M 23 22");
    EXPECT_EQ(kind<QPushButton>("Command1")->text(), "OK");

    dialog.oeffnen(GCodeZielMerken(z));
    EXPECT_TRUE(dialog.isVisible());
    // The field texts use a decimal comma, unlike the dot in the program.
    const char* erwartet[] = {"12,5", "20", "5", "7,5", "0"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(feld(i)->text(), erwartet[i]) << i;
    EXPECT_TRUE(kind<QRadioButton>("Option1_0")->isChecked());
    EXPECT_TRUE(kind<QCheckBox>("Check2")->isChecked());
    EXPECT_FALSE(kind<QCheckBox>("Check1")->isChecked());
    // X und Y der Verschiebung nur mit "Kordinaten"
    EXPECT_FALSE(feld(0)->isEnabled());
    EXPECT_FALSE(feld(1)->isEnabled());
    EXPECT_TRUE(feld(2)->isEnabled());
    kind<QRadioButton>("Option1_1")->click();
    EXPECT_TRUE(feld(0)->isEnabled() && feld(1)->isEnabled());
    kind<QRadioButton>("Option1_0")->click();
    EXPECT_FALSE(feld(0)->isEnabled());
}

TEST_F(Dialog, TastenFilterEnterUndLeeresFeld) {
    dialog.oeffnen(GCodeZielMerken(z));
    // Key events go to the focused widget, so the window has to be active first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QLineEdit* park = feld(3);
    park->setFocus();
    park->clear();
    // The letter is dropped and the dot becomes a comma.
    QTest::keyClicks(park, "1a.5");
    EXPECT_EQ(park->text(), "1,5");
    QTest::keyClick(park, Qt::Key_Return);
    EXPECT_TRUE(kind<QPushButton>("Command1")->hasFocus());
    EXPECT_TRUE(dialog.isVisible());  // Enter im Feld schreibt noch nichts
    EXPECT_FALSE(std::filesystem::exists(ordner.datei("Teil.TXT")));
    feld(4)->setFocus();
    feld(4)->clear();
    park->setFocus();
    // When focus leaves an emptied field, it is filled with "0" again.
    EXPECT_EQ(feld(4)->text(), "0");
    // Enter auf "OK" schreibt und schließt
    kind<QPushButton>("Command1")->setFocus();
    QTest::keyClick(kind<QPushButton>("Command1"), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(std::filesystem::exists(ordner.datei("Teil.TXT")));
}

TEST_F(Dialog, OkSchreibtOptionenUndProgrammUndSchliesst) {
    dialog.oeffnen(GCodeZielMerken(z));
    kind<QRadioButton>("Option1_1")->click();
    feld(0)->setText("12,5");
    feld(2)->setText("20");
    kind<QCheckBox>("Check2")->setChecked(false);
    QTest::mouseClick(kind<QPushButton>("Command1"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    // The Z shift is stored with its sign flipped.
    EXPECT_EQ(optionen.VerschiebungX, 12.5);
    EXPECT_EQ(optionen.VerschiebungZ, -20);
    EXPECT_FALSE(optionen.KoordinatenDrehen);
    // The options file writes the X shift with a dot and CR LF.
    EXPECT_EQ(BytesLesen(z.gcodeOptionenDatei()).substr(0, 6), "12.5\r\n");
    // In G92 the entered 12,5, 20 and 20 appear as X-12.5, Y-20 and Z-20.
    EXPECT_NE(BytesLesen(ordner.datei("Teil.TXT")).find("N8 G92 X-12.5 Y-20 Z-20("),
              std::string::npos);
    ASSERT_EQ(ui.meldungen.size(), 1u);
    EXPECT_EQ(ui.meldungen[0].titel, "Daten Speichern");
}

TEST_F(Dialog, SchliessfeldSchreibtNichts) {
    dialog.oeffnen(GCodeZielMerken(z));
    feld(3)->setText("99");
    // Closing through the close box discards the edit: the options, the options file and the
    // program all stay untouched.
    dialog.close();
    EXPECT_EQ(optionen.ParkX, 7.5);
    EXPECT_FALSE(std::filesystem::exists(z.gcodeOptionenDatei()));
    EXPECT_FALSE(std::filesystem::exists(ordner.datei("Teil.TXT")));
    // Beim nächsten Öffnen wieder die gespeicherten Optionen
    dialog.oeffnen(GCodeZielMerken(z));
    // Reopening reads the stored options back, so the discarded 99 is gone.
    EXPECT_EQ(feld(3)->text(), "7,5");
    dialog.close();
}

TEST_F(Dialog, MenueeintragOeffnetDenDialogNachDerDateiwahl) {
    QWidget haupt;
    QAction eintrag;
    auto* g = AusgabeBefehleVerbinden(
        k, optionen,
        [&](const char* n) {
            EXPECT_STREQ(n, "GCodeSpeichern");
            return &eintrag;
        },
        &haupt);
    // wahl is still empty here, so the choice is cancelled. This produces one message and no
    // dialog.
    eintrag.trigger();  // abgebrochen: gemeldet, kein Dialog
    EXPECT_FALSE(g->isVisible());
    EXPECT_EQ(ui.meldungen.size(), 1u);
    wahl.namen.push_back(ordner.datei("neu.txt"));
    eintrag.trigger();
    EXPECT_TRUE(g->isVisible());
    // The chosen "neu.txt" is kept with an upper-case extension.
    EXPECT_EQ(z.daten.PfadLetzteDatei, ordner.datei("neu.TXT"));
    EXPECT_EQ(g->parent(), &haupt);
    g->close();
}

// Der Dialog behält sein Ziel: wird bei offenem Dialog eine andere Zeichnung geöffnet, schreibt
// "OK" deren Programm in die gewählte Datei und sagt das, nie in die Zeichnung
TEST_F(Dialog, OkSchreibtInDieGewaehlteDateiAuchNachOeffnenEinerAnderenZeichnung) {
    QWidget haupt;
    QAction eintrag;
    auto* g = AusgabeBefehleVerbinden(
        k, optionen, [&](const char*) { return &eintrag; }, &haupt);
    // Die andere Zeichnung: ein Objekt an anderer Stelle
    Punkttabelle w8 = z.tabelle;
    // Row 3 of the other drawing gets X 42000, which marks its program apart from the first table.
    w8.setzeText(3, XPos, "42000");
    const std::string w8Pfad = ordner.datei("w8.KLW");
    ZeichnungSpeichern(w8, w8Pfad, ui);
    const std::string w8Bytes = BytesLesen(w8Pfad);

    wahl.namen.push_back(ordner.datei("Teil.txt"));
    eintrag.trigger();
    ASSERT_TRUE(g->isVisible());
    wahl.namen.push_back(w8Pfad);
    // Opening takes the next queued name, w8.KLW, and moves PfadLetzteDatei to it while the dialog
    // stays open.
    ASSERT_TRUE(BefehlOeffnen(k));
    EXPECT_EQ(z.daten.PfadLetzteDatei, w8Pfad);
    // Clears the messages from opening, so only the message from "OK" is counted.
    ui.meldungen.clear();
    QTest::mouseClick(g->findChild<QPushButton*>("Command1"), Qt::LeftButton);

    EXPECT_FALSE(g->isVisible());
    EXPECT_EQ(BytesLesen(w8Pfad), w8Bytes);
    const std::string programm = BytesLesen(ordner.datei("Teil.TXT"));
    // X 42000 appears as X-42 because the fixture turns on KoordinatenDrehen, which negates X.
    EXPECT_NE(programm.find("N31 G01 X-42 Z0"), std::string::npos) << programm;  // gedreht
    ASSERT_EQ(ui.meldungen.size(), 1u);
    // The message names both the written file and the drawing whose program it holds.
    EXPECT_EQ(ui.meldungen[0].text, "Daten wurden gespeichert unter\n" + ordner.datei("Teil.TXT") +
                                        "\n(Programm der Zeichnung " + w8Pfad + ")");
}

TEST(EmpfangAnzeige, SetztDenTextUndUebergehtZerstoerteFelder) {
    auto* feld = new QLineEdit;
    auto zeigen = EmpfangAnzeige(feld);
    zeigen("G90\r");
    EXPECT_EQ(feld->text(), "G90\r");
    delete feld;
    // After the field is deleted, the returned function no longer writes to it.
    zeigen("G91");  // kein Absturz
}

}  // namespace
}  // namespace kelvano
