// DXF-Import: Zeilen aus den Registern anhängen, Polylinien-Scheitel, Wölbungsbögen und Kreisbögen.
#include <cmath>

#include "core/Laufzeitfehler.h"
#include "core/Zahlen.h"
#include "files/DxfLeser.h"

namespace kelvano {

namespace {

// Mehr als zehn volle Umläufe hat kein Bogen einer Zeichnung; größere Winkelbereiche kommen
// nur aus kaputten Dateien und würden Millionen Punkte erzeugen.
constexpr double GroessterBogen = 3600;  // Grad

// Ein Wölbungsbogen, der höchstens so weit von seiner Sehne abweicht, ist eine gerade Strecke
constexpr double GeradeBis = 1;  // µm

// Pfeilhöhe (größter Abstand des Bogens von der Sehne) eines Bogens mit dem Mittelpunktswinkel
// winkel über der Sehne (dx, dy): h = s/2 · |tan(winkel/4)|, also s/2 · |Wölbung|, für jeden
// Winkel unter einem Umlauf. Ist sie nicht größer als GeradeBis, wird der Bogen nicht gerechnet:
// sein Radius ginge gegen unendlich und die Formel für den Mittelpunkt verlöre alle Stellen
// (eine Wölbung von 1e-16 auf 10 mm Sehne verschob den Scheitel um Millimeter).
bool WoelbungIstGerade(double dx, double dy, double winkel, double pi) {
    double sehne = std::sqrt(dx * dx + dy * dy);
    return sehne / 2 * std::fabs(std::tan(winkel / 4 * pi / 180)) <= GeradeBis;
}

}  // namespace

void DxfLeser::DxfZeileAnhaengen() {
    int32_t& farbe = gedaechtnis_.farbe;
    if (farbe == 7 || farbe == 15) farbe = 1;
    if (farbe < 1) farbe = 1;
    if (farbe > 14) farbe = 12;
    int32_t x = Lang(x_), y = Lang(y_), z = Lang(z_);
    // Die Vorlage kopieren und nur die wechselnden Zellen setzen
    Punkttabelle::Zellen zeile = vorlage_;
    zeile[Objekt] = tabelle_.kodierenZahl(Objektzaehler);
    zeile[Pen] = pen_ == PenKopf      ? Textvorrat::PenKopfZelle
                 : pen_ == PenEnde    ? Textvorrat::PenEndeZelle
                 : pen_ == PenSchnitt ? Textvorrat::PenSchnittZelle
                                      : Textvorrat::PenEilgangZelle;
    zeile[Farbe] = tabelle_.kodierenZahl(farbe);
    zeile[XPos] = tabelle_.kodierenZahl(x);
    zeile[YPos] = tabelle_.kodierenZahl(y);
    zeile[ZPos] = tabelle_.kodierenZahl(z);
    zeile[NR] = zeile[Objekt];
    filter_.anhaengen(zeile);
}

void DxfLeser::DxfScheitel() {
    // 1. Offener Bogen vom vorigen Scheitel hierher; sein letzter Punkt ist die Scheitelzeile
    if (gedaechtnis_.bogenOffen) {
        if (WoelbungIstGerade(x_ - gedaechtnis_.bogenStartX, y_ - gedaechtnis_.bogenStartY,
                              gedaechtnis_.bogenWinkel, pi_))
            z_ = 0;  // gerade zum Scheitel; Z wie nach einem Bogen
        else
            wulstBogen(gedaechtnis_.bogenStartX, gedaechtnis_.bogenStartY, x_, y_,
                       gedaechtnis_.bogenWinkel);
    }
    DxfZeileAnhaengen();
    // 2., 3. Mit Wölbung ist von hier aus ein Bogen offen
    pen_ = PenSchnitt;
    if (wulst_ != 0) {
        gedaechtnis_.bogenOffen = true;
        gedaechtnis_.bogenStartX = x_;
        gedaechtnis_.bogenStartY = y_;
        if (wulst_ == 1)
            gedaechtnis_.bogenWinkel = 180;
        else if (wulst_ == -1)
            gedaechtnis_.bogenWinkel = -180;
        else
            gedaechtnis_.bogenWinkel = 4 * std::atan(wulst_) * 180 / pi_;
    } else {
        gedaechtnis_.bogenOffen = false;
    }
    // 4.
    punktRegisterZuruecksetzen();
}

void DxfLeser::wulstBogen(double px, double py, double vx, double vy, double winkel) {
    // 1., 2. Richtung der Sehne in Grad, abgerundet auf 0,001°
    double dx = vx - px, dy = vy - py;
    double sehne;
    if (dx == 0 && dy == 0)
        sehne = 0;
    else if (dy == 0)
        sehne = dx > 0 ? 360 : 180;
    else if (dx == 0)
        sehne = dy > 0 ? 90 : 270;
    else
        sehne = std::atan(dy / dx) * 180 / pi_ + (dx < 0 ? 180 : dy < 0 ? 360 : 0);
    sehne = Int(sehne * 1000) / 1000;
    // 3. Radius, negativ bei negativem Winkel
    double r = (std::sqrt(dx * dx + dy * dy) / 2) / std::sin(winkel / 2 * pi_ / 180);
    // 4. Richtung von P zum Mittelpunkt
    double phi;
    if (r < 0) {
        phi = sehne - 90 - winkel / 2;
    } else {
        phi = sehne + 90 - winkel / 2;
        if (phi >= 360) phi -= 360;
    }
    // 5. Mittelpunkt auf 0,001 µm abgeschnitten; die Bogenpunkte liegen auf Z 0
    double cx = px + Fix(std::fabs(r) * std::cos(phi * pi_ / 180) * 1000) / 1000;
    double cy = py + Fix(std::fabs(r) * std::sin(phi * pi_ / 180) * 1000) / 1000;
    z_ = 0;
    // 6.
    DxfBogen(cx, cy, r, phi - 180, phi - 180 + winkel);
}

void DxfLeser::DxfBogen(double cx, double cy, double r, double a, double b) {
    // Ein Schritt unter 1° (Einstellung 0 aus dem Dialog) wird der feinste ganze Schritt,
    // damit der Winkel das Ende erreicht
    double s = daten_.KreisAufloesung > 0 ? daten_.KreisAufloesung : 1;
    auto punkt = [&](double theta, double vorzeichen) {
        double t = theta * pi_ / 180;
        x_ = Int(cx + vorzeichen * Fix(r * std::cos(t) * 1000) / 1000);
        y_ = Int(cy + vorzeichen * Fix(r * std::sin(t) * 1000) / 1000);
        DxfZeileAnhaengen();
    };
    if (a > b && r > 0) b += 360;
    if (a == b || !(a < b || a > b)) return;
    double vorzeichen = 1;
    if (a > b) {
        // Im Uhrzeigersinn (Wölbung mit negativem Radius)
        s = -s;
        vorzeichen = -1;
    }
    double bereich = std::fabs(b - a);
    if (bereich > GroessterBogen) throw Laufzeitfehler(Fehler::Ueberlauf);
    // Der Schritt ist auf 0,001° abgerundet und kann daher knapp unter s liegen; bei sehr
    // großen Winkeln kommt der Winkel durch Rundung kaum voran. Die Grenze hält die Schleife
    // in jedem Fall endlich.
    double grenze = bereich / std::fabs(s) * 1.01 + 10;
    double schritte = 0;
    for (double theta = a; s > 0 ? theta <= b - s : theta >= b - s;
         theta = Int((theta + s) * 1000) / 1000) {
        if (++schritte > grenze) throw Laufzeitfehler(Fehler::Ueberlauf);
        punkt(theta, vorzeichen);
        pen_ = PenSchnitt;
    }
    punkt(b, vorzeichen);
}

}  // namespace kelvano
