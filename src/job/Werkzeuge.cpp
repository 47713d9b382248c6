// Werkzeugzuweisung: Listen lesen, Werte eintragen, Speicherformen schreiben, Konturen neu rechnen.
#include "job/Werkzeuge.h"

#include "core/Millimeter.h"
#include "core/Zahlen.h"
#include "geometry/Kontur.h"
#include "job/Materialdaten.h"
#include "job/Objektzeilen.h"

namespace kelvano {

std::string& WerkzeugZeile::feld(WerkzeugFeld f) {
    // The non-const overload reuses the const switch and casts the constness away. This is valid
    // because *this is non-const here.
    return const_cast<std::string&>(static_cast<const WerkzeugZeile&>(*this).feld(f));
}

const std::string& WerkzeugZeile::feld(WerkzeugFeld f) const {
    switch (f) {
        case WerkzeugFeld::Werkzeug:
            return werkzeug;
        case WerkzeugFeld::Durchmesser:
            return durchmesser;
        case WerkzeugFeld::VorschubXY:
            return vorschubXY;
        case WerkzeugFeld::VorschubZ:
            return vorschubZ;
        case WerkzeugFeld::ZustellungZ:
            return zustellungZ;
        case WerkzeugFeld::Kontur:
            // Kontur, and any value outside the enum, falls through to the kontur field.
            break;
    }
    return kontur;
}

std::vector<WerkzeugZeile> WerkzeugeLesen(const Punkttabelle& t) {
    std::vector<WerkzeugZeile> zeilen;
    auto text = [&t](int r, Spalte s) { return std::string(t.text(r, s)); };
    // Cells in µm are shown as mm text. An empty cell counts as 0.
    auto mm = [&t](int r, Spalte s) { return MillimeterText(t.zahlOderNull(r, s)); };
    for (int r = 2; r <= t.anzahl() - 1; ++r) {
        if (!t.penIst(r, PenEilgang)) continue;
        // The initialisers follow the field order of WerkzeugZeile. In object rows, XYmin and Zmin
        // hold the feed rates and are copied as text unchanged. In the header row, XYmin holds the
        // thickness instead.
        zeilen.push_back({text(r, NR), mm(r, ZPos), text(r, Werkzeug_Art), mm(r, Durchmesser),
                          text(r, XYmin), text(r, Zmin), mm(r, Z_Max_Zu), text(r, Korektur)});
    }
    return zeilen;
}

WerkzeugAnfang WerkzeugeOeffnen(const Programmzustand& z, Oberflaeche& ui) {
    Sanduhr sanduhr(ui);
    WerkzeugAnfang a;
    // Unlike the height window, the thickness is only used for the check and the label, not
    // stored.
    const double dicke = Materialdicke(z.tabelle);
    a.okFrei = MaterialdatenPruefen(dicke, ui);
    a.label9 = MaterialdickeText(dicke);
    a.label1 = ObjekteGefundenText(z.auswahl.ObjektAnzahl);
    a.zeilen = WerkzeugeLesen(z.tabelle);
    a.gewaehlt = Anfangszeile(z.auswahl.AktuellesObjekt, static_cast<int>(a.zeilen.size()));
    return a;
}

void WerkzeugWertEintragen(std::vector<WerkzeugZeile>& zeilen, int gewaehlt, WerkzeugFeld feld,
                           const std::string& wert, bool gleicheHoehen) {
    if (gewaehlt < 0 || gewaehlt >= static_cast<int>(zeilen.size())) return;
    // Rows are grouped by comparing height text, so "5" and "5,0" count as different heights.
    const std::string hoehe = zeilen[static_cast<size_t>(gewaehlt)].hoehe;
    if (gleicheHoehen)
        for (WerkzeugZeile& z : zeilen)
            if (z.hoehe == hoehe) z.feld(feld) = wert;
    // The selected row always gets the value, even when it was already reached through
    // gleicheHoehen.
    zeilen[static_cast<size_t>(gewaehlt)].feld(feld) = wert;
}

std::string KonturText(int seite) {
    // Adds a leading space: 2 becomes " 2".
    return " " + GanzText(seite);
}

std::optional<int> KonturSeite(const std::string& kontur) {
    std::optional<double> seite = GebietsZahlOptional(kontur);
    // Only the exact values 0, 1 and 2 are accepted. For example, "1,5" or "3" gives nullopt.
    if (seite && (*seite == 0 || *seite == 1 || *seite == 2)) return static_cast<int>(*seite);
    return std::nullopt;
}

std::string WerkzeugVorgabe(WerkzeugFeld feld) {
    switch (feld) {
        case WerkzeugFeld::Werkzeug:
            return "Fräser";
        case WerkzeugFeld::Durchmesser:
            return "0";
        case WerkzeugFeld::VorschubXY:
            return "100";
        case WerkzeugFeld::VorschubZ:
            return "80";
        case WerkzeugFeld::ZustellungZ:
            return ZahlText(0.1);
        case WerkzeugFeld::Kontur:
            break;
    }
    // The default for Kontur is side 0, meaning no radius correction.
    return KonturText(0);
}

void WerkzeugeSchreiben(Punkttabelle& t, const std::vector<WerkzeugZeile>& zeilen) {
    FensterzeilenSchreiben(t, zeilen, [&t](int r, const WerkzeugZeile& z) {
        t.setzeText(r, Werkzeug_Art, z.werkzeug);
        // Truncated µm: a diameter of "3,0005" mm is stored as 3000.
        t.setzeZahl(r, Durchmesser, MikrometerAbgeschnitten(z.durchmesser).value_or(0));
        // Vorschübe: die Ziffern vor dem Komma
        t.setzeZahl(r, XYmin, DezimalGanz(z.vorschubXY, 0, false).value_or(0));
        t.setzeZahl(r, Zmin, DezimalGanz(z.vorschubZ, 0, false).value_or(0));
        t.setzeZahl(r, Z_Max_Zu, MikrometerAbgeschnitten(z.zustellungZ).value_or(0));
        // The contour text is stored exactly as listed, leading space included. KonturBerechnen
        // later reads the side from this Korektur cell.
        t.setzeText(r, Korektur, z.kontur);
    });
}

void WerkzeugeUebernehmen(Befehlskontext& k, const std::vector<WerkzeugZeile>& zeilen) {
    WerkzeugeSchreiben(k.z.tabelle, zeilen);
    // Outside contour mode the values are only written. Nothing is recalculated or redrawn here.
    if (k.z.ansicht.KonturModus != 1) return;
    // The hourglass stays up for as long as the scope lasts, which covers the recalculation of
    // every object.
    Sanduhr sanduhr(k.ui);
    AlleKonturenBerechnen(k);
}

}  // namespace kelvano
