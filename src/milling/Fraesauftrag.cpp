// Der Auftrag eines Fräslaufs: Schrittspalten, Kopie der Objekte, Felder, Wahl der NC-Drive-Datei.
#include "milling/Fraesauftrag.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core/Zahlen.h"
#include "geometry/Kontur.h"

namespace kelvano {

// Recomputes all contours first so that the step columns come from the current correction values.
// A table with no rows returns false before any column is written.
bool FraesenVorbereiten(Befehlskontext& k) {
    Sanduhr sanduhr(k.ui);
    AlleKonturenBerechnen(k);
    Punkttabelle& t = k.z.tabelle;
    if (t.anzahl() == 0) return false;
    const Maschinen_Daten& d = k.z.daten;
    // Rows run from 1 to anzahl() − 1, so the last row, the end row, keeps its step columns. X and
    // Y come from the corrected columns and Z from ZPos; empty cells count as 0.
    for (int r = 1; r <= t.anzahl() - 1; ++r) {
        t.setzeZahl(r, XStepDaten, SchritteAusMikrometerX(d, t.zahlOderNull(r, XKorektur)));
        t.setzeZahl(r, YStepDaten, SchritteAusMikrometerY(d, t.zahlOderNull(r, YKorektur)));
        t.setzeZahl(r, ZStepDaten, SchritteAusMikrometerZ(d, t.zahlOderNull(r, ZPos)));
    }
    return true;
}

FraesAuftrag FraesAuftragBauen(const Punkttabelle& t, int form, const FraesOptionen& o) {
    FraesAuftrag a;
    a.form = form;
    a.optionen = o;
    const int n = t.anzahl();
    if (n < 2) return a;
    // Erste und letzte Zeile eines Objekts nach seiner Nummer: die letzte passende Zeile und die
    // Zahl der passenden (erste = letzte − Zahl + 1)
    struct Lage {
        int letzte = 0, zahl = 0;
    };
    // Keyed by the NR value as read. The range rule erste = letzte − zahl + 1 holds only when all
    // rows of one NR are adjacent. Example: NR 3 in rows 4, 5 and 6 gives letzte 6, zahl 3, erste
    // 4.
    std::unordered_map<double, Lage> lagen;
    for (int r = 1; r <= n - 1; ++r) {
        Lage& l = lagen[t.zahlOderNull(r, NR)];
        l.letzte = r;
        ++l.zahl;
    }
    for (int r = 1; r <= n - 1; ++r) {
        // Each row with pen G00 yields one object. The map lookup below always hits, since the
        // first pass visited the same rows.
        if (!t.penIst(r, PenEilgang)) continue;
        const double nr = t.zahlOderNull(r, NR);
        const Lage& l = lagen[nr];
        FraesObjekt ob;
        // Clamping before the cast keeps the conversion inside the int range. The step and angle
        // values below are clamped the same way.
        ob.nr = static_cast<int>(std::clamp(nr, -2e9, 2e9));
        ob.letzteZeile = l.letzte;
        ob.ersteZeile = l.letzte - l.zahl + 1;
        // Tool, feeds, infeed and depth all come from the object's first row.
        const int f = ob.ersteZeile;
        ob.WerkzeugName = t.text(f, Werkzeug_Art);
        ob.WerkzeugDurchmesser = t.zahlOderNull(f, Durchmesser);
        ob.VorschubXY = t.zahlOderNull(f, XYmin);
        ob.VorschubZ = t.zahlOderNull(f, Zmin);
        ob.Zustellung = t.zahlOderNull(f, Z_Max_Zu);
        ob.Tiefe = GeradeRunden(t.zahlOderNull(f, ZStepDaten));
        if (form == NCPilot) ob.nc = NcObjektAusTabelle(t, f, ob.letzteZeile);
        // Die Punkte auch für den NC Pilot: aus ihnen rechnet die Schätzung der Dauer
        if (form != Beamicon && form != NCDrive) {
            ob.punkte.reserve(static_cast<size_t>(ob.letzteZeile - f + 1));
            for (int i = f; i <= ob.letzteZeile; ++i) {
                auto schritte = [&](Spalte s) {
                    return static_cast<int32_t>(
                        std::clamp(GeradeRunden(t.zahlOderNull(i, s)), -2e9, 2e9));
                };
                ob.punkte.push_back(
                    {schritte(XStepDaten), schritte(YStepDaten),
                     static_cast<int32_t>(std::clamp(Fix(t.zahlOderNull(i, Winkel)), -2e9, 2e9))});
            }
        }
        a.objekte.push_back(std::move(ob));
    }
    // Taken from row n − 1, the row before the end row. It is the last row that FraesenVorbereiten
    // gives step values.
    a.letzteX = t.zahlOderNull(n - 1, XStepDaten);
    a.letzteY = t.zahlOderNull(n - 1, YStepDaten);
    // Stream forms keep a shared copy of the whole table instead of points, since their stream
    // reads rows by number (ersteZeile … letzteZeile).
    if (form == Beamicon || form == NCDrive) a.tabelle = std::make_shared<const Punkttabelle>(t);
    return a;
}

int ObjektNrAusFeld(const std::string& text) {
    // Empty, unreadable, zero, negative and NaN input all give 0; the negated comparison also
    // catches NaN. Larger values are rounded and capped at 2e9, so a value of 3.6 gives 4.
    const double wert = GebietsZahlOptional(text).value_or(0);
    if (!(wert > 0)) return 0;
    return static_cast<int>(std::min(GeradeRunden(wert), 2e9));
}

int WechselhoeheAusFeld(const std::string& text) {
    // Only an empty field gives the default 5; unreadable text gives 0. The value is truncated and
    // held to the 16-bit range, so a value of 7.9 gives 7.
    if (text.empty()) return 5;
    const double wert = GebietsZahlOptional(text).value_or(0);
    return static_cast<int>(std::clamp(Fix(wert), -32768.0, 32767.0));
}

std::string WinkelFeldText(const std::string& text) {
    if (text.empty()) return "15";
    const double wert = FuehrendeZahl(text);
    // Only the upper bound applies to the text: 50 shows as 45, while negative values pass through
    // unchanged.
    if (wert > 45) return "45";
    return PunktText(wert);
}

int WinkelAusFeld(const std::string& text) {
    if (text.empty()) return 15;
    // Clamped to [−1e6, 45] before rounding, so 50 gives 45 and the result always fits an int.
    return static_cast<int>(GeradeRunden(std::clamp(FuehrendeZahl(text), -1e6, 45.0)));
}

std::optional<std::string> NcDateiWaehlen(Dateiauswahl& auswahl, const std::string& letzterPfad) {
    DateiDialog dialog;
    dialog.titel = "speichern von KLV Datei";
    dialog.filter = "NC Datei|*.nc |DIN Datei|*.din";
    dialog.filterIndex = 1;
    dialog.startOrdner = letzterPfad;
    dialog.speichern = true;
    const std::optional<DateiWahl> wahl = auswahl.waehlen(dialog);
    // Nothing is returned for a cancel, an empty name, or a file part that is empty or the bare
    // pattern *.KLW.
    if (!wahl || wahl->name.empty()) return std::nullopt;
    std::string name = wahl->name;
    const size_t schraeg = name.find_last_of('/');
    const std::string datei = schraeg == std::string::npos ? name : name.substr(schraeg + 1);
    if (datei.empty() || datei == "*.KLW") return std::nullopt;
    // Die eigene Endung weicht der des Filters ("teil.KLW" wird "teil.nc")
    const size_t punkt = name.find_last_of('.');
    // The dot must lie after the last slash and must not be the first character of the file part.
    // So /a/.x keeps its dot and becomes /a/.x.nc.
    if (punkt != std::string::npos && (schraeg == std::string::npos || punkt > schraeg) &&
        punkt > (schraeg == std::string::npos ? 0 : schraeg + 1))
        name.erase(punkt);
    // Any filter index other than 2 gives .nc.
    return name + (wahl->filterIndex == 2 ? ".din" : ".nc");
}

}  // namespace kelvano
