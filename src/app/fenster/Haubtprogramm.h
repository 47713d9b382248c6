// Das Hauptfenster "Kelvano 2005": Menüs, Werkzeugleisten, Rahmen, Zeichenbereich, Start und Ende.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

#include "core/Anzeige.h"
#include "core/Befehlskontext.h"
#include "core/Programmzustand.h"
#include "core/SeriellerPort.h"
#include "files/DxfImport.h"
#include "files/Zusammenfassen.h"
#include "job/fenster/AuftragBefehle.h"
#include "milling/Maschinenraum.h"
#include "motion/PortUmschalter.h"
#include "output/GCodeOptionen.h"
#include "platform/SteadyUhr.h"
#include "platform/qt/QtDateiauswahl.h"
#include "platform/qt/QtOberflaeche.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QShortcut;
class QTableView;
class QTimer;
class QToolButton;

namespace kelvano {

class DatenansichtModell;
class Fraesen;
struct MaschinenDatenFensterHaken;
class InfoFenster;
class Lampe;
class RichtTakt01;
class Steuerungsanschluss;
class Zeichenansicht;

class Haubtprogramm : public QMainWindow, public Anzeige, public Bedienung {
    Q_OBJECT
  public:
    // programmOrdner: Ordner der Einstellungsdateien (wird angelegt, wenn er fehlt).
    // ui und auswahl: Nahtstellen für Tests; ohne sie zeigt das Fenster Qt-Dialoge.
    // port: Zugang zum Druckerport für Tests; ohne ihn wählt das Fenster nach "Portzugriff:".
    explicit Haubtprogramm(const std::string& programmOrdner, Oberflaeche* ui = nullptr,
                           Dateiauswahl* auswahl = nullptr,
                           std::unique_ptr<PortZugriff> port = nullptr, QWidget* eltern = nullptr);
    ~Haubtprogramm() override;

    // Startablauf: Spalten, Einstellungen, Ausgabe, Positionen, Anzeige, G-Code-Optionen, Link
    void laden();
    // Öffnet eine Datei des Programmaufrufs wie der Menübefehl ihrer Art (*.KLW "Ö&ffnen",
    // *.plt "&Importieren HPGL", *.dxf "Importieren DXF"), ohne den Dateidialog zu zeigen;
    // eine andere Endung wird gemeldet. false, wenn ein Fehler gemeldet wurde.
    bool dateiOeffnen(const std::string& pfad);

    Programmzustand& zustand() { return z_; }
    Befehlskontext& kontext() { return kontext_; }
    QAction* aktion(const QString& objektName) const { return aktionen_.value(objektName); }
    Oberflaeche& oberflaeche() { return ui_; }
    Dateiauswahl& dateiauswahl() { return dateiauswahl_; }
    // Alles, was die Maschine bewegt, läuft hier (nach laden())
    Maschinenraum& maschinenraum() { return *maschinenraum_; }
    // Die Handsteuerung "manuell verfahren" (nach laden()); das Fräsen öffnet sie zum
    // Werkzeugwechsel mit werkzeugwechselOeffnen
    RichtTakt01* handsteuerung() { return handsteuerung_; }
    // "Fräsen der Daten" (nach laden())
    Fraesen* fraesen() { return fraesen_; }
    // Einmaliger Zeitgeber der Endschalterlampen (die Handsteuerung startet ihn, die
    // Referenzfahrt hält ihn an); beim Ablauf zeigen die Lampen die Merker der Maschine
    QTimer* endschalterTakt() { return endschalterTakt_; }
    // Die serielle Schnittstelle für NC Pilot und Beamicon (Tests: vor laden(); sonst QSerialPort)
    void seriellenPortSetzen(std::unique_ptr<SeriellerPort> port) { seriell_ = std::move(port); }

    // Anzeige
    void titelSetzen(const std::string& titel) override;
    void meldungsfeld(const std::string& text) override;
    void anzahlZeigen(const std::string& text) override;
    void auswahlZeigen(const std::string& text) override;
    void punktNrZeigen(const std::string& text) override;
    void positionZeigen(const std::string& x, const std::string& y) override;
    void neuZeichnen() override;
    void ansichtZuruecksetzen() override;
    void zeichenbereichZeigen() override;
    void modusZeigen(int konturModus) override;
    // Bedienung
    void menueFreigeben(const std::string& eintrag, bool frei) override;
    void datenAnsichtFreischalten() override;
    // Gesperrt bleibt, solange mehr Sperren als Freigaben kamen (ein Befehl sperrt, der in ihm
    // laufende Schritt sperrt und gibt frei)
    void sperren(bool gesperrt) override;

    // Meldet einen Fehler beim Speichern der Einstellungen nur einmal, bis wieder eines gelingt
    void einstellungenSpeichernMitMeldung();

