// Zeichenansicht: Picture1, HScroll1, VScroll1, Meldungsfeld und die Weitergabe der Maus.
#include "view/fenster/Zeichenansicht.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QStyle>
#include <cmath>

#include "view/fenster/Kontext_Picture.h"
#include "view/fenster/PositionenFenster.h"

namespace kelvano {

namespace {

// Zeiger des Zoommodus: eine Lupe mit Plus, Spitze in der Mitte der Linse
QCursor ZoomZeiger() {
    // Paints a magnifier on a transparent 32 x 32 pixmap: a lens of radius 8 around (12, 12), a
    // handle towards the lower right and a plus sign across the lens. The painter is ended before
    // the pixmap goes to QCursor, and the hot spot (12, 12) puts the click point in the middle of
    // the lens.
    QPixmap bild(32, 32);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setPen(QPen(Qt::black, 2));
    p.drawEllipse(QPoint(12, 12), 8, 8);
    p.drawLine(18, 18, 28, 28);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(8, 12, 16, 12);
    p.drawLine(12, 8, 12, 16);
    p.end();
    return QCursor(bild, 12, 12);
}

// Zeiger beim Verbinden: zwei Endpunkte mit einer Linie dazwischen
QCursor VerbindenZeiger() {
    // A thin cross whose arms run from 0 to 16 marks the hot spot at (8, 8); below it lies a short
    // thick line with a red square at each end.
    QPixmap bild(32, 32);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(0, 8, 16, 8);
    p.drawLine(8, 0, 8, 16);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(12, 24, 26, 14);
    p.fillRect(9, 22, 5, 5, Qt::red);
    p.fillRect(24, 12, 5, 5, Qt::red);
    p.end();
    return QCursor(bild, 8, 8);
}

// Maps a Qt button to the program's Links/Rechts/Mitte constants; any other button gives 0.
int Taste(Qt::MouseButton knopf) {
    switch (knopf) {
        case Qt::LeftButton:
            return Links;
        case Qt::RightButton:
            return Rechts;
        case Qt::MiddleButton:
            return Mitte;
        default:
            return 0;
    }
}

}  // namespace

// The opaque-paint attribute fits paintEvent, which fills its whole rectangle itself. Mouse
// tracking lets moves without a pressed button reach the view as well.
Bildflaeche::Bildflaeche(Zeichenansicht& ansicht, const BildRaster& raster, QWidget* parent)
    : QWidget(parent), ansicht_(ansicht), raster_(raster) {
    setObjectName("Picture1");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
}

void Bildflaeche::paintEvent(QPaintEvent* e) {
    // Nur der geänderte Bereich: die Werkzeugmarke bittet zehnmal je Sekunde um ein kleines Stück
    QPainter p(this);
    // Only the rectangle Qt asks for is painted: white first, then the same part of the drawing at
    // the same position, and the tool overlay last so that it lies on top.
    const QRect bereich = e->rect();
    const QImage& bild = raster_.bild();
    p.fillRect(bereich, Qt::white);
    if (!bild.isNull()) p.drawImage(bereich.topLeft(), bild, bereich);
    ansicht_.werkzeug_->malen(p, bereich);
}

// Each handler passes its event type on, because one method of the view handles press, move and
// release.
void Bildflaeche::mousePressEvent(QMouseEvent* e) {
    ansicht_.mausEreignis(e, QEvent::MouseButtonPress);
}
void Bildflaeche::mouseMoveEvent(QMouseEvent* e) {
    ansicht_.mausEreignis(e, QEvent::MouseMove);
}
void Bildflaeche::mouseReleaseEvent(QMouseEvent* e) {
    ansicht_.mausEreignis(e, QEvent::MouseButtonRelease);
}

// verwaltung_ and maus_ are built from raster_ and verwaltung_; the header declares those earlier,
// so they already exist at that point.
Zeichenansicht::Zeichenansicht(Programmzustand& z, Oberflaeche& ui, Anzeige& hf,
                               Bedienung& bedienung, QWidget* parent)
    : QWidget(parent),
      z_(z),
      ui_(ui),
      hf_(hf),
      bedienung_(bedienung),
      verwaltung_(z, ui, hf, raster_, *this),
      maus_(verwaltung_),
      zoomZeiger_(ZoomZeiger()),
      verbindenZeiger_(VerbindenZeiger()) {
    setObjectName("Zeichenansicht");
    bild_ = new Bildflaeche(*this, raster_, this);
    raster_.anzeigeSetzen(bild_);
    // The tool display takes bild_ as its Qt parent, so it is deleted together with the picture.
    werkzeug_ = new Werkzeuganzeige(z_, raster_, bild_);
    // When the raster changes size, the scroll bars and the view are laid out again.
    raster_.groesseGeaendert = [this](QSize) { groesseAnpassen(); };

    hScroll_ = new QScrollBar(Qt::Horizontal, this);
    hScroll_->setObjectName("HScroll1");
    vScroll_ = new QScrollBar(Qt::Vertical, this);
    vScroll_->setObjectName("VScroll1");
    // Both bars stay hidden until rollbalkenZeigen shows them.
    for (QScrollBar* balken : {hScroll_, vScroll_}) {
        // Wie das Change-Ereignis: erst nach dem Loslassen des Schiebers neu zeichnen
        balken->setTracking(false);
        balken->hide();
    }
    // The first argument of Rollen is true for the horizontal bar and false for the vertical one.
    connect(hScroll_, &QScrollBar::valueChanged, this,
            [this](int wert) { verwaltung_.Rollen(true, wert); });
    connect(vScroll_, &QScrollBar::valueChanged, this,
            [this](int wert) { verwaltung_.Rollen(false, wert); });

    // As a child of the picture, the message label is placed in picture pixels, at (20, 20).
    meldung_ = new QLabel(bild_);
    meldung_->setObjectName("Meldungsfeld");
    QFont schrift = meldung_->font();
    schrift.setPointSize(18);
    schrift.setBold(true);
    meldung_->setFont(schrift);
    meldung_->setAutoFillBackground(true);
    meldung_->hide();

    // The mouse logic calls back through these hooks; two of them only emit signals for the main
    // window.
    MausHaken& haken = maus_.haken();
    haken.punktDialog = [this] { emit punktDialogGewuenscht(); };
    haken.verbindenZweiterSchritt = [this] { emit verbindenSchrittGewuenscht(); };
    haken.eigenschaften = [this] { eigenschaftenZeigen(); };
    groesseAnpassen();
}

Zeichenansicht::~Zeichenansicht() = default;

void Zeichenansicht::neuZeichnen() {
    verwaltung_.BildZeichnen();
}
void Zeichenansicht::zoomSeite() {
    verwaltung_.ZoomSeite();
}
void Zeichenansicht::zoomPlus() {
    verwaltung_.ZoomPlus();
}
void Zeichenansicht::zoomMinus() {
    verwaltung_.ZoomMinus();
}
void Zeichenansicht::zoomModusStarten() {
    maus_.zoomModusStarten();
}
void Zeichenansicht::ansichtZuruecksetzen() {
    verwaltung_.AnsichtZuruecksetzen();
}

// Unlike the other zoom calls, this one also redraws the picture straight away.
void Zeichenansicht::zoomObjekt() {
    verwaltung_.ZoomObjekt();
    verwaltung_.BildZeichnen();
}

void Zeichenansicht::verbindenAktivAbfrage(std::function<bool()> abfrage) {
    maus_.haken().verbindenAktiv = std::move(abfrage);
}

// An empty text only hides the label. repaint() draws at once, without waiting for the event loop.
void Zeichenansicht::meldungsfeld(const QString& text) {
    if (text.isEmpty()) {
        meldung_->hide();
        return;
    }
    meldung_->setText(text);
    meldung_->adjustSize();
    meldung_->move(20, 20);
    meldung_->show();
    meldung_->raise();
    meldung_->repaint();
}

void Zeichenansicht::refPositionenZeigen() {
    // The window is created once and has no parent, so it opens as a window of its own; every call
    // refreshes its values.
    if (!positionen_) positionen_ = std::make_unique<PositionenFenster>(z_);
    positionen_->show();
    positionen_->raise();
    positionen_->activateWindow();
    positionen_->aktualisieren();
}

void Zeichenansicht::eigenschaftenZeigen() {
    // The connections are made only when the window is created, so opening it again does not
    // deliver each signal twice.
    if (!kontext_) {
        kontext_ = std::make_unique<Kontext_Picture>(z_, bedienung_);
        connect(kontext_.get(), &Kontext_Picture::werkzeugeGewuenscht, this,
                &Zeichenansicht::werkzeugeGewuenscht);
        connect(kontext_.get(), &Kontext_Picture::hoehenGewuenscht, this,
                &Zeichenansicht::hoehenGewuenscht);
    }
    kontext_->oeffnen();
}

Fensterlage Zeichenansicht::fensterlage() const {
    const QWidget* haupt = window();
    // Example: a frame of 1000 x 800 pixels gives 15000 x 12000 picture units.
    QRect rahmen = haupt->frameGeometry();
    // 15 Bildeinheiten je Pixel
    return {rahmen.width() * 15.0, rahmen.height() * 15.0, haupt->isMinimized()};
}

void Zeichenansicht::rollbalkenZeigen(const Rollbalken& r) {
    // The blockers keep setRange and setValue from emitting valueChanged, which would call Rollen
    // again; they are released at the end of this method.
    QSignalBlocker sperreH(hScroll_);
    QSignalBlocker sperreV(vScroll_);
    hScroll_->setRange(0, r.hMax);
    hScroll_->setPageStep(r.hGross);
    hScroll_->setSingleStep(r.hKlein);
    hScroll_->setValue(r.hWert);
    vScroll_->setRange(0, r.vMax);
    vScroll_->setPageStep(r.vGross);
    vScroll_->setSingleStep(r.vKlein);
    vScroll_->setValue(r.vWert);
    groesseAnpassen();
    hScroll_->show();
    vScroll_->show();
}

void Zeichenansicht::rollbalkenVerbergen() {
    hScroll_->hide();
    vScroll_->hide();
}

// The cursor is set only on the picture, not on the scroll bars.
void Zeichenansicht::bildZeigerSetzen(BildZeiger zeiger) {
    switch (zeiger) {
        case BildZeiger::Kreuz:
            bild_->setCursor(Qt::CrossCursor);
            break;
        case BildZeiger::Zoom:
            bild_->setCursor(zoomZeiger_);
            break;
        case BildZeiger::Verbinden:
            bild_->setCursor(verbindenZeiger_);
            break;
    }
}

void Zeichenansicht::bildToolTipSetzen(const std::string& text) {
    QString neu = QString::fromStdString(text);
    // The tooltip is replaced only when its text changes, so calling this on every mouse move does
    // not reset it.
    if (bild_->toolTip() != neu) bild_->setToolTip(neu);
}

void Zeichenansicht::groesseAnpassen() {
    // Rollbalken direkt unter und rechts neben dem Bild, mit seiner Breite bzw. Höhe
    int dicke = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Example: a picture of 800 x 600 with bars 16 thick puts the horizontal bar at (0, 600, 800,
    // 16), the vertical one at (800, 0, 16, 600) and makes the view 816 x 616. The view keeps this
    // size while the bars are hidden.
    int b = bild_->width(), h = bild_->height();
    hScroll_->setGeometry(0, h, b, dicke);
    vScroll_->setGeometry(b, 0, dicke, h);
    resize(b + dicke, h + dicke);
}

void Zeichenansicht::mausEreignis(QMouseEvent* e, QEvent::Type art) {
    // Positions are floored to whole pixels, so 12.7 becomes 12. The start value of
    // letztePosition_ lies far off the picture, so the first move always passes.
    QPointF pixel(std::floor(e->position().x()), std::floor(e->position().y()));
    // Bewegungen ohne Ortswechsel kommen nicht an (wie beim Betriebssystem üblich); sonst
    // würde das umkehrende Gummiband an derselben Stelle gelöscht
    if (art == QEvent::MouseMove && pixel == letztePosition_) return;
    letztePosition_ = pixel;
    Bildpunkt p = raster_.ausPixel(pixel);
    switch (art) {
        case QEvent::MouseButtonPress:
            maus_.druecken(p);
            break;
        case QEvent::MouseMove:
            // The mouse logic is told only whether the left button is held during the move.
            maus_.bewegen(p, e->buttons() & Qt::LeftButton);
            break;
        case QEvent::MouseButtonRelease:
            // A release passes the button that was let go; a press passes none.
            maus_.loslassen(p, Taste(e->button()));
            break;
        default:
            break;
    }
}

}  // namespace kelvano
