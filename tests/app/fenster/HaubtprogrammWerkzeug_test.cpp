// Das Werkzeug live in der Zeichnung: die Marke folgt der simulierten Maschine, die gefräste
// Bahn der erreichten Zeile; ruht die Maschine, zeigt das Bild wieder nur die Zeichnung.
#include <gtest/gtest.h>

#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>

#include "app/fenster/Haubtprogramm.h"
#include "motion/Handfahrt.h"
#include "motion/SimulierterPort.h"
#include "support/Fakes.h"
#include "support/Tabellen.h"
#include "support/TempOrdner.h"
#include "view/fenster/Zeichenansicht.h"

namespace kelvano {
namespace {

constexpr QRgb Marke = 0xC00000;
constexpr QRgb Spur = 0xFF8000;
constexpr QRgb Startquadrat = 0xFF0000;

class HauptfensterWerkzeug : public ::testing::Test {
  protected:
    void SetUp() override {
        auto p = std::make_unique<SimulierterPort>();
        p->aufzeichnen = false;
        p->eingangSetzen(889, 0x78);
        fenster = std::make_unique<Haubtprogramm>(ordner.pfad() + "/kelvano", &ui, &auswahl,
                                                  std::move(p));
        fenster->resize(1200, 900);
        fenster->show();
        fenster->laden();
        ASSERT_TRUE(warten([&] { return !fenster->maschinenraum().beschaeftigt(); }));
        fenster->zustand().EinstellungenFehlen = false;
        ansicht = fenster->findChild<Zeichenansicht*>("Zeichenansicht");
        ASSERT_NE(ansicht, nullptr);
        // Objekt 1: (10, 10) → (50, 10) → (50, 40) mm in den Zeilen 2 … 4; die einzelnen Punkte
        // der Objekte 2 und 3 bei (60, 40) und (10, 60) zeigen nur ihr Startquadrat
        fenster->zustand().tabelle = test::TabelleAus(
            {{{10000, 10000}, {50000, 10000}, {50000, 40000}}, {{60000, 40000}}, {{10000, 60000}}});
        fenster->neuZeichnen();
        massstabAusStartquadraten();
    }
    bool warten(const std::function<bool()>& bedingung) {
        return QTest::qWaitFor(bedingung, 20000);
    }
    // Pixel je mm und Lage des Materialnullpunkts, gemessen an den roten Startquadraten der
    // Objekte 2 und 3 (nicht aus der Umrechnung, die hier geprüft wird)
    void massstabAusStartquadraten() {
        const QImage& bild = ansicht->bildInhalt();
        double sx[2] = {0, 0}, sy[2] = {0, 0}, n[2] = {0, 0};
        std::vector<QPoint> rot;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                if ((bild.pixel(x, y) & 0xFFFFFFu) == Startquadrat) rot.emplace_back(x, y);
        ASSERT_FALSE(rot.empty());
        int links = rot[0].x(), rechts = rot[0].x();
        for (QPoint p : rot) links = std::min(links, p.x()), rechts = std::max(rechts, p.x());
        for (QPoint p : rot) {
            const int i = p.x() < (links + rechts) / 2 ? 1 : 0;
            sx[i] += p.x(), sy[i] += p.y(), n[i] += 1;
        }
        ASSERT_GT(n[0], 0);
        ASSERT_GT(n[1], 0);
        const QPointF a(sx[0] / n[0], sy[0] / n[0]), b(sx[1] / n[1], sy[1] / n[1]);  // 60/40, 10/60
        proMm = (a.x() - b.x()) / 50;
        ASSERT_GT(proMm, 1);
        ASSERT_NEAR((a.y() - b.y()) / 20, proMm, 0.1);
        null = QPointF(a.x() - 60 * proMm, a.y() + 40 * proMm);
    }
    QPoint pixel(double xMm, double yMm) const {
        return QPointF(null.x() + xMm * proMm, null.y() - yMm * proMm).toPoint();
    }
    // Ob eines der 3 × 3 Pixel um p (im gezeigten Bild mit allen Ebenen) die Farbe hat
    bool farbeBei(QPoint p, QRgb farbe) const {
        const QImage bild = ansicht->bild()->grab().toImage();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (bild.valid(p.x() + dx, p.y() + dy) &&
                    (bild.pixel(p.x() + dx, p.y() + dy) & 0xFFFFFFu) == farbe)
                    return true;
        return false;
    }

