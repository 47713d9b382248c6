// Maße des Hauptfensters und der Knopf, der schon beim Drücken handelt.
#pragma once

#include <QMouseEvent>
#include <QToolButton>
#include <functional>

namespace kelvano {

// Bildeinheiten (1/1440 Zoll) in Bildpunkte
constexpr int Px(int einheiten) {
    return einheiten / 15;
}
constexpr int KnopfGroesse = Px(600);
// Linke obere Ecke des Zeichenbereichs im Hauptfenster
constexpr int BildLinks = Px(1200);
constexpr int BildOben = Px(600);

// Knopf, der schon beim Drücken der Maustaste handelt (nicht erst beim Loslassen)
class DrueckKnopf : public QToolButton {
  public:
    using QToolButton::QToolButton;
    std::function<void(Qt::MouseButton)> gedrueckt;

  protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (gedrueckt) {
            gedrueckt(e->button());
            e->accept();
            return;
        }
        QToolButton::mousePressEvent(e);
    }
};

}  // namespace kelvano
