// Rasterung der Zeichenfläche: Linien mit Strichmustern, Rechtecke, Umkehren für Gummibänder.
#include "view/fenster/BildRaster.h"

#include <QFont>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>

namespace kelvano {

namespace {

// Strichmuster in Pixeln: Bit i gesetzt = Pixel i des Musters wird gezeichnet
struct Muster {
    // Because bits is 32 bits wide, laenge must not exceed 32. Every pattern built below has 24
    // pixels.
    uint32_t bits;
    int laenge;
};

// Runs alternate between on and off, starting with on. Example: {3, 3} gives bits 0b000111 and
// length 6.
constexpr Muster MusterAus(std::initializer_list<int> laeufe) {
    uint32_t bits = 0;
    int pos = 0;
    bool an = true;
    for (int lauf : laeufe) {
        for (int i = 0; i < lauf; ++i, ++pos)
            if (an) bits |= 1u << pos;
        an = !an;
    }
    return {bits, pos};
}

constexpr Muster MusterVon(Linienart art) {
    switch (art) {
        case Linienart::Gestrichelt:
            return MusterAus({18, 6});
        case Linienart::Gepunktet:
            return MusterAus({3, 3});
        case Linienart::StrichPunkt:
            return MusterAus({9, 6, 3, 6});
        case Linienart::StrichPunktPunkt:
            return MusterAus({9, 3, 3, 3, 3, 3});
        case Linienart::Durchgezogen:
            break;
    }
    // Solid lines use a one-pixel pattern whose only bit is set, so every pixel is drawn.
    return {1, 1};
}

// An index outside 0..15 falls back to entry 0. The top byte is set to opaque.
uint32_t PaletteFarbe(int index) {
    if (index < 0 || index > 15) index = 0;
    return 0xFF000000u | Palette[static_cast<size_t>(index)];
}

// XOR flips only the colour bytes and keeps the top byte. Applying it twice restores the pixel,
// which the rubber band relies on.
constexpr uint32_t Umkehrmaske = 0x00FFFFFFu;

// Pixelmitte: Rundung zur nächsten ganzen Zahl, begrenzt, damit lange Linien beim
// starken Zoomen nicht überlaufen
long long PixelRunden(double wert) {
    wert = std::clamp(wert, -1e15, 1e15);
    // floor(x + 0.5) rounds halves upward: 2.5 becomes 3 and -2.5 becomes -2.
    return static_cast<long long>(std::floor(wert + 0.5));
}

}  // namespace

BildRaster::~BildRaster() {
    malerSchliessen();
}

// The QPainter must be ended before the image is reallocated or shown.
void BildRaster::malerSchliessen() {
    if (maler_) {
        maler_->end();
        maler_.reset();
    }
}

void BildRaster::verbergen() {
    malerSchliessen();
    if (anzeige_) anzeige_->hide();
}

// One pixel covers 15 picture units, and each side is capped at 30000 and held at least 1.
// Example: breite 12000 gives 800 pixels. The image is reallocated only when the pixel size
// changes, but it is cleared to white every time. pixel_ is fetched after the fill, and the row
// length is bytesPerLine / 4 because RGB32 stores 4 bytes per pixel.
void BildRaster::beginnen(double breite, double hoehe, const Sichtfenster& fenster) {
    malerSchliessen();
    int b = std::max(1, static_cast<int>(std::lround(std::min(breite / 15, 30000.0))));
    int h = std::max(1, static_cast<int>(std::lround(std::min(hoehe / 15, 30000.0))));
    if (b != breite_ || h != hoehe_ || bild_.isNull()) {
        bild_ = QImage(b, h, QImage::Format_RGB32);
        breite_ = b;
        hoehe_ = h;
        if (anzeige_) anzeige_->resize(b, h);
        if (groesseGeaendert) groesseGeaendert(QSize(b, h));
    }
    bild_.fill(0xFFFFFFFFu);
    pixel_ = reinterpret_cast<uint32_t*>(bild_.bits());
    zeilenLaenge_ = bild_.bytesPerLine() / 4;
    // Die Bildfläche (breite Bildeinheiten) zeigt das Sichtfenster
    links_ = fenster.links;
    oben_ = fenster.oben;
    // The whole image width shows the window width. Example: 800 pixels over a 6000-unit window
    // give 0.133 pixels per unit.
    skalaX_ = breite / 15 / fenster.breite;
    skalaY_ = hoehe / 15 / fenster.hoehe;
}

void BildRaster::zeigen() {
    malerSchliessen();
    if (anzeige_) {
        anzeige_->show();
        anzeige_->update();
    }
}

QPointF BildRaster::nachPixel(double x, double y) const {
    return {(x - links_) * skalaX_, (y - oben_) * skalaY_};
}

Bildpunkt BildRaster::ausPixel(QPointF pixel) const {
    return {links_ + pixel.x() / skalaX_, oben_ + pixel.y() / skalaY_};
}

void BildRaster::linie(double x1, double y1, double x2, double y2, int farbe, Linienart art) {
    pixelLinie(x1, y1, x2, y2, PaletteFarbe(farbe), art, false);
}

// Repaints the widget at once. Plain linie leaves the repaint to zeigen().
void BildRaster::umkehrLinie(double x1, double y1, double x2, double y2, Linienart art) {
    pixelLinie(x1, y1, x2, y2, 0, art, true);
    if (anzeige_) anzeige_->update();
}

void BildRaster::rechteck(double x1, double y1, double x2, double y2, int farbe, Linienart art) {
    pixelRechteck(x1, y1, x2, y2, PaletteFarbe(farbe), art, false);
}

void BildRaster::umkehrRechteck(double x1, double y1, double x2, double y2, Linienart art) {
    pixelRechteck(x1, y1, x2, y2, 0, art, true);
    if (anzeige_) anzeige_->update();
}

// Maps both ends to pixels, drops non-finite input, clips the line (Liang-Barsky), then walks it
// with Bresenham by moving a pointer straight through the pixel memory.
void BildRaster::pixelLinie(double x1, double y1, double x2, double y2, uint32_t farbe,
                            Linienart art, bool umkehren) {
    if (!pixel_) return;
    double ax = (x1 - links_) * skalaX_, ay = (y1 - oben_) * skalaY_;
    double bx = (x2 - links_) * skalaX_, by = (y2 - oben_) * skalaY_;
    if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by))
        return;
    // Auf die Pixelmitten des Bildes beschneiden (Liang-Barsky); gerundete Endpunkte liegen
    // dann im Bild und alle Pixel dazwischen auch
    const double xmin = -0.49, ymin = -0.49, xmax = breite_ - 0.51, ymax = hoehe_ - 0.51;
    double dx = bx - ax, dy = by - ay;
    double t0 = 0, t1 = 1;
    bool innen = ax >= xmin && ax <= xmax && ay >= ymin && ay <= ymax && bx >= xmin && bx <= xmax &&
                 by >= ymin && by <= ymax;
    if (!innen) {
        // Each pair p/q tests one image edge. With p == 0 the line is parallel to that edge and
        // lies fully outside if q < 0. Entering edges raise t0, leaving edges lower t1, and an
        // empty interval means nothing is drawn.
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {ax - xmin, xmax - ax, ay - ymin, ymax - ay};
        for (int i = 0; i < 4; ++i) {
            if (p[i] == 0) {
                if (q[i] < 0) return;
                continue;
            }
            double r = q[i] / p[i];
            if (p[i] < 0) {
                if (r > t1) return;
                t0 = std::max(t0, r);
            } else {
                if (r < t0) return;
                t1 = std::min(t1, r);
            }
        }
    }
    long long x = PixelRunden(ax + t0 * dx), y = PixelRunden(ay + t0 * dy);
    long long xe = PixelRunden(ax + t1 * dx), ye = PixelRunden(ay + t1 * dy);
    // Muster ab dem ursprünglichen Anfang weiterzählen, damit es beim Rollen stehen bleibt
    const Muster m = MusterVon(art);
    long long phase = 0;
    if (t0 > 0 && m.laenge > 1) {
        // Estimates the pixels cut off before the clipped start as t0 times the longer axis,
        // modulo the pattern length. Example: dx 100, dy 20, t0 0.25 gives 25 pixels; with
        // Gepunktet (length 6) the phase is 1.
        double ueber = t0 * std::max(std::fabs(dx), std::fabs(dy));
        phase = static_cast<long long>(std::fmod(std::floor(ueber + 0.5), m.laenge));
    }
    // ddy is kept negative so that both step tests can pass in one iteration, which gives a
    // diagonal step.
    long long ddx = std::llabs(xe - x), ddy = -std::llabs(ye - y);
    long long sx = x < xe ? 1 : -1, sy = y < ye ? 1 : -1;
    long long err = ddx + ddy;
    // x and y are advanced together with p only so the loop can detect the end pixel.
    uint32_t* p = pixel_ + y * zeilenLaenge_ + x;
    const long long schrittY = sy * zeilenLaenge_;
    // Solid drawing skips the pattern test. Inverting always takes the patterned loop, which can
    // XOR.
    if (art == Linienart::Durchgezogen && !umkehren) {
        for (;;) {
            *p = farbe;
            if (x == xe && y == ye) break;
            long long e2 = 2 * err;
            if (e2 >= ddy) {
                err += ddy;
                x += sx;
                p += sx;
            }
            if (e2 <= ddx) {
                err += ddx;
                y += sy;
                p += schrittY;
            }
        }
        return;
    }
    // The pattern index advances on every pixel, including undrawn ones, so dash lengths stay
    // constant.
    int i = static_cast<int>(phase);
    for (;;) {
        if ((m.bits >> i) & 1u) *p = umkehren ? (*p ^ Umkehrmaske) : farbe;
        if (++i == m.laenge) i = 0;
        if (x == xe && y == ye) break;
        long long e2 = 2 * err;
        if (e2 >= ddy) {
            err += ddy;
            x += sx;
            p += sx;
        }
        if (e2 <= ddx) {
            err += ddx;
            y += sy;
            p += schrittY;
        }
    }
}

