// Der ganze Bewegungskern an einem Ort: Zustand, Geschwindigkeiten, Endschalter, Treiber, Planer.
#pragma once

#include "core/MaschinenDaten.h"
#include "core/Oberflaeche.h"
#include "core/PortZugriff.h"
#include "core/Uhr.h"
#include "motion/Bewegungszustand.h"
#include "motion/Endschalter.h"
#include "motion/Fahren.h"
#include "motion/Geschwindigkeiten.h"
#include "motion/Treiber.h"

namespace kelvano {

// Der Maschinenraum hält eine Instanz für die ganze Laufzeit; benutzt wird sie nur auf seinem
// Faden. Sie sieht nur einfache Werte, den Port und die Uhr; Meldungen gehen über die Oberfläche.
struct Bewegung {
    Bewegung(const Maschinen_Daten& d, Positionen& pos, PortZugriff& port, Uhr& uhr,
             Oberflaeche& ui, Fahrhilfen hilfen_ = {})
        : hilfen(std::move(hilfen_)),
          geschwindigkeiten(d, zustand, ui),
          endschalter(d, zustand, port, abbild, hilfen),
          treiber(d, pos, zustand, treiberzustand, geschwindigkeiten, endschalter, port, uhr,
                  abbild),
          fahren(d, pos, zustand, geschwindigkeiten, treiber, abbild, hilfen),
          d_(d) {
        einstellungenUebernehmen();
    }
    Bewegung(const Bewegung&) = delete;
    Bewegung& operator=(const Bewegung&) = delete;

    // Übernimmt, was zur Laufzeit von den Einstellungen abweichen darf (beim Start und bei jedem
    // Lauf): ob Endschalter ausgewertet werden
    void einstellungenUebernehmen() { zustand.EndschalterAuswerten = d_.EndschalterAuswerten; }
    // Übernimmt die gespeicherten Spielrichtungen als FahrRichtungen (nach PositionenLesen)
    void richtungenAusPositionen(const Positionen& pos) {
        zustand.FahrRichtungX = static_cast<int16_t>(pos.LetzteRichtungX);
        zustand.FahrRichtungY = static_cast<int16_t>(pos.LetzteRichtungY);
        zustand.FahrRichtungZ = static_cast<int16_t>(pos.LetzteRichtungZ);
    }
    // "Zurücksetzen NOT-AUS": alle fünf Merker 0, Lampen neu
    void notAusZuruecksetzen() {
        zustand.EndschalterX = zustand.EndschalterY = zustand.EndschalterZ = 0;
        zustand.EndschalterW = 0;
        zustand.BenutzerHalt = false;
        zustand.Abbruch.loeschen();
        endschalter.EndschalterAnzeige();
    }

    Bewegungszustand zustand;
    Treiberzustand treiberzustand;
    Anzeigeabbild abbild;
    Fahrhilfen hilfen;
    Geschwindigkeiten geschwindigkeiten;
    Endschalter endschalter;
    Treiber treiber;
    Fahren fahren;

  private:
    const Maschinen_Daten& d_;
};

}  // namespace kelvano
