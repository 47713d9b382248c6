// Zoom der Zeichnungsansicht: Seite, +, −, Rechteck, Objekt, dazu die Rollbalken.
#include <algorithm>
#include <cmath>

#include "core/Zahlen.h"
#include "view/Bild.h"

namespace kelvano {

namespace {

// Rounds with GeradeRunden and clamps the result to ±2e9 so the int32 cast stays in range. A NaN
// fails the test `r > -2e9` and comes back as -2000000000.
int32_t GanzeEinheiten(double wert) {
    double r = GeradeRunden(wert);
    if (!(r > -2e9)) return -2000000000;
    if (r > 2e9) return 2000000000;
    return static_cast<int32_t>(r);
}

}  // namespace

// Builds the whole-page window at origin 0,0. It uses the picture size the next redraw will set
// for the current window size, plus a margin of 100 units on width and height. If that geometry is
// invalid or empty, it falls back to the stored picture area size.
void BildVerwaltung::seitenfensterSetzen() {
    Ansichtszustand& a = z_.ansicht;
    // Bildgröße, die das nächste Neuzeichnen bei der jetzigen Fenstergröße setzt
    Bildgeometrie g = GeometrieBerechnen(z_.daten, umgebung_.fensterlage());
    if (g.gueltig && g.BildBreite > 0 && g.BildHoehe > 0) {
        a.fenster = {0, 0, g.BildBreite + 100.0, g.BildHoehe + 100.0};
    } else {
        a.fenster = {0, 0, a.BildflaecheBreite, a.BildflaecheHoehe};
    }
}

// The page window and hidden scroll bars belong together. RollbalkenSichtbar is cleared here
// before the bars are hidden.
void BildVerwaltung::AnsichtZuruecksetzen() {
    seitenfensterSetzen();
    z_.ansicht.RollbalkenSichtbar = false;
    umgebung_.rollbalkenVerbergen();
}

void BildVerwaltung::ZoomSeite() {
    AnsichtZuruecksetzen();
    BildZeichnen();
}

// Zooms in by halving the visible window's width and height. It refuses once either side is
// already below 100 units, which sets a lower bound on the window size.
void BildVerwaltung::ZoomPlus() {
    Sichtfenster& f = z_.ansicht.fenster;
    double w = f.breite, h = f.hoehe;
    if (w < 100 || h < 100) return;  // Zoomgrenze
    // Oben rückt um ein Viertel der Breite, links um ein Viertel der Höhe
    f.oben += w / 4;
    f.links += h / 4;
    f.breite = w / 2;
    f.hoehe = h / 2;
    // Must run before BildZeichnen because it can snap links/oben to whole units and clamp them
    // into the scroll range. The redraw then shows the corrected window.
    RollbalkenAnpassen();
    ui_.mauszeigerSetzen(0);
    BildZeichnen();
}

// Enlarges the window by 1.5 on each axis, for example from 400x300 to 600x450. If either side
// would exceed the picture area, it switches to the full page instead. Both branches end by
// resetting the cursor to the cross and MausModus to 0.
void BildVerwaltung::ZoomMinus() {
    Ansichtszustand& a = z_.ansicht;
    Sichtfenster& f = a.fenster;
    double w = f.breite, h = f.hoehe;
    double w2 = 1.5 * w, h2 = 1.5 * h;
    if (w2 > a.BildflaecheBreite || h2 > a.BildflaecheHoehe) {
        ZoomSeite();
    } else {
        f.breite = w2;
        f.hoehe = h2;
        f.oben -= w / 4;
        f.links -= h / 4;
        RollbalkenAnpassen();
        BildZeichnen();
    }
    umgebung_.bildZeigerSetzen(BildZeiger::Kreuz);
    a.MausModus = 0;
    ui_.mauszeigerSetzen(0);
}

// Corners may come in any order. Sides under 30 units are rejected, and the negated test also
// rejects NaN. Dividing by the smaller ratio keeps the window's aspect ratio while covering the
// rectangle on both axes. Example: window 1000x800 and rectangle 200x100 give factor min(5, 8) =
// 5, so the new window is 200x160. There is no redraw here; a true result tells the caller to
// redraw.
bool BildVerwaltung::rechteckSetzen(double x1, double x2, double y1, double y2) {
    Sichtfenster& f = z_.ansicht.fenster;
    double rw = std::fabs(x2 - x1), rh = std::fabs(y2 - y1);
    if (!(rw >= 30 && rh >= 30)) return false;
    // An empty window (nothing drawn yet) is first replaced by the page window so the ratios below
    // are defined.
    if (!(f.breite > 0 && f.hoehe > 0)) seitenfensterSetzen();
    if (!(f.breite > 0 && f.hoehe > 0)) return false;  // noch kein Bild
    f.links = std::max(std::min(x1, x2), -60.0);
    f.oben = std::min(y1, y2);
    double faktor = std::min(f.breite / rw, f.hoehe / rh);
    f.breite /= faktor;
    f.hoehe /= faktor;
    RollbalkenAnpassen();
    ui_.mauszeigerSetzen(0);
    return true;
}

// Identical corners mean a click without dragging, which acts as a plain zoom-in.
void BildVerwaltung::ZoomRechteck(double x1, double x2, double y1, double y2) {
    if (x1 == x2 && y1 == y2) {
        ZoomPlus();
        return;
    }
    if (rechteckSetzen(x1, x2, y1, y2)) BildZeichnen();
}

// Collects the bounding box of every table row whose NR equals the current object. XPos/YPos are
// divided by 1000 before use.
void BildVerwaltung::ZoomObjekt() {
    const Ansichtszustand& a = z_.ansicht;
    const int objekt = z_.auswahl.AktuellesObjekt;
    if (objekt <= 0) return;
    const Punkttabelle& t = z_.tabelle;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool gefunden = false;
    for (int r = 1; r <= t.anzahl() - 1; ++r) {
        if (t.zahlOderNull(r, NR) != objekt) continue;
        double x = t.zahlOderNull(r, XPos) / 1000, y = t.zahlOderNull(r, YPos) / 1000;
        if (!gefunden) {
            minX = maxX = x;
            minY = maxY = y;
            gefunden = true;
        }
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    if (!gefunden) return;  // Objektnummer gibt es nicht
    // Converts the box to picture units with Massstab and the origin, flips Y through BildHoehe,
    // and adds a 100-unit margin. The result is ignored, so a box under 30 units leaves the view
    // unchanged and nothing is redrawn.
    rechteckSetzen(a.Massstab * (a.NullpunktX + maxX) + 100,
                   a.Massstab * (a.NullpunktX + minX) - 100,
                   a.BildHoehe - a.Massstab * (a.NullpunktY + maxY) - 100,
                   a.BildHoehe - a.Massstab * (a.NullpunktY + minY) + 100);
}

// Does nothing while the main window is minimized. The scroll range is the picture area, the large
// step is the visible window size, and the small step is a tenth of that, at least 1. Example:
// window width 400 gives hGross 400 and hKlein 40.
void BildVerwaltung::RollbalkenAnpassen() {
    if (umgebung_.fensterlage().minimiert) return;
    Ansichtszustand& a = z_.ansicht;
    Sichtfenster& f = a.fenster;
    Rollbalken& r = a.rollbalken;
    r.hMax = std::max(0, GanzeEinheiten(a.BildflaecheBreite));
    r.vMax = std::max(0, GanzeEinheiten(a.BildflaecheHoehe));
    // Werte über dem Maximum würden den Rollbalken sprengen: begrenzen
    int32_t h = f.links > 0 ? std::min(GanzeEinheiten(f.links), r.hMax) : 0;
    int32_t v = f.oben > 0 ? static_cast<int32_t>(std::min<double>(std::floor(f.oben), r.vMax)) : 0;
    r.hGross = std::max(1, GanzeEinheiten(f.breite));
    r.hKlein = std::max(1, GanzeEinheiten(r.hGross / 10.0));
    r.vGross = std::max(1, GanzeEinheiten(f.hoehe));
    r.vKlein = std::max(1, GanzeEinheiten(r.vGross / 10.0));
    // Ein geänderter Wert setzt wie jede Wertänderung den Fensterrand
    if (h != r.hWert) {
        r.hWert = h;
        f.links = h;
    }
    if (v != r.vWert) {
        r.vWert = v;
        f.oben = v;
    }
    a.RollbalkenSichtbar = true;
    umgebung_.rollbalkenZeigen(r);
}

// Takes the new scroll bar value as the window edge on that axis and redraws.
void BildVerwaltung::Rollen(bool waagrecht, int32_t wert) {
    Ansichtszustand& a = z_.ansicht;
    if (waagrecht) {
        a.rollbalken.hWert = wert;
        a.fenster.links = wert;
    } else {
        a.rollbalken.vWert = wert;
        a.fenster.oben = wert;
    }
    BildZeichnen();
}

}  // namespace kelvano
