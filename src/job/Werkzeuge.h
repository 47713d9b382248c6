// Werkzeuge der Objekte: die acht Listen, Eintragen mit "gleiche Höhen", Vorgaben, Schreiben.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Befehlskontext.h"

namespace kelvano {

// Felder und Optionen, die eine Liste bearbeiten
enum class WerkzeugFeld {
    Werkzeug,     // Text1
    Durchmesser,  // Text2, mm
    VorschubXY,   // Text3, mm/min
    VorschubZ,    // Text4, mm/min
    ZustellungZ,  // Text5, mm
    Kontur,       // Option1 .. Option3
};

// Eine Zeile der acht Listen, gefüllt aus der ersten Zeile des Objekts
struct WerkzeugZeile {
    std::string objekt;       // opjekt2: NR
    std::string hoehe;        // Höhe2: ZPos in mm
    std::string werkzeug;     // Werkzeug: Werkzeug_Art
    std::string durchmesser;  // Durchmesser: mm
    std::string vorschubXY;   // vorschunbXY: mm/min wie gespeichert
    std::string vorschubZ;    // VorschubZ: mm/min wie gespeichert
    std::string zustellungZ;  // ZustellungZ: mm
    std::string kontur;       // Kontur01: Korektur wie gespeichert

    std::string& feld(WerkzeugFeld f);
    const std::string& feld(WerkzeugFeld f) const;
};

std::vector<WerkzeugZeile> WerkzeugeLesen(const Punkttabelle& t);

// Was das Werkzeugfenster beim Öffnen zeigt
struct WerkzeugAnfang {
    std::string label1;  // "Es wurden n Objekte gefunden"
    std::string label9;  // "Die Materialdicke ist t mm"
    bool okFrei = true;
    std::vector<WerkzeugZeile> zeilen;
    std::optional<int> gewaehlt;
};
// Öffnen (Sanduhr währenddessen); meldet fehlende Materialdaten
WerkzeugAnfang WerkzeugeOeffnen(const Programmzustand& z, Oberflaeche& ui);

// Feld geändert oder Option geklickt: die gewählte Zeile bekommt den Wert; mit gleicheHoehen
// auch jede Zeile, deren Höhentext gleich dem der gewählten ist
void WerkzeugWertEintragen(std::vector<WerkzeugZeile>& zeilen, int gewaehlt, WerkzeugFeld feld,
                           const std::string& wert, bool gleicheHoehen);

// Kontur-Seite als Listentext: 0 " 0" (keine), 1 " 1" (rechts), 2 " 2" (links)
std::string KonturText(int seite);
// Seite aus dem Listentext: 0, 1 oder 2; jede andere Zahl (oder keine): nichts
std::optional<int> KonturSeite(const std::string& kontur);

// Text, den ein leer verlassenes Feld bekommt ("Fräser", "0", "100", "80", "0,1")
std::string WerkzeugVorgabe(WerkzeugFeld feld);

// "Ok": schreibt die Speicherformen in jede Zeile jedes Objekts (Kopf- und Endezeile bleiben).
// Ein Zahlenfeld ohne Zahl gilt als 0.
void WerkzeugeSchreiben(Punkttabelle& t, const std::vector<WerkzeugZeile>& zeilen);
// Schreiben und in der Konturbearbeitung alle Konturen neu rechnen und zeichnen (Sanduhr)
void WerkzeugeUebernehmen(Befehlskontext& k, const std::vector<WerkzeugZeile>& zeilen);

}  // namespace kelvano
