// Fenster "Zuweisung der Werkzeuge": Werkzeug, Durchmesser, Vorschübe, Zustellung, Konturseite.
#pragma once

#include <array>

#include "job/Werkzeuge.h"
#include "job/fenster/Auftragsfenster.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kelvano {

class WerkZeugeForm : public Auftragsfenster {
    Q_OBJECT

  public:
    // hauptfenster: bekommt den Fokus, wenn das Fenster schließt
    WerkZeugeForm(Befehlskontext& k, QWidget* hauptfenster, QWidget* eltern = nullptr);

  protected:
    void fuellen() override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

  private:
    void gewaehlt(int zeile);
    void eintragen(WerkzeugFeld feld, const std::string& wert);
    void listenZeigen();
    QRadioButton* option(int seite) const;

    std::vector<WerkzeugZeile> zeilen_;
    QLabel* label1_;
    QLabel* label9_;
    QListWidget* opjekt2_;
    std::array<QListWidget*, 7> listen_{};     // Höhe2, Werkzeug, ..., Kontur01
    std::array<QLineEdit*, 5> texte_{};        // Text1 .. Text5
    std::array<QRadioButton*, 3> optionen_{};  // Option1 rechts, Option2 keine, Option3 links
    QCheckBox* check1_;
    QPushButton* ok_;
};

}  // namespace kelvano
