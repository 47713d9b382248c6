// Grenzen des Arbeitsbereichs: Verfahrwege aus den Einstellungen, Prüfung einer Fahrt.
#include "milling/Arbeitsbereich.h"

#include <algorithm>

#include "core/Zahlen.h"

namespace kelvano {
namespace {

// Wie weit v außerhalb von w liegt (0: drinnen)
int64_t Draussen(const Verfahrweg& w, int64_t v) {
    return v < w.unten ? w.unten - v : v > w.oben ? v - w.oben : 0;
}

}  // namespace

bool ArbeitsbereichGilt(const Maschinen_Daten& d, const Bewegungszustand& b) {
    return b.ReferenzBekannt && d.EndschalterAus != -1 && d.EndschalterAuswerten;
}

std::array<Verfahrweg, 3> Verfahrwege(const Maschinen_Daten& d) {
    // Die Referenzfahrt fährt zum Schalter hin; der Arbeitsbereich liegt auf der anderen Seite
    const int64_t weg[3] = {SchritteAusMikrometerX(d, d.ArbeitsbereichX * 1000.0),
                            SchritteAusMikrometerY(d, d.ArbeitsbereichY * 1000.0),
                            SchritteAusMikrometerZ(d, d.ArbeitsbereichZ * 1000.0)};
    const int seite[3] = {d.EndschalterRichtungX == -1 ? 1 : -1,
                          d.EndschalterRichtungY == -1 ? 1 : -1, -1};
    std::array<Verfahrweg, 3> w;
    for (size_t a = 0; a < 3; ++a) {
        const int64_t ende = seite[a] * weg[a];
        w[a] = {std::min<int64_t>(0, ende), std::max<int64_t>(0, ende)};
    }
    return w;
}

std::optional<std::string> ArbeitsbereichVerletzt(const Maschinen_Daten& d, const Positionen& pos,
                                                  const std::array<int64_t, 3>& schritte) {
    const auto wege = Verfahrwege(d);
    const int64_t ref[3] = {pos.RefPositionX, pos.RefPositionY, pos.RefPositionZ};
    double (*mm[3])(const Maschinen_Daten&, double) = {
        MillimeterAusSchrittenX, MillimeterAusSchrittenY, MillimeterAusSchrittenZ};
    for (size_t a = 0; a < 3; ++a) {
        if (schritte[a] == 0) continue;
        const int64_t ende = ref[a] + schritte[a];
        // Eine Fahrt, die näher an den Verfahrweg heranführt, bleibt erlaubt (nach der
        // Referenzfahrt darf der Zähler um ein paar Schritte draußen stehen)
        if (Draussen(wege[a], ende) == 0 || Draussen(wege[a], ende) <= Draussen(wege[a], ref[a]))
            continue;
        const int64_t rest =
            std::max<int64_t>(0, schritte[a] > 0 ? wege[a].oben - ref[a] : ref[a] - wege[a].unten);
        const std::string achse(1, "XYZ"[a]);
        return "Die Fahrt wird nicht ausgeführt: sie führte die " + achse +
               "-Achse aus dem Arbeitsbereich.\nIn dieser Richtung bleiben bis zur Grenze noch " +
               TausenderFormat(mm[a](d, static_cast<double>(rest))) + " mm.";
    }
    return std::nullopt;
}

bool ArbeitsbereichPruefen(Maschine& m, const std::array<int64_t, 3>& schritte) {
    // Nach einem Halt fährt ohnehin nichts
    if (m.bewegung.zustand.abgebrochen()) return true;
    if (!ArbeitsbereichGilt(m.daten, m.bewegung.zustand)) return true;
    const auto text = ArbeitsbereichVerletzt(m.daten, m.positionen, schritte);
    if (!text) return true;
    m.ui.meldung(*text, "Arbeitsbereich", Symbol::Warnung);
    return false;
}

std::string ReferenzHinweis(const Maschinen_Daten& d, bool referenzBekannt) {
    if (d.EndschalterAus == -1 || !d.EndschalterAuswerten)
        return "Endschalter aus: keine Grenzen des Arbeitsbereichs";
    if (!referenzBekannt) return "Referenzpunkt nicht bekannt: keine Grenzen des Arbeitsbereichs";
    return "Referenzpunkt bekannt: Fahrten bleiben im Arbeitsbereich";
}

}  // namespace kelvano
