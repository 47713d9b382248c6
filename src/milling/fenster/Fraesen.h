// Fenster "Fräsen der Daten": Felder und Endoptionen des Fräslaufs, "Starten", "Weiter", "Ende",
// die geschätzte Dauer und der Fortschritt; der Lauf selbst geht im Maschinenfaden.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "core/Befehlskontext.h"
#include "milling/Fraeslauf.h"
#include "milling/Maschinenraum.h"
#include "output/GCodeOptionen.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace kelvano {

class RichtTakt01;

// Was das Fenster vom Hauptfenster braucht; alles muss das Fenster überleben
struct FraesenAnschluss {
    Befehlskontext& k;
    Maschinenraum& raum;
    GCodeOptionen& gcode;  // Parkposition und Verschiebung; "Starten" speichert sie
    RichtTakt01* hand;     // Werkzeugwechsel; nullptr: keiner
    std::function<void()> einstellungenSpeichern;
};

// Objektname "Fraesen"; Felder Text1 … Text4, B_B_Winkel, Text5_0 … Text5_2, Check5, Knöpfe
// Command1 "Starten", Command2 "Weiter", Command3 "Ende"
class Fraesen : public QWidget {
    Q_OBJECT
  public:
    Fraesen(FraesenAnschluss a, QWidget* hauptfenster);
    ~Fraesen() override;

    // "FraesenStarten": Konturen und Schrittspalten, dann das Fenster. false bei leerer Tabelle,
    // wenn ein anderer Befehl läuft oder ein Fehler gemeldet wurde
    bool oeffnen();
    // Die Schätzung, wie das Fenster sie zeigt ("1:02:03"; "–" ohne Schätzung)
    static QString DauerText(double sekunden);

  protected:
    void closeEvent(QCloseEvent* ereignis) override;

  private:
    void aufbauen();
    FraesOptionen optionen() const;
    void schaetzen();
    void starten();
    void weiter();
    void ende();
    void arbeitFertig(Laufende e);
    void knoepfe(bool starten, bool weiter, bool ende);
    void anzeigen();

    FraesenAnschluss a_;
    std::optional<Lauf> lauf_;
    std::shared_ptr<Fraeslauf> fraeslauf_;
    std::shared_ptr<Laufende> ergebnis_;
    bool laeuft_ = false;
    std::array<bool, 3> endoptionen_{false, false, false};  // beim letzten "Ende" gesetzt
    std::string ncPfad_;                                    // zuletzt gewählte NC-Drive-Datei

    QLineEdit* text1_ = nullptr;  // Werkzeug Wechselhöhe
    QLineEdit* text2_ = nullptr;  // fräsen ab
    QLineEdit* text3_ = nullptr;  // Referenzpunkt nach
    QLineEdit* text4_ = nullptr;  // fräsen bis
    QLineEdit* winkel_ = nullptr;
    std::array<QLineEdit*, 3> park_{};
    QCheckBox* stopJeObjekt_ = nullptr;
    QCheckBox* aufWechselhoehe_ = nullptr;
    QCheckBox* materialNullpunkt_ = nullptr;
    QCheckBox* stopps_ = nullptr;
    QCheckBox* parkposition_ = nullptr;
    QCheckBox* check5_ = nullptr;
    QLabel* objekt_ = nullptr;
    QLabel* label8_ = nullptr;
    QLabel* dauer_ = nullptr;
    QLabel* fortschritt_ = nullptr;
    QPushButton* starten_ = nullptr;
    QPushButton* weiter_ = nullptr;
    QPushButton* ende_ = nullptr;
    QPushButton* stop_ = nullptr;
    QTimer* takt_ = nullptr;
};

}  // namespace kelvano
