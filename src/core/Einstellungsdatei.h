// Die Einstellungsdatei "Kelvano XP Parameter.INI": schreiben, lesen, bei Schaden neu anlegen.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/MaschinenDaten.h"
#include "core/Oberflaeche.h"

namespace kelvano {

// Größte Zahl Rampenschritte, die eine Datei haben darf (Grenze des Maschinendaten-Dialogs)
inline constexpr int RampenStepsHoechstens = 5000;

// Ein Zahlenelement, wie die Dateien es schreiben ("-1", "200", "1.5", "1.87E-05"), Leerzeichen
// außen erlaubt; alles andere ist kein Zahlwert (Laufzeitfehler 13). Beträge, die mit 15
// Stellen geschrieben nicht mehr lesbar wären (über 1.79769313486231E+308): Überlauf (6)
double ZahlAusElement(std::string_view element);

// Der ganze Inhalt der Datei als UTF-8-Text mit CR LF
std::string EinstellungenText(const Maschinen_Daten& d);

// Schreibt die Datei (Windows-1252, sicher über eine temporäre Datei) mit Sanduhr.
// Ein Schreibfehler geht als Laufzeitfehler an den Aufrufer.
void EinstellungenSpeichern(const Maschinen_Daten& d, const std::string& pfad, Oberflaeche& ui);

// Liest den Text einer Datei in d, Element für Element; Unbekanntes wird übersprungen. Wo eine
// Zahl steht, gilt auch das Dezimalkomma ("2,5"). Was vor einem Fehler gelesen wurde, bleibt in
// d. Gibt die Bezeichnungen der Gruppen zurück, die fehlen. Fehler: Laufzeitfehler (13 kein
// Zahlwert, 6 Überlauf, 62 Dateiende mitten in einer Gruppe), mit der Gruppe im Text.
std::vector<std::string> EinstellungenGruppenLesen(Maschinen_Daten& d, const std::string& text);

// Wie EinstellungenGruppenLesen, aber gelesen ist die Datei nur ganz: fehlt eine Gruppe, ist
// das ein Fehler (62), ebenso Werte, mit denen die Maschine falsch führe (MaschinenDatenPruefen)
void EinstellungenAusText(Maschinen_Daten& d, const std::string& text);

// Vorgaben setzen, dann die Datei ganz lesen (UTF-8 wie Windows-1252), ohne sie je zu schreiben.
// Fehler wie EinstellungenAusText; eine fehlende Datei: 53.
void EinstellungsdateiLesen(Maschinen_Daten& d, const std::string& pfad,
                            const std::string& programmOrdner);

// Pfad der n-ten aufbewahrten Kopie neben der Datei: "… (beschädigt).INI" für n = 1,
// "… (beschädigt 2).INI" für n = 2, …
std::string BeschaedigteKopie(const std::string& pfad, int n);

// Legt eine Kopie der Datei daneben ("… (beschädigt).INI", "… (beschädigt 2).INI", …), ohne
// eine frühere Kopie zu überschreiben; gibt ihren Pfad zurück. Fehler: Laufzeitfehler 75.
std::string BeschaedigteDateiAufbewahren(const std::string& pfad);

// Vorgaben setzen, dann die Datei ganz lesen. Bei jedem Fehler: einstellungenFehlen setzen, eine
// vorhandene Datei als Kopie aufbewahren, die Datei aus dem Satz neu schreiben und
// "Maschinendaten fehlen " melden (mit dem Namen der Kopie). Nach erfolgreichem Lesen läuft
// signaleNullsetzen.
void EinstellungenLesen(Maschinen_Daten& d, bool& einstellungenFehlen, const std::string& pfad,
                        const std::string& programmOrdner, Oberflaeche& ui,
                        const std::function<void()>& signaleNullsetzen = {});

}  // namespace kelvano
