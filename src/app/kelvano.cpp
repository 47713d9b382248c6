// Das Fensterprogramm: Aufruf auswerten, Programmordner anlegen, Hauptfenster maximiert zeigen und
// eine Datei des Aufrufs öffnen.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <csignal>
#include <cstdio>
#include <new>
#include <optional>
#include <string_view>

#include "app/fenster/Haubtprogramm.h"
#include "core/Programmordner.h"

namespace {

constexpr const char* Aufruf =
    "Aufruf: kelvano [DATEI]\n"
    "  DATEI: eine Zeichnung (*.KLW) wird geöffnet wie mit \"Öffnen\", eine HPGL- (*.plt) oder\n"
    "         DXF-Datei (*.dxf) importiert wie mit \"Importieren HPGL\" und \"Importieren DXF\"\n"
    "  -h, --help  diese Hilfe\n"
    "  --version   die Version\n"
    "Dazu kommen die Optionen von Qt (etwa \"-platform offscreen\"). Mehr in \"man kelvano\".\n";

// Desktop-Eintrag und Symbole tragen diesen Namen
constexpr const char* DesktopName = "de.kelvano.Kelvano";

// --help und --version gehen auch ohne Bildschirm, darum vor Qt
std::optional<int> OhneFenster(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "-h" || a == "--help") {
            std::fputs(Aufruf, stdout);
            return 0;
        }
        if (a == "--version") {
            std::puts("kelvano " KELVANO_VERSION);
            return 0;
        }
    }
    return std::nullopt;
}

// Die Datei des Aufrufs (absolut), nichts ohne; falsch bei einer unbekannten Option oder mehr
// als einer Datei (Qt hat seine eigenen Optionen schon entfernt)
std::optional<QString> AufrufDatei(const QStringList& argumente, bool& falsch) {
    falsch = false;
    std::optional<QString> datei;
    for (qsizetype i = 1; i < argumente.size(); ++i) {
        const QString& a = argumente[i];
        if (a.startsWith('-') || datei) {
            std::fprintf(stderr, "%s: %s\n%s",
                         a.startsWith('-') ? "Unbekannte Option" : "Nur eine Datei, nicht auch",
                         a.toLocal8Bit().constData(), Aufruf);
            falsch = true;
            return std::nullopt;
        }
        datei = QFileInfo(a).absoluteFilePath();
    }
    return datei;
}

// Die Standarddialoge von Qt (Dateiauswahl, Rückfragen, Knöpfe) sprechen Deutsch wie das Programm
void DeutscheQtTexte(QApplication& app, QTranslator& qt, QTranslator& qtbase) {
    const QString ordner = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (qt.load(QLocale(QLocale::German, QLocale::Germany), "qt", "_", ordner))
        app.installTranslator(&qt);
    if (qtbase.load(QLocale(QLocale::German, QLocale::Germany), "qtbase", "_", ordner))
        app.installTranslator(&qtbase);
}

// Programmsymbol aus dem Symbolthema, sonst aus den mitgelieferten Daten neben dem Programm
QIcon ProgrammSymbol() {
    QIcon symbol;
    const QString daten = QString::fromStdString(
        kelvano::DatenOrdner(kelvano::LaufendesProgramm(), KELVANO_BAU_DATEN));
    if (!daten.isEmpty()) {
        for (int groesse : {16, 24, 32, 48, 64, 128, 256}) {
            const QString datei = QDir(daten).filePath(QString("kelvano-%1.png").arg(groesse));
            if (QFileInfo::exists(datei)) symbol.addFile(datei, QSize(groesse, groesse));
        }
    }
    return QIcon::fromTheme(DesktopName, symbol);
}

}  // namespace

int main(int argc, char** argv) {
    if (auto rueckgabe = OhneFenster(argc, argv)) return *rueckgabe;
    // Eine Datei über der Größengrenze ist ein Schreibfehler (EFBIG), kein Programmende
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kelvano");
    QApplication::setApplicationVersion(KELVANO_VERSION);
    QGuiApplication::setDesktopFileName(DesktopName);
    bool falsch = false;
    const std::optional<QString> datei = AufrufDatei(QApplication::arguments(), falsch);
    if (falsch) return 2;
    QApplication::setWindowIcon(ProgrammSymbol());
    QTranslator qt, qtbase;
    DeutscheQtTexte(app, qt, qtbase);
    try {
        kelvano::Haubtprogramm fenster(kelvano::ProgrammOrdner());
        fenster.laden();
        // Ohne Fensterverwaltung wirkt "maximiert" nicht; dann wenigstens den ganzen Bildschirm
        if (QScreen* schirm = QGuiApplication::primaryScreen())
            fenster.setGeometry(schirm->availableGeometry());
        fenster.showMaximized();
        // Erst wenn das Fenster steht, wie ein Menübefehl
        if (datei)
            QTimer::singleShot(0, &fenster, [&] {
                fenster.dateiOeffnen(QFile::encodeName(*datei).toStdString());
            });
        return QApplication::exec();
    } catch (const std::bad_alloc&) {
        std::fputs("Fehler 7: Nicht genügend Speicher\n", stderr);
        QMessageBox::critical(nullptr, "Kelvano", "Fehler 7: Nicht genügend Speicher");
        return 1;
    }
}
