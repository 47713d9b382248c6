// Gerüst von kelvano-cli: allgemeine Optionen, Hilfe, Version und die Wahl des Unterbefehls.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "app/cli/Fortschrittszeile.h"

namespace kelvano {

// Ein Unterbefehl bringt seinen Aufruftext mit; die Hilfe zeigt die Texte aller Befehle
struct Unterbefehl {
    const char* name;
    const char* aufruf;  // "Aufruf: kelvano-cli NAME ...", auch bei einem falschen Aufruf gezeigt
    // Argumente nach dem Namen; Rückgabe 0 fertig, 1 Fehler, 2 falscher Aufruf
    int (*ausfuehren)(const std::vector<std::string>& args, Fortschrittszeile& fortschritt);
};

// "kelvano-cli 0.1"
std::string VersionsZeile();
// Kurzer Aufruf (ohne Argumente und bei einem unbekannten Befehl auf der Fehlerausgabe)
std::string KurzerAufruf(std::span<const Unterbefehl> befehle);
// Die ganze Hilfe: jeder Befehl mit seinem Aufruftext, dann die allgemeinen Optionen
std::string Hilfe(std::span<const Unterbefehl> befehle);

// Wertet den Aufruf aus: -h/--help, --version, dann den Unterbefehl; "--ruhig" an beliebiger
// Stelle schaltet die Fortschrittszeile ab und wird dem Befehl nicht weitergegeben;
// "BEFEHL --help" zeigt den Aufruftext des Befehls. Rückgabe wie der Befehl, 2 bei falschem Aufruf.
int CliAusfuehren(std::span<const Unterbefehl> befehle, std::vector<std::string> args);

}  // namespace kelvano
