// Text und Anzeige der gemeinsamen Fehlermeldung.
#include "core/Fehlermeldung.h"

namespace kelvano {

std::string FehlerText(const Laufzeitfehler& fehler) {
    std::string text;
    // Only PfadDateiZugriff gets the extra first line. Every error then shows its number, the
    // fixed program name and its description.
    if (fehler.nummer() == Fehler::PfadDateiZugriff) text = "Datei ist schreibgeschützt\n";
    text += "Fehler # " + std::to_string(fehler.nummer()) + " wurde ausgelöst von " +
            "Kelvano XP 2006" + "\n" + fehler.beschreibung();
    return text;
}

void FehlerMelden(Oberflaeche& ui, const Laufzeitfehler& fehler) {
    ui.meldung(FehlerText(fehler), "Fehler", Symbol::Keins);
}

}  // namespace kelvano
