// Fenster "Opjekte höhen zuweisung": Frästiefe je Objekt, von Hand oder aus der Farbe.
#pragma once

#include "job/Hoehen.h"
#include "job/fenster/Auftragsfenster.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kelvano {

class HoehenForm : public Auftragsfenster {
    Q_OBJECT

  public:
    // werkzeugKnopf: WerkzeugBTN des Hauptfensters, der nächste Schritt
    HoehenForm(Befehlskontext& k, QWidget* werkzeugKnopf, QWidget* eltern = nullptr);

    // Wählt die nächste Zeile, nach der letzten die erste
    void sorthoehen();

  protected:
    void fuellen() override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

  private:
    void zeileWaehlen(int zeile);
    void gewaehlt(int zeile);
    void textGeaendert(const QString& text);
    void automatisch(bool an);
    void listeZeigen();

    std::vector<HoehenZeile> zeilen_;
    double dicke_ = 0;  // µm
    QLabel* label1_;
    QLabel* label6_;
    QListWidget* list1_;
    QListWidget* list2_;
    QListWidget* list3_;
    QLineEdit* text1_;
    QCheckBox* check1_;
    QCheckBox* check2_;
    QPushButton* ok_;
};

}  // namespace kelvano
