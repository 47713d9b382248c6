// Die Fenster "Objekt verschieben", "Drehen Opjeckt", "Skalieren" und "Punkt verschieben".
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "edit/fenster/Feldhilfen.h"

namespace kelvano {

// "Objekt verschieben": das Objekt der gewählten Zeile um X und Y mm
class Verschieben : public Bearbeitungsfenster {
    Q_OBJECT
  public:
    Verschieben(Befehlskontext& k, QWidget* eltern = nullptr);

  private:
    QLineEdit* x_;
    QLineEdit* y_;
    QPushButton* ok_;
};

// "Drehen Opjeckt": die ganze Zeichnung um einen Winkel in Grad
class Drehen : public Bearbeitungsfenster {
    Q_OBJECT
  public:
    Drehen(Befehlskontext& k, QWidget* eltern = nullptr);

  private:
    QLineEdit* winkel_;
    QPushButton* ok_;
};

// "Skalieren": die ganze Zeichnung in X und Y um Prozent
class Skalieren : public Bearbeitungsfenster {
    Q_OBJECT
  public:
    Skalieren(Befehlskontext& k, QWidget* eltern = nullptr);

  private:
    void neueGroesse(QLabel* alt, QLineEdit* feld, QLabel* neu);

    QLabel* altX_;
    QLabel* altY_;
    QLabel* neuX_;
    QLabel* neuY_;
    QLineEdit* x_;
    QLineEdit* y_;
    QCheckBox* beide_;
    QPushButton* ok_;
};

// "Punkt verschieben": die gewählte Zeile relativ oder absolut (mm vom Referenzpunkt)
class Punkte : public Bearbeitungsfenster {
    Q_OBJECT
  public:
    // Nur für eine Punktzeile als AktuelleZeile öffnen
    Punkte(Befehlskontext& k, QWidget* eltern = nullptr);

  private:
    QString lage(bool x) const;

    int zeile_;
    QRadioButton* relativ_;
    QRadioButton* absolut_;
    QLineEdit* x_;
    QLineEdit* y_;
    QPushButton* ok_;
};

}  // namespace kelvano
