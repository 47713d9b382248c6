// Mausereignisse des Bildes als Zustandsmaschine über MausModus.
#include "view/Maus.h"

#include <cmath>

#include "core/Zahlen.h"

namespace kelvano {

// Handles pressing, moving and releasing the mouse on the picture, as a state machine over
// MausModus (0 select, 1 zoom, 3 inner point grabbed, 4 end point grabbed). A press stores the
// position and tries to grab the selected row within 0.3 mm, keeping the neighbouring points of
// its object as anchors. Moving shows the position and draws a rubber band with inverting drawing,
// tracked through MausVorher and MausJetzt. Releasing zooms, selects the first point inside the
// dragged frame, or moves the grabbed point and redraws. The press, move and release calls must
// come in that order, since each reads the Mauszustand fields the one before it wrote.
void Maus::toolTipSetzen(const std::string& text) {
    bool aus = bild_.zustand().daten.ToolTexteEin == -1;
    bild_.umgebung().bildToolTipSetzen(aus ? std::string() : text);
}

void Maus::zoomModusStarten() {
    bild_.oberflaeche().mauszeigerSetzen(0);
    bild_.zustand().ansicht.MausModus = 1;
    bild_.umgebung().bildZeigerSetzen(BildZeiger::Zoom);
    toolTipSetzen(ToolTipZoom);
}

void Maus::druecken(Bildpunkt p) {
    Mauszustand& m = bild_.zustand().ansicht.maus;
    // MausVorher starts at the press position, so the rubber band is tracked from there.
    m.MausUnten = p;
    m.MausVorher = p;
    m.MausTasteUnten = true;
    PunktFassen();
}

void Maus::PunktFassen() {
    Programmzustand& z = bild_.zustand();
    Ansichtszustand& a = z.ansicht;
    const Punkttabelle& t = z.tabelle;
    if (t.leer()) {
        bild_.hauptfenster().punktNrZeigen("0");
        return;
    }
    if (a.MausModus == 1) return;
    // Any mode other than zoom falls back to 0, so a grab from an earlier press does not carry
    // over.
    a.MausModus = 0;
    const int s = z.auswahl.AktuelleZeile;
    // Nur eine Punktzeile (2 .. n − 1) kann gefasst werden
    if (s < 2 || s > t.anzahl() - 1) return;
    // Punkt und Druckstelle in mm vom Arbeitsbereich, die Druckstelle auf 0,01 mm abgerundet
    double px = a.NullpunktX + t.zahlOderNull(s, XPos) / 1000;
    double py = a.NullpunktY + t.zahlOderNull(s, YPos) / 1000;
    double mx = AufHundertstelAbrunden(MmAusBildX(a, a.maus.MausUnten.x));
    double my = AufHundertstelAbrunden(MmAusBildY(a, a.maus.MausUnten.y));
    // The comparisons are strict on both axes: with the point at 100.00 mm, a press rounded to
    // 100.29 grabs it, but 100.30 does not.
    if (!(px - 0.3 < mx && mx < px + 0.3 && py - 0.3 < my && my < py + 0.3)) return;
    double nr = t.zahlOderNull(s, NR);
    // The neighbours' NR decides the mode. Both neighbours in the same object make an inner point
    // (3) with two anchors, and one neighbour makes an end point (4) anchored there. With neither,
    // the mode stays 0.
    bool davor = t.zahlOderNull(s - 1, NR) == nr;
    bool danach = t.zahlOderNull(s + 1, NR) == nr;
    if (davor && danach) {
        a.MausModus = 3;
        a.maus.Anker1 = ZeileNachBild(a, t, s - 1);
        a.maus.Anker2 = ZeileNachBild(a, t, s + 1);
    } else if (davor) {
        a.MausModus = 4;
        a.maus.Anker1 = ZeileNachBild(a, t, s - 1);
    } else if (danach) {
        a.MausModus = 4;
        a.maus.Anker1 = ZeileNachBild(a, t, s + 1);
    }
}

void Maus::bewegen(Bildpunkt p, bool linksGehalten) {
    Programmzustand& z = bild_.zustand();
    Ansichtszustand& a = z.ansicht;
    a.maus.MausJetzt = p;
    bild_.hauptfenster().positionZeigen(TausenderFormat(MmAusBildX(a, p.x)),
                                        TausenderFormat(MmAusBildY(a, p.y)));
    // The frame rectangle is drawn only in select or zoom mode and only while the left button is
    // still down from a press.
    if (a.MausModus < 3 && linksGehalten && a.maus.MausTasteUnten) gummiband(Form::Rechteck);

    const std::string grund = "linke Maustaste Punkt markieren oder verschieben,";
    std::string tip;
    if (a.KonturModus == 1) {
        tip = grund + "recht Maustaste Info's zum Objekt";
    } else {
        tip = grund + "recht Maustaste Punkt Text";
        if (linksGehalten && a.MausModus == 3) gummiband(Form::ZweiLinien);
        if (linksGehalten && a.MausModus == 4) gummiband(Form::Linie);
        if (a.MausModus == 1) tip = ToolTipZoom;
    }
    // The connect hint replaces every other tip.
    if (verbindenAktiv()) tip = ToolTipVerbinden;
    toolTipSetzen(tip);
}

void Maus::gummiband(Form form) {
    Mauszustand& m = bild_.zustand().ansicht.maus;
    // Umkehrendes Zeichnen: an der alten Stelle nochmals gezeichnet ist die Form weg
    if (m.MausJetzt.x != m.MausVorher.x || m.MausJetzt.y != m.MausVorher.y)
        formZeichnen(form, m.MausVorher);
    formZeichnen(form, m.MausJetzt);
    m.MausVorher = m.MausJetzt;
}

void Maus::formZeichnen(Form form, const Bildpunkt& p) {
    const Mauszustand& m = bild_.zustand().ansicht.maus;
    Zeichenflaeche& f = bild_.flaeche();
    switch (form) {
        case Form::Rechteck:
            f.umkehrRechteck(m.MausUnten.x, m.MausUnten.y, p.x, p.y, Linienart::Gepunktet);
            break;
        case Form::ZweiLinien:
            f.umkehrLinie(m.Anker2.x, m.Anker2.y, p.x, p.y, Linienart::StrichPunktPunkt);
            // The second line, from Anker1, is drawn by the Linie case below.
            [[fallthrough]];
        case Form::Linie:
            f.umkehrLinie(m.Anker1.x, m.Anker1.y, p.x, p.y, Linienart::StrichPunktPunkt);
            break;
    }
}

void Maus::loslassen(Bildpunkt p, int taste) {
    Programmzustand& z = bild_.zustand();
    Ansichtszustand& a = z.ansicht;
    Mauszustand& m = a.maus;
    Oberflaeche& ui = bild_.oberflaeche();
    m.MausOben = p;
    m.MausTaste = taste;

    // Zoommodus
    if (a.MausModus == 1 && taste == Links) {
        // The frame from press to release becomes the new view, and the mode then goes back to 0.
        Sanduhr sanduhr(ui);
        m.MausTasteUnten = false;
        bild_.ZoomRechteck(m.MausUnten.x, m.MausOben.x, m.MausUnten.y, m.MausOben.y);
        bild_.umgebung().bildZeigerSetzen(BildZeiger::Kreuz);
        a.MausModus = 0;
        return;
    }
    if (a.MausModus == 1 && taste == Rechts) {
        // A right click zooms out, and the zoom mode stays on.
        bild_.ZoomMinus();
        return;
    }

    // A frame selects points only in select mode. The second connect step then runs on the new
    // selection.
    if (taste == Links && a.MausModus == 0) {
        PunktWaehlen();
        if (verbindenAktiv() && haken_.verbindenZweiterSchritt) haken_.verbindenZweiterSchritt();
    }
    // With no object selected, the release ends here without redrawing.
    if (z.auswahl.AktuellesObjekt == 0) {
        m.MausTasteUnten = false;
        ui.mauszeigerSetzen(0);
        return;
    }
    if (taste == Rechts && a.KonturModus == 1 && haken_.eigenschaften) haken_.eigenschaften();
    if ((a.MausModus == 3 || a.MausModus == 4) && a.KonturModus == 0) {
        if (taste == Rechts) {
            if (haken_.punktDialog) haken_.punktDialog();
        } else if (taste == Links) {
            // Der gefasste Punkt springt an die Stelle des Loslassens (ganze µm, abgerundet)
            Punkttabelle& t = z.tabelle;
            int s = z.auswahl.AktuelleZeile;
            if (s >= 2 && s <= t.anzahl() - 1) {
                // The position is turned into µm from the material zero and rounded down. With
                // 120.4567 mm from the work area corner and NullpunktX 20, the value is
                // floor(100456.7) = 100456.
                t.setzeText(s, XPos,
                            ZahlText(std::floor(1000 * (MmAusBildX(a, p.x) - a.NullpunktX))));
                t.setzeText(s, YPos,
                            ZahlText(std::floor(1000 * (MmAusBildY(a, p.y) - a.NullpunktY))));
            }
        }
    }
    m.MausTasteUnten = false;
    ui.mauszeigerSetzen(0);
    // The redraw also shows a moved point and the new selection.
    bild_.BildZeichnen();
}

void Maus::PunktWaehlen() {
    Programmzustand& z = bild_.zustand();
    const Ansichtszustand& a = z.ansicht;
    const Punkttabelle& t = z.tabelle;
    Sanduhr sanduhr(bild_.oberflaeche());
    if (t.leer()) {
        bild_.hauptfenster().punktNrZeigen("0");
        return;
    }
    double x1 = AufHundertstelAbrunden(MmAusBildX(a, a.maus.MausUnten.x));
    double x2 = AufHundertstelAbrunden(MmAusBildX(a, a.maus.MausOben.x));
    double y1 = AufHundertstelAbrunden(MmAusBildY(a, a.maus.MausUnten.y));
    double y2 = AufHundertstelAbrunden(MmAusBildY(a, a.maus.MausOben.y));
    // The frame is sorted, so it may be dragged in any direction.
    double xMin = std::fmin(x1, x2), xMax = std::fmax(x1, x2);
    double yMin = std::fmin(y1, y2), yMax = std::fmax(y1, y2);
    for (int r = 2; r <= t.anzahl() - 1; ++r) {
        double x = a.NullpunktX + t.zahlOderNull(r, XPos) / 1000;
        double y = a.NullpunktY + t.zahlOderNull(r, YPos) / 1000;
        // The comparisons are strict, so a click without dragging (a zero-sized frame) selects
        // nothing. The first matching row in table order wins.
        if (xMin < x && x < xMax && yMin < y && y < yMax) {
            z.auswahl.AktuelleZeile = r;
            double nr = t.zahlOderNull(r, NR);
            // An NR outside ±2e9 gives object 0 instead of overflowing the int conversion.
            z.auswahl.AktuellesObjekt = std::fabs(nr) < 2e9 ? static_cast<int>(nr) : 0;
            return;
        }
    }
}

}  // namespace kelvano
