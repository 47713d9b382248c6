// Die Qt-Anwendung der Messungen (einmal, mit Fenstern, für alle Messungen eines Laufs) und das
// Warten auf den Maschinenraum.
#pragma once

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include "milling/Maschinenraum.h"

namespace kelvano {

inline void AnwendungSicherstellen() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "kelvano_bench";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// Lässt die Ereignisschleife laufen, bis der Maschinenraum keine Arbeit mehr hat
inline void WartenBisRuhig(Maschinenraum& raum) {
    QEventLoop schleife;
    QTimer pruefen;
    QObject::connect(&pruefen, &QTimer::timeout, [&] {
        if (!raum.beschaeftigt()) schleife.quit();
    });
    pruefen.start(20);
    schleife.exec();
}

}  // namespace kelvano