    test::TempOrdner ordner;
    test::FakeOberflaeche ui;
    test::FakeDateiauswahl auswahl;
    std::unique_ptr<Haubtprogramm> fenster;
    Zeichenansicht* ansicht = nullptr;
    double proMm = 0;
    QPointF null;
};

TEST_F(HauptfensterWerkzeug, MarkeFolgtDerMaschineUndSpurDerErreichtenZeile) {
    Maschinenraum& raum = fenster->maschinenraum();
    const QTimer& takt = ansicht->werkzeuganzeige().takt();
    // Nach den Arbeiten des Starts steht der Takt (spätestens beim nächsten Schlag)
    ASSERT_TRUE(warten([&] { return !takt.isActive(); }));
    EXPECT_FALSE(ansicht->werkzeuganzeige().marke().has_value());
    // Die Arbeit fährt in Stufen; nach jeder wartet sie, bis der Test die nächste freigibt
    std::atomic<int> freigabe{0}, erreicht{0};
    auto stufe = [&](Maschine& m, int nr) {
        erreicht = nr;
        const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (freigabe < nr && !m.halt().gesetzt() && std::chrono::steady_clock::now() < ende)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    auto fahren = [](Maschine& m, double x, double y) {
        Streckenfahrt f;
        f.xMillimeter = x;
        f.yMillimeter = y;
        f.tempoXY = 3000;
        StreckeVerfahren(m.bewegung, m.daten, f);
    };
    auto zeile = [](Maschine& m, int objekt, int zeile) {
        m.abbild.AktuellesObjekt = objekt;
        m.abbild.aendern([zeile](Anzeigewerte& w) { w.ErreichteZeile = zeile; });
    };
    ASSERT_TRUE(raum.befehl(true, [&](Maschine& m) {
        stufe(m, 1);
        fahren(m, 10, 10);  // zum Startpunkt von Objekt 1
        zeile(m, 1, 2);
        stufe(m, 2);
        fahren(m, 40, 0);
        zeile(m, 1, 3);
        stufe(m, 3);
        fahren(m, 0, 30);
        zeile(m, 1, 4);
        stufe(m, 4);
        zeile(m, 1, 2);  // nächster Durchgang: das Objekt beginnt von vorn
        stufe(m, 5);
    }));
    const QPoint start = pixel(10, 10), ecke = pixel(50, 10), ende = pixel(50, 40);
    const QPoint mitte1 = pixel(30, 10), mitte2 = pixel(50, 25);

    // Die Arbeit hat noch nichts bewegt: der Takt läuft, eine Marke gibt es noch nicht (so
    // blinkt sie nicht bei jeder Abfrage der Lampen auf)
    ASSERT_TRUE(warten([&] { return erreicht == 1 && takt.isActive(); }));
    EXPECT_LE(takt.interval(), 100);
    QTest::qWait(3 * takt.interval());
    EXPECT_FALSE(ansicht->werkzeuganzeige().marke().has_value());
    EXPECT_FALSE(farbeBei(pixel(0, 0), Marke));
    freigabe = 1;
    ASSERT_TRUE(warten([&] { return erreicht == 2 && farbeBei(start, Marke); }));
    EXPECT_FALSE(farbeBei(pixel(0, 0), Marke));
    EXPECT_FALSE(farbeBei(mitte1, Spur));
    freigabe = 2;
    ASSERT_TRUE(warten([&] { return erreicht == 3 && farbeBei(ecke, Marke); }));
    ASSERT_TRUE(warten([&] { return farbeBei(mitte1, Spur); }));
    EXPECT_FALSE(farbeBei(mitte2, Spur));
    freigabe = 3;
    ASSERT_TRUE(warten([&] { return erreicht == 4 && farbeBei(ende, Marke); }));
    ASSERT_TRUE(warten([&] { return farbeBei(mitte2, Spur); }));
    EXPECT_TRUE(farbeBei(mitte1, Spur));
    freigabe = 4;
    // Zurück auf die erste Zeile: die Spur des Objekts verschwindet
    ASSERT_TRUE(warten([&] { return erreicht == 5 && !farbeBei(mitte1, Spur); }));
    EXPECT_FALSE(farbeBei(mitte2, Spur));
    EXPECT_TRUE(farbeBei(ende, Marke));
    freigabe = 5;

    // Die Maschine ruht: keine Marke, keine Spur, kein Takt
    ASSERT_TRUE(warten([&] { return !raum.beschaeftigt(); }));
    ASSERT_TRUE(warten([&] { return !takt.isActive(); }));
    EXPECT_FALSE(farbeBei(ende, Marke));
    EXPECT_FALSE(ansicht->werkzeuganzeige().marke().has_value());
}

}  // namespace
}  // namespace kelvano
