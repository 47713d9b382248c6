// Der Dateidialog: der gewählte Filter kommt als seine Nummer zurück, auch mit Leerzeichen am Ende
// der Beschreibung.
#include "platform/qt/QtDateiauswahl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "output/GCodeBefehl.h"
#include "support/TempOrdner.h"

namespace kelvano {
namespace {

// "G Code Speichern" mit vorgewähltem Filter vorher; im Dialog wählt der Anwender Filter wahl
// und tippt name. Liefert den vorgewählten Filter, wie der Dialog ihn zeigte, und die Wahl.
struct Ergebnis {
    QString gezeigt;
    std::optional<DateiWahl> wahl;
};
Ergebnis GCodeDialog(const std::string& ordner, int vorher, int wahl, const QString& name) {
    Ergebnis e;
    QTimer::singleShot(0, [&] {
        auto* fd = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!fd) return;
        e.gezeigt = fd->selectedNameFilter();
        fd->selectNameFilter(fd->nameFilters().value(wahl - 1));
        fd->selectFile(name);
        static_cast<QDialog*>(fd)->accept();  // wie der Knopf "Speichern"
    });
    DateiDialog d;
    d.titel = "speichern von G-Code Datei";
    d.filter = GCodeFilter;
    d.filterIndex = vorher;
    d.startOrdner = ordner;
    d.speichern = true;
    QtDateiauswahl auswahl;
    e.wahl = auswahl.waehlen(d);
    return e;
}

TEST(QtDateiauswahl, GewaehlterFilterKommtAlsSeineNummerZurueck) {
    test::TempOrdner ordner;
    // Alle drei G-Code-Filter; "*.TXT " und "*.DIN " enden mit einem Leerzeichen
    const std::vector<std::pair<int, std::string>> faelle = {
        {1, "Teil.TXT"}, {2, "Teil.DIN"}, {3, "Teil.ISO"}};
    for (const auto& [nummer, datei] : faelle) {
        const Ergebnis e = GCodeDialog(ordner.pfad(), nummer, nummer, "Teil.txt");
        EXPECT_EQ(e.gezeigt.toStdString(), QtFilter(GCodeFilter)[nummer - 1].toStdString());
        ASSERT_TRUE(e.wahl) << nummer;
        EXPECT_EQ(e.wahl->filterIndex, nummer);
        EXPECT_EQ(MitGCodeEndung(e.wahl->name, e.wahl->filterIndex), ordner.datei(datei));
    }
    // Vorgewählt TXT, im Dialog DIN gewählt
    const Ergebnis e = GCodeDialog(ordner.pfad(), 1, 2, "Teil.txt");
    ASSERT_TRUE(e.wahl);
    EXPECT_EQ(MitGCodeEndung(e.wahl->name, e.wahl->filterIndex), ordner.datei("Teil.DIN"));
}

}  // namespace
}  // namespace kelvano
