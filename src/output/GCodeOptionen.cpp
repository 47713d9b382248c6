// Optionsdatei "Kelvano-G-CODE.INI": fünf Zahlen, vier Merker, je eine Zeile.
#include "output/GCodeOptionen.h"

#include <array>

#include "core/Laufzeitfehler.h"
#include "core/Textdatei.h"
#include "core/Zahlen.h"

namespace kelvano {

GCodeOptionen GCodeOptionenLesen(const std::string& pfad) {
    GCodeOptionen o;
    std::string text;
    try {
        text = TextDateiLesen(pfad);
    } catch (const Laufzeitfehler&) {
        return o;
    }
    // Jede Zeile ist ein Element; ein Komma würde die Zeile teilen wie im Elementleser
    ElementLeser leser(std::move(text));
    const std::array<double*, 5> zahlen = {&o.VerschiebungX, &o.VerschiebungY, &o.VerschiebungZ,
                                           &o.ParkX, &o.ParkY};
    const std::array<bool*, 3> merker = {&o.G40Ausgabe, &o.KoordinatenDrehen, &o.ZAchseM23M22};
    try {
        for (double* zahl : zahlen) *zahl = FuehrendeZahl(leser.naechstes());
        // Zeile 6 schaltet den Merker auch aus, die Zeilen 7 bis 9 nur ein
        o.VerschiebungAusDurchmesser = leser.naechstes() == "1";
        for (bool* m : merker)
            if (leser.naechstes() == "1") *m = true;
    } catch (const Laufzeitfehler&) {
        // Das Gelesene bleibt, der Rest behält die Startwerte
    }
    return o;
}

std::string GCodeOptionenText(const GCodeOptionen& o) {
    TextSchreiber s;
    for (double zahl : {o.VerschiebungX, o.VerschiebungY, o.VerschiebungZ, o.ParkX, o.ParkY})
        s.zeile(KommaZuPunkt(ZahlText(zahl)));
    for (bool m : {o.VerschiebungAusDurchmesser, o.G40Ausgabe, o.KoordinatenDrehen, o.ZAchseM23M22})
        s.zeile(m ? "1" : "0");
    return s.inhalt();
}

void GCodeOptionenSpeichern(const GCodeOptionen& o, const std::string& pfad) {
    TextDateiSchreiben(pfad, GCodeOptionenText(o));
}

}  // namespace kelvano
