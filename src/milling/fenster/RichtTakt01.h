// Fenster "manuell verfahren": Strecken und Tippschritte, Nullpunkte, Referenzfahrt, NOT-AUS,
// Geschwindigkeit und die großen Positionsanzeigen.
#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "core/Befehlskontext.h"
#include "job/Materialdaten.h"
#include "milling/Handsteuerung.h"
#include "milling/Maschinenraum.h"
#include "milling/Steuerungsanschluss.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace kelvano {

// Was die Handsteuerung vom Programm braucht; alles muss das Fenster überleben
struct HandsteuerungAnschluss {
    Befehlskontext& k;
    Maschinenraum& raum;
    Referenzlauf& referenz;          // ReferenzAufruf und die Übernahme ins Materialfenster
    Steuerungsanschluss& steuerung;  // NC Pilot und Beamicon
    // Startet den einmaligen Zeitgeber der Lampen des Hauptfensters (ms)
    std::function<void(int ms)> lampenTaktStarten;
    // Für die Referenzfahrt; wird im Maschinenfaden gerufen
    Referenzhaken referenzhaken;
};

// Objektname "RichtTakt01"; die Steuerelemente tragen ihre Namen ("xVerfahren", "X_plus",
// "Command13", "Text1_0", ...). Jede Fahrt läuft im Maschinenfaden; das Fenster bleibt dabei
// bedienbar, "Stop" und Esc halten sie im selben Schritt an. Eine Fahrt wird nicht eingereiht,
// solange eine andere läuft (eine gehaltene Taste fährt so nicht nach).
class RichtTakt01 : public QWidget {
    Q_OBJECT
  public:
    static constexpr int StatusTaktMs = 330;

    RichtTakt01(HandsteuerungAnschluss a, QWidget* hauptfenster);
    ~RichtTakt01() override;

    // "Manuell fräsen": mit eigenem Lauf (er sperrt das Hauptfenster bis "Ende"). false, wenn
    // ein anderer Befehl läuft oder die Maschinendaten fehlen (gemeldet).
    bool oeffnen();
    // Vom Materialfenster (ReferenzAufruf 1): erst die Referenzfahrt, dann misst die
    // Handsteuerung vom Referenzpunkt aus
    bool referenzfahrtUndOeffnen();
    // Vom Fräsen nach einer abgelehnten Werkzeugfrage: im Lauf des Fräsens, die sechs
    // Nullpunktknöpfe gesperrt. "Ende" macht die Höhe jetzt zu Z = 0, schließt und ruft beiEnde
    // (das Fräsfenster gibt sich frei). lauf muss bis dahin leben.
    void werkzeugwechselOeffnen(Lauf& lauf, std::function<void()> beiEnde);
    bool werkzeugWechselOffen() const { return static_cast<bool>(beiWerkzeugwechselEnde_); }

    // Zeitgeber der Statusabfrage (Form 4, "Timer1"); läuft auch, wenn das Fenster zu ist
    void statusTaktStarten(int ms);
    void statusTaktAnhalten();

    // Eine Arbeit des Fensters läuft oder wartet
    bool beschaeftigt() const { return offen_ > 0; }

  protected:
    bool event(QEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;

  private:
    // Aufbau (RichtTakt01Aufbau.cpp)
    void aufbauen();
    QWidget* streckenRahmen();
    QWidget* feinRahmen();
    QWidget* nullpunktRahmen();
    QWidget* positionsAnzeige();
    void verbinden();

    // Felder und Tasten (RichtTakt01Felder.cpp)
    void felderVerbinden();
    void felderFuellen();
    void feinZeigen(bool fein);
    void tippwegSetzen(const QString& weg);
    void tippTooltipsZeigen(const QString& weg);
    void tempoVerlassen(QLineEdit* feld, int32_t& ziel);
    bool tasteImFeinrahmen(QObject* objekt, int zeichen);
    void frequenzenZeigen();

    // Handlungen (RichtTakt01.cpp)
    bool laden(bool mitReferenzfahrt);
    void arbeit(Lauf::Arbeit a, std::function<void(const Auftragsende&)> danach = {},
                bool bewegt = false);
    void tippen(int knopf, bool vonVorn);
    void verfahren();
    void materialNullpunkt();
    void nullen(std::array<bool, 3> achsen);
    void referenzPunkt();
    void nullpunktKnoepfeFreigeben(bool frei);
    void anzeigen();
    void statusAbfragen();
    void ende();
    Handtempo tempo() const;

    HandsteuerungAnschluss a_;
    std::optional<Lauf> eigenerLauf_;
    Lauf* lauf_ = nullptr;
    std::function<void()> beiWerkzeugwechselEnde_;
    int offen_ = 0;             // Arbeiten des Fensters, deren Abschluss aussteht
    int fahrten_ = 0;           // davon Fahrten
    bool statusOffen_ = false;  // eine Statusabfrage wartet
    bool schliessenWartet_ = false;
    bool endeLaeuft_ = false;
    uint64_t gezeigterStand_ = ~uint64_t{0};
    std::array<double, 3> gezeigt_{};

    QTimer* anzeigeTakt_ = nullptr;
    QTimer* statusTakt_ = nullptr;  // "Timer1"
    QRadioButton* streckenWahl_ = nullptr;
    QRadioButton* feinWahl_ = nullptr;
    QGroupBox* streckenRahmen_ = nullptr;
    QGroupBox* feinRahmen_ = nullptr;
    QGroupBox* nullpunktRahmen_ = nullptr;
    std::array<QLineEdit*, 3> strecke_{};  // xVerfahren, yVerfahren, zVerfahren
    QPushButton* verfahren_ = nullptr;     // "verfahten"
    std::array<QPushButton*, 10> tipp_{};  // nach Zifferntaste
    QLineEdit* tippweg_ = nullptr;         // PositionsFahren
    QPushButton* command13_ = nullptr;
    std::array<QPushButton*, 6> nullpunktKnoepfe_{};  // gesperrt beim Messen und Werkzeugwechsel
    QPushButton* notAus_ = nullptr;
    QPushButton* init_ = nullptr;
    QCheckBox* spindel_ = nullptr;
    QLineEdit* tempoXY_ = nullptr;  // Text1_0
    QLineEdit* tempoZ_ = nullptr;   // Text2
    QLabel* label9_ = nullptr;
    QLabel* label10_ = nullptr;
    std::array<QLabel*, 3> position_{};  // xPositionAusgabe, yPositionAusgabe, zPositionAusgabe
    QLabel* hinweis_ = nullptr;
    QPushButton* stop_ = nullptr;
    QPushButton* ende_ = nullptr;
};

}  // namespace kelvano
