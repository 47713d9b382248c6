// Hauptfenster: Menüs nach Tabelle, Start ohne Einstellungen, Schließen, Init-Knopf, Datenansicht,
// Info.
#include "app/fenster/Haubtprogramm.h"
#include "motion/SimulierterPort.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "app/fenster/InfoFenster.h"
#include "core/Programmordner.h"
#include "files/Zeichnungsdatei.h"
#include "support/Fakes.h"
#include "support/TempOrdner.h"

namespace kelvano {
namespace {

using test::FakeOberflaeche;
using test::TempOrdner;

// Angezeigter Text und Zugriffsbuchstabe eines Menütextes ("&&" zeigt "&", "& " ein "&")
std::pair<QString, QChar> Anzeige(const QString& text) {
    QString anzeige;
    // Stays null when the text marks no access letter, so a text without one compares equal only
    // to another text without one.
    QChar zugriff;
    // The loop walks the text once. "&&" adds a single "&" and skips the second one. "& " adds "&"
    // but leaves the space for the next pass. Any other "&x" drops the "&" and keeps x, and the
    // first such x becomes the access letter. For example, "Material & &Werkzeuge" gives the text
    // "Material & Werkzeuge" and the letter 'W'.
    for (int i = 0; i < text.size(); ++i) {
        // A lone "&" as the last character fails the bound and is shown as it stands.
        if (text[i] == '&' && i + 1 < text.size()) {
            QChar n = text[i + 1];
            if (n == '&' || n == ' ') {
                anzeige += '&';
                // Only the second "&" of "&&" is skipped; after "& " the index is not advanced, so
                // the space is appended on the next pass.
                if (n == '&') ++i;
                continue;
            }
            // Only the first marked letter counts, and the letter itself is not skipped, so
            // "Ö&ffnen" yields "Öffnen" with access letter 'f'.
            if (zugriff.isNull()) zugriff = n;
            continue;
        }
        anzeige += text[i];
    }
    // Returning both parts lets a menu text match the table whenever it looks the same and has the
    // same access letter, however the "&" signs are written.
    return {anzeige, zugriff};
}

// One expected menu entry. menue is the title of its top-level menu, kuerzel is a shortcut string
// for QKeySequence (empty means no shortcut), and frei is the expected enabled state after
// construction.
struct Eintrag {
    const char* menue;
    const char* text;  // so wie im Menü beschrieben, mit "&"
    const char* kuerzel;
    bool frei;
    // True when the very next action in the same menu is a separator; the last entry of a menu can
    // never have one.
    bool trennerDanach;
};

// Die Menütabelle des Hauptfensters
const Eintrag Erwartet[] = {
    {"&Datei", "Ö&ffnen", "", true, true},
    {"&Datei", "&Speichern", "", false, false},
    {"&Datei", "Speichern &unter", "", false, false},
    {"&Datei", "G Code Speichern", "", false, true},
    {"&Datei", "Importieren DXF", "", true, false},
    {"&Datei", "&Importieren HPGL", "", true, true},
    {"&Datei", "Beenden", "", true, false},
    {"&Ansicht", "Zoom &+", "Ctrl+F1", true, false},
    {"&Ansicht", "Zoom &-", "Ctrl+F2", true, false},
    {"&Ansicht", "Zoom &Objekt", "Ctrl+F3", true, false},
    {"&Ansicht", "Zoom auf &Seite", "Ctrl+F4", true, true},
    {"&Ansicht", "Ref.Anzeigen", "Ctrl+R", true, false},
    {"&Ansicht", "Objekt Nummern", "", true, false},
    {"&Ansicht", "Objekt Nummern Zoom", "Ctrl+F5", true, false},
    {"Material & &Werkzeuge", "Konturanzeigen ", "F4", true, true},
    {"Material & &Werkzeuge", "&Material Daten", "", true, false},
    {"Material & &Werkzeuge", "&Höhen zuweisen", "", true, false},
    {"Material & &Werkzeuge", "&Werkzeuge", "", true, false},
    {"&Objekte", "Objekt nach &hinten", "Ctrl+H", false, false},
    {"&Objekte", "Objekt &Fräsrichtung", "Ctrl+F", false, false},
    {"&Objekte", "Objekt &Anfangspunkt einen vor", "Ctrl+A", false, false},
    {"&Objekte", "Objekt &Kontur ändern", "Ctrl+K", false, true},
    {"&Objekte", "ein Objekt vor", "F3", true, false},
    {"&Objekte", "ein Objekt zurück", "F2", true, true},
    {"&Objekte", "Objekte s&piegeln", "F12", true, false},
    {"&Objekte", "Objekte &drehen", "F11", true, false},
    {"&Objekte", "Objekte &skalieren", "F9", true, false},
    {"&Objekte", "Objekt kopieren", "Ctrl+C", true, false},
    {"&Objekte", "Objekt verschieben", "Ctrl+V", true, false},
    {"&Punkt", "Punkt einfügen", "Ctrl+X", true, false},
    {"&Punkt", "Punkt entfernen", "Ctrl+Y", true, false},
    {"&Punkt", "Punkt trennen", "Ctrl+T", true, false},
    {"&Punkt", "Punkte verbinden", "Ctrl+Z", true, false},
    {"&Punkt", "Punkte automatisch verbinden", "", true, false},
    {"&Punkt", "Punkte doppelte löschen", "", true, true},
    {"&Punkt", "Punkt &vor", "F8", true, false},
    {"&Punkt", "Punkt &zurück", "F7", true, false},
    {"&Punkt", "Punkt verschieben", "F6", true, false},
    {"&Fräsen", "Manuell fräsen", "Ctrl+M", true, false},
    {"&Fräsen", "Objekte fräsen", "", true, false},
    {"&Maschinen Daten", "Maschinen Daten", "", true, false},
    {"Info", "Info", "", true, false},
    {"Info", "Hilfe", "F1", true, false},
};

// Builds the window without calling laden(), so each test decides whether the start sequence runs;
// no file selection is passed.
class HauptfensterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fenster = std::make_unique<Haubtprogramm>(ordner.pfad() + "/kelvano", &ui, nullptr,
                                                  std::make_unique<SimulierterPort>());
    }
    // ordner and ui are declared before fenster, so fenster is destroyed first, while the folder
    // and the interface it points to still exist.
    TempOrdner ordner;
    FakeOberflaeche ui;
    std::unique_ptr<Haubtprogramm> fenster;
};

