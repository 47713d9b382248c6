// Menübefehle Öffnen, Speichern, Speichern unter: Dialoge, Titel, Freigaben, Fehlermeldungen.
#include "files/Dateibefehle.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "core/Textdatei.h"
#include "files/Zeichnungsdatei.h"
#include "support/Fakes.h"
#include "support/Tabellen.h"
#include "support/TempOrdner.h"

namespace kelvano {
namespace {

using test::FakeDateiauswahl;
using test::FakeHauptfenster;
using test::FakeOberflaeche;
using test::TabelleAus;
using test::TempOrdner;

// Each test gets a fresh temporary folder, program state and set of fakes. The commands read their
// input from the fake dialog's queued answers and leave their effects in z and in the fakes, which
// the tests then inspect.
struct Befehle : ::testing::Test {
    TempOrdner ordner;
    Programmzustand z;
    FakeDateiauswahl dialog;
    FakeOberflaeche ui;
    FakeHauptfenster fenster;
    // k must stay declared after z, ui, dialog and fenster. Members are initialised in declaration
    // order, so declaring it earlier would bind the context to members not yet constructed.
    Befehlskontext k = test::Kontext(z, ui, dialog, fenster);

    // Eine Zeichnungsdatei mit zwei Objekten
    std::string DateiMitZweiObjekten(const std::string& name) {
        std::string pfad = ordner.datei(name);
        // Two objects with two points and one point. With the header and end rows the table read
        // back has five rows, and row 4 holds the single point of the second object (5, 5).
        TextDateiSchreiben(pfad, ZeichnungText(TabelleAus({{{0, 0}, {10, 10}}, {{5, 5}}})));
        return pfad;
    }
    // Each queued entry answers one file dialog, in call order; std::nullopt plays a cancelled
    // dialog.
    void Waehlt(std::optional<std::string> name) { dialog.namen.push_back(std::move(name)); }
    std::vector<std::string> Meldungen() const {
        std::vector<std::string> texte;
        for (const auto& m : ui.meldungen) {
            // Every message must carry the error title, so comparing the returned texts also
            // checks the titles; an empty list checks nothing.
            EXPECT_EQ(m.titel, "Fehler");
            texte.push_back(m.text);
        }
        return texte;
    }
};

TEST_F(Befehle, OeffnenLaedtDieDateiUndSetztAllesZurueck) {
    std::string pfad = DateiMitZweiObjekten("teil.KLW");
    // The previous path must appear as the dialog's start value and then be replaced by the opened
    // file's path.
    z.daten.PfadLetzteDatei = "/alt/zeichnung.plt";
    z.tabelle = TabelleAus({{{1, 1}}});
    z.auswahl = {7, 3, 1};
    // Contour mode makes the command switch to point editing. That switch is the one recorded mode
    // change and the first of the two redraws checked below.
    z.ansicht.KonturModus = 1;
    Waehlt(pfad);
    BefehlOeffnen(k);

    ASSERT_EQ(dialog.dialoge.size(), 1u);
    const DateiDialog& d = dialog.dialoge[0];
    EXPECT_EQ(d.titel, "öffnen KLV Datei ");
    EXPECT_EQ(d.filter, "KLV Datei|*.KLW");
    EXPECT_EQ(d.filterIndex, 1);
    // The dialog starts from the full previous path, not just its folder.
    EXPECT_EQ(d.startOrdner, "/alt/zeichnung.plt");
    EXPECT_FALSE(d.speichern);

    EXPECT_TRUE(ui.meldungen.empty());
    EXPECT_EQ(static_cast<int>(fenster.modi.size()), 1);
    // The title is a fixed prefix followed by the opened path; the save commands use a different
    // prefix.
    EXPECT_EQ(fenster.titel, "Kelvano XP 2005 " + pfad);
    EXPECT_EQ(z.daten.PfadLetzteDatei, pfad);
    ASSERT_EQ(z.tabelle.anzahl(), 5);
    EXPECT_EQ(z.tabelle.text(4, XPos), "5");
    EXPECT_TRUE(fenster.speichernFrei && fenster.speichernUnterFrei && fenster.gcodeFrei);
    EXPECT_EQ(fenster.ansichtZurueckgesetzt, 1);
    EXPECT_EQ(fenster.neuGezeichnet, 2);  // beim Wechsel in die Punktbearbeitung und nach dem Lesen
    // The preset selection is discarded: both the current object and the current row restart at 1.
    EXPECT_EQ(z.auswahl.AktuellesObjekt, 1);
    EXPECT_EQ(z.auswahl.AktuelleZeile, 1);
    EXPECT_EQ(fenster.auswahl, "");
}

TEST_F(Befehle, PunktmodusBleibtOhneWechsel) {
    Waehlt(std::nullopt);
    BefehlOeffnen(k);
    EXPECT_EQ(static_cast<int>(fenster.modi.size()), 0);
}

TEST_F(Befehle, AbbruchWirdGemeldetUndAendertNichts) {
    // Both commands report a cancelled dialog with this same text.
    const std::string abbruch =
        "Fehler # 32755 wurde ausgelöst von Kelvano XP 2006\nAbbrechen wurde ausgewählt.";
    z.daten.PfadLetzteDatei = "/alt/a.KLW";
    z.tabelle = TabelleAus({{{1, 1}}});
    Waehlt(std::nullopt);
    BefehlOeffnen(k);
    Waehlt(std::nullopt);
    BefehlSpeichernUnter(k);

    EXPECT_EQ(Meldungen(), (std::vector<std::string>{abbruch, abbruch}));
    EXPECT_EQ(z.daten.PfadLetzteDatei, "/alt/a.KLW");
    // Header, one point and end row: the table set above is untouched.
    EXPECT_EQ(z.tabelle.anzahl(), 3);
    EXPECT_EQ(fenster.titel, "");
    EXPECT_FALSE(fenster.speichernFrei || fenster.speichernUnterFrei || fenster.gcodeFrei);
    EXPECT_EQ(fenster.neuGezeichnet, 0);
}

TEST_F(Befehle, ServiceNameSchaltetDieDatenansichtFreiUndOeffnetNichts) {
    for (std::string name : {ServiceDateiName, "/home/x/kelvano-daten.klw"}) {
        // A fresh window per name, so the flag set by the first name cannot satisfy the check for
        // the second.
        FakeHauptfenster f;
        z.tabelle = TabelleAus({{{1, 1}}});
        Waehlt(name);
        // The context is rebuilt because k still refers to the fixture's window, not to f.
        Befehlskontext kf = test::Kontext(z, ui, dialog, f);
        BefehlOeffnen(kf);
        EXPECT_TRUE(f.datenAnsichtFrei) << name;
        EXPECT_EQ(f.titel, "");
        // Neither the table nor the last path changes: the service name only enables the data
        // view.
        EXPECT_EQ(z.tabelle.anzahl(), 3);
        EXPECT_EQ(z.daten.PfadLetzteDatei, "");
    }
    EXPECT_TRUE(ui.meldungen.empty());
}

TEST_F(Befehle, LeererNameOderNurDasMusterHoertNachDemTitelAuf) {
    for (std::string name : {"", "*.KLW"}) {
        z.tabelle = TabelleAus({{{1, 1}}});
        Waehlt(name);
        BefehlOeffnen(k);
        // The title is updated with the chosen name before the command gives up, even for an empty
        // name.
        EXPECT_EQ(fenster.titel, "Kelvano XP 2005 " + name);
        EXPECT_EQ(z.tabelle.anzahl(), 3);
        EXPECT_EQ(z.daten.PfadLetzteDatei, "");
        Waehlt(name);
        BefehlSpeichernUnter(k);
        EXPECT_EQ(z.daten.PfadLetzteDatei, "");
    }
    EXPECT_TRUE(ui.meldungen.empty());
    EXPECT_FALSE(fenster.speichernFrei || fenster.gcodeFrei);
    // The folder staying empty shows that save-as wrote no file for these names.
    EXPECT_TRUE(std::filesystem::is_empty(ordner.pfad()));
}

TEST_F(Befehle, OeffnenMeldetFehlendeUndAbgeschnitteneDateien) {
    std::string fehlt = ordner.datei("fehlt.KLW");
    Waehlt(fehlt);
    BefehlOeffnen(k);
    EXPECT_EQ(Meldungen(),
              (std::vector<std::string>{
                  "Fehler # 53 wurde ausgelöst von Kelvano XP 2006\nDatei nicht gefunden"}));
    // The last pointer value set is 0, as at the end of a successful save.
    EXPECT_EQ(ui.letzterZeiger(), 0);
    EXPECT_FALSE(fenster.speichernFrei);

    // Abgeschnitten: gemeldet, die gelesenen Zeilen bleiben
    std::string pfad = ordner.datei("kurz.KLW");
    std::string text = ZeichnungText(TabelleAus({{{0, 0}, {10, 10}}}));
    // Keeping only the first half of the text cuts the file in the middle of its rows.
    TextDateiSchreiben(pfad, text.substr(0, text.size() / 2));
    // Cleared so that the size check below counts only the truncated file's message.
    ui.meldungen.clear();
    Waehlt(pfad);
    BefehlOeffnen(k);
    ASSERT_EQ(ui.meldungen.size(), 1u);
    EXPECT_EQ(ui.meldungen[0].text,
              "Fehler # 62 wurde ausgelöst von Kelvano XP 2006\nEinlesen hinter Dateiende");
    // Drei gelesene Zeilen, abgeschlossen mit einer Endezeile, und gezeigt
    ASSERT_EQ(z.tabelle.anzahl(), 4);
    // The end row is appended even though the file ended early.
    EXPECT_EQ(z.tabelle.text(4, Pen), "M30");
    EXPECT_GT(fenster.neuGezeichnet, 0);
    // The path is recorded despite the error, because the rows read so far were loaded.
    EXPECT_EQ(z.daten.PfadLetzteDatei, pfad);
}

TEST_F(Befehle, SpeichernGibtDemPfadDieEndungKLW) {
    z.tabelle = TabelleAus({{{0, 0}, {10, 10}}});
    // For an imported drawing, plain save keeps folder and stem and replaces the last three
    // characters with KLW.
    z.daten.PfadLetzteDatei = ordner.datei("import.plt");
    BefehlSpeichern(k);
    std::string ziel = ordner.datei("import.KLW");
    EXPECT_TRUE(ui.meldungen.empty());
    EXPECT_EQ(z.daten.PfadLetzteDatei, ziel);
    EXPECT_EQ(fenster.titel, "Kelvano 2005 " + ziel);
    // The file holds the drawing text converted by Windows1252AusUtf8, not the UTF-8 text used in
    // memory.
    EXPECT_EQ(test::BytesLesen(ziel), Windows1252AusUtf8(ZeichnungText(z.tabelle)));
    EXPECT_EQ(fenster.zeichenbereichGezeigt, 1);
    // The pointer is set to 11 while saving and back to 0 afterwards.
    EXPECT_EQ(ui.zeiger, (std::vector<int>{11, 0}));
    // Plain save uses the stored path and shows no dialog.
    EXPECT_TRUE(dialog.dialoge.empty());
}

TEST_F(Befehle, SpeichernOhneBrauchbarenPfad) {
    // Neither an empty path nor a path made only of the extension writes anything or reports an
    // error.
    for (const char* pfad : {"", ".KLW"}) {
        z.daten.PfadLetzteDatei = pfad;
        BefehlSpeichern(k);
        EXPECT_EQ(z.daten.PfadLetzteDatei, pfad);
        EXPECT_TRUE(ui.meldungen.empty());
    }
    // Kürzer als die Endung: gemeldet, nichts geschrieben
    z.daten.PfadLetzteDatei = "ab";
    BefehlSpeichern(k);
    ASSERT_EQ(ui.meldungen.size(), 1u);
    EXPECT_EQ(ui.meldungen[0].text.rfind("Fehler # 5 wurde ausgelöst", 0), 0u);
    EXPECT_EQ(z.daten.PfadLetzteDatei, "ab");
    EXPECT_EQ(fenster.titel, "");
    // The check uses a relative path, so it looks for a file named only KLW in the working folder.
    EXPECT_FALSE(std::filesystem::exists("KLW"));
}

TEST_F(Befehle, SpeichernUnter) {
    z.tabelle = TabelleAus({{{0, 0}, {10, 10}}});
    z.daten.PfadLetzteDatei = "/alt/a.plt";
    struct Fall {
        std::string gewaehlt;
        std::string datei;
    };
    // Ohne Endung fallen die letzten drei Zeichen weg
    for (const Fall& f : {Fall{"teil.KLW", "teil.KLW"}, Fall{"C:\\plots\\teil", "C:\\plots\\tKLW"},
                          Fall{"zeichnung.klw", "zeichnung.KLW"}}) {
        // Worked example for the second case: "teil" has no extension, so its last three
        // characters "eil" are dropped and "KLW" is appended, giving "tKLW". On POSIX the
        // backslashes are part of a single file name inside the temporary folder.
        FakeHauptfenster fw;
        Waehlt(ordner.datei(f.gewaehlt));
        Befehlskontext kw = test::Kontext(z, ui, dialog, fw);
        BefehlSpeichernUnter(kw);
        std::string ziel = ordner.datei(f.datei);
        EXPECT_EQ(z.daten.PfadLetzteDatei, ziel);
        EXPECT_EQ(fw.titel, "Kelvano 2005 " + ziel);
        EXPECT_TRUE(std::filesystem::exists(ziel)) << ziel;
        EXPECT_TRUE(fw.speichernFrei && fw.gcodeFrei);
        // After save-as, save and G-code are enabled while the save-as entry itself stays
        // disabled.
        EXPECT_FALSE(fw.speichernUnterFrei);
        EXPECT_EQ(fw.zeichenbereichGezeigt, 1);
    }
    EXPECT_TRUE(ui.meldungen.empty());
    // There is one dialog per case. The first one shows the save dialog's title, filter and start
    // path.
    ASSERT_EQ(dialog.dialoge.size(), 3u);
    const DateiDialog& d = dialog.dialoge[0];
    EXPECT_EQ(d.titel, "speichern von KLV Datei");
    EXPECT_EQ(d.filter, "KLV Datei Win|*.KLW");
    EXPECT_EQ(d.filterIndex, 1);
    EXPECT_EQ(d.startOrdner, "/alt/a.plt");
    EXPECT_TRUE(d.speichern);
    // Each later dialog starts from the path written by the previous case, so the stored path is
    // updated after every save-as.
    EXPECT_EQ(dialog.dialoge[1].startOrdner, ordner.datei("teil.KLW"));
}

TEST_F(Befehle, ZielIstEinOrdner) {
    std::filesystem::create_directory(ordner.datei("ordner.KLW"));
    z.tabelle = TabelleAus({{{0, 0}}});
    Waehlt(ordner.datei("ordner.KLW"));
    BefehlSpeichernUnter(k);
    ASSERT_EQ(ui.meldungen.size(), 1u);
    // A directory target is reported with the read-only line in front of error 75.
    EXPECT_EQ(ui.meldungen[0].text,
              "Datei ist schreibgeschützt\nFehler # 75 wurde ausgelöst von Kelvano XP 2006\n"
              "Das Ziel ist ein Ordner");
    // As on the other failures, the pointer ends at 0 and save stays disabled.
    EXPECT_EQ(ui.letzterZeiger(), 0);
    EXPECT_FALSE(fenster.speichernFrei);
}

TEST_F(Befehle, NichtSchreibbaresZielBleibtUnveraendert) {
    z.tabelle = TabelleAus({{{0, 0}}});
    // Ein Ordner, wo die Datei stehen soll: auch als root nicht zu überschreiben
    std::string ordnerZiel = ordner.datei("ordner.KLW");
    std::filesystem::create_directory(ordnerZiel);
    // A file inside the directory lets the test prove that the directory's content survives the
    // failed save.
    test::BytesSchreiben(ordnerZiel + "/drin", "alt");
    z.daten.PfadLetzteDatei = ordnerZiel;
    BefehlSpeichern(k);
    ASSERT_EQ(ui.meldungen.size(), 1u);
    EXPECT_NE(ui.meldungen[0].text.find("75"), std::string::npos) << ui.meldungen[0].text;
    EXPECT_EQ(test::BytesLesen(ordnerZiel + "/drin"), "alt");
    // Ein fehlender Ordner: Fehler 76, nichts angelegt
    ui.meldungen.clear();
    z.daten.PfadLetzteDatei = ordner.datei("fehlt/teil.KLW");
    BefehlSpeichern(k);
    ASSERT_EQ(ui.meldungen.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(ordner.datei("fehlt")));
    // Schreibgeschützte Datei (chmod schützt nur, wer nicht root ist)
    if (::geteuid() != 0) {
        ui.meldungen.clear();
        std::string pfad = ordner.datei("fest.KLW");
        test::BytesSchreiben(pfad, "alt");
        ::chmod(pfad.c_str(), 0444);
        z.daten.PfadLetzteDatei = pfad;
        BefehlSpeichern(k);
        ASSERT_EQ(ui.meldungen.size(), 1u);
        EXPECT_EQ(ui.meldungen[0].text.rfind("Datei ist schreibgeschützt\n", 0), 0u);
        EXPECT_EQ(test::BytesLesen(pfad), "alt");
    }
}

}  // namespace
}  // namespace kelvano
