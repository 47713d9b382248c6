// Die Qt-Anwendung der Messungen: einmal, mit Fenstern, für alle Messungen eines Laufs.
#pragma once

#include <QApplication>

namespace kelvano {

inline void AnwendungSicherstellen() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "kelvano_bench";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

}  // namespace kelvano
