// Die serielle Verbindung zum NC Pilot: Port öffnen und schließen, Befehlsrahmen mit
// Flusssteuerung senden, Statusrahmen lesen und auswerten, Position setzen, Referenzfahrt.
#pragma once

#include <cstdint>

#include "core/MaschinenDaten.h"
#include "core/Oberflaeche.h"
#include "core/SeriellerPort.h"
#include "core/Uhr.h"
#include "motion/Bewegung.h"
#include "ncpilot/Rahmen.h"

namespace kelvano {

// Grenzen des Wartens auf die Steuerung
struct PilotwerkGrenzen {
    int AntwortWarteMs = 300;  // auf die Antwort einer Statusabfrage (115200 Baud: wenige ms)
    // Kommt so lange kein gültiger Status, gilt die Steuerung als stumm: Halt und Meldung. Eine
    // Steuerung, die antwortet, aber noch arbeitet, hält das Warten nicht auf (dafür gibt es Stop).
    int StilleGrenzeMs = 10000;
};

// Text der Meldung, wenn die Steuerung nicht mehr antwortet
extern const char* const SteuerungStummText;

// Lebt so lange wie der Maschinenraum und wird nur im Maschinenfaden benutzt. Was die Fenster
// brauchen (Füllstand, PufferFrei, Positionen, Lampen), steht im Anzeigeabbild.
class AUSGABE_Pilotwerk {
  public:
    AUSGABE_Pilotwerk(SeriellerPort& port, const Maschinen_Daten& d, Positionen& pos, Bewegung& b,
                      Oberflaeche& ui, Uhr& uhr);

    // ---- Zustand der Verbindung
    Senderahmen SendeRahmen{};    // der Befehlsrahmen im Bau; nach jedem Senden 0
    Statusrahmen StatusRahmen{};  // der zuletzt gelesene Statusrahmen
    int16_t PufferFrei = 0;       // Rahmen Platz im Puffer der Steuerung, wie der PC ihn glaubt
    int16_t RahmenZaehler = 0;    // laufende Nummer der gesendeten Rahmen (0 … 255)
    int16_t FehlZaehler = 0;      // Lesungen ohne ganzen Statusrahmen
    uint8_t BewegungsAnzahl = 0;  // Fahrten im offenen Fahrrahmen; nach jedem Senden 0
    bool ParameterModus = false;  // ein Status meldete die Parameterübertragung
    int ZuegeImRahmen = 0;        // wirklich eingetragene Fahrten des offenen Rahmens
    PilotwerkGrenzen grenzen;

    // ---- Die Operationen der Verbindung
    // Öffnet den Port für die Ausgabeform 4 oder 7 (sonst nichts); scheitert es: Meldungen
    void PortOeffnen();
    void PortSchliessen();
    // Schließen, 100 ms, Öffnen (verwirft beim NC Pilot, was wartet)
    void LinkNeustarten();
    void RahmenLoeschen();
    // Eine Statusabfrage (64 Bytes 0), wenn der Port offen ist
    void StatusAbfragen();
    // Liest einen Statusrahmen, wenn einer ganz da ist, und wertet ihn aus
    void StatusLesen();
    // Sendet SendeRahmen mit laufender Nummer; danach Flusssteuerung (mindestens 11 Rahmen Platz)
    void RahmenSenden();
    // Slot n (1 … 6): a in die Bytes 8n … 8n+3, b in 8n+4 … 8n+7
    void ZahlEintragen(int slot, double a, double b);
    // Die Steuerung übernimmt die Werte (Schritte) als ihre Positionen. Passt ein Wert nicht in
    // 32 Bit, wird nichts gesendet (Meldung); dann false.
    bool PositionSetzen(double x, double y, double z, double c);
    // Wartet auf den leeren Puffer, startet die Referenzfahrt und setzt die Positionen auf 0
    void NcReferenzfahrt();

    // ---- Für die Arbeiten im Maschinenfaden
    // StatusAbfragen, auf die Antwort warten (höchstens AntwortWarteMs, ein Halt beendet das
    // Warten), StatusLesen. true, wenn ein Statusrahmen ausgewertet wurde.
    bool StatusHolen();
    // Fragt alle pauseMs, bis ein Status nach dem Aufruf leeren Puffer und "nicht beschäftigt"
    // meldet: true. false nach einem Halt oder wenn die Steuerung verstummt (dann gemeldet).
    bool AufLeerenPufferWarten(int pauseMs);
    // Empfangszustand beim Start und beim Wechsel auf die Form 4
    void EmpfangZuruecksetzen();
    // Wertet StatusRahmen aus (nach Byte 0)
    void StatusAuswerten();
    // "Zurücksetzen NOT-AUS" für die Formen 4 und 7: Merker 0, Lampen, Port zu, 200 ms, auf
    void NotAusZuruecksetzen();

    // Wächter eines Wartens: gilt als abgelaufen, wenn seit seinem Beginn und seit dem letzten
    // gültigen Status die Stillegrenze verging; setzt dann den Halt und meldet es einmal
    class Wache {
      public:
        explicit Wache(AUSGABE_Pilotwerk& l) : l_(l), beginn_(l.jetztMs()) {}
        bool abgelaufen();

      private:
        AUSGABE_Pilotwerk& l_;
        uint64_t beginn_;
    };

    uint64_t jetztMs();
    Haltwort& Abbruch() { return b_.zustand.Abbruch; }
    bool abgebrochen() const { return b_.zustand.abgebrochen(); }
    Oberflaeche& ui() { return ui_; }
    SeriellerPort& port() { return port_; }
    // Zahl der ausgewerteten gültigen Statusrahmen (wächst)
    uint64_t antworten() const { return antworten_; }
    // Schalterbits des letzten gültigen Status (1 X, 2 Y, 4 Z, 8 W, 16 NOT-AUS)
    uint8_t schalterBits() const { return schalterBits_; }
    // Die Ausgabeform, für die der Port offen ist (-1: zu)
    int geoeffnetFuer() const { return port_.offen() ? geoeffnetFuer_ : -1; }

  private:
    bool fuellstandAuswerten();  // true: Füllstand 100 oder mehr (Neustart)
    void fehlerAuswerten(int nummer);
    void anzeigen();  // Balken und PufferFrei ins Abbild
    void steuerungStumm();

    SeriellerPort& port_;
    const Maschinen_Daten& d_;
    Positionen& pos_;
    Bewegung& b_;
    Oberflaeche& ui_;
    Uhr& uhr_;
    int geoeffnetFuer_ = -1;
    uint8_t schalterBits_ = 0;
    int gemeldeterFehler_ = 0;      // zuletzt gemeldete Fehlernummer (nicht zweimal melden)
    uint64_t letzteAntwortMs_ = 0;  // Zeit des letzten gültigen Status
    uint64_t antworten_ = 0;
};

}  // namespace kelvano
