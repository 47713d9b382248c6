// Fortschrittsfenster des Zusammenfassens: zwei Balken, Knopf "abbrechen", Anzeige im 300-ms-Takt.
#pragma once

#include <QWidget>

#include "files/Zusammenfassen.h"

class QProgressBar;
class QPushButton;
class QTimer;

namespace kelvano {

class Vortschritt : public QWidget, public Fortschrittsfenster {
    Q_OBJECT

  public:
    explicit Vortschritt(QWidget* eltern = nullptr);

    void zeigen() override;
    void werte(int erstesObjekt, int zweitesObjekt, int n) override;
    bool abgebrochen() const override { return VerbindenAbbrechen_; }
    void schliessen() override;

  private:
    // Alle 300 ms: Höchstwerte n, ErstesObjekt höchstens n, beide Werte zeigen
    void takt();

    QProgressBar* erstesBalken_;
    QProgressBar* zweitesBalken_;
    QPushButton* abbrechen_;
    QTimer* takt_;
    bool VerbindenAbbrechen_ = false;
    int ErstesObjekt_ = 0;
    int ZweitesObjekt_ = 0;
    int n_ = 0;  // Objektzahl
};

}  // namespace kelvano
