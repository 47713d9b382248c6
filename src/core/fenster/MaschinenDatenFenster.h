// Dialog "Maschinendaten / Einstellungen": acht Reiter mit den Maschinenwerten.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "core/Befehlskontext.h"
#include "core/MaschinenDatenDialog.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace kelvano {

class MaschinenDaten;

// Was der Dialog außerhalb seiner selbst anstößt; ein leerer Eintrag tut nichts
struct MaschinenDatenFensterHaken {
    MaschinenDatenHaken kern;
    // Öffnet das Fenster "Endschalter und Sonderfunktionen" mit dem Dialog als Eltern; es ist
    // modal zum Dialog und sperrt ihn so, bis es schließt
    std::function<void(MaschinenDaten& dialog)> endschalterFenster;
    // Öffnet das Einstellungsfenster des NC Pilot ebenso; es setzt Felder des Dialogs über
    // MaschinenDaten::feld("xSteper") ...
    std::function<void(MaschinenDaten& dialog)> parameterFenster;
};

// Objektname "MaschinenDaten"; die Steuerelemente tragen ihre Namen ("optionAusgabe1_4",
// "xSteper", "Text4_0", ...). Sofortwirkungen gehen gleich in den Satz, der Rest mit "OK".
class MaschinenDaten : public QDialog {
    Q_OBJECT
  public:
    MaschinenDaten(Maschinen_Daten& daten, std::string einstellungsDatei, Oberflaeche& ui,
                   MaschinenDatenFensterHaken haken, QWidget* eltern = nullptr);

    // Ein Textfeld nach seinem Objektnamen, nullptr wenn es keins gibt
    QLineEdit* feld(const QString& objektName) const;
    // Die Seite, die oben liegt (0 .. 7)
    int oberteSeite() const;

  protected:
    void showEvent(QShowEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

  private:
    // Seiten bauen (MaschinenDatenSeiten.cpp)
    void seitenBauen();
    QWidget* seiteAusgabeForm();
    QWidget* seiteEndschalter();
    QWidget* seitePortAdressen();
    QWidget* seiteSpindeln();
    QWidget* seiteMotoren();
    QWidget* seiteGeschwindigkeit();
    QWidget* seiteArbeitsbereich();
    QWidget* seiteFilter();
    QLineEdit* zahlenFeld(QWidget* eltern, const char* name, bool tastenFilter = true);

    void verbinden();
    void werteZeigen(const MaschinenDatenWerte& w);
    MaschinenDatenWerte werteLesen() const;
    void freigabenZeigen(const MaschinenDatenFreigaben& f);
    void seiteZeigen(const SeitenWahl& wahl);
    void reiterGewaehlt(int reiter);
    void feldVerlassen(QLineEdit* feld);
    void ok();

    Maschinen_Daten& d_;
    std::string einstellungsDatei_;
    Oberflaeche& ui_;
    MaschinenDatenFensterHaken haken_;
    bool fuellen_ = false;  // Felder werden gefüllt: keine Sofortwirkungen

    QTabBar* reiter_ = nullptr;
    std::array<QWidget*, 8> seiten_{};
    // "Ausgabe Form"
    std::array<QRadioButton*, 9> ausgabe_{};
    QButtonGroup* ausgabeGruppe_ = nullptr;
    QLineEdit* text10_ = nullptr;
    QLabel* comGeraet_ = nullptr;  // das Gerät zur Portnummer, neben dem Feld "COM"
    QCheckBox* check7_ = nullptr;
    std::array<QCheckBox*, 4> check8_{};
    // "Endschalter"
    QPushButton* command3_ = nullptr;
    std::array<QRadioButton*, 2> option7_{};
    QLineEdit* text9_ = nullptr;
    QCheckBox* check4_ = nullptr;
    QLineEdit* text6_ = nullptr;
    QLineEdit* text5_ = nullptr;
    // "Port Adressen "
    std::array<QRadioButton*, 3> lpt_{};
    QLineEdit* text8_ = nullptr;
    QComboBox* portzugriff_ = nullptr;
    // "Bewegungsspindeln", "Schritt Motoren"
    std::array<QLineEdit*, 3> steigung_{};
    std::array<QLineEdit*, 3> spiel_{};
    std::array<QLineEdit*, 3> steps_{};
    std::array<QCheckBox*, 3> richtung_{};
    // "Geschwindigkeitsprofil"
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QLineEdit* xyEilgang_ = nullptr;
    QLineEdit* zEilgang_ = nullptr;
    QLineEdit* text7_ = nullptr;
    std::array<QRadioButton*, 3> rampe_{};
    // "Arbeitsbereich"
    std::array<QLineEdit*, 3> arbeitsbereich_{};
    // "Filtereinstellung Import"
    std::array<QLineEdit*, 2> text3_{};
    std::array<QLineEdit*, 3> text4_{};
    QCheckBox* check5_ = nullptr;

    QPushButton* command2_ = nullptr;  // "OK"
};

// Menüeintrag "MaschinenDaten": sperrt das Hauptfenster, öffnet den Dialog (modal zum
// Hauptfenster) und gibt das Hauptfenster beim Schließen wieder frei. k muss so lange leben wie
// das Hauptfenster.
void MaschinenDatenBefehlVerbinden(Befehlskontext& k,
                                   const std::function<QAction*(const char*)>& aktion,
                                   QWidget* hauptfenster, MaschinenDatenFensterHaken haken);
// Öffnet den Dialog wie der Menüeintrag; gibt ihn zurück (nullptr, wenn ein Befehl läuft)
MaschinenDaten* MaschinenDatenOeffnen(Befehlskontext& k, QWidget* hauptfenster,
                                      const MaschinenDatenFensterHaken& haken);

}  // namespace kelvano
