// Hauptfenster: eine Datei vom Programmaufruf ("kelvano DATEI") öffnen wie ihr Menübefehl.
#include "app/fenster/Haubtprogramm.h"
#include "files/Dateibefehle.h"
#include "files/Importbefehle.h"

namespace kelvano {

// Routes a path by its file extension to the same command the menu uses. The command receives a
// Befehlskontext whose file selection is built from pfad, and the command's result is returned.
bool Haubtprogramm::dateiOeffnen(const std::string& pfad) {
    FesteDateiauswahl auswahl(pfad);
    Befehlskontext k{z_, ui_, auswahl, *this, *this, oeffner_, dienste_, wache_};
    switch (DateiArtNachEndung(pfad)) {
        case DateiArt::Zeichnung:
            return BefehlOeffnen(k);
        case DateiArt::Hpgl:
            return BefehlImportHpgl(k);
        case DateiArt::Dxf:
            return BefehlImportDxf(k, *fortschritt_, dxfGedaechtnis_);
        // An unknown extension falls through to an error message naming the three accepted types,
        // and the method returns false.
        case DateiArt::Unbekannt:
            break;
    }
    ui_.meldung("Diese Datei kann Kelvano nicht öffnen:\n" + pfad +
                    "\nGeöffnet werden Zeichnungen (*.KLW), HPGL- (*.plt) und DXF-Dateien (*.dxf).",
                "Fehler", Symbol::Keins);
    return false;
}

}  // namespace kelvano
