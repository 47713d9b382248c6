// Modell der Datenansicht: zeigt die Punkttabelle als Raster mit 19 Spalten.
#pragma once

#include <QAbstractTableModel>

class QTableView;

#include "core/Punkttabelle.h"

namespace kelvano {

class DatenansichtModell : public QAbstractTableModel {
    Q_OBJECT
  public:
    DatenansichtModell(const Punkttabelle& tabelle, QObject* eltern)
        : QAbstractTableModel(eltern), tabelle_(tabelle) {}
    int rowCount(const QModelIndex& eltern = {}) const override;
    int columnCount(const QModelIndex& eltern = {}) const override;
    QVariant data(const QModelIndex& index, int rolle) const override;
    QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle) const override;
    // Nach Änderungen der Tabelle aufrufen
    void aktualisieren();

  private:
    const Punkttabelle& tabelle_;
};

// SpaltenAnlegen: die 19 Spalten mit Köpfen und Breiten, Berichtsansicht
void SpaltenAnlegen(QTableView* raster);

}  // namespace kelvano
