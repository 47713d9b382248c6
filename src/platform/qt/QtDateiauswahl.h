// Dateidialoge über QFileDialog.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "core/Dateiauswahl.h"

namespace kelvano {

// "KLV Datei|*.KLW|Alle|*.*" → {"KLV Datei (*.KLW)", "Alle (*.*)"}, Leerraum vereinfacht
QStringList QtFilter(const std::string& filter);

class QtDateiauswahl : public Dateiauswahl {
  public:
    explicit QtDateiauswahl(QWidget* eltern = nullptr) : eltern_(eltern) {}
    std::optional<DateiWahl> waehlen(const DateiDialog& dialog) override;

  private:
    QPointer<QWidget> eltern_;
};

}  // namespace kelvano
