// Fenster "Daten des verwendeten Materials": Dicke, Breite, Länge und Lage des Werkstücks.
#pragma once

#include <array>

#include "job/Materialdaten.h"
#include "job/fenster/Auftragsfenster.h"

class QLineEdit;
class QPushButton;

namespace kelvano {

class MaterialdatenFor : public Auftragsfenster {
    Q_OBJECT

  public:
    // hoehenKnopf: HoehenBTN des Hauptfensters, der nächste Schritt
    MaterialdatenFor(Befehlskontext& k, Referenzlauf& lauf, QWidget* hoehenKnopf,
                     QWidget* eltern = nullptr);
    ~MaterialdatenFor() override;

    // Von der Handsteuerung nach dem Messen: Text1(3) .. Text1(5)
    void positionenUebernehmen(const QString& x, const QString& y, const QString& z);

  protected:
    void fuellen() override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;

  private:
    void ok();

    Referenzlauf& lauf_;
    std::array<QLineEdit*, 6> felder_{};
    QPushButton* ok_;
    QPushButton* referenz_;
};

}  // namespace kelvano
