// Zellen, Köpfe und Breiten der Datenansicht aus der Punkttabelle.
#include "app/fenster/Datenansicht.h"

#include <QHeaderView>
#include <QTableView>

namespace kelvano {

// The model is flat: a valid parent index has no rows or columns.
int DatenansichtModell::rowCount(const QModelIndex& eltern) const {
    return eltern.isValid() ? 0 : tabelle_.anzahl();
}

int DatenansichtModell::columnCount(const QModelIndex& eltern) const {
    return eltern.isValid() ? 0 : SpaltenAnzahl;
}

QVariant DatenansichtModell::data(const QModelIndex& index, int rolle) const {
    // Only display text is delivered. Rows at or beyond anzahl() yield nothing, for a view that
    // asks before aktualisieren has run.
    if (!index.isValid() || rolle != Qt::DisplayRole || index.row() >= tabelle_.anzahl()) return {};
    // The table is counted from 1, so model row 0 reads table row 1. The column number is cast
    // straight to Spalte, so the model's column order is the order of that enum.
    return QString::fromStdString(
        tabelle_.text(index.row() + 1, static_cast<Spalte>(index.column())));
}

QVariant DatenansichtModell::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const {
    // Vertical headers return nothing, so the view shows its own row numbers.
    if (richtung != Qt::Horizontal || abschnitt < 0 || abschnitt >= SpaltenAnzahl) return {};
    if (rolle == Qt::DisplayRole)
        return QString::fromUtf8(SpaltenKoepfe[static_cast<size_t>(abschnitt)].text);
    return {};
}

void DatenansichtModell::aktualisieren() {
    // An empty reset makes every attached view query counts and cells again. The model only holds
    // a reference to the table, so this is how changes reach the view.
    beginResetModel();
    endResetModel();
}

void SpaltenAnlegen(QTableView* raster) {
    for (int s = 0; s < SpaltenAnzahl; ++s)
        raster->setColumnWidth(s, SpaltenKoepfe[static_cast<size_t>(s)].breite / 15);
    // The last column keeps its set width instead of filling the rest of the grid.
    raster->horizontalHeader()->setStretchLastSection(false);
}

}  // namespace kelvano
