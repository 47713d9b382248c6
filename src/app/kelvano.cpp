// Das Fensterprogramm: legt den Programmordner an, lädt das Hauptfenster und zeigt es maximiert.
#include <QApplication>
#include <QScreen>

#include "core/Programmordner.h"
#include "app/fenster/Haubtprogramm.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kelvano");
    kelvano::Haubtprogramm fenster(kelvano::ProgrammOrdner());
    fenster.laden();
    // Ohne Fensterverwaltung wirkt "maximiert" nicht; dann wenigstens den ganzen Bildschirm
    if (QScreen* schirm = QGuiApplication::primaryScreen())
        fenster.setGeometry(schirm->availableGeometry());
    fenster.showMaximized();
    return QApplication::exec();
}
