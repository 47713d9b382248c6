// Das Werkzeug live im Bild: Marke an der Maschinenposition und der gefräste Teil der Bahn.
#pragma once

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QTimer>
#include <array>
#include <functional>
#include <optional>

#include "core/Anzeigeabbild.h"
#include "core/Programmzustand.h"
#include "view/fenster/BildRaster.h"

class QPainter;
class QWidget;

namespace kelvano {

// Woher die Anzeige das Werkzeug nimmt: ob die Maschine arbeitet (eine Fahrt oder ein Lauf)
// und ihr Abbild. Beides wird nur im Fensterfaden gerufen und darf den Maschinenfaden nicht
// länger aufhalten als Anzeigeabbild::lesen().
struct Werkzeugquelle {
    std::function<bool()> beschaeftigt;
    std::function<Anzeigewerte()> abbild;
    explicit operator bool() const { return beschaeftigt && abbild; }
};

// Liegt als Ebene über dem dauerhaften Bild. Die gefräste Bahn liegt in zwei durchsichtigen
// Bildern: die fertigen Objekte (wächst nur) und das aktuelle Objekt (beginnt mit jedem
// Durchgang von vorn); so kostet ein neuer Durchgang nur die Zeilen eines Objekts. Die Marke
// wird bei jedem Malen gezeichnet; neu gemalt wird nur das geänderte Stück des Bildes.
class Werkzeuganzeige : public QObject {
  public:
    // Abstand der Abfragen (ms): mehr als zehnmal je Sekunde
    static constexpr int TaktMs = 50;

    Werkzeuganzeige(const Programmzustand& z, const BildRaster& raster, QWidget* bild);

    void quelleSetzen(Werkzeugquelle quelle);
    // Startet den Takt, wenn die Maschine arbeitet und er noch steht
    void pruefen();
    // Malt Bahn und Marke über das Bild (im paintEvent, bereich in Pixeln)
    void malen(QPainter& p, const QRect& bereich) const;

    const QTimer& takt() const { return takt_; }
    // Pixel der Marke, solange sie gezeigt wird
    std::optional<QPoint> marke() const { return marke_; }

  private:
    // Eine Ebene der Bahn: Zeilen ab + 1 … bis sind gezeichnet, innerhalb von belegt
    struct Spur {
        QImage bild;
        int ab = 1, bis = 1;
        QRect belegt;
    };
    void schlag();
    void beenden();
    void aktualisieren(const Anzeigewerte& w);
    // Bringt die Ebene auf die Zeilen ab + 1 … bis; gibt das geänderte Rechteck zurück
    QRect nachziehen(Spur& s, int ab, int bis, QSize groesse);

    const Programmzustand& z_;
    const BildRaster& raster_;
    QWidget* bild_;
    Werkzeugquelle quelle_;
    QTimer takt_;
    Spur fertig_;                    // Objekte vor dem aktuellen
    Spur aktuell_;                   // das aktuelle Objekt bis zur erreichten Zeile
    std::array<double, 11> lage_{};  // Abbildung Tabelle → Pixel, mit der die Spuren entstanden
    std::optional<QPoint> marke_;    // Pixel
    std::array<double, 3> ruhelage_{};  // Positionen (Schritte) beim Start des Takts
};

}  // namespace kelvano
