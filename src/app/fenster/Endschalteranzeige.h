// Die fünf runden Lampen des Rahmens "Endschalter": grün frei, rot gesetzt.
#pragma once

#include <QWidget>
#include <array>

namespace kelvano {

class Lampe : public QWidget {
    Q_OBJECT
  public:
    Lampe(const QString& beschriftung, QWidget* eltern);
    void setzeGesetzt(bool gesetzt);
    bool gesetzt() const { return gesetzt_; }
    QSize sizeHint() const override { return {20, 34}; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QString beschriftung_;
    bool gesetzt_ = false;
};

}  // namespace kelvano