  protected:
    bool event(QEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;

  private:
    void oberflaecheBauen();
    QToolButton* knopf(QWidget* eltern, const char* name, const char* tipp, int x, int y);
    void werkzeugleistenBauen(QWidget* mitte);
    void rahmenBauen(QWidget* mitte);
    void aktionenVerbinden();
    // Verbindet eine Aktion mit einem Befehl; solange ein anderer Befehl läuft, geschieht nichts
    void befehl(const char* aktion, std::function<void()> ausfuehren);
    void positionAnzeigen();
    void datenEinAus();
    void infoZeigen();
    void hilfeZeigen();
    void beenden();
    void rasterZeileWaehlen();

    // Schritte späterer Teile, hier als Haken
    void gcodeOptionenVorbelegen() { gcodeOptionen_ = GCodeOptionen{}; }
    // Die Schrittmuster der Treiber stehen fest im Programm
    void schrittmusterFuellen() {}
    // Maschine (HaubtprogrammMaschine.cpp): Port wählen, Maschinenraum anlegen, "Init", Lampen,
    // "Stop"
    void maschineOeffnen();
    void signaleNullsetzen();
    void initBefehl();
    void abbildZeigen();
    void positionenVeroeffentlichen();
    void maschinenDatenVerbinden();
    void handsteuerungVerbinden();
    void stopBauen();
    void stopLegen();
    // Punkt- und Objektbearbeitung: Menüs, Knöpfe, Fenster, Signale der Zeichnung
    void bearbeitungVerbinden();
    void gcodeOptionenLesen() { gcodeOptionen_ = GCodeOptionenLesen(z_.gcodeOptionenDatei()); }
    // Serielle Verbindung (HaubtprogrammSeriell.cpp): Port anlegen, nach der Ausgabeform öffnen
    // oder schließen, Ereignisse der Leitung melden, Haken des Maschinendaten-Dialogs
    void seriellAnlegen(Maschinenanschluss& a);
    void serielleVerbindungWaehlen();
    void ncPilotLinkSchliessen();
    void seriellHaken(MaschinenDatenFensterHaken& h);

    Programmzustand z_;
    std::unique_ptr<QtOberflaeche> qtUi_;
    std::unique_ptr<QtDateiauswahl> qtDateiauswahl_;
    Oberflaeche& ui_;
    Dateiauswahl& dateiauswahl_;
    Fensteroeffner oeffner_;
    Dienste dienste_;
    Befehlswache wache_;
    Befehlskontext kontext_;
    Referenzlauf referenzlauf_;
    AuftragsFensterSatz auftrag_;
    GCodeOptionen gcodeOptionen_;
    SteadyUhr uhr_;
    std::unique_ptr<PortZugriff> vorgegebenerPort_;
    std::unique_ptr<PortUmschalter> port_;
    std::unique_ptr<SeriellerPort> seriell_;  // lebt länger als der Maschinenraum
    // Nach der Wache und dem Zustand: er gibt beim Zerstören die Wache eines Laufs frei
    std::unique_ptr<Maschinenraum> maschinenraum_;
    QTimer* abbildTakt_ = nullptr;  // liest das Abbild der Maschine zehnmal je Sekunde und öfter
    QTimer* endschalterTakt_ = nullptr;
    // NC Pilot und Beamicon für die Handsteuerung (lebt länger als der Maschinenfaden)
    std::unique_ptr<Steuerungsanschluss> steuerung_;
    RichtTakt01* handsteuerung_ = nullptr;  // Qt-Kind des Hauptfensters
    Fraesen* fraesen_ = nullptr;            // "Fräsen der Daten", Qt-Kind des Hauptfensters
    QPushButton* stopKnopf_ = nullptr;
    QShortcut* stopTaste_ = nullptr;
    std::array<double, 3> gezeigtePositionen_{};  // Schritte, zuletzt in X_Pos, Y_Pos, Z_Pos
    int sperren_ = 0;                             // offene Sperren
    QHash<QString, QAction*> aktionen_;
    QHash<QString, QToolButton*> knoepfe_;
    QPushButton* initKnopf_ = nullptr;
    QGroupBox* empfangspuffer_ = nullptr;
    QProgressBar* empfangsBalken_ = nullptr;
    QGroupBox* datenEmpfangen_ = nullptr;
    QLabel* xPos_ = nullptr;
    QLabel* yPos_ = nullptr;
    QLabel* zPos_ = nullptr;
    QLabel* label28_ = nullptr;
    QLabel* label21_ = nullptr;
    QLabel* zeilNr_ = nullptr;
    std::array<Lampe*, 5> lampen_{};
    Zeichenansicht* zeichenansicht_ = nullptr;
    QTableView* datenansicht_ = nullptr;
    DatenansichtModell* datenModell_ = nullptr;
    InfoFenster* info_ = nullptr;
    Fortschrittsfenster* fortschritt_ = nullptr;  // gehört als Qt-Kind dem Hauptfenster
    DxfGedaechtnis dxfGedaechtnis_;
    bool speicherFehlerGemeldet_ = false;
    bool beendet_ = false;
};

}  // namespace kelvano
