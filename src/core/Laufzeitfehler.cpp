// Fehlernummern und ihre deutschen Beschreibungen.
#include "core/Laufzeitfehler.h"

namespace kelvano {

// Each number named in Fehler that has a case gets its German text. Any other number, such as
// NichtGenugSpeicher or DateinameFalsch, gets the generic application-defined text.
std::string FehlerBeschreibung(int nummer) {
    switch (nummer) {
        case Fehler::Ueberlauf:
            return "Überlauf";
        case Fehler::DivisionDurchNull:
            return "Division durch Null";
        case Fehler::TypenUnvertraeglich:
            return "Typen unverträglich";
        case Fehler::DateiNichtGefunden:
            return "Datei nicht gefunden";
        case Fehler::DatentraegerVoll:
            return "Datenträger voll";
        case Fehler::HinterDateiende:
            return "Einlesen hinter Dateiende";
        case Fehler::ZugriffVerweigert:
            return "Zugriff verweigert";
        case Fehler::PfadDateiZugriff:
            return "Fehler beim Zugriff auf Pfad/Datei";
        case Fehler::PfadNichtGefunden:
            return "Pfad nicht gefunden";
        case Fehler::DialogAbgebrochen:
            return "Abbrechen wurde ausgewählt.";
        default:
            return "Anwendungs- oder objektdefinierter Fehler";
    }
}

// The message comes from FehlerBeschreibung, so what() and beschreibung() both return the standard
// text for the number.
Laufzeitfehler::Laufzeitfehler(int nummer)
    : std::runtime_error(FehlerBeschreibung(nummer)), nummer_(nummer) {}

// Takes a caller-supplied text instead of the lookup. The checks use this with number 5 and a text
// that names the offending value.
Laufzeitfehler::Laufzeitfehler(int nummer, const std::string& beschreibung)
    : std::runtime_error(beschreibung), nummer_(nummer) {}

namespace {
// Fertig gebaut beim Programmstart, damit der Fehler bei Speichermangel nichts mehr anfordert
const Laufzeitfehler SpeicherMangel(Fehler::NichtGenugSpeicher, "Nicht genügend Speicher");
}  // namespace

// Returns the object built during static initialization, so reporting it builds no new message.
const Laufzeitfehler& SpeicherMangelFehler() {
    return SpeicherMangel;
}

void SpeicherMangelAusloesen() {
    // Throwing copies the static object into the exception object; the original stays in place for
    // the next throw.
    throw SpeicherMangel;
}

}  // namespace kelvano
