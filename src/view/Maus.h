// Die Maus auf dem Bild: Punkt fassen und verschieben, Rahmen wählen, Zoommodus, Tooltips.
#pragma once

#include <functional>
#include <string>

#include "view/Bild.h"

namespace kelvano {

// Tasten wie beim Loslassen gemeldet
enum MausKnopf : int { Links = 1, Rechts = 2, Mitte = 4 };

// Was nach dem Loslassen andere Fenster übernehmen
struct MausHaken {
    // Verbinden wartet auf den zweiten Endpunkt
    std::function<bool()> verbindenAktiv;
    // Zweiter Schritt des Verbindens, nach der Wahl durch den Rahmen
    std::function<void()> verbindenZweiterSchritt;
    // Fenster "Punkte" für AktuelleZeile
    std::function<void()> punktDialog;
    // Fenster "Eigenschaften" für AktuellesObjekt
    std::function<void()> eigenschaften;
};

// Texte der Tooltips des Bildes
inline constexpr const char* ToolTipZoom = "linke Maustaste + Zoom / recht Maustaste - Zoom ";
inline constexpr const char* ToolTipVerbinden =
    "mit linke Maustaste Anfangs- oder Endpunkt markieren zu verbinden";

class Maus {
  public:
    explicit Maus(BildVerwaltung& bild) : bild_(bild) {}

    MausHaken& haken() { return haken_; }

    // Ereignisse des Bildes; Positionen in logischen Bildkoordinaten
    void druecken(Bildpunkt p);
    void bewegen(Bildpunkt p, bool linksGehalten);
    void loslassen(Bildpunkt p, int taste);

    // Linke Taste auf ZommPlusBTN
    void zoomModusStarten();
    // Tooltip des Bildes; mit ToolTexteEin = −1 immer leer
    void toolTipSetzen(const std::string& text);

    void PunktFassen();
    void PunktWaehlen();

  private:
    enum class Form { Rechteck, Linie, ZweiLinien };
    void gummiband(Form form);
    void formZeichnen(Form form, const Bildpunkt& p);
    bool verbindenAktiv() const { return haken_.verbindenAktiv && haken_.verbindenAktiv(); }

    BildVerwaltung& bild_;
    MausHaken haken_;
};

}  // namespace kelvano
