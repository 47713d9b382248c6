// Das Fensterprogramm: legt den Programmordner an, lädt das Hauptfenster und zeigt es maximiert.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QTranslator>
#include <csignal>
#include <cstdio>
#include <new>

#include "app/fenster/Haubtprogramm.h"
#include "core/Programmordner.h"

namespace {

// Die Standarddialoge von Qt (Dateiauswahl, Rückfragen, Knöpfe) sprechen Deutsch wie das Programm
void DeutscheQtTexte(QApplication& app, QTranslator& qt, QTranslator& qtbase) {
    const QString ordner = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (qt.load(QLocale(QLocale::German, QLocale::Germany), "qt", "_", ordner))
        app.installTranslator(&qt);
    if (qtbase.load(QLocale(QLocale::German, QLocale::Germany), "qtbase", "_", ordner))
        app.installTranslator(&qtbase);
}

}  // namespace

int main(int argc, char** argv) {
    // Eine Datei über der Größengrenze ist ein Schreibfehler (EFBIG), kein Programmende
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kelvano");
    QTranslator qt, qtbase;
    DeutscheQtTexte(app, qt, qtbase);
    try {
        kelvano::Haubtprogramm fenster(kelvano::ProgrammOrdner());
        fenster.laden();
        // Ohne Fensterverwaltung wirkt "maximiert" nicht; dann wenigstens den ganzen Bildschirm
        if (QScreen* schirm = QGuiApplication::primaryScreen())
            fenster.setGeometry(schirm->availableGeometry());
        fenster.showMaximized();
        return QApplication::exec();
    } catch (const std::bad_alloc&) {
        std::fputs("Fehler 7: Nicht genügend Speicher\n", stderr);
        QMessageBox::critical(nullptr, "Kelvano", "Fehler 7: Nicht genügend Speicher");
        return 1;
    }
}
