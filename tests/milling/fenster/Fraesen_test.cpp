// Fenster "Fräsen der Daten" im Hauptfenster: Öffnen über "Objekte fräsen", Felder und die
// gekoppelten Endoptionen, "Starten" im Maschinenfaden bei lebendem Fenster, "Stop" mitten im Lauf.
#include "milling/fenster/Fraesen.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>

#include "Maschinenhauptfenster.h"
#include "app/fenster/Haubtprogramm.h"
#include "support/Tabellen.h"

namespace kelvano {
namespace {

class Fraesfenster : public test::Maschinenhauptfenster {
  protected:
    void SetUp() override {
        Maschinenhauptfenster::SetUp();
        if (HasFatalFailure()) return;
        fraesen = fenster->fraesen();
        ASSERT_NE(fraesen, nullptr);
    }
    template <class T = QWidget>
    T* teil(const char* name) {
        T* w = fraesen->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Ein Quadrat mit der Seite a (µm), 0,5 mm tief bei 1 mm Zustellung: ein Durchgang
    void quadrat(double a) {
        Punkttabelle t = test::TabelleAus({{{0, 0}, {a, 0}, {a, a}, {0, a}, {0, 0}}});
        for (int r = 2; r <= t.anzahl() - 1; ++r) {
            t.setzeZahl(r, Durchmesser, 2000);
            t.setzeZahl(r, ZPos, 500);
            t.setzeZahl(r, Z_Max_Zu, 1000);
            t.setzeZahl(r, XYmin, 300);
            t.setzeZahl(r, Zmin, 100);
        }
        fenster->zustand().tabelle = std::move(t);
    }
    void oeffnen() {
        fenster->aktion("OBfraesen")->trigger();
        ASSERT_TRUE(fraesen->isVisible());
        ASSERT_TRUE(leer());
    }
    // Verlässt ein Feld mit dem Text (wie Tab zum nächsten)
    void eingeben(const char* feld, const char* text) {
        fraesen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(fraesen));
        QLineEdit* f = teil<QLineEdit>(feld);
        f->setFocus();
        f->setText(QString::fromUtf8(text));
        teil<QPushButton>("Command1")->setFocus();
    }
    Fraesen* fraesen = nullptr;
};

TEST_F(Fraesfenster, OeffnenFelderUndGekoppelteEndoptionen) {
    quadrat(1000);
    // Der Knopf tut dasselbe wie "Objekte fräsen"
    auto* knopf = fenster->findChild<QToolButton*>("Command8");
    ASSERT_NE(knopf, nullptr);
    knopf->click();
    ASSERT_TRUE(fraesen->isVisible());
    ASSERT_TRUE(leer());
    EXPECT_EQ(fraesen->windowTitle(), QString::fromUtf8("Fräsen der Daten"));
    EXPECT_FALSE(fenster->menuBar()->isEnabled());
    EXPECT_EQ(teil<QLineEdit>("Text2")->text(), "0");
    EXPECT_EQ(teil<QLineEdit>("Text4")->text(), "0");
    EXPECT_EQ(teil<QLineEdit>("Text1")->text(),
              QString::number(fenster->zustand().daten.ObjektWechselHoehe));
    EXPECT_EQ(teil<QLineEdit>("B_B_Winkel")->text(), "15");
    EXPECT_FALSE(teil<QLineEdit>("Text3")->isEnabled());
    EXPECT_TRUE(teil<QPushButton>("Command1")->isEnabled());
    EXPECT_FALSE(teil<QPushButton>("Command2")->isEnabled());
    // Die Dauer steht schon vor "Starten" da
    QLabel* dauer = teil<QLabel>("Dauer");
    EXPECT_TRUE(dauer->text().startsWith("Voraussichtliche Dauer: 0:00:"))
        << dauer->text().toStdString();

    // Felder beim Verlassen
    struct Fall {
        const char* feld;
        const char* eingabe;
        const char* danach;
    };
    for (const Fall& f : {Fall{"B_B_Winkel", "60", "45"}, Fall{"B_B_Winkel", "", "15"},
                          Fall{"Text1", "7,9", "7"}, Fall{"Text2", "", "0"}}) {
        eingeben(f.feld, f.eingabe);
        EXPECT_EQ(teil<QLineEdit>(f.feld)->text(), f.danach) << f.feld << " " << f.eingabe;
    }
    EXPECT_EQ(fenster->zustand().daten.ObjektWechselHoehe, 7);
    // Eine höhere Wechselhöhe macht den Lauf länger: die Dauer folgt dem Feld
    const QString kurz = dauer->text();
    eingeben("Text1", "40");
    EXPECT_NE(dauer->text(), kurz);

    // Ohne Wechselhöhe kein Materialnullpunkt; der Materialnullpunkt braucht die Wechselhöhe
    auto* hoehe = teil<QCheckBox>("AufWechselhoehe");
    auto* null = teil<QCheckBox>("MaterialNullpunkt");
    EXPECT_TRUE(hoehe->isChecked());
    EXPECT_TRUE(null->isChecked());
    hoehe->click();
    EXPECT_FALSE(null->isChecked());
    null->click();
    EXPECT_TRUE(hoehe->isChecked());
    // Die Parkfelder gelten nur mit "Parkposition anfahren"
    EXPECT_FALSE(teil<QLineEdit>("Text5_0")->isEnabled());
    teil<QCheckBox>("Parkposition")->click();
    for (const char* f : {"Text5_0", "Text5_1", "Text5_2"})
        EXPECT_TRUE(teil<QLineEdit>(f)->isEnabled()) << f;

    // "Ende" gibt das Hauptfenster frei; beim nächsten Öffnen bleiben "Stopps einlegen", die
    // beiden anderen stehen wieder auf ihrer Vorgabe
    teil<QCheckBox>("StoppsEinlegen")->click();
    hoehe->click();
    QTest::mouseClick(teil<QPushButton>("Command3"), Qt::LeftButton);
    EXPECT_FALSE(fraesen->isVisible());
    EXPECT_TRUE(fenster->menuBar()->isEnabled());
    EXPECT_FALSE(fenster->kontext().wache.belegt());
    oeffnen();
    EXPECT_TRUE(teil<QCheckBox>("StoppsEinlegen")->isChecked());
    EXPECT_TRUE(hoehe->isChecked());
    EXPECT_TRUE(null->isChecked());
    QTest::mouseClick(teil<QPushButton>("Command3"), Qt::LeftButton);
}

TEST_F(Fraesfenster, StartenFraestImMaschinenfadenUndKehrtZumNullpunktZurueck) {
    quadrat(1000);  // 1 mm: kurz
    oeffnen();
    eingeben("Text1", "1");
    ui.antworten = {true};  // Werkzeug eingespannt
    QTest::mouseClick(teil<QPushButton>("Command1"), Qt::LeftButton);
    EXPECT_FALSE(teil<QPushButton>("Command1")->isEnabled());
    QLabel* fortschritt = teil<QLabel>("Fortschritt");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fortschritt->text().isEmpty(); }, 10000));
    EXPECT_TRUE(fortschritt->text().startsWith("Objekt 1 von 1"))
        << fortschritt->text().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return teil<QPushButton>("Command1")->isEnabled(); }, 20000));
    EXPECT_EQ(position(), (std::array<double, 3>{0, 0, 0}));
    // Vor dem Lauf die Warnung ohne Referenzfahrt, dann Nullpunkt und Werkzeugfrage
    auto gemeldet = [&](const std::string& teilText) {
        return std::any_of(ui.meldungen.begin(), ui.meldungen.end(), [&](const test::Meldung& m) {
            return m.text.find(teilText) != std::string::npos;
        });
    };
    EXPECT_TRUE(gemeldet("Die Referenzfahrt fehlt"));
    EXPECT_TRUE(gemeldet(MaterialnullpunktText));
    EXPECT_TRUE(gemeldet("Ist das Werkzeug mit der Bezeichnung: 1 (Fräser)"));
    EXPECT_FALSE(fenster->maschinenraum().halt().gesetzt());
    QTest::mouseClick(teil<QPushButton>("Command3"), Qt::LeftButton);
    EXPECT_FALSE(fraesen->isVisible());
    EXPECT_FALSE(fenster->kontext().wache.belegt());
}

