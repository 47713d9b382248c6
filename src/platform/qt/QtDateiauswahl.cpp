// Öffnen- und Speichern-Dialog: Titel, Filter, Startordner und vorgegebener Name.
#include "platform/qt/QtDateiauswahl.h"

#include <QFileDialog>
#include <QFileInfo>

namespace kelvano {

QStringList QtFilter(const std::string& filter) {
    QStringList teile = QString::fromStdString(filter).split('|');
    QStringList ergebnis;
    // Mit einfachen Leerzeichen: so gibt der Dialog den gewählten Filter zurück ("G-Code Datei
    // *.DIN |*.DIN" würde sonst nicht wiedergefunden, und Eintrag 1 gälte)
    for (int i = 0; i + 1 < teile.size(); i += 2)
        ergebnis << QString("%1 (%2)")
                        .arg(teile[i], QString(teile[i + 1]).replace(';', ' '))
                        .simplified();
    return ergebnis;
}

std::optional<DateiWahl> QtDateiauswahl::waehlen(const DateiDialog& dialog) {
    QFileDialog fd(eltern_, QString::fromStdString(dialog.titel));
    fd.setObjectName("Dateidialog");
    fd.setOption(QFileDialog::DontUseNativeDialog);
    fd.setAcceptMode(dialog.speichern ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Auch Namen, die es nicht gibt, werden angenommen: das Öffnen meldet dann selbst
    // "Datei nicht gefunden", und der Servicename braucht keine Datei
    fd.setFileMode(QFileDialog::AnyFile);
    fd.setOption(QFileDialog::DontConfirmOverwrite, false);
    QStringList filter = QtFilter(dialog.filter);
    fd.setNameFilters(filter);
    int index = dialog.filterIndex - 1;
    if (index >= 0 && index < filter.size()) fd.selectNameFilter(filter[index]);

    QFileInfo start(QString::fromStdString(dialog.startOrdner));
    if (!dialog.startOrdner.empty())
        fd.setDirectory(start.isDir() ? start.absoluteFilePath() : start.absolutePath());
    if (!dialog.dateiName.empty()) {
        QFileInfo name(QString::fromStdString(dialog.dateiName));
        if (!name.isDir()) fd.selectFile(name.fileName());
    }
    if (fd.exec() != QDialog::Accepted || fd.selectedFiles().isEmpty()) return std::nullopt;
    DateiWahl wahl;
    wahl.name = fd.selectedFiles().first().toStdString();
    wahl.filterIndex = static_cast<int>(filter.indexOf(fd.selectedNameFilter())) + 1;
    if (wahl.filterIndex < 1) wahl.filterIndex = 1;
    return wahl;
}

}  // namespace kelvano