// Entries are matched by position: the k-th non-separator action across all menus, in menu-bar
// order, is compared with Erwartet[k], so the table order must follow the menus exactly.
TEST_F(HauptfensterTest, MenuesEntsprechenDerTabelle) {
    std::vector<Eintrag> gefunden;
    QMenuBar* leiste = fenster->menuBar();
    for (QAction* m : leiste->actions()) {
        // Skips bar actions without a menu, such as "Daten ein / aus", which is checked on its own
        // below.
        if (!m->menu()) continue;
        const QList<QAction*> eintraege = m->menu()->actions();
        for (int i = 0; i < eintraege.size(); ++i) {
            QAction* a = eintraege[i];
            if (a->isSeparator()) continue;
            bool trenner = i + 1 < eintraege.size() && eintraege[i + 1]->isSeparator();
            // Only the enabled state and separator flag are kept; the size of gefunden serves as
            // the running index k.
            gefunden.push_back({nullptr, nullptr, nullptr, a->isEnabled(), trenner});
            // Text und Zugriffsbuchstabe vergleichen
            size_t k = gefunden.size() - 1;
            // Stops before Erwartet would be read past its end when the window has more entries
            // than the table.
            ASSERT_LT(k, std::size(Erwartet));
            const Eintrag& e = Erwartet[k];
            // Both sides go through Anzeige, so "Material & &Werkzeuge" matches however the window
            // escapes its "&" signs.
            EXPECT_EQ(Anzeige(QString::fromUtf8(e.menue)), Anzeige(m->text())) << e.text;
            EXPECT_EQ(Anzeige(QString::fromUtf8(e.text)), Anzeige(a->text())) << e.text;
            // An empty kuerzel builds an empty QKeySequence, so entries listed without a shortcut
            // must really have none.
            EXPECT_EQ(QKeySequence(QString::fromUtf8(e.kuerzel)), a->shortcut()) << e.text;
            EXPECT_EQ(e.frei, a->isEnabled()) << e.text;
            EXPECT_EQ(e.trennerDanach, trenner) << e.text;
        }
    }
    // Catches the case of fewer menu entries than table rows, which the per-entry checks cannot
    // see.
    EXPECT_EQ(gefunden.size(), std::size(Erwartet));
    // Oben in der Leiste: "Daten ein / aus", verborgen
    QAction* daten = fenster->aktion("DatenEinAus");
    ASSERT_NE(daten, nullptr);
    EXPECT_EQ(daten->text(), "Daten ein / aus");
    EXPECT_FALSE(daten->isVisible());
    EXPECT_TRUE(leiste->actions().contains(daten));
    // Häkchen
    for (const char* n : {"ObjektNummernAnzeigen", "Objekt_Nummern_Zoom", "Konturanzeigen"}) {
        EXPECT_TRUE(fenster->aktion(n)->isCheckable()) << n;
        EXPECT_FALSE(fenster->aktion(n)->isChecked()) << n;
    }
}

