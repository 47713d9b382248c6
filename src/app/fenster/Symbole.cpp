// Zeichnet die kleinen Knopfbilder: jedes aus wenigen Linien, damit sie ohne Symbolthema gehen.
#include "app/fenster/Symbole.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kelvano {
namespace {

// Magnifier in the 30 by 30 pixmap: a lens from 4 to 19 with its centre at 11.5, plus a handle.
// The sign is drawn around that centre; any other string leaves the lens empty.
void Lupe(QPainter& p, const QString& zeichen) {
    p.setPen(QPen(Qt::black, 2));
    p.drawEllipse(QRectF(4, 4, 15, 15));
    p.drawLine(QPointF(17, 17), QPointF(26, 26));
    p.setPen(QPen(Qt::darkBlue, 2));
    // The horizontal bar is shared by "+" and "-"; only "+" adds the vertical bar.
    if (zeichen == "+" || zeichen == "-") p.drawLine(QPointF(8, 11.5), QPointF(15, 11.5));
    if (zeichen == "+") p.drawLine(QPointF(11.5, 8), QPointF(11.5, 15));
    if (zeichen == "o") p.drawRect(QRectF(8, 8, 7, 7));
    // "s" uses a thinner pen and a larger square than "o" (7 to 16 instead of 8 to 15).
    if (zeichen == "s") {
        p.setPen(QPen(Qt::darkBlue, 1));
        p.drawRect(QRectF(7, 7, 9, 9));
    }
}

// A bent line whose vertex at (14, 8) is covered by the red square of the selected point; the sign
// goes in the top right corner. An unknown art draws only this base.
void Punkte(QPainter& p, const QString& art) {
    p.setPen(QPen(Qt::black, 1.5));
    p.drawLine(QPointF(4, 22), QPointF(14, 8));
    p.drawLine(QPointF(14, 8), QPointF(26, 20));
    p.setBrush(Qt::red);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(12, 6, 5, 5));
    p.setPen(QPen(Qt::darkBlue, 2));
    if (art == "plus") {
        p.drawLine(QPointF(20, 4), QPointF(28, 4));
        p.drawLine(QPointF(24, 0), QPointF(24, 8));
    } else if (art == "minus") {
        p.drawLine(QPointF(20, 4), QPointF(28, 4));
    } else if (art == "trennen") {
        // The white stroke runs from (16, 10) to (20, 14), which lies on the right segment (slope
        // 1), so it hides part of that segment and leaves a visible gap.
        p.setPen(QPen(Qt::white, 3));
        p.drawLine(QPointF(16, 10), QPointF(20, 14));
    } else if (art == "verbinden") {
        // The dotted line joins the two free ends (4, 22) and (26, 20) of the bent line.
        p.setPen(QPen(Qt::darkGreen, 2, Qt::DotLine));
        p.drawLine(QPointF(4, 22), QPointF(26, 20));
    }
}

// The black rectangle is the object, and the red dotted one, 3 units larger on each side, is its
// contour. An empty art ("AusWahl01BTN") draws only these two.
void Kontur(QPainter& p, const QString& art) {
    p.setPen(QPen(Qt::black, 1.5));
    p.drawRect(QRectF(6, 8, 18, 14));
    p.setPen(QPen(Qt::red, 1.5, Qt::DotLine));
    p.drawRect(QRectF(3, 5, 24, 20));
    p.setPen(QPen(Qt::darkBlue, 2));
    if (art == "hinten") {
        p.drawLine(QPointF(15, 11), QPointF(15, 20));
        p.drawLine(QPointF(11, 16), QPointF(15, 20));
        p.drawLine(QPointF(19, 16), QPointF(15, 20));
    } else if (art == "richtung") {
        p.drawLine(QPointF(9, 15), QPointF(21, 15));
        p.drawLine(QPointF(9, 15), QPointF(13, 12));
        p.drawLine(QPointF(21, 15), QPointF(17, 18));
    } else if (art == "anfang") {
        // The blue square sits on the object's top edge at y = 8 and marks where the contour
        // starts.
        p.setBrush(Qt::blue);
        p.drawRect(QRectF(13, 6, 4, 4));
    } else if (art == "drehen") {
        // Qt arc angles are given in 1/16 degree: the arc starts at 30° and spans 280°, which
        // leaves an 80° opening.
        p.drawArc(QRectF(9, 10, 12, 10), 30 * 16, 280 * 16);
    }
}

