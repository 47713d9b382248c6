// Verdrahtung: Menüeinträge, Werkzeugknöpfe und der Hook der Importe öffnen die Auftragsfenster.
#include "job/fenster/AuftragBefehle.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QToolButton>

#include "core/Textdatei.h"
#include "files/Dateibefehle.h"
#include "files/Zeichnungsdatei.h"
#include "job/fenster/HoehenForm.h"
#include "job/fenster/MaterialdatenFor.h"
#include "job/fenster/WerkZeugeForm.h"
#include "support/Fakes.h"
#include "support/Tabellen.h"
#include "support/TempOrdner.h"

namespace kelvano {
namespace {

// Connects the menu actions and tool buttons to the three job windows and sets the material hook
// in fenster. Each window that opens locks the main window and unlocks it again on close.
TEST(AuftragBefehle, MenueKnoepfeUndMaterialHook) {
    test::TestKontext t;
    t.z.tabelle = test::TabelleAus({{{0, 0}, {1000, 0}}});
    t.z.tabelle.setzeText(1, XYmin, "5000");
    Referenzlauf lauf;
    QWidget haupt;
    QMap<QString, QAction*> aktionen;
    QMap<QString, QToolButton*> knoepfe;
    // Qt parents the actions and buttons to haupt, which deletes them at the end of the test.
    for (const char* n : {"MaterialDaten", "HoehenZuweisen", "Werkzeuge"})
        aktionen[n] = new QAction(n, &haupt);
    for (const char* n : {"WerkstueckBTN", "HoehenBTN", "WerkzeugBTN"})
        knoepfe[n] = new QToolButton(&haupt);
    // Lookups go through lambdas; QMap::value returns nullptr for a name it does not hold.
    AuftragsFensterSatz f = AuftragBefehleVerbinden(
        t.k, lauf, [&](const char* n) { return aktionen.value(n); },
        [&](const char* n) -> QAbstractButton* { return knoepfe.value(n); }, &haupt);
    ASSERT_TRUE(f.material && f.hoehen && f.werkzeuge);

    aktionen["HoehenZuweisen"]->trigger();
    EXPECT_TRUE(f.hoehen->isVisible());
    f.hoehen->close();
    knoepfe["WerkzeugBTN"]->click();
    EXPECT_TRUE(f.werkzeuge->isVisible());
    f.werkzeuge->close();
    ASSERT_TRUE(t.fenster.material);
    t.fenster.material();  // wie nach einem Import
    EXPECT_TRUE(f.material->isVisible());
    f.material->close();
    // Three open/close pairs, one each for the heights, tools and material window.
    EXPECT_EQ(t.anzeige.sperrungen, (std::vector<bool>{true, false, true, false, true, false}));
}

// Nach "Öffnen" zählen Höhen- und Werkzeugfenster die Objekte der geöffneten Zeichnung, nicht
// die der vorigen
TEST(AuftragBefehle, ObjektzahlNachOeffnen) {
    test::TestKontext t;
    t.z.tabelle = test::TabelleAus({{{0, 0}, {1000, 0}}, {{0, 500}, {1000, 500}}});
    // Numbers the two objects in the table before the file is opened, so the old count is 2.
    ObjekteNummerieren(t.z.tabelle, t.z.auswahl);
    ASSERT_EQ(t.z.auswahl.ObjektAnzahl, 2);
    test::TempOrdner ordner;
    const std::string pfad = ordner.datei("fuenf.KLW");
    // The drawing file is written in Windows-1252 with five objects. BefehlOeffnen takes its path
    // from the queued file dialog name.
    test::BytesSchreiben(
        pfad, Windows1252AusUtf8(ZeichnungText(test::TabelleAus({{{0, 0}, {10, 0}},
                                                                 {{0, 20}, {10, 20}},
                                                                 {{0, 40}, {10, 40}},
                                                                 {{0, 60}, {10, 60}},
                                                                 {{0, 80}, {10, 80}}}))));
    t.dateiauswahl.namen.push_back(pfad);
    ASSERT_TRUE(BefehlOeffnen(t.k));

    // Both windows are built only after the file is open and have no parent.
    HoehenForm hoehen(t.k, nullptr);
    WerkZeugeForm werkzeuge(t.k, nullptr);
    for (Auftragsfenster* f :
         {static_cast<Auftragsfenster*>(&hoehen), static_cast<Auftragsfenster*>(&werkzeuge)}) {
        f->oeffnen(false);
        EXPECT_EQ(f->findChild<QLabel*>("Label1")->text(), "Es wurden 5 Objekte gefunden")
            << f->objectName().toStdString();
        f->close();
    }
    // The tool window's object list must also hold the five new objects.
    EXPECT_EQ(werkzeuge.findChild<QListWidget*>("opjekt2")->count(), 5);
}

}  // namespace
}  // namespace kelvano
