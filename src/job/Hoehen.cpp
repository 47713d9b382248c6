// Höhenzuweisung: Zeilen lesen, Höhen eintragen und aus den Farben rechnen, in ZPos schreiben.
#include "job/Hoehen.h"

#include "core/Millimeter.h"
#include "core/Zahlen.h"
#include "job/Materialdaten.h"
#include "job/Objektzeilen.h"

namespace kelvano {

std::vector<HoehenZeile> HoehenLesen(const Punkttabelle& t) {
    std::vector<HoehenZeile> zeilen;
    for (int r = 2; r <= t.anzahl() - 1; ++r) {
        if (!t.penIst(r, PenEilgang)) continue;
        zeilen.push_back({std::string(t.text(r, NR)), MillimeterText(t.zahlOderNull(r, ZPos)),
                          std::string(t.text(r, Farbe))});
    }
    return zeilen;
}

HoehenAnfang HoehenOeffnen(const Programmzustand& z, Oberflaeche& ui) {
    Sanduhr sanduhr(ui);
    HoehenAnfang a;
    a.label1 = ObjekteGefundenText(z.auswahl.ObjektAnzahl);
    a.dicke = Materialdicke(z.tabelle);
    a.okFrei = MaterialdatenPruefen(a.dicke, ui);
    a.label6 = MaterialdickeText(a.dicke);
    a.zeilen = HoehenLesen(z.tabelle);
    // The chosen row is AktuellesObjekt − 1. This works because HoehenLesen yields one row per
    // object in table order, so the first object is row 0.
    a.gewaehlt = Anfangszeile(z.auswahl.AktuellesObjekt, static_cast<int>(a.zeilen.size()));
    return a;
}

void HoeheEintragen(std::vector<HoehenZeile>& zeilen, int gewaehlt, const std::string& text,
                    bool gleicheFarben) {
    // A negative or too large index changes nothing, so a list with nothing selected is left as it
    // is.
    if (gewaehlt < 0 || gewaehlt >= static_cast<int>(zeilen.size())) return;
    const std::string farbe = zeilen[static_cast<size_t>(gewaehlt)].farbe;
    if (gleicheFarben)
        for (HoehenZeile& z : zeilen)
            if (z.farbe == farbe) z.hoehe = text;
    // The selected row always gets the text. With gleicheFarben the loop above has already covered
    // it, because its colour matches itself.
    zeilen[static_cast<size_t>(gewaehlt)].hoehe = text;
}

void HoehenAutomatisch(std::vector<HoehenZeile>& zeilen, double dickeMikrometer) {
    const Genau dicke = Genau::Ganzzahlig(dickeMikrometer);
    for (HoehenZeile& z : zeilen) {
        std::optional<Genau> c = Genau::Lesen(z.farbe);
        // Rows with colour 0 or a non-numeric colour are skipped, which also keeps the division
        // below from dividing by zero.
        if (!c || *c == Genau(0)) continue;
        // floor(1000 × t / c) / 1000 mm mit t = Dicke / 1000: floor(Dicke / c) µm, genau
        const double tiefe =
            *c == Genau(1) ? (dicke + Genau(500)).wert() : AbgerundetGeteilt(dicke, *c);
        z.hoehe = MillimeterText(tiefe);
    }
}

int NaechsteZeile(int gewaehlt, int zeilen) {
    // This wraps around: with 5 rows, index 4 goes to 0. A negative index, or a list with no rows,
    // also gives 0.
    return gewaehlt + 1 >= zeilen || gewaehlt < 0 ? 0 : gewaehlt + 1;
}

void HoehenSchreiben(Punkttabelle& t, const std::vector<HoehenZeile>& zeilen) {
    FensterzeilenSchreiben(t, zeilen, [&t](int r, const HoehenZeile& z) {
        // Truncated µm, so "2,0009" mm is written as 2000. Text that is not a number writes 0.
        t.setzeZahl(r, ZPos, MikrometerAbgeschnitten(z.hoehe).value_or(0));
    });
}

}  // namespace kelvano
