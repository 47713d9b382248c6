// Materialdaten: Lesen und Speichern der Kopfzeile, Prüfung der Dicke, Referenzaufruf.
#include "job/Materialdaten.h"

#include "core/Millimeter.h"
#include "core/Zahlen.h"
#include "geometry/Kontur.h"

namespace kelvano {

MaterialFelder MaterialFelderLesen(const Punkttabelle& t) {
    MaterialFelder felder;
    for (size_t i = 0; i < felder.size(); ++i)
        felder[i] = t.leer() ? "0" : MillimeterText(t.zahlOderNull(1, MaterialSpalten[i]));
    return felder;
}

void MaterialSpeichern(Punkttabelle& t, const MaterialFelder& felder) {
    // There is no header row to write into, so no row gets created.
    if (t.leer()) return;
    for (size_t i = 0; i < felder.size(); ++i)
        t.setzeZahl(1, MaterialSpalten[i], MikrometerAbgerundet(felder[i]).value_or(0));
}

double Materialdicke(const Punkttabelle& t) {
    // The thickness is the header row's XYmin cell, the first of the MaterialSpalten.
    return t.leer() ? 0 : t.zahlOderNull(1, XYmin);
}

std::string MaterialdickeText(double dickeMikrometer) {
    return "Die Materialdicke ist " + MillimeterText(dickeMikrometer) + " mm";
}

std::string ObjekteGefundenText(int objektAnzahl) {
    return "Es wurden " + GanzText(objektAnzahl) + " Objekte gefunden";
}

bool MaterialdatenPruefen(double dickeMikrometer, Oberflaeche& ui) {
    // Any non-zero thickness passes, including a negative one. Only exactly 0 counts as missing.
    if (dickeMikrometer != 0) return true;
    ui.meldung(" Bitte Materialdaten Angeben", "Es fehlen Daten zum Ausführen", Symbol::Keins);
    return false;
}

std::optional<int> Anfangszeile(int aktuellesObjekt, int zeilen) {
    // An AktuellesObjekt of 0 or less selects row 0. With AktuellesObjekt 3 and only 2 rows, row 2
    // is past the end, so the result is nullopt.
    int zeile = aktuellesObjekt - 1 < 0 ? 0 : aktuellesObjekt - 1;
    if (zeile >= zeilen) return std::nullopt;
    return zeile;
}

void MaterialUebernehmen(Befehlskontext& k, const MaterialFelder& felder) {
    MaterialSpeichern(k.z.tabelle, felder);
    k.anzeige.neuZeichnen();
    // The first redraw shows the saved data. In contour mode only the current object is
    // recalculated, so the screen has to be drawn a second time.
    if (k.z.ansicht.KonturModus == 1) {
        KonturBerechnen(k.z.tabelle, k.z.auswahl.AktuellesObjekt);
        k.anzeige.neuZeichnen();
    }
}

void ReferenzpunkteAnfahren(Referenzlauf& lauf, Oberflaeche& ui, const Fensteroeffner& fenster) {
    // ReferenzAufruf is set before the question and stays 1 after "Yes", so the manual control
    // opened afterwards knows it was started from the material window.
    lauf.ReferenzAufruf = 1;
    if (!ui.frageJaNein("Referenzpunkt angefahren", "Referenzfahrt", Symbol::Information)) {
        lauf.ReferenzAufruf = 0;
        return;
    }
    // If no opener is set, nothing opens, but ReferenzAufruf still stays 1.
    if (fenster.referenzUndHandsteuerung) fenster.referenzUndHandsteuerung();
}

}  // namespace kelvano
