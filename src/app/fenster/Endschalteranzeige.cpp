// Zeichnet eine Endschalterlampe mit ihrer Beschriftung darunter.
#include "app/fenster/Endschalteranzeige.h"

#include <QPainter>

namespace kelvano {

Lampe::Lampe(const QString& beschriftung, QWidget* eltern)
    : QWidget(eltern), beschriftung_(beschriftung) {
    setToolTip(QString::fromUtf8("Rot = Gesetzt Grün = OK"));
}

void Lampe::setzeGesetzt(bool gesetzt) {
    // The lamp is repainted only on a change, so setting the same state again and again causes no
    // paints.
    if (gesetzt_ == gesetzt) return;
    gesetzt_ = gesetzt;
    update();
}

void Lampe::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The bottom 14 pixels are kept for the label, and 2 pixels are taken off for the outline.
    // With the size hint 20×34 this gives min(20, 20) − 2 = 18.
    const int d = qMin(width(), height() - 14) - 2;
    // The circle is centred horizontally, 1 pixel below the top edge.
    QRectF kreis((width() - d) / 2.0, 1, d, d);
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(gesetzt_ ? QColor(Qt::red) : QColor(0, 200, 0));
    p.drawEllipse(kreis);
    p.setPen(Qt::black);
    QFont f = font();
    f.setPointSize(7);
    p.setFont(f);
    // The label is centred in the bottom 13 pixels, under the circle.
    p.drawText(QRectF(0, height() - 13, width(), 13), Qt::AlignCenter, beschriftung_);
}

}  // namespace kelvano