// Draws one row (waagrecht) or one column at fest from von to bis inclusive. A run lying entirely
// outside is dropped. Starting the pattern at a - von keeps the dashes in place when the start is
// clipped.
void BildRaster::kante(bool waagrecht, long long fest, long long von, long long bis, uint32_t farbe,
                       Linienart art, bool umkehren) {
    const long long grenze = waagrecht ? breite_ : hoehe_;
    const long long quer = waagrecht ? hoehe_ : breite_;
    if (fest < 0 || fest >= quer || bis < 0 || von >= grenze || von > bis) return;
    const Muster m = MusterVon(art);
    long long a = std::max(von, 0LL), e = std::min(bis, grenze - 1);
    int i = static_cast<int>((a - von) % m.laenge);
    for (long long k = a; k <= e; ++k) {
        uint32_t& px =
            waagrecht ? pixel_[fest * zeilenLaenge_ + k] : pixel_[k * zeilenLaenge_ + fest];
        if ((m.bits >> i) & 1u) px = umkehren ? (px ^ Umkehrmaske) : farbe;
        if (++i == m.laenge) i = 0;
    }
}

void BildRaster::pixelRechteck(double x1, double y1, double x2, double y2, uint32_t farbe,
                               Linienart art, bool umkehren) {
    if (!pixel_) return;
    QPointF a = nachPixel(x1, y1), b = nachPixel(x2, y2);
    if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) ||
        !std::isfinite(b.y()))
        return;
    // Rounding after min/max makes l <= r and o <= u.
    long long l = PixelRunden(std::min(a.x(), b.x())), r = PixelRunden(std::max(a.x(), b.x()));
    long long o = PixelRunden(std::min(a.y(), b.y())), u = PixelRunden(std::max(a.y(), b.y()));
    // Jedes Pixel des Rands genau einmal, damit Umkehren zweimal wieder alles herstellt
    kante(true, o, l, r, farbe, art, umkehren);
    // The bottom row and the right column are skipped when they coincide with the top row or left
    // column. The side columns exclude the corner rows. Example: o=0, u=1 draws two rows and no
    // columns.
    if (u != o) kante(true, u, l, r, farbe, art, umkehren);
    if (u - o >= 2) {
        kante(false, l, o + 1, u - 1, farbe, art, umkehren);
        if (r != l) kante(false, r, o + 1, u - 1, farbe, art, umkehren);
    }
}