TEST_F(HauptfensterTest, KnoepfeMitTooltipps) {
    struct {
        const char* name;
        const char* tipp;
    } knoepfe[] = {
        {"ZommMinusBTN", "verkleiner der Ansicht um 1/2"},
        {"ZommPlusBTN", "Vergrössern"},
        {"ZommObjektBTN", "auf Objek zoomen"},
        {"ZoomSeiteBTN", "Ansicht Arbeitsbereich"},
        {"AusWahl01BTN", "zur Kontur bearbeitung"},
        {"PunktPlusBTN", "Stüzstelle einfugen"},
        {"PunktMinusBTN", "Stüzstelle entfernen"},
        {"PunktTrennenBTN", "Stüzstelle Trennen"},
        {"PunktzusammenBNT", "Endpunkte von Objekten verbinden"},
        {"Command4", "Objekt nach hinten setzen"},
        {"Command3", "Fräsrichtung ändern"},
        {"Command5", "Anfangspunkt verschieben um 1 Punkt in Fräsrichtung"},
        {"Command7", "Kontur drehen"},
        {"Command12", "skalieren der Objekte"},
        {"Command13", "drehen der Objekte"},
        {"Command14", "spiegeln der Objekte"},
        {"Command15", "manuell verfahren"},
        {"Command8", "fräsen der Daten"},
        {"WerkstueckBTN", "Materialdaten"},
        {"HoehenBTN", "Höhen zu weisen im Mateial"},
        {"WerkzeugBTN", "Werkzeuge zuordnen"},
    };
    // Tooltips are compared character for character, including their spelling.
    for (const auto& k : knoepfe) {
        auto* b = fenster->findChild<QToolButton*>(k.name);
        ASSERT_NE(b, nullptr) << k.name;
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(k.tipp)) << k.name;
    }
    fenster->show();
    // Right after show, toolbar toul06 is visible and toul02 hidden; the mode-switch test below
    // expects the reverse after switching to contour mode.
    EXPECT_FALSE(fenster->findChild<QWidget*>("toul02")->isVisible());
    EXPECT_TRUE(fenster->findChild<QWidget*>("toul06")->isVisible());
    auto* init = fenster->findChild<QPushButton*>("Command1");
    EXPECT_EQ(init->text(), "Init");
    EXPECT_EQ(init->toolTip(), "Signale auf 0 setzen!");
    EXPECT_EQ(fenster->windowTitle(), "Kelvano 2005");
}

// Without a settings file, laden() reports exactly one error and writes a settings file with
// default values such as LinieZusammenfassen 100.
TEST_F(HauptfensterTest, StartOhneEinstellungenUndSchliessen) {
    fenster->laden();
    ASSERT_EQ(ui.meldungen.size(), 1u);
    EXPECT_EQ(ui.meldungen[0].titel, "Fehler");
    EXPECT_EQ(ui.meldungen[0].text.rfind("Maschinendaten fehlen \n Bitte neu einstellen\n", 0), 0u)
        << ui.meldungen[0].text;
    const std::string ordnerPfad = ordner.pfad() + "/kelvano";
    EXPECT_TRUE(std::filesystem::exists(ordnerPfad + "/" + EinstellungsDateiName));
    EXPECT_EQ(fenster->zustand().daten.LinieZusammenfassen, 100);

    // The file is removed first, so its presence afterwards shows that close() wrote it again.
    std::filesystem::remove(ordnerPfad + "/" + EinstellungsDateiName);
    fenster->close();
    EXPECT_TRUE(std::filesystem::exists(ordnerPfad + "/" + EinstellungsDateiName));
    const std::string pos = test::BytesLesen(ordnerPfad + "/" + PositionsDateiName);
    int nullen = 0;
    // Counts lines of the form " 0 " plus CRLF in the positions file written on close; exactly
    // nine are expected.
    for (size_t i = pos.find(" 0 \r\n"); i != std::string::npos; i = pos.find(" 0 \r\n", i + 1))
        ++nullen;
    EXPECT_EQ(nullen, 9) << pos;
}

