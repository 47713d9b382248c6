// Zeichenfläche in einem dauerhaften QImage: eigene 1-Pixel-Linien direkt in den Speicher.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QWidget>
#include <functional>
#include <memory>

#include "view/Zeichenflaeche.h"

namespace kelvano {

class BildRaster : public Zeichenflaeche {
  public:
    // anzeige: das Widget, das das Bild zeigt (darf fehlen, etwa im Benchmark)
    explicit BildRaster(QWidget* anzeige = nullptr) : anzeige_(anzeige) {}
    ~BildRaster() override;

    void anzeigeSetzen(QWidget* anzeige) { anzeige_ = anzeige; }
    // Wird nach jeder Änderung der Pixelgröße gerufen
    std::function<void(QSize)> groesseGeaendert;

    void verbergen() override;
    void beginnen(double breite, double hoehe, const Sichtfenster& fenster) override;
    void zeigen() override;
    void linie(double x1, double y1, double x2, double y2, int farbe, Linienart art) override;
    void rechteck(double x1, double y1, double x2, double y2, int farbe, Linienart art) override;
    void gefuelltesRechteck(double x1, double y1, double x2, double y2, int farbe) override;
    void text(double x, double y, const std::string& text, int farbe, int punkt) override;
    void umkehrLinie(double x1, double y1, double x2, double y2, Linienart art) override;
    void umkehrRechteck(double x1, double y1, double x2, double y2, Linienart art) override;

    const QImage& bild() const { return bild_; }
    // Logische Bildkoordinaten <-> Pixel (Pixel i hat seine Mitte bei i)
    QPointF nachPixel(double x, double y) const;
    Bildpunkt ausPixel(QPointF pixel) const;

  private:
    void malerSchliessen();
    void pixelLinie(double x1, double y1, double x2, double y2, uint32_t farbe, Linienart art,
                    bool umkehren);
    void pixelRechteck(double x1, double y1, double x2, double y2, uint32_t farbe, Linienart art,
                       bool umkehren);
    void kante(bool waagrecht, long long fest, long long von, long long bis, uint32_t farbe,
               Linienart art, bool umkehren);

    QWidget* anzeige_;
    QImage bild_;
    uint32_t* pixel_ = nullptr;  // Zeilen zu je zeilenLaenge_ Pixeln
    long long zeilenLaenge_ = 0;
    int breite_ = 0, hoehe_ = 0;  // Pixel
    double links_ = 0, oben_ = 0;
    double skalaX_ = 1.0 / 15, skalaY_ = 1.0 / 15;  // Pixel je Bildeinheit
    std::unique_ptr<QPainter> maler_;               // nur für Text, offen bis zeigen()
};

}  // namespace kelvano
