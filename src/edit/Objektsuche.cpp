// Objektsuche: vom Hinweis aus, durch Halbieren in den Nummern, zuletzt der ganze Durchlauf.
#include "edit/Objektsuche.h"

#include "core/Zahlen.h"

namespace kelvano {

int ObjektNr(const Punkttabelle& t, int zeile) {
    return static_cast<int>(t.objektNummer(zeile));
}

bool IstPunktzeile(const Punkttabelle& t, int zeile) {
    return zeile >= 2 && zeile <= t.anzahl() - 1;
}

ObjektZeilen ObjektUmZeile(const Punkttabelle& t, int zeile) {
    ObjektZeilen oz;
    const int letzte = t.anzahl() - 1;
    if (zeile < 1 || zeile > letzte) return oz;
    const double nr = t.objektNummer(zeile);
    int anfang = zeile, ende = zeile;
    while (anfang > 1 && t.objektNummer(anfang - 1) == nr) --anfang;
    while (ende < letzte && t.objektNummer(ende + 1) == nr) ++ende;
    oz.anzahl = ende - anfang + 1;
    oz.LetzteObjektZeile = ende;
    return oz;
}

ObjektZeilen ObjektZeilenFinden(const Punkttabelle& t, int nr, int hinweis) {
    const int letzte = t.anzahl() - 1;
    if (letzte < 1) return {};
    if (hinweis >= 1 && hinweis <= letzte && t.objektNummer(hinweis) == nr)
        return ObjektUmZeile(t, hinweis);
    // Nach dem Nummerieren steigen die Nummern mit den Zeilen
    int unten = 1, oben = letzte;
    while (unten <= oben) {
        const int mitte = unten + (oben - unten) / 2;
        const double wert = t.objektNummer(mitte);
        if (wert == nr) return ObjektUmZeile(t, mitte);
        if (wert < nr)
            unten = mitte + 1;
        else
            oben = mitte - 1;
    }
    // Nummern nicht in Reihenfolge (Objekt eben ans Ende gestellt) oder Objekt fehlt
    return ObjektZeilenSuchen(t, nr);
}

}  // namespace kelvano

namespace kelvano {

void GanzeZahlSetzen(Punkttabelle& t, int zeile, Spalte s, double ganz) {
    // Innerhalb von 15 Stellen ist die ganze Schreibweise dieselbe wie ZahlText, nur schneller
    if (ganz > -1e15 && ganz < 1e15)
        t.setzeZahl(zeile, s, static_cast<int64_t>(ganz));
    else
        t.setzeText(zeile, s, ZahlText(ganz));
}

}  // namespace kelvano
