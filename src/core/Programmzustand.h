// Der Zustand, den das Hauptfenster für die ganze Laufzeit hält und den Befehlen übergibt.
#pragma once

#include <cmath>
#include <string>

#include "core/Ansichtszustand.h"
#include "core/MaschinenDaten.h"
#include "core/Punkttabelle.h"
#include "core/Verbindungszustand.h"

namespace kelvano {

struct Programmzustand {
    std::string programmOrdner;  // ohne "/" am Ende
    // Datei, aus der die Tabelle kam (geöffnet oder importiert) oder in die sie zuletzt
    // gespeichert wurde; kein NC-Programm darf sie ersetzen
    std::string zeichnungsDatei;
    Punkttabelle tabelle;
    Auswahl auswahl;
    Maschinen_Daten daten;
    Positionen positionen;
    Ansichtszustand ansicht;
    Verbindungszustand verbindung;  // Verbinden von Endpunkten mit der Maus
    // Die Einstellungsdatei wurde nicht ganz gelesen: keine Fahrt, bis "OK" im Dialog
    // "Maschinen Daten" die Werte bestätigt
    bool EinstellungenFehlen = false;
    bool NeuBeginnen = true;  // Neustart-Merker des Zusammenfassens
    double Pi = 4 * std::atan(1.0);

    std::string einstellungsDatei() const;
    std::string positionsDatei() const;
    std::string gcodeOptionenDatei() const;
};

}  // namespace kelvano
