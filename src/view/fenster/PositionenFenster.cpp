// Referenzpositionen: bei jeder Aktivierung neu aus dem Positionssatz umgerechnet.
#include "view/fenster/PositionenFenster.h"

#include <QEvent>
#include <QGridLayout>
#include <QPushButton>

#include "core/Zahlen.h"

namespace kelvano {

// Three rows show axis names and values in bold 60 pt. The close button only hides the window,
// which keeps the object for the next showing.
PositionenFenster::PositionenFenster(const Programmzustand& z, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), z_(z) {
    setObjectName("Positionen");
    setWindowTitle("Ref.Positionen");
    auto* raster = new QGridLayout(this);
    QFont gross = font();
    gross.setPointSize(60);
    gross.setBold(true);
    const char* achsen[3] = {"X", "Y", "Z"};
    const char* namen[3] = {"X_Ref_Punkt", "Y_Ref_Punkt", "Z_Ref_Punkt"};
    QLabel* felder[3];
    for (int i = 0; i < 3; ++i) {
        auto* achse = new QLabel(achsen[i], this);
        achse->setFont(gross);
        felder[i] = new QLabel(this);
        felder[i]->setObjectName(namen[i]);
        felder[i]->setFont(gross);
        felder[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        raster->addWidget(achse, i, 0);
        raster->addWidget(felder[i], i, 1);
    }
    x_ = felder[0];
    y_ = felder[1];
    zLabel_ = felder[2];
    auto* schliessen = new QPushButton("Schliesen", this);
    schliessen->setObjectName("Schliesen");
    connect(schliessen, &QPushButton::clicked, this, &QWidget::hide);
    raster->addWidget(schliessen, 3, 1, Qt::AlignRight);
    aktualisieren();
}

// Converts each reference position from steps to millimetres with that axis's machine data before
// formatting it.
void PositionenFenster::aktualisieren() {
    const Maschinen_Daten& d = z_.daten;
    const Positionen& p = z_.positionen;
    x_->setText(
        QString::fromStdString(TausenderFormat(MillimeterAusSchrittenX(d, p.RefPositionX))));
    y_->setText(
        QString::fromStdString(TausenderFormat(MillimeterAusSchrittenY(d, p.RefPositionY))));
    zLabel_->setText(
        QString::fromStdString(TausenderFormat(MillimeterAusSchrittenZ(d, p.RefPositionZ))));
}

// Recalculates on every show and activation so changed positions appear. The event then still goes
// to QWidget.
bool PositionenFenster::event(QEvent* ereignis) {
    if (ereignis->type() == QEvent::WindowActivate || ereignis->type() == QEvent::Show)
        aktualisieren();
    return QWidget::event(ereignis);
}

}  // namespace kelvano
