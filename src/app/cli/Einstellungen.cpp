// Einstellungen der Befehle ohne Fenster.
#include "app/cli/Einstellungen.h"

#include "core/Einstellungsdatei.h"
#include "core/Fehlermeldung.h"
#include "core/Laufzeitfehler.h"
#include "core/Programmordner.h"

namespace kelvano {

CliEinstellungen CliEinstellungenLaden(Maschinen_Daten& d, const std::string& ausdruecklich,
                                       const std::string& programmOrdner, Oberflaeche& ui) {
    // An empty ausdruecklich means the settings file in the program folder.
    const std::string pfad =
        ausdruecklich.empty() ? programmOrdner + "/" + EinstellungsDateiName : ausdruecklich;
    try {
        EinstellungsdateiLesen(d, pfad, programmOrdner);
        return CliEinstellungen::Gelesen;
    } catch (const Laufzeitfehler& fehler) {
        // A missing file falls back to the defaults: silently for the program folder file, but
        // reported for an explicitly named one.
        if (fehler.nummer() == Fehler::DateiNichtGefunden) {
            StandardwerteSetzen(d, programmOrdner);
            if (ausdruecklich.empty()) return CliEinstellungen::Vorgaben;
            ui.meldung(FehlerText(fehler) + "\n" + pfad, "Fehler", Symbol::Keins);
            return CliEinstellungen::Fehlt;
        }
        // Any other read error keeps what was read without setting defaults, and reports the path
        // and the cause.
        ui.meldung("Die Einstellungsdatei ist nicht ganz lesbar:\n" + pfad + "\n" +
                       fehler.beschreibung() +
                       "\nBitte im Programm unter \"Maschinen Daten\" prüfen und mit \"OK\" "
                       "speichern.",
                   "Fehler", Symbol::Keins);
        return CliEinstellungen::Beschaedigt;
    }
}

}  // namespace kelvano