TEST_F(HauptfensterTest, InitKnopfNachAusgabeform) {
    fenster->show();
    auto* init = fenster->findChild<QPushButton*>("Command1");
    // The visibility alternates between steps, so each change is seen in both directions: forms 5,
    // 1 and 6 show "Init", forms 0 and 4 hide it.
    for (auto [form, sichtbar] :
         {std::pair{5, true}, {0, false}, {1, true}, {6, true}, {4, false}}) {
        fenster->zustand().daten.AusgabeForm = form;
        // A WindowActivate event is sent directly because the test expects the button to be
        // updated on activation; this needs no real focus change from the window system.
        QEvent aktiv(QEvent::WindowActivate);
        QApplication::sendEvent(fenster.get(), &aktiv);
        EXPECT_EQ(init->isVisible(), sichtbar) << form;
    }
}

TEST_F(HauptfensterTest, DatenEinAusZweimalZurueckZurZeichnung) {
    fenster->show();
    auto* raster = fenster->findChild<QTableView*>("Datenansicht");
    auto* bild = fenster->findChild<QWidget*>("Picture1");
    ASSERT_TRUE(raster && bild);
    // The data view has 19 columns, and column 12 must be headed "Winkel".
    EXPECT_EQ(raster->model()->columnCount(), 19);
    EXPECT_EQ(raster->model()->headerData(12, Qt::Horizontal).toString(), "Winkel");
    // Triggering the action twice must swap the table and the drawing and then swap them back.
    fenster->aktion("DatenEinAus")->trigger();
    EXPECT_TRUE(raster->isVisible());
    EXPECT_FALSE(bild->isVisible());
    fenster->aktion("DatenEinAus")->trigger();
    EXPECT_FALSE(raster->isVisible());
    EXPECT_TRUE(bild->isVisible());
}

TEST_F(HauptfensterTest, InfoSperrtUndGibtFrei) {
    fenster->show();
    // 0 stands for clicking "OK"; the other two close the window by key. Each pass reopens the
    // window and checks that it locks and then unlocks the main window.
    for (int taste : {0, int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        fenster->aktion("Info")->trigger();
        auto* info = fenster->findChild<InfoFenster*>("Info");
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->isVisible());
        EXPECT_FALSE(fenster->centralWidget()->isEnabled());
        EXPECT_TRUE(info->findChild<QLabel*>("Versionstext")->text().endsWith(" vom 01.08.2005"));
        if (taste == 0)
            QTest::mouseClick(info->findChild<QPushButton*>("OK"), Qt::LeftButton);
        else
            QTest::keyClick(info, static_cast<Qt::Key>(taste));
        EXPECT_FALSE(info->isVisible()) << taste;
        EXPECT_TRUE(fenster->centralWidget()->isEnabled()) << taste;
        EXPECT_TRUE(fenster->menuBar()->isEnabled()) << taste;
    }
}

TEST_F(HauptfensterTest, ModusWechselnSchaltetLeistenUndMenues) {
    fenster->show();
    // Switching to contour mode (KonturModus 1) swaps the toolbars, enables object entries,
    // disables point entries and changes the button's tooltip; triggering "Konturanzeigen" returns
    // to mode 0.
    fenster->findChild<QToolButton*>("AusWahl01BTN")->click();
    EXPECT_EQ(fenster->zustand().ansicht.KonturModus, 1);
    EXPECT_TRUE(fenster->findChild<QWidget*>("toul02")->isVisible());
    EXPECT_FALSE(fenster->findChild<QWidget*>("toul06")->isVisible());
    EXPECT_FALSE(fenster->findChild<QWidget*>("toul03")->isVisible());
    EXPECT_TRUE(fenster->aktion("ObjektHinten")->isEnabled());
    EXPECT_FALSE(fenster->aktion("M_Punkt_Plus")->isEnabled());
    EXPECT_TRUE(fenster->aktion("Konturanzeigen")->isChecked());
    EXPECT_EQ(fenster->findChild<QToolButton*>("AusWahl01BTN")->toolTip(), "zur Punkt bearbeitung");
    fenster->aktion("Konturanzeigen")->trigger();
    EXPECT_EQ(fenster->zustand().ansicht.KonturModus, 0);
    EXPECT_FALSE(fenster->aktion("ObjektKonturDrehen")->isEnabled());
    EXPECT_TRUE(fenster->aktion("Opjektspiegeln")->isEnabled());
}

}  // namespace
}  // namespace kelvano

