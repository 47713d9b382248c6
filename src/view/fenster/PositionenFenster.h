// Fenster "Ref.Positionen": der Referenzpunkt der Maschine in mm.
#pragma once

#include <QLabel>
#include <QWidget>

#include "core/Programmzustand.h"

namespace kelvano {

// Objektname "Positionen" (der Klassenname ist vom Positionssatz belegt)
class PositionenFenster : public QWidget {
    Q_OBJECT
  public:
    explicit PositionenFenster(const Programmzustand& z, QWidget* parent = nullptr);

    // Zeigt RefPositionX/Y/Z in mm
    void aktualisieren();

  protected:
    bool event(QEvent* ereignis) override;

  private:
    const Programmzustand& z_;
    QLabel* x_;
    QLabel* y_;
    QLabel* zLabel_;
};

}  // namespace kelvano
