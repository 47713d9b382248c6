// Fenster "Endschalter und Sonderfunktionen": die fünf Eingänge live, Lernen der Ruhepegel,
// Negieren der Tabelle, Seite der Schalter X und Y.
#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "core/MaschinenDaten.h"
#include "core/PortZugriff.h"
#include "motion/Bewegung.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;

namespace kelvano {

// Arbeit am Bewegungskern: läuft im Maschinenfaden mit der Kopie der Einstellungen von jetzt
using Endschalterarbeit = std::function<void(Bewegung&, const Maschinen_Daten&, PortZugriff&)>;
// Reiht die Arbeit in den Maschinenfaden ein; fertig läuft danach im Fensterfaden (die App
// verbindet es mit dem Maschinenraum)
using Maschinenauftrag =
    std::function<void(Endschalterarbeit arbeit, std::function<void()> fertig)>;

// Objektname "EndschalterDef". Ein eigenes Fenster über dem Dialog "Maschinendaten", modal zu
// ihm: der Dialog bleibt gesperrt, solange es offen ist. Schreibt EndschalterTabelle sofort und
// die Seiten der Schalter mit "Ende" in d.
class EndschalterDef : public QWidget {
    Q_OBJECT
  public:
    static constexpr int TaktMs = 300;

    EndschalterDef(Maschinen_Daten& d, Maschinenauftrag auftrag, QWidget* dialog);
    ~EndschalterDef() override;

    // Die fünf Felder X, Y, Z, W, NOT-AUS
    const std::array<QLabel*, 5>& felder() const { return felder_; }

  protected:
    void closeEvent(QCloseEvent* ereignis) override;

  private:
    void abfragen();
    void zeigen(const std::array<int16_t, 5>& zustand);
    void lernen();
    void negieren(std::initializer_list<int> zeilen);
    void ende();

    Maschinen_Daten& d_;
    Maschinenauftrag auftrag_;
    QTimer* takt_;
    bool abfrageOffen_ = false;  // eine Abfrage wartet noch auf den Maschinenfaden
    std::array<QLabel*, 5> felder_{};
    QCheckBox* richtungX_;
    QCheckBox* richtungY_;
};

// "Endschalter- definition" des Dialogs: öffnet das Fenster über dialog
EndschalterDef* EndschalterDefOeffnen(Maschinen_Daten& d, Maschinenauftrag auftrag,
                                      QWidget* dialog);

}  // namespace kelvano
