// Verdrahtung: Menüeinträge, Werkzeugknöpfe und der Hook der Importe öffnen die Auftragsfenster.
#include "job/fenster/AuftragBefehle.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMap>
#include <QToolButton>

#include "job/fenster/HoehenForm.h"
#include "job/fenster/MaterialdatenFor.h"
#include "job/fenster/WerkZeugeForm.h"
#include "support/Fakes.h"
#include "support/Tabellen.h"

namespace kelvano {
namespace {

TEST(AuftragBefehle, MenueKnoepfeUndMaterialHook) {
    test::TestKontext t;
    t.z.tabelle = test::TabelleAus({{{0, 0}, {1000, 0}}});
    t.z.tabelle.setzeText(1, XYmin, "5000");
    Referenzlauf lauf;
    QWidget haupt;
    QMap<QString, QAction*> aktionen;
    QMap<QString, QToolButton*> knoepfe;
    for (const char* n : {"MaterialDaten", "HoehenZuweisen", "Werkzeuge"})
        aktionen[n] = new QAction(n, &haupt);
    for (const char* n : {"WerkstueckBTN", "HoehenBTN", "WerkzeugBTN"})
        knoepfe[n] = new QToolButton(&haupt);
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
    EXPECT_EQ(t.anzeige.sperrungen, (std::vector<bool>{true, false, true, false, true, false}));
}

}  // namespace
}  // namespace kelvano
