// Neuzeichnen der Zeichnung: Arbeitsbereich, Material, Achsen, Objekte, Auswahl, Konturbahn.
#include "view/Bild.h"

#include <cmath>

#include "core/Laufzeitfehler.h"
#include "core/Zahlen.h"

namespace kelvano {

// Turns table cells into numbers and palette colours, converts between millimetres and picture
// units, and redraws the whole drawing. GeometrieBerechnen derives the scale from the main
// window's outer size; BildZeichnen stores it in the view state, draws the work area, the material
// rectangle and the axes from row 1, and then objekteZeichnen walks the point rows 2 .. n − 1.
// Those rows become line segments, rapid-move markers, selection boxes and, in contour mode, the
// corrected path. NachBild turns Y around so that larger millimetre values are drawn higher up,
// and MmAusBildX/Y undo it. Both drawing methods read and write the shared Programmzustand.
double ZellZahl(const std::string& text) noexcept {
    try {
        auto wert = GebietsZahlOptional(text);
        return wert ? *wert : 0.0;
    } catch (const Laufzeitfehler&) {
        return 0.0;
    }
}

int FarbIndex(const std::string& farbe) noexcept {
    return FarbIndex(ZellZahl(farbe));
}

int FarbIndex(double farbe) noexcept {
    // Colours 1 .. 16 give indices 0 .. 15 (3 gives 2). 0, 17, any negative value and NaN fail the
    // test and are drawn black.
    double f = GeradeRunden(farbe);
    if (f >= 1 && f <= 16) return static_cast<int>(f) - 1;
    return Farben::Schwarz;
}

Bildpunkt NachBild(const Ansichtszustand& a, double xMm, double yMm) {
    // Picture Y grows downward, so the height is counted from BildHoehe. With Massstab 10,
    // BildHoehe 3000, NullpunktY 50 and y 0, the point lands at 3000 − 500 = 2500.
    return {a.Massstab * (a.NullpunktX + xMm), a.BildHoehe - a.Massstab * (a.NullpunktY + yMm)};
}

Bildpunkt ZeileNachBild(const Ansichtszustand& a, const Punkttabelle& t, int zeile) {
    return NachBild(a, t.zahlOderNull(zeile, XPos) / 1000, t.zahlOderNull(zeile, YPos) / 1000);
}

double MmAusBildX(const Ansichtszustand& a, double x) {
    // Unlike NachBild, no Nullpunkt is subtracted here. The result is measured from the work area
    // corner, so callers add NullpunktX/Y to table values before comparing.
    return x / a.Massstab;
}
double MmAusBildY(const Ansichtszustand& a, double y) {
    return (a.BildHoehe - y) / a.Massstab;
}
double AufHundertstelAbrunden(double mm) {
    // 12.347 gives 12.34, and −0.001 gives −0.01, because floor rounds toward minus infinity.
    return std::floor(100 * mm) / 100;
}

namespace {

// Ganze Bildeinheiten, Hälften gerade; außerhalb von 32 Bit begrenzt
int32_t Bildeinheiten(double wert) {
    double r = GeradeRunden(wert);
    // The negated comparison also sends NaN to the lower limit.
    if (!(r > -2e9)) return -2000000000;
    if (r > 2e9) return 2000000000;
    return static_cast<int32_t>(r);
}

}  // namespace

Bildgeometrie GeometrieBerechnen(const Maschinen_Daten& d, const Fensterlage& lage) {
    Bildgeometrie g;
    // Ohne positiven Arbeitsbereich gibt es keinen Maßstab (Division durch 0)
    if (d.ArbeitsbereichX <= 0 || d.ArbeitsbereichY <= 0) return g;
    // The fixed margins are taken off the outer size. The smaller of the two scales is used so the
    // whole work area fits: w0 9000 and h0 6000 over a 300 × 300 mm area give sx 30 and sy 20, so
    // the scale is 20 and the picture is 6000 × 6000.
    double h0 = GeradeRunden(lage.aussenHoehe - 1755);
    double w0 = GeradeRunden(lage.aussenBreite - 1695);
    double sx = w0 / d.ArbeitsbereichX;
    double sy = h0 / d.ArbeitsbereichY;
    g.gueltig = true;
    g.Massstab = sx < sy ? sx : sy;
    g.BildHoehe = Bildeinheiten(d.ArbeitsbereichY * g.Massstab);
    g.BildBreite = Bildeinheiten(d.ArbeitsbereichX * g.Massstab);
    return g;
}

void BildVerwaltung::BildZeichnen() {
    Ansichtszustand& a = z_.ansicht;
    const Punkttabelle& t = z_.tabelle;
    if (a.ZeichnenGesperrt) return;
    flaeche_.verbergen();
    Sanduhr sanduhr(ui_);

    // 3. Geometrie aus der Außengröße des Hauptfensters
    Bildgeometrie g = GeometrieBerechnen(z_.daten, umgebung_.fensterlage());
    // An invalid geometry keeps the old scale but sets both sizes to 0. The size check below then
    // skips all drawing, and the picture hidden above stays hidden.
    if (g.gueltig) a.Massstab = g.Massstab;
    a.BildBreite = g.BildBreite;
    a.BildHoehe = g.BildHoehe;

    // 4. Zu kleines Fenster: Bild bleibt verborgen
    if (a.BildHoehe > 0 && a.BildBreite > 0) {
        // 5. Bildgröße, löschen
        a.BildflaecheBreite = a.BildBreite + 100.0;
        a.BildflaecheHoehe = a.BildHoehe + 100.0;
        // An unset or empty view window is first set to the whole picture area, so beginnen never
        // gets a zero-sized window.
        if (!(a.fenster.breite > 0) || !(a.fenster.hoehe > 0)) seitenfensterSetzen();
        flaeche_.beginnen(a.BildflaecheBreite, a.BildflaecheHoehe, a.fenster);
        // 6. Arbeitsbereich
        flaeche_.rechteck(0, 0, a.BildBreite, a.BildHoehe, Farben::Hellblau, Linienart::Gepunktet);
        // 7. Leere Tabelle: nur der Arbeitsbereich, die Felder bleiben
        if (t.leer()) {
            // This return also skips the point and selection display at the end.
            flaeche_.zeigen();
            return;
        }
        // 8. "Anzahl :" = NR der letzten Punktzeile
        int n = t.anzahl();
        if (n >= 2) hf_.anzahlZeigen(t.text(n - 1, NR));
        // 9. Bezugspunkt; negativ zählt er vom anderen Ende der Achse
        a.NullpunktX = t.zahlOderNull(1, XPos) / 1000;
        a.NullpunktY = t.zahlOderNull(1, YPos) / 1000;
        // A negative reference counts from the far end: a 400 mm axis with NullpunktX −100 gives
        // 300.
        if (a.NullpunktX < 0) a.NullpunktX = z_.daten.ArbeitsbereichX - std::fabs(a.NullpunktX);
        if (a.NullpunktY < 0) a.NullpunktY = z_.daten.ArbeitsbereichY - std::fabs(a.NullpunktY);
        // 11. Material und Achsen
        Bildpunkt null = NachBild(a, 0, 0);
        Bildpunkt ecke =
            NachBild(a, t.zahlOderNull(1, Z_Max_Zu) / 1000, t.zahlOderNull(1, Zmin) / 1000);
        flaeche_.rechteck(null.x, null.y, ecke.x, ecke.y, Farben::Hellmagenta,
                          Linienart::StrichPunktPunkt);
        flaeche_.linie(null.x, null.y, a.BildBreite, null.y, Farben::Hellgruen,
                       Linienart::StrichPunkt);
        // Both axes start at the material zero point and run to the right and top edges of the
        // work area.
        flaeche_.linie(null.x, null.y, null.x, 0, Farben::Hellgruen, Linienart::StrichPunkt);
        // 12. Objekte
        objekteZeichnen(null);
    }
    // 13. Auswahl anzeigen
    hf_.punktNrZeigen(GanzText(z_.auswahl.AktuelleZeile));
    hf_.auswahlZeigen(GanzText(z_.auswahl.AktuellesObjekt));
    // When the size is zero, zeigen is never called, so the picture stays hidden.
    if (a.BildHoehe > 0 && a.BildBreite > 0) flaeche_.zeigen();
}

void BildVerwaltung::objekteZeichnen(const Bildpunkt& nullpunkt) {
    const Ansichtszustand& a = z_.ansicht;
    const Punkttabelle& t = z_.tabelle;
    const int n = t.anzahl();
    const bool kontur = a.KonturModus == 1;
    // With scroll bars the view is zoomed in, so the selection box is drawn smaller.
    const double auswahlHalb = a.RollbalkenSichtbar ? 8 : 25;
    const int aktuelleZeile = z_.auswahl.AktuelleZeile;
    const double aktuellesObjekt = z_.auswahl.AktuellesObjekt;

    Bildpunkt p = nullpunkt;              // vorheriger Punkt
    // The contour path starts at the lower left corner of the work area.
    Bildpunkt q{0, double(a.BildHoehe)};  // vorheriger Punkt der Konturbahn
    int k = 0;                            // Punktzähler im Objekt
    Linienart art = Linienart::Durchgezogen;
    // Row 1 holds the reference data and the last row is left out; only the rows in between are
    // points.
    for (int r = 2; r <= n - 1; ++r) {
        Bildpunkt pa = NachBild(a, t.zahlOderNull(r, XPos) / 1000, t.zahlOderNull(r, YPos) / 1000);
        if (r == aktuelleZeile)
            flaeche_.gefuelltesRechteck(pa.x - 25, pa.y - 25, pa.x + 25, pa.y + 25,
                                        Farben::Hellcyan);
        if (t.penIst(r, PenEilgang)) {
            // Die Eilgangfahrt zum Startpunkt wird nicht gezeichnet
            flaeche_.gefuelltesRechteck(pa.x - 5, pa.y - 5, pa.x + 5, pa.y + 5, Farben::Hellrot);
            if (a.ObjektNummernEin)
                flaeche_.text(pa.x + 5, pa.y + 5, t.text(r, NR), Farben::Schwarz, 13);
            // Setting k to 1 here makes it 2 after the increment below, so k reaches 3 on the next
            // point, the second point of the object.
            k = 1;
            art = Linienart::Gepunktet;
        } else {
            art = Linienart::Durchgezogen;
            // A segment is drawn from the previous point in the row's own colour.
            flaeche_.linie(p.x, p.y, pa.x, pa.y, FarbIndex(t.zahlOderNull(r, Farbe)), art);
        }
        ++k;
        // Richtungsmarke auf dem zweiten Punkt des Objekts
        if (kontur && k == 3)
            flaeche_.gefuelltesRechteck(pa.x - 5, pa.y - 5, pa.x + 5, pa.y + 5, Farben::Hellblau);
        // The box takes the current line style, so it is dotted at an object's start point and
        // solid elsewhere.
        if (t.zahlOderNull(r, NR) == aktuellesObjekt)
            flaeche_.rechteck(pa.x - auswahlHalb, pa.y - auswahlHalb, pa.x + auswahlHalb,
                              pa.y + auswahlHalb, Farben::Hellblau, art);
        if (kontur) {
            Bildpunkt b = NachBild(a, t.zahlOderNull(r, XKorektur) / 1000,
                                   t.zahlOderNull(r, YKorektur) / 1000);
            flaeche_.linie(q.x, q.y, b.x, b.y, Farben::Hellrot, Linienart::Gepunktet);
            q = b;
        }
        // p also moves on after a rapid row, so the next segment starts at that start point.
        p = pa;
    }
}

}  // namespace kelvano
