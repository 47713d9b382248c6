// Fenster "Eigenschaften": Werkzeug- und Höhendaten des gewählten Objekts.
#pragma once

#include <QLabel>
#include <QWidget>
#include <array>

#include "core/Anzeige.h"
#include "core/Programmzustand.h"

namespace kelvano {

class Kontext_Picture : public QWidget {
    Q_OBJECT
  public:
    Kontext_Picture(const Programmzustand& z, Bedienung& hf, QWidget* parent = nullptr);

    // Füllt die Werte für AktuellesObjekt und zeigt das Fenster; mit einem Objekt wird das
    // Hauptfenster gesperrt, solange es offen ist
    void oeffnen();
    QLabel* wert(int i) const { return werte_[static_cast<size_t>(i)]; }

  signals:
    void werkzeugeGewuenscht();
    void hoehenGewuenscht();

  protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void mouseReleaseEvent(QMouseEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;

  private:
    void freigeben();

    const Programmzustand& z_;
    Bedienung& hf_;
    std::array<QLabel*, 8> werte_{};
    bool sperrt_ = false;  // dieses Fenster hat das Hauptfenster gesperrt
};

}  // namespace kelvano
