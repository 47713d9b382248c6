// Der Menübefehl "G Code Speichern" und das "OK" des Dialogs G_CODE_Ausgabe.
#pragma once

#include <string>
#include <string_view>

#include "core/Befehlskontext.h"
#include "core/Modus.h"
#include "output/GCodeOptionen.h"
#include "output/NcDatei.h"

namespace kelvano {

// Filter des Speicherdialogs; der gewählte Eintrag bestimmt die Endung
inline constexpr const char* GCodeFilter =
    "G-Code Datei *.TXT |*.TXT|G-Code Datei *.DIN |*.DIN|G-Code Datei *.ISO|*.ISO";

// Name mit der Endung des Filtereintrags (1 "TXT", 2 "DIN", 3 "ISO"): eine dreistellige
// Endung wird ersetzt ("Teil.txt" → "Teil.DIN"); ein Name ohne sie bekommt die Endung
// angehängt ("Teil" → "Teil.TXT"), statt seine letzten drei Zeichen zu verlieren.
std::string MitGCodeEndung(std::string_view name, int filterIndex);

// "G Code Speichern": Speicherdialog, Endung, PfadLetzteDatei, Titel, ModusWechseln.
// Abbruch des Dialogs geht an FehlerMelden. true: jetzt den Dialog G_CODE_Ausgabe öffnen.
bool BefehlGCodeSpeichern(Befehlskontext& k);

// Texte der Felder und Zustände der Knöpfe des Dialogs G_CODE_Ausgabe
struct GCodeEingaben {
    std::string x, y, z;             // Text1(0..2), mm, deutsche Zahl
    std::string parkX, parkY;        // Text1(3..4), mm
    bool fraeserdurchmesser = true;  // Option1(0) "Fräserdurchmesser" statt "Kordinaten"
    bool g40 = false, drehen = false, m23 = false;
};

// Vorbelegung beim Öffnen: Verschiebung aus der Kopfzeile (mm), Park und Merker aus o
GCodeEingaben GCodeVorbelegung(const Punkttabelle& t, const GCodeOptionen& o);

// Schritte 1 bis 4 des "OK": die Optionen aus den Eingaben. Eine Eingabe ohne Zahl oder eine
// Durchmesserzelle ohne Zahl: Laufzeitfehler 13, o bleibt dann unverändert.
void GCodeOptionenUebernehmen(GCodeOptionen& o, const GCodeEingaben& e, const Punkttabelle& t);

// Wohin der Dialog schreibt: die beim Öffnen gewählte Datei, was immer das Hauptfenster
// inzwischen öffnet, und die Zeichnung, die da offen war
struct GCodeZiel {
    std::string pfad;
    std::string zeichnung;
};
// Das Ziel, wie "G Code Speichern" es eben gesetzt hat (PfadLetzteDatei)
GCodeZiel GCodeZielMerken(const Programmzustand& z);

// Dateien, die kein NC-Programm ersetzen darf: die offene Zeichnung und die Dateien des
// Programmordners
Schutzliste NcSchutz(const Programmzustand& z);

// Schreibt das Programm der Tabelle nach ziel.pfad, zeigt die Zeichnung und meldet "Daten
// wurden gespeichert unter" (mit der Zeichnung, wenn inzwischen eine andere offen ist); ein
// Fehler, auch ein Ziel aus NcSchutz, geht an FehlerMelden. false nach einem Fehler.
bool GCodeSpeichernUndMelden(Befehlskontext& k, const GCodeOptionen& o, const GCodeZiel& ziel);

// "OK": Optionen übernehmen, Optionsdatei speichern, Programm nach ziel schreiben. Läuft schon
// ein anderer langer Befehl, geschieht nichts. true: der Dialog schließt sich.
bool GCodeAusgabeOk(Befehlskontext& k, GCodeOptionen& o, const GCodeEingaben& e,
                    const GCodeZiel& ziel);

}  // namespace kelvano