namespace kelvano {
namespace {

// Die Menübefehle laufen über das Hauptfenster bis ins Bild und in die Felder
class HauptfensterBefehle : public ::testing::Test {
  protected:
    void SetUp() override {
        fenster = std::make_unique<Haubtprogramm>(ordner.pfad() + "/kelvano", &ui, &auswahl,
                                                  std::make_unique<SimulierterPort>());
        // Unlike the fixture above, this one shows the window at a fixed size and passes a file
        // selection whose queued names answer file dialogs.
        fenster->resize(1013, 800);
        fenster->show();
    }
    // Reads the text of a label found by its object name.
    QString feld(const char* name) { return fenster->findChild<QLabel*>(name)->text(); }
    TempOrdner ordner;
    FakeOberflaeche ui;
    test::FakeDateiauswahl auswahl;
    std::unique_ptr<Haubtprogramm> fenster;
};

TEST_F(HauptfensterBefehle, HpglImportZeigtZeichnungUndGibtSpeichernUnterFrei) {
    const std::string plt = std::string(KELVANO_TESTDATEN) + "/hpgl/haus.plt";
    // The queued name answers the one file dialog, which records its title and filter for the
    // checks below.
    auswahl.namen.push_back(plt);
    fenster->aktion("ImportierenHPGL")->trigger();
    ASSERT_EQ(auswahl.dialoge.size(), 1u);
    EXPECT_EQ(auswahl.dialoge[0].titel, "impotieren HPGL");
    EXPECT_EQ(auswahl.dialoge[0].filter, "HPGL Plotter Daten|*.plt");
    EXPECT_TRUE(ui.meldungen.empty());
    EXPECT_EQ(fenster->windowTitle().toStdString(), "Kelvano XP 2004 " + plt);
    EXPECT_FALSE(fenster->aktion("Speichern")->isEnabled());
    EXPECT_TRUE(fenster->aktion("SpeichernUnter")->isEnabled());
    EXPECT_GT(fenster->zustand().tabelle.anzahl(), 2);
    // Label28 must show the NR column of the last table row.
    EXPECT_EQ(feld("Label28").toStdString(),
              fenster->zustand().tabelle.text(fenster->zustand().tabelle.anzahl() - 1, NR));
    EXPECT_EQ(feld("Zeil_NR"), "1");
    EXPECT_EQ(ui.letzterZeiger(), 0);
}

TEST_F(HauptfensterBefehle, DxfImportFragtNachVerbindenUndVerbindet) {
    const std::string dxf = ordner.datei("zwei.dxf");
    // Two lines, (0,0)→(10,0) and (20,0)→(10,0), share the end point (10,0). Answering "yes" to
    // "Linien verbinden" joins them, so the last row has object number "1".
    test::BytesSchreiben(dxf,
                         "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n"
                         "  0\r\nLINE\r\n 10\r\n0\r\n 20\r\n0\r\n 11\r\n10\r\n 21\r\n0\r\n"
                         "  0\r\nLINE\r\n 10\r\n20\r\n 20\r\n0\r\n 11\r\n10\r\n 21\r\n0\r\n"
                         "  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
    auswahl.namen.push_back(dxf);
    ui.antworten.push_back(true);
    fenster->aktion("ImportierenDXF")->trigger();
    ASSERT_EQ(ui.meldungen.size(), 1u);
    EXPECT_TRUE(ui.meldungen[0].frage);
    EXPECT_EQ(ui.meldungen[0].titel, "TOOL");
    EXPECT_EQ(ui.meldungen[0].text, "Linien verbinden");
    EXPECT_EQ(ui.meldungen[0].symbol, Symbol::Information);
    const Punkttabelle& t = fenster->zustand().tabelle;
    EXPECT_EQ(t.text(t.anzahl() - 1, NR), "1");  // ein Objekt
    EXPECT_FALSE(fenster->zustand().ansicht.ZeichnenGesperrt);
    // Nach dem Import steht das Materialfenster offen und sperrt das Hauptfenster bis zum Schließen
    QWidget* material = fenster->findChild<QWidget*>("MaterialdatenFor");
    ASSERT_NE(material, nullptr);
    EXPECT_TRUE(material->isVisible());
    EXPECT_FALSE(fenster->centralWidget()->isEnabled());
    material->close();
    EXPECT_TRUE(fenster->centralWidget()->isEnabled());
    EXPECT_EQ(feld("Label28"), "1");
}

TEST_F(HauptfensterBefehle, ServicenameZeigtDatenEinAus) {
    // Choosing this name makes "Daten ein / aus" visible without any message or change of the
    // title.
    auswahl.namen.push_back(ordner.datei("KELVANO-DATEN.KLW"));
    fenster->aktion("Oeffnen")->trigger();
    EXPECT_TRUE(fenster->aktion("DatenEinAus")->isVisible());
    EXPECT_TRUE(ui.meldungen.empty());
    EXPECT_EQ(fenster->windowTitle(), "Kelvano 2005");
}

TEST_F(HauptfensterBefehle, AbbruchBeimOeffnenWirdGemeldet) {
    // With no name queued, the file selection ends like a cancelled dialog, and the window reports
    // it as error 32755.
    fenster->aktion("Oeffnen")->trigger();
    ASSERT_EQ(ui.meldungen.size(), 1u);
    EXPECT_EQ(ui.meldungen[0].titel, "Fehler");
    EXPECT_EQ(ui.meldungen[0].text,
              "Fehler # 32755 wurde ausgelöst von Kelvano XP 2006\nAbbrechen wurde ausgewählt.");
}

// "kelvano DATEI": dieselben Befehle wie im Menü, nur ohne den Dateidialog
TEST_F(HauptfensterBefehle, DateiDesAufrufsWieIhrMenuebefehl) {
    const std::string plt = std::string(KELVANO_TESTDATEN) + "/hpgl/haus.plt";
    EXPECT_TRUE(fenster->dateiOeffnen(plt));
    EXPECT_TRUE(auswahl.dialoge.empty());
    EXPECT_TRUE(ui.meldungen.empty());
    EXPECT_EQ(fenster->windowTitle().toStdString(), "Kelvano XP 2004 " + plt);
    const Punkttabelle importiert = fenster->zustand().tabelle;
    ASSERT_GT(importiert.anzahl(), 2);
    // Closes any other visible top-level window the import left open, so the later steps start
    // from the main window alone.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != fenster.get() && w->isVisible()) w->close();

    // Die Zeichnung davon, gespeichert und wieder geöffnet, in beliebiger Schreibweise der Endung
    const std::string klw = ordner.datei("haus.klw");
    ZeichnungSpeichern(importiert, klw, ui);
    // Emptying the table first means the equal count afterwards can only come from reopening the
    // saved file.
    fenster->zustand().tabelle.leeren();
    EXPECT_TRUE(fenster->dateiOeffnen(klw));
    EXPECT_TRUE(ui.meldungen.empty());
    // A .klw file gives the title prefix "Kelvano XP 2005", while an HPGL import above gives
    // "Kelvano XP 2004".
    EXPECT_EQ(fenster->windowTitle().toStdString(), "Kelvano XP 2005 " + klw);
    EXPECT_EQ(fenster->zustand().tabelle.anzahl(), importiert.anzahl());
    EXPECT_TRUE(fenster->aktion("Speichern")->isEnabled());

    // Eine fehlende Zeichnung meldet FehlerMelden wie das Menü
    EXPECT_FALSE(fenster->dateiOeffnen(ordner.datei("fehlt.KLW")));
    ASSERT_EQ(ui.meldungen.size(), 1u);
    EXPECT_EQ(ui.meldungen[0].text.rfind("Fehler # 53 ", 0), 0u) << ui.meldungen[0].text;

    // Eine andere Endung: Meldung, die Tabelle bleibt
    ui.meldungen.clear();
    // The table is restored first, so the count check after the rejected extension shows that the
    // table was left untouched.
    fenster->zustand().tabelle = importiert;
    EXPECT_FALSE(fenster->dateiOeffnen(ordner.datei("haus.txt")));
    ASSERT_EQ(ui.meldungen.size(), 1u);
    EXPECT_EQ(ui.meldungen[0].titel, "Fehler");
    EXPECT_NE(ui.meldungen[0].text.find(ordner.datei("haus.txt")), std::string::npos);
    EXPECT_EQ(fenster->zustand().tabelle.anzahl(), importiert.anzahl());
}

}  // namespace
}  // namespace kelvano
