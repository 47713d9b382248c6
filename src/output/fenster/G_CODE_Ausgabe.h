// Dialog G_CODE_Ausgabe ("G - Code speichern"): Nullpunktverschiebung, Parkposition, Merker.
#pragma once

#include <QDialog>

#include "core/Befehlskontext.h"
#include "output/GCodeBefehl.h"
#include "output/GCodeOptionen.h"

class QCheckBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kelvano {

// Nicht modal: das Hauptfenster bleibt bedienbar. Jedes Öffnen zeigt die aktuellen Optionen.
class G_CODE_Ausgabe : public QDialog {
    Q_OBJECT

  public:
    G_CODE_Ausgabe(Befehlskontext& k, GCodeOptionen& optionen, QWidget* eltern = nullptr);

    // Felder vorbelegen und zeigen; "OK" schreibt nach ziel, auch wenn das Hauptfenster
    // inzwischen eine andere Datei öffnet
    void oeffnen(const GCodeZiel& ziel);
    // Was die Felder und Knöpfe gerade halten
    GCodeEingaben eingaben() const;

  protected:
    // Enter in einem Feld springt nur zu "OK"; der Knopf selbst nimmt Enter als Druck
    void keyPressEvent(QKeyEvent* ereignis) override;

  private:
    void ok();
    void freigabenSetzen();

    Befehlskontext& k_;
    GCodeOptionen& optionen_;
    GCodeZiel ziel_;
    QLineEdit* Text1_[5];
    QRadioButton* fraeserdurchmesser_;
    QRadioButton* kordinaten_;
    QCheckBox* g40_;
    QCheckBox* drehen_;
    QCheckBox* m23_;
    QPushButton* ok_;
};

}  // namespace kelvano
