// Fenster "Einstellungen" des NC Pilot: sechs Seiten mit allen Parametern der Steuerung, holen
// und senden; die Übertragung läuft im Maschinenfaden.
#pragma once

#include <QDialog>
#include <QPointer>
#include <array>
#include <functional>
#include <map>
#include <utility>

#include "core/MaschinenDaten.h"
#include "core/Oberflaeche.h"
#include "ncpilot/Parameter.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;

namespace kelvano {

class AUSGABE_Pilotwerk;
class MaschinenDaten;

// Gibt eine Arbeit mit der Verbindung in den Maschinenfaden; abschluss läuft danach im
// Fensterfaden (die App belegt es mit dem Maschinenraum)
using PilotAuftrag = std::function<void(std::function<void(AUSGABE_Pilotwerk&)> arbeit,
                                        std::function<void()> abschluss)>;

// Objektname "Parameter"; Felder "Text0_0" …, "Text6_0" …, "Option1_0" …, "Check1_0" …,
// Knöpfe "Command1_0", "Command1_1", Reiter "TabStrip1"
class Parameter : public QDialog {
    Q_OBJECT
  public:
    // dialog: der Maschinendaten-Dialog, dessen Felder die Übertragung mit setzt (darf fehlen)
    Parameter(Maschinen_Daten& daten, Oberflaeche& ui, PilotAuftrag auftrag, MaschinenDaten* dialog,
              QWidget* eltern = nullptr);
    ~Parameter() override;

    // Öffnen: Dialog sperren, Übertragung beginnen, Meldung, alles holen
    void oeffnen();
    // "Emfangen von Steuerung" und "Senden zur Steuerung"
    void holen();
    void senden();
    // Läuft gerade eine Übertragung?
    bool uebertraegt() const { return laeuft_; }

  protected:
    void closeEvent(QCloseEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

  private:
    // Aufbau (ParameterSeiten.cpp)
    void seitenBauen();
    QWidget* seiteMotortest();
    QWidget* seiteGeschwindigkeit();
    QWidget* seiteSchnittstelle();
    QWidget* seiteReferenzfahrt();
    QWidget* seiteMechanik();
    QWidget* seiteSonstige();
    QLineEdit* wertFeld(QWidget* eltern, int gruppe, int index);

    void verbinden();
    void werteZeigen(const ParameterWerte& werte);
    void dialogFelderSetzen(const DialogFelder& felder);
    void knoepfeFrei(bool frei);
    void vierFelderGeaendert(int k);
    Referenzfolge folge() const;

    Maschinen_Daten& d_;
    Oberflaeche& ui_;
    PilotAuftrag auftrag_;
    QPointer<MaschinenDaten> dialog_;
    bool laeuft_ = false;
    bool geschlossen_ = false;
    std::shared_ptr<bool> lebt_;  // die Abschlüsse fragen, ob das Fenster noch da ist

    QTabBar* reiter_ = nullptr;
    QStackedWidget* seiten_ = nullptr;
    std::map<std::pair<int, int>, QLineEdit*> felder_;  // TextG_I je Parameter und Zusatzfeld
    std::array<QLineEdit*, 16> text6_{};       // Vierfelder X, Y, Z, C je Parameter 9 … 12
    std::array<QLineEdit*, 4> reihenfolge_{};  // Text3_5 … 8 für X, Y, Z, C
    std::array<QCheckBox*, 4> check1_{};       // "Negativ anfahren"
    std::array<QCheckBox*, 4> check2_{};       // "X Achse ein" …
    std::array<QRadioButton*, 12> option1_{};
    std::array<QRadioButton*, 10> option2_{};
    std::array<QPushButton*, 2> command1_{};
};

// Öffnet das Fenster über dem Maschinendaten-Dialog (Haken parameterFenster)
Parameter* ParameterOeffnen(Maschinen_Daten& daten, Oberflaeche& ui, PilotAuftrag auftrag,
                            MaschinenDaten& dialog);

}  // namespace kelvano