// Clamps the rounded box to the image and fills the rows inclusively. Only solid colour is
// supported.
void BildRaster::gefuelltesRechteck(double x1, double y1, double x2, double y2, int farbe) {
    if (!pixel_) return;
    QPointF a = nachPixel(x1, y1), b = nachPixel(x2, y2);
    if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) ||
        !std::isfinite(b.y()))
        return;
    long long l = std::max(0LL, PixelRunden(std::min(a.x(), b.x())));
    long long r = std::min<long long>(breite_ - 1, PixelRunden(std::max(a.x(), b.x())));
    long long o = std::max(0LL, PixelRunden(std::min(a.y(), b.y())));
    long long u = std::min<long long>(hoehe_ - 1, PixelRunden(std::max(a.y(), b.y())));
    if (l > r || o > u) return;  // ganz außerhalb des Bildes
    const uint32_t f = PaletteFarbe(farbe);
    for (long long y = o; y <= u; ++y)
        std::fill(pixel_ + y * zeilenLaenge_ + l, pixel_ + y * zeilenLaenge_ + r + 1, f);
}

void BildRaster::text(double x, double y, const std::string& text, int farbe, int punkt) {
    if (!pixel_) return;
    QPointF a = nachPixel(x, y);
    if (!std::isfinite(a.x()) || !std::isfinite(a.y())) return;
    // Skips anchors right of or below the image, or more than 10000 pixels left of or above it.
    if (a.x() > breite_ || a.y() > hoehe_ || a.x() < -10000 || a.y() < -10000) return;
    // The painter is opened lazily and stays open across text calls until malerSchliessen.
    if (!maler_) maler_ = std::make_unique<QPainter>(&bild_);
    // Punkt bei 96 Punkten je Zoll, ohne Kantenglättung wie die übrigen Linien
    int pixelGroesse =
        std::max(1, static_cast<int>(std::lround(std::min(punkt, 1000) * 96.0 / 72.0)));
    if (maler_->font().pixelSize() != pixelGroesse) {
        QFont schrift = maler_->font();
        schrift.setPixelSize(pixelGroesse);
        schrift.setStyleStrategy(QFont::NoAntialias);
        maler_->setFont(schrift);
    }
    maler_->setPen(QColor::fromRgb(PaletteFarbe(farbe)));
    QFontMetrics fm(maler_->font());
    // Adding the ascent to y puts the top of the text, not its baseline, at the given point.
    maler_->drawText(QPointF(std::floor(a.x() + 0.5), std::floor(a.y() + 0.5) + fm.ascent()),
                     QString::fromStdString(text));
}

}  // namespace kelvano
