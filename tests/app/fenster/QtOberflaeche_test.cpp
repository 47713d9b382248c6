// Meldungen und Fragen der Qt-Oberfläche: ohne sichtbares Elternfenster mitten auf dem Bildschirm.
#include "platform/qt/QtOberflaeche.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <functional>

namespace kelvano {
namespace {

// Zeigt eine Meldung oder Frage und liefert die Lage ihres Fensters; ein Zeitgeber schließt es
QRect LageBeimZeigen(const std::function<void()>& zeigen) {
    // Stays empty when no visible message box turns up, which the callers catch with isEmpty.
    QRect lage;
    // A zero-delay single shot runs only once the event loop turns, which happens inside the modal
    // loop that zeigen() opens. It records the frame of the visible box and clicks its first
    // button so that the modal call returns.
    QTimer::singleShot(0, [&lage] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                lage = box->frameGeometry();
                box->buttons().first()->click();
            }
    });
    // Returns only after the timer has closed the box again.
    zeigen();
    return lage;
}

TEST(QtOberflaeche, OhneSichtbaresElternfensterMittigAufDemBildschirm) {
    // Reference point for both parent cases: the centre of the primary screen's usable area.
    const QPoint mitte = QGuiApplication::primaryScreen()->availableGeometry().center();
    // Das Hauptfenster vor seinem ersten Zeigen: klein, in der Ecke, unsichtbar
    QWidget verborgen;
    verborgen.setGeometry(0, 0, 300, 200);
    // A null parent and a parent that was never shown must both centre on the screen.
    for (QWidget* eltern : {static_cast<QWidget*>(nullptr), &verborgen}) {
        QtOberflaeche ui(eltern);
        const QRect meldung = LageBeimZeigen([&] {
            ui.meldung("Maschinendaten fehlen \n Bitte neu einstellen\n", "Fehler",
                       Symbol::Kritisch);
        });
        const QRect frage = LageBeimZeigen(
            [&] { ui.frageJaNein("Linien verbinden", "TOOL", Symbol::Information); });
        for (const QRect& lage : {meldung, frage}) {
            ASSERT_FALSE(lage.isEmpty()) << (eltern ? "verborgen" : "ohne");
            // A tolerance of 2 pixels in Manhattan distance absorbs rounding of odd frame sizes.
            EXPECT_LE((lage.center() - mitte).manhattanLength(), 2)
                << (eltern ? "verborgen " : "ohne ") << lage.x() << "," << lage.y() << " "
                << lage.width() << "x" << lage.height();
        }
    }
}

TEST(QtOberflaeche, UeberSichtbaremHauptfensterBleibtSieDort) {
    QWidget haupt;
    haupt.setGeometry(0, 0, 400, 300);
    haupt.show();
    // A shown parent keeps the box centred over the parent's own frame instead.
    QtOberflaeche ui(&haupt);
    const QRect lage = LageBeimZeigen([&] { ui.meldung("Text", "Titel", Symbol::Information); });
    ASSERT_FALSE(lage.isEmpty());
    EXPECT_LE((lage.center() - haupt.frameGeometry().center()).manhattanLength(), 2)
        << lage.x() << "," << lage.y();
}

}  // namespace
}  // namespace kelvano