void Objekte(QPainter& p, const QString& art) {
    p.setPen(QPen(Qt::black, 1.5));
    if (art == "skalieren") {
        p.drawRect(QRectF(4, 14, 10, 10));
        p.drawRect(QRectF(4, 4, 22, 20));
    } else if (art == "drehen") {
        p.drawPolygon(
            QPolygonF({QPointF(15, 3), QPointF(27, 15), QPointF(15, 27), QPointF(3, 15)}));
    } else {
        p.drawLine(QPointF(15, 2), QPointF(15, 28));
        p.drawPolygon(QPolygonF({QPointF(12, 6), QPointF(12, 24), QPointF(3, 24)}));
        p.drawPolygon(QPolygonF({QPointF(18, 6), QPointF(18, 24), QPointF(27, 24)}));
    }
}

void Maschine(QPainter& p, const QString& art) {
    p.setPen(QPen(Qt::black, 1.5));
    p.drawLine(QPointF(4, 26), QPointF(26, 26));
    p.drawRect(QRectF(12, 3, 6, 10));
    p.drawLine(QPointF(15, 13), QPointF(15, 20));
    if (art == "manuell") {
        p.setPen(QPen(Qt::darkBlue, 2));
        p.drawLine(QPointF(3, 16), QPointF(10, 16));
        p.drawLine(QPointF(20, 16), QPointF(27, 16));
    } else {
        p.setPen(QPen(Qt::red, 2));
        p.drawLine(QPointF(6, 22), QPointF(24, 22));
    }
}

void Material(QPainter& p, const QString& art) {
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(0xC0, 0xA0, 0x70));
    p.drawRect(QRectF(4, 12, 22, 12));
    // The brush is reset so that only the block is filled.
    p.setBrush(Qt::NoBrush);
    if (art == "hoehen") {
        p.setPen(QPen(Qt::darkBlue, 2));
        p.drawLine(QPointF(15, 2), QPointF(15, 18));
        p.drawLine(QPointF(11, 14), QPointF(15, 18));
        p.drawLine(QPointF(19, 14), QPointF(15, 18));
    } else if (art == "werkzeug") {
        p.setPen(QPen(Qt::darkGray, 3));
        p.drawLine(QPointF(15, 1), QPointF(15, 14));
    }
}

}  // namespace

// The name is compared exactly as written. An unmatched name draws nothing and returns a fully
// transparent icon of the same size.
QIcon KnopfSymbol(const QString& n) {
    QPixmap bild(30, 30);
    // The contents of a new QPixmap are undefined, so it must be filled before drawing on it.
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    // Antialiasing keeps half-pixel coordinates such as 11.5 and the 1.5 pens smooth.
    p.setRenderHint(QPainter::Antialiasing);
    if (n == "ZommMinusBTN")
        Lupe(p, "-");
    else if (n == "ZommPlusBTN")
        Lupe(p, "+");
    else if (n == "ZommObjektBTN")
        Lupe(p, "o");
    else if (n == "ZoomSeiteBTN")
        Lupe(p, "s");
    else if (n == "AusWahl01BTN")
        Kontur(p, "");
    else if (n == "PunktPlusBTN")
        Punkte(p, "plus");
    else if (n == "PunktMinusBTN")
        Punkte(p, "minus");
    else if (n == "PunktTrennenBTN")
        Punkte(p, "trennen");
    else if (n == "PunktzusammenBNT")
        Punkte(p, "verbinden");
    else if (n == "Command4")
        Kontur(p, "hinten");
    else if (n == "Command3")
        Kontur(p, "richtung");
    else if (n == "Command5")
        Kontur(p, "anfang");
    else if (n == "Command7")
        Kontur(p, "drehen");
    else if (n == "Command12")
        Objekte(p, "skalieren");
    else if (n == "Command13")
        Objekte(p, "drehen");
    else if (n == "Command14")
        Objekte(p, "spiegeln");
    else if (n == "Command15")
        Maschine(p, "manuell");
    else if (n == "Command8")
        Maschine(p, "fraesen");
    else if (n == "WerkstueckBTN")
        Material(p, "");
    else if (n == "HoehenBTN")
        Material(p, "hoehen");
    else if (n == "WerkzeugBTN")
        Material(p, "werkzeug");
    // Painting is ended before the pixmap is copied into the icon, so the icon gets the finished
    // picture.
    p.end();
    return QIcon(bild);
}

}  // namespace kelvano
