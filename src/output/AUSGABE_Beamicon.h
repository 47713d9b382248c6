// G-Code-Strom der Ausgabeformen 7 (Beamicon über die serielle Schnittstelle, mit Echo) und
// 8 (Datei für NC Drive): Kopf, Werkzeugliste, Objekte in Z-Durchgängen, Ende.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "core/Haltwort.h"
#include "core/MaschinenDaten.h"
#include "core/Oberflaeche.h"
#include "core/Punkttabelle.h"
#include "core/SeriellerPort.h"
#include "output/GCodeOptionen.h"
#include "output/NcDatei.h"
#include "output/NcZeile.h"

namespace kelvano {

// Was der Fräslauf für das laufende Objekt setzt
struct StreamLauf {
    double VorschubXY = 0;             // mm/min, "XYmin" des Objekts
    double VorschubZ = 0;              // mm/min, "Zmin" des Objekts
    double WerkzeugWechselhoehe = 5;   // mm, Feld "Werkzeug Wechselhöhe:"
    bool StopNachJedemObjekt = false;  // Kästchen "Stop nach jedem Objekt"
    bool WerkzeugWechselOffen = false;
    // Der eine Spindelmerker der Maschine (ihr Bewegungszustand); nullptr: keiner
    int16_t* SpindelEin = nullptr;
};

// Grenzen des Wartens auf das Echo der Beamicon-Steuerung
inline constexpr int EchoWarteRunden = 300;  // Runden zu EchoPauseMs je Senden (3 s)
inline constexpr int EchoPauseMs = 10;
inline constexpr int EchoHoechstVersuche = 20;  // Sendungen derselben Zeile

class AUSGABE_Beamicon {
  public:
    // port darf fehlen (Form 8). Abbruch ist das eine Haltwort der Maschine; AktuellesObjekt
    // die Nummer des Objekts, an dem der Lauf arbeitet (das Fenster sieht sie im Anzeigeabbild).
    AUSGABE_Beamicon(const Punkttabelle& tabelle, const Maschinen_Daten& daten,
                     GCodeOptionen& optionen, Oberflaeche& ui, Haltwort& Abbruch,
                     const std::atomic<int>& AktuellesObjekt, SeriellerPort* port = nullptr);
    ~AUSGABE_Beamicon();
    AUSGABE_Beamicon(const AUSGABE_Beamicon&) = delete;
    AUSGABE_Beamicon& operator=(const AUSGABE_Beamicon&) = delete;

    // Die NC-Drive-Datei des Laufs (Form 8); das Fräsfenster öffnet und schließt sie
    void NcDateiSetzen(NcDatei* datei) { NcDatei_ = datei; }

    // Eine Zeile senden (Form 7) oder schreiben (Form 8); "," wird ".".
    // Form 7: wartet auf das Echo und sendet neu, bis es passt; ein gelungenes Echo löscht einen
    // Halt, der schon vor dem Senden stand. Antwortet die Steuerung nicht, wird nach den Grenzen
    // oben Abbruch gesetzt und gemeldet. Ein Halt, der während des Stroms kommt, beendet das
    // Warten sofort; danach geht keine Zeile mehr hinaus, bis der Halt gelöscht ist.
    void StreamZeile(std::string_view zeile);
    // "Daten empfangen" der Schnittstelle (Form 7)
    void EchoEmpfangen();
    void StreamKopf();
    void WerkzeugListe();
    // Ein Objekt (erste Zeile f, letzte Zeile l) in Durchgängen der Zustellung Z_Max_Zu
    void StreamObjekt(int f, int l);
    void StreamEnde();

    StreamLauf lauf;
    // Anzeige im Feld txtEmpfangen des Hauptfensters (Rahmen "Daten Emfangen")
    std::function<void(const std::string&)> txtEmpfangen;
    // Startet den Zeitgeber des Hauptfensters mit der Zeit in ms (Lampen der Endschalter)
    std::function<void(int)> zeitgeberStarten;

  private:
    bool beamicon() const { return daten_.AusgabeForm == Beamicon; }
    // Nach einer Zeile weiter? Nein nach einem Halt (auch: die Steuerung hat nicht
    // geantwortet); der Strom schweigt dann, bis der Halt gelöscht ist
    bool weiter();
    void zeile();  // gibt z_ aus und leert es
    void zeitUeberschritten(const char* grund, std::string_view zeile);
    void mmAusMikrometer(double mikrometer);

    const Punkttabelle& t_;
    const Maschinen_Daten& daten_;
    GCodeOptionen& optionen_;
    Oberflaeche& ui_;
    Haltwort& Abbruch_;
    const std::atomic<int>& AktuellesObjekt_;
    SeriellerPort* port_;
    NcDatei* NcDatei_ = nullptr;
    NcZeile z_;
    std::string sendung_;
    bool stumm_ = false;  // ein Halt kam während des Stroms: nichts mehr senden

    // Echo; der Empfang kann auf einem anderen Faden laufen als der Fräslauf
    std::mutex echoSperre_;
    std::string EchoText;
    size_t EchoLaenge = 0;  // Zeichen der zuletzt gesendeten Zeile
    bool EchoDa = false;
};

}  // namespace kelvano
