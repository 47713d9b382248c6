// Das Bild Picture1 mit seinen Rollbalken und dem Meldungsfeld; die Maus auf dem Bild.
#pragma once

#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QScrollBar>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/Anzeige.h"
#include "core/Oberflaeche.h"
#include "core/Programmzustand.h"
#include "view/Bild.h"
#include "view/Maus.h"
#include "view/fenster/BildRaster.h"
#include "view/fenster/Werkzeuganzeige.h"

namespace kelvano {

class Kontext_Picture;
class PositionenFenster;
class Zeichenansicht;

// Picture1: zeigt das dauerhafte Bild und gibt die Maus an die Ansicht weiter
class Bildflaeche : public QWidget {
    Q_OBJECT
  public:
    Bildflaeche(Zeichenansicht& ansicht, const BildRaster& raster, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void mousePressEvent(QMouseEvent* ereignis) override;
    void mouseMoveEvent(QMouseEvent* ereignis) override;
    void mouseReleaseEvent(QMouseEvent* ereignis) override;

  private:
    Zeichenansicht& ansicht_;
    const BildRaster& raster_;
};

// Wird vom Hauptfenster bei (80, 40) Pixel in seinen Innenbereich gesetzt (move, kein Layout);
// die Ansicht gibt sich selbst die Größe von Bild und Rollbalken.
class Zeichenansicht : public QWidget, public Bildumgebung {
    Q_OBJECT
  public:
    Zeichenansicht(Programmzustand& z, Oberflaeche& ui, Anzeige& hf, Bedienung& bedienung,
                   QWidget* parent = nullptr);
    ~Zeichenansicht() override;

    // BildZeichnen mit der Außengröße des Hauptfensters
    void neuZeichnen();
    void zoomSeite();
    void zoomPlus();
    void zoomMinus();
    // Zoom auf das gewählte Objekt und Neuzeichnen
    void zoomObjekt();
    // Linke Taste auf ZommPlusBTN: Zoommodus
    void zoomModusStarten();
    // Sichtfenster auf das ganze Bild der jetzigen Fenstergröße, Rollbalken verborgen
    void ansichtZuruecksetzen();
    // Meldungsfeld im Bild; leerer Text verbirgt es. Wird sofort gezeichnet.
    void meldungsfeld(const QString& text);
    // Mauszeiger des Bildes (Kreuz, Zoom, Verbinden)
    void zeigerSetzen(BildZeiger zeiger) { bildZeigerSetzen(zeiger); }
    // Abfrage, ob das Verbinden auf den zweiten Endpunkt wartet
    void verbindenAktivAbfrage(std::function<bool()> abfrage);
    // Fenster "Ref.Positionen" zeigen (Menü "Ref.Anzeigen")
    void refPositionenZeigen();
    // Fenster "Eigenschaften" für AktuellesObjekt
    void eigenschaftenZeigen();
    // Werkzeug live im Bild: woher es kommt (leer: keine Anzeige); werkzeugPruefen startet den
    // Takt der Anzeige, sobald die Maschine arbeitet (er hält von selbst an, wenn sie ruht)
    void werkzeugQuelleSetzen(Werkzeugquelle quelle) { werkzeug_->quelleSetzen(std::move(quelle)); }
    void werkzeugPruefen() { werkzeug_->pruefen(); }
    const Werkzeuganzeige& werkzeuganzeige() const { return *werkzeug_; }

    BildVerwaltung& verwaltung() { return verwaltung_; }
    Maus& maus() { return maus_; }
    QWidget* bild() const { return bild_; }
    QScrollBar* hScroll() const { return hScroll_; }
    QScrollBar* vScroll() const { return vScroll_; }
    const QImage& bildInhalt() const { return raster_.bild(); }
    Kontext_Picture* kontextFenster() const { return kontext_.get(); }
    PositionenFenster* positionenFenster() const { return positionen_.get(); }

    // Bildumgebung
    Fensterlage fensterlage() const override;
    void rollbalkenZeigen(const Rollbalken& r) override;
    void rollbalkenVerbergen() override;
    void bildZeigerSetzen(BildZeiger zeiger) override;
    void bildToolTipSetzen(const std::string& text) override;

  signals:
    // Rechte Taste auf dem gefassten Punkt: Fenster "Punkte" für AktuelleZeile öffnen
    void punktDialogGewuenscht();
    // Zweiter Schritt des Verbindens nach der Wahl durch den Rahmen
    void verbindenSchrittGewuenscht();
    // Menü "Bearbeiten" des Fensters "Eigenschaften"
    void werkzeugeGewuenscht();
    void hoehenGewuenscht();

  private:
    friend class Bildflaeche;
    void mausEreignis(QMouseEvent* ereignis, QEvent::Type art);
    void groesseAnpassen();

    Programmzustand& z_;
    Oberflaeche& ui_;
    Anzeige& hf_;
    Bedienung& bedienung_;
    BildRaster raster_;
    BildVerwaltung verwaltung_;
    Maus maus_;
    Bildflaeche* bild_ = nullptr;
    Werkzeuganzeige* werkzeug_ = nullptr;  // Kind von bild_
    QScrollBar* hScroll_ = nullptr;
    QScrollBar* vScroll_ = nullptr;
    QLabel* meldung_ = nullptr;
    QCursor zoomZeiger_;
    QCursor verbindenZeiger_;
    QPointF letztePosition_{-1e9, -1e9};
    std::unique_ptr<Kontext_Picture> kontext_;
    std::unique_ptr<PositionenFenster> positionen_;
};

}  // namespace kelvano
