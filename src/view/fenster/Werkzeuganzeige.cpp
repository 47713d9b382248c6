// Werkzeug im Bild: Takt aus dem Abbild, Spuren der gefrästen Bahn, Marke.
#include "view/fenster/Werkzeuganzeige.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "view/Werkzeugbild.h"

namespace kelvano {

namespace {

// Gefräste Bahn: kräftiges Orange, breiter als die 1-Pixel-Linien der Zeichnung
const QColor SpurFarbe(0xFF, 0x80, 0x00);
constexpr int SpurBreite = 3;  // Pixel
// Marke: dunkelroter Ring mit Fadenkreuz, Mitte genau auf der Werkzeugposition
const QColor MarkenFarbe(0xC0, 0x00, 0x00);
constexpr int MarkenRadius = 7;  // Pixel
constexpr int KreuzHalb = 11;    // Pixel

// Ganze Pixel (Pixel i hat seine Mitte bei i), begrenzt, damit eine Position weit neben dem
// Bild keine Ganzzahl überlaufen lässt
QPoint Pixel(QPointF p) {
    auto begrenzt = [](double v) {
        if (!std::isfinite(v)) return 0;
        return static_cast<int>(std::lround(std::clamp(v, -1e6, 1e6)));
    };
    return {begrenzt(p.x()), begrenzt(p.y())};
}

QRect MarkenRechteck(QPoint m) {
    const int r = KreuzHalb + 2;
    return QRect(m.x() - r, m.y() - r, 2 * r + 1, 2 * r + 1);
}

}  // namespace

Werkzeuganzeige::Werkzeuganzeige(const Programmzustand& z, const BildRaster& raster, QWidget* bild)
    : QObject(bild), z_(z), raster_(raster), bild_(bild) {
    takt_.setObjectName("WerkzeugTakt");
    takt_.setInterval(TaktMs);
    connect(&takt_, &QTimer::timeout, this, [this] { schlag(); });
}

void Werkzeuganzeige::quelleSetzen(Werkzeugquelle quelle) {
    quelle_ = std::move(quelle);
    if (!quelle_) beenden();
}

void Werkzeuganzeige::pruefen() {
    if (takt_.isActive() || !quelle_ || !quelle_.beschaeftigt()) return;
    const Anzeigewerte w = quelle_.abbild();
    ruhelage_ = {w.PositionX, w.PositionY, w.PositionZ};
    takt_.start();
    aktualisieren(w);
}

void Werkzeuganzeige::schlag() {
    if (!quelle_ || !quelle_.beschaeftigt()) {
        beenden();
        return;
    }
    aktualisieren(quelle_.abbild());
}

void Werkzeuganzeige::beenden() {
    takt_.stop();
    if (!marke_ && fertig_.bild.isNull() && aktuell_.bild.isNull()) return;
    // Nach der Arbeit zeigt das Bild wieder nur die Zeichnung
    marke_.reset();
    fertig_ = {};
    aktuell_ = {};
    bild_->update();
}

QRect Werkzeuganzeige::nachziehen(Spur& s, int ab, int bis, QSize groesse) {
    QRect geaendert;
    // Zurück oder anderer Anfang (neuer Durchgang, neues Objekt, neuer Lauf): die Ebene von vorn
    if (s.bild.size() != groesse || ab != s.ab || bis < s.bis) {
        if (s.bild.size() != groesse) {
            s.bild = QImage(groesse, QImage::Format_ARGB32_Premultiplied);
            s.bild.fill(Qt::transparent);
            geaendert = s.bild.rect();
        } else if (!s.belegt.isNull()) {
            QPainter p(&s.bild);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.fillRect(s.belegt, Qt::transparent);
            geaendert = s.belegt;
        }
        s.ab = s.bis = ab;
        s.belegt = {};
    }
    if (bis <= s.bis) return geaendert;
    QPainter p(&s.bild);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(SpurFarbe, SpurBreite, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QRect neu;
    GefraesteStrecken(z_.ansicht, z_.tabelle, s.bis, bis, [&](Bildpunkt von, Bildpunkt nach) {
        const QPoint p1 = Pixel(raster_.nachPixel(von.x, von.y));
        const QPoint p2 = Pixel(raster_.nachPixel(nach.x, nach.y));
        p.drawLine(p1, p2);
        neu |= QRect(p1, p2).normalized();
    });
    s.bis = bis;
    if (!neu.isNull()) {
        neu.adjust(-SpurBreite, -SpurBreite, SpurBreite, SpurBreite);
        s.belegt |= neu;
        geaendert |= neu;
    }
    return geaendert;
}

void Werkzeuganzeige::aktualisieren(const Anzeigewerte& w) {
    const QImage& bild = raster_.bild();
    if (bild.isNull()) return;
    // Eine Arbeit, die nichts bewegt (Lampen abfragen, "Init"), zeigt kein Werkzeug: erst
    // eine Bewegung oder ein Objekt des Laufs
    if (!marke_ && w.AktuellesObjekt <= 0 &&
        ruhelage_ == std::array<double, 3>{w.PositionX, w.PositionY, w.PositionZ})
        return;
    const Ansichtszustand& a = z_.ansicht;
    QRect geaendert;

    // Ein Neuzeichnen, ein Zoom oder eine andere Tabelle verschiebt die Pixel: Spuren von vorn
    const QPointF null = raster_.nachPixel(0, 0), eins = raster_.nachPixel(1000, 1000);
    const std::array<double, 11> lage{a.Massstab,
                                      a.NullpunktX,
                                      a.NullpunktY,
                                      double(a.BildHoehe),
                                      null.x(),
                                      null.y(),
                                      eins.x(),
                                      eins.y(),
                                      double(bild.width()),
                                      double(bild.height()),
                                      double(z_.tabelle.anzahl())};
    if (lage != lage_) {
        lage_ = lage;
        fertig_ = {};
        aktuell_ = {};
        geaendert = bild.rect();
    }
    const Gefraest g = GefraestBis(z_.tabelle, w.AktuellesObjekt, w.ErreichteZeile);
    geaendert |= nachziehen(fertig_, 1, g.fertigBis, bild.size());
    geaendert |= nachziehen(aktuell_, g.fertigBis, g.bis, bild.size());

    const Bildpunkt wz = WerkzeugNachBild(a, z_.daten, w.PositionX, w.PositionY);
    const QPoint m = Pixel(raster_.nachPixel(wz.x, wz.y));
    if (marke_ != m) {
        if (marke_) geaendert |= MarkenRechteck(*marke_);
        geaendert |= MarkenRechteck(m);
        marke_ = m;
    }
    if (!geaendert.isEmpty()) bild_->update(geaendert);
}

void Werkzeuganzeige::malen(QPainter& p, const QRect& bereich) const {
    for (const Spur* s : {&fertig_, &aktuell_})
        if (!s->bild.isNull() && s->belegt.intersects(bereich))
            p.drawImage(bereich.topLeft(), s->bild, bereich);
    if (!marke_) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(MarkenFarbe, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(*marke_), MarkenRadius, MarkenRadius);
    p.setPen(QPen(MarkenFarbe, 1));
    p.drawLine(*marke_ + QPoint(-KreuzHalb, 0), *marke_ + QPoint(KreuzHalb, 0));
    p.drawLine(*marke_ + QPoint(0, -KreuzHalb), *marke_ + QPoint(0, KreuzHalb));
    p.restore();
}

}  // namespace kelvano