TEST_F(Fraesfenster, StopHaeltEinenLangenLaufWaehrendDasFensterLebt) {
    quadrat(100000);  // 100 mm je Seite bei 300 mm/min: Minuten
    oeffnen();
    eingeben("Text1", "1");
    ui.antworten = {true};
    QTest::mouseClick(teil<QPushButton>("Command1"), Qt::LeftButton);
    // Der Lauf fräst die erste Seite; das Fenster zeigt ihn und nimmt Eingaben an
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return fenster->maschinenraum().abbild().PositionX > 100; }, 20000));
    QLabel* fortschritt = teil<QLabel>("Fortschritt");
    EXPECT_TRUE(fortschritt->text().startsWith("Objekt 1 von 1, Durchgang 1 von 1, noch "))
        << fortschritt->text().toStdString();
    EXPECT_EQ(teil<QLabel>("AktuellesObjekt")->text(), "1");
    EXPECT_TRUE(fenster->maschinenraum().beschaeftigt());
    // Schließen geht nicht, solange er läuft
    fraesen->close();
    EXPECT_TRUE(fraesen->isVisible());
    eingeben("B_B_Winkel", "30");
    EXPECT_EQ(teil<QLineEdit>("B_B_Winkel")->text(), "30");

    QTest::mouseClick(teil<QPushButton>("Stop"), Qt::LeftButton);
    ASSERT_TRUE(leer());
    EXPECT_TRUE(fenster->maschinenraum().halt().gesetzt());
    const double halt = position()[0];
    EXPECT_GT(halt, 100);
    EXPECT_LT(halt, 10000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return teil<QPushButton>("Command1")->isEnabled(); }, 5000));
    // Nach dem Halt fährt nichts weiter
    QTest::qWait(200);
    EXPECT_EQ(position()[0], halt);
    QTest::mouseClick(teil<QPushButton>("Command3"), Qt::LeftButton);
    EXPECT_FALSE(fraesen->isVisible());
    EXPECT_FALSE(fenster->kontext().wache.belegt());
}

}  // namespace
}  // namespace kelvano
