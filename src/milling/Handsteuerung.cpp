// Handsteuerung: Regeln der Felder und Tasten, Fahrten von Hand im Maschinenfaden.
#include "milling/Handsteuerung.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Zahlen.h"
#include "milling/Arbeitsbereich.h"
#include "motion/Handfahrt.h"

namespace kelvano {
namespace {

using Umrechnung = int32_t (*)(const Maschinen_Daten&, double);
// Indexed by axis (0 = X, 1 = Y, 2 = Z), so the loops below convert a micrometre distance to steps
// with each axis's own conversion.
constexpr Umrechnung SchritteJeAchse[3] = {SchritteAusMikrometerX, SchritteAusMikrometerY,
                                           SchritteAusMikrometerZ};

// Eine negative Geschwindigkeit fährt nicht (sie kröche mit einem Schritt je Sekunde)
bool TempoGut(Maschine& m, const Handtempo& t) {
    // Both speeds must be zero or positive; zero passes this check.
    if (t.xy >= 0 && t.z >= 0) return true;
    // The false return makes every caller return before it sets the hand speed or moves.
    m.ui.meldung(NegativesTempoText, "Fehler", Symbol::Information);
    return false;
}

// Only nonzero entries are written, each stored as an int16_t direction, in the order X, Y, Z.
void RichtungenSetzen(Bewegungszustand& z, const std::array<int, 3>& r) {
    // Eine Achse ohne Fahrt behält ihre Richtung
    if (r[0] != 0) z.FahrRichtungX = static_cast<int16_t>(r[0]);
    if (r[1] != 0) z.FahrRichtungY = static_cast<int16_t>(r[1]);
    if (r[2] != 0) z.FahrRichtungZ = static_cast<int16_t>(r[2]);
}

// Der angezeigte Wert einer Position in mm ("#,##0.000")
double Angezeigt(double millimeter) {
    // Formats the value with three decimals and parses it back, so callers work with the position
    // as the user sees it rather than the raw millimetre value.
    return GebietsZahl(TausenderFormat(millimeter));
}

}  // namespace

// TempoGut shows this text whenever either hand speed is below zero.
const char* const NegativesTempoText =
    "Eine Geschwindigkeit darf nicht negativ sein.\nBitte unter \"Verfahrgeschwindigkeit\" eine "
    "Geschwindigkeit in mm/min eingeben.";

std::optional<int> TippknopfDerTaste(int zeichen) {
    // Only the characters '0' to '9' map to a button; e.g. '7' gives index 7, the "-X+Y" entry of
    // Tippknoepfe.
    if (zeichen < '0' || zeichen > '9') return std::nullopt;
    return zeichen - '0';
}

std::string XSchrittText(const Maschinen_Daten& d) {
    // One X step converted to millimetres, which makes this the smallest jog distance that
    // TippwegPruefen accepts.
    return ZahlText(MillimeterAusSchrittenX(d, 1));
}

std::optional<std::string> TippwegDerTaste(int zeichen) {
    if (zeichen == '+') return "1,00";
    if (zeichen == '-') return "0,01";
    return std::nullopt;
}

std::string TippwegPruefen(const Maschinen_Daten& d, const std::string& text) {
    const std::optional<double> weg = GebietsZahlOptional(text);
    // An empty text, a non-number or a value below one X step is replaced by the X step text; an
    // accepted text is returned exactly as typed, not reformatted.
    if (!weg || *weg < MillimeterAusSchrittenX(d, 1)) return XSchrittText(d);
    return text;
}

std::array<std::string, 6> TippTooltips(const std::string& weg) {
    constexpr const char* richtungen[6] = {"- X", "+ X", "- Y", "+ Y", "- Z", "+ Z"};
    std::array<std::string, 6> tipps;
    // The six texts follow the order of AchsTippknoepfe; e.g. weg "0,1" gives tipps[1] = "um 0,1
    // mm in + X verfahren".
    for (size_t i = 0; i < tipps.size(); ++i)
        tipps[i] = "um " + weg + " mm in " + richtungen[i] + " verfahren";
    return tipps;
}

Handtempo HandtempoLesen(const std::string& xy, const std::string& z) {
    // A field that does not parse counts as 0 instead of failing, so a later move sees zero feed.
    return {GebietsZahlOptional(xy).value_or(0), GebietsZahlOptional(z).value_or(0)};
}

std::optional<int32_t> HandtempoUebernehmen(std::string& text) {
    // An empty field is rewritten in the caller's own string, so the caller's text becomes "150".
    if (text.empty()) text = "150";
    const double wert = GeradeRunden(FuehrendeZahl(text));
    // Negative speeds yield no value; zero is accepted.
    if (wert < 0) return std::nullopt;
    // Values above the int32_t range are clamped, e.g. 3e9 becomes 2147483647, so the cast cannot
    // overflow.
    return static_cast<int32_t>(
        std::min(wert, static_cast<double>(std::numeric_limits<int32_t>::max())));
}

// Any field that is not Z uses the X lead and step count (SteigungX, StepsX), so the X/Y field
// gets its frequency from the X axis.
std::string FrequenzText(const Maschinen_Daten& d, const std::string& feld, bool zAchse) {
    const double f = GebietsZahlOptional(feld).value_or(0);
    // Ohne Vorschub 0 Hz (die Fahrt meldet dann "Vorschub fehlt")
    const double hz = f == 0   ? 0
                      : zAchse ? SchrittFrequenzFuer(f, d.SteigungZ, d.StepsZ)
                               : SchrittFrequenzFuer(f, d.SteigungX, d.StepsX);
    return ZahlText(hz) + " Hz";
}

void HandsteuerungLaden(Maschine& m, bool referenzAufruf) {
    // Both flags are set first; a referenzAufruf also zeroes all three positions, and the display
    // is then refreshed once with the result.
    m.bewegung.zustand.AusgabeAktiv = -1;
    m.bewegung.geschwindigkeiten.BremsenAmEnde = 1;
    // Zum Messen zählen die Positionen vom Referenzpunkt, an dem die Maschine jetzt steht
    if (referenzAufruf)
        m.positionen.PositionX = m.positionen.PositionY = m.positionen.PositionZ = 0;
    m.bewegung.fahren.PositionAnzeigen();
}

// Converts the jog distance to steps for each moving axis and checks the signed counts against the
// work area; only then are ramp, speed and directions changed and the move issued.
void TippFahren(Maschine& m, const Tippfahrt& t, Steuerungsanschluss& s) {
    if (!TempoGut(m, t.tempo)) return;
    // The sign of wegMillimeter is dropped; the direction comes only from t.richtung.
    const double mikrometer = std::fabs(t.wegMillimeter) * 1000;
    std::array<int32_t, 3> n{0, 0, 0};
    std::array<int64_t, 3> fahrt{0, 0, 0};
    for (size_t a = 0; a < 3; ++a) {
        if (t.richtung[a] == 0) continue;
        // Each moving axis gets at least one step, so a jog shorter than one step still moves;
        // axes with direction 0 keep n = 0.
        n[a] = std::max<int32_t>(1, SchritteJeAchse[a](m.daten, mikrometer));
        // These signed 64-bit counts are what the work-area check sees; e.g. direction −1 and n =
        // 500 gives −500.
        fahrt[a] = int64_t{t.richtung[a]} * n[a];
    }
    // Returns before anything in m.bewegung changes, so a rejected jog leaves ramp, speed and
    // directions as they were.
    if (!ArbeitsbereichPruefen(m, fahrt)) return;
    Bewegung& b = m.bewegung;
    // Without vonVorn the ramp index left by the previous jog stays.
    if (t.vonVorn) b.geschwindigkeiten.RampenIndex = 1;
    b.geschwindigkeiten.HandGeschwindigkeitSetzen(t.tempo.xy, t.tempo.z);
    RichtungenSetzen(b.zustand, t.richtung);
    // Only with NCPilot output, the connection's einzelneFahrt runs before backlash compensation
    // and the move.
    if (m.daten.AusgabeForm == NCPilot) s.einzelneFahrt(m);
    // Directions are stored first, so Spielausgleich and Verfahren both run with this jog's
    // directions already in b.zustand.
    b.fahren.Spielausgleich();
    b.fahren.Verfahren(n[0], n[1], n[2]);
}

void StreckeFahren(Maschine& m, const Handstrecke& h, Steuerungsanschluss& s) {
    if (!TempoGut(m, h.tempo)) return;
    std::array<int64_t, 3> fahrt{0, 0, 0};
    for (size_t a = 0; a < 3; ++a) {
        const double mikrometer = h.millimeter[a] * 1000;
        // Steps are computed from the absolute distance and the sign is restored afterwards; e.g.
        // −2.5 mm gives −2500 µm, n steps, fahrt = −n.
        const int64_t n = SchritteJeAchse[a](m.daten, std::fabs(mikrometer));
        fahrt[a] = mikrometer < 0 ? -n : n;
    }
    if (!ArbeitsbereichPruefen(m, fahrt)) return;
    if (m.daten.AusgabeForm == NCPilot) s.einzelneFahrt(m);
    Streckenfahrt f;
    f.xMillimeter = h.millimeter[0];
    f.yMillimeter = h.millimeter[1];
    f.zMillimeter = h.millimeter[2];
    f.tempoXY = h.tempo.xy;
    f.tempoZ = h.tempo.z;
    f.spindel = h.spindel;
    // Unlike TippFahren, the millimetre distances go to StreckeVerfahren; the step counts in fahrt
    // serve only the work-area check.
    StreckeVerfahren(m.bewegung, m.daten, f);
}

std::optional<StromFahrt> StromFahrtBerechnen(const std::array<std::string, 3>& angezeigt,
                                              const std::array<std::string, 3>& getippt,
                                              const std::string& tempoXY) {
    StromFahrt f;
    for (size_t a = 0; a < 3; ++a) {
        const auto alt = GebietsZahlOptional(angezeigt[a]);
        const auto weg = GebietsZahlOptional(getippt[a]);
        // An unparsable field on any axis aborts the whole calculation; no partial result is
        // returned.
        if (!alt || !weg) return std::nullopt;
        // E.g. displayed "10,000" plus typed "2,5" gives neu[0] = 12.5.
        f.neu[a] = *alt + *weg;
    }
    // StreamZeile macht jedes "," zu "."
    f.zeile = "# G01 X" + ZahlText(f.neu[0]) + " Y" + ZahlText(f.neu[1]) + " Z" +
              ZahlText(f.neu[2]) + " F" + tempoXY + "\r";
    return f;
}

bool StromFahrtSenden(Maschine& m, const StromFahrt& f, Steuerungsanschluss& s) {
    // Nothing is written while the port is closed; the message appears only if a connection exists
    // at all, yet false is returned either way.
    if (!s.portOffen(m)) {
        if (s.vorhanden()) m.ui.meldung("Port ist nicht geöfnet", "Fehler", Symbol::Information);
        return false;
    }
    s.streamZeile(m, f.zeile);
    return true;
}

bool MaterialNullpunktAnfahren(Maschine& m, const Handtempo& t) {
    const Maschinen_Daten& d = m.daten;
    const Positionen& p = m.positionen;
    const std::array<double, 3> mm{Angezeigt(MillimeterAusSchrittenX(d, p.PositionX)),
                                   Angezeigt(MillimeterAusSchrittenY(d, p.PositionY)),
                                   Angezeigt(MillimeterAusSchrittenZ(d, p.PositionZ))};
    // Any Z below 1 mm, including negative values, stops here before any speed or direction is
    // set.
    if (mm[2] < 1) {
        m.ui.meldung(
            "Bitte Z-Schlitten manuell aus \ndem Gefahrenbereich fahren !\n(midestens 1 mm über "
            "die Materialoberkante)",
            "Achtung", Symbol::Information);
        return false;
    }
    if (!TempoGut(m, t)) return false;
    std::array<int32_t, 3> n{};
    std::array<int, 3> richtung{};
    std::array<int64_t, 3> fahrt{};
    for (size_t a = 0; a < 3; ++a) {
        // Each axis moves back by its displayed distance; e.g. X at 12.5 mm gives 12500 µm, n[0]
        // steps and direction −1.
        n[a] = SchritteJeAchse[a](d, std::fabs(mm[a] * 1000));
        // A displayed position of exactly 0 takes direction +1.
        richtung[a] = mm[a] > 0 ? -1 : 1;
        fahrt[a] = int64_t{richtung[a]} * n[a];
    }
    if (!ArbeitsbereichPruefen(m, fahrt)) return false;
    Bewegung& b = m.bewegung;
    b.geschwindigkeiten.HandGeschwindigkeitSetzen(t.xy, t.z);
    RichtungenSetzen(b.zustand, richtung);
    b.fahren.Spielausgleich();
    // Erst X und Y über dem Material, dann Z hinunter
    b.fahren.Verfahren(n[0], n[1], 0);
    // Z is issued as a separate second move, after the call for X and Y.
    b.fahren.Verfahren(0, 0, n[2]);
    return true;
}

void PositionenNullen(Maschine& m, const std::array<bool, 3>& achsen, Steuerungsanschluss& s) {
    Positionen& p = m.positionen;
    // Passt ein Wert nicht in den Rahmen der Steuerung, bleibt alles, wie es war
    if (m.daten.AusgabeForm == NCPilot &&
        !s.positionSetzen(m, achsen[0] ? 0 : p.PositionX, achsen[1] ? 0 : p.PositionY,
                          achsen[2] ? 0 : p.PositionZ, 0))
        return;
    // For every other output form the positions are zeroed locally without contacting the
    // connection.
    if (achsen[0]) p.PositionX = 0;
    if (achsen[1]) p.PositionY = 0;
    if (achsen[2]) p.PositionZ = 0;
    m.bewegung.fahren.PositionAnzeigen();
}

std::optional<Referenzergebnis> ReferenzPunktAnfahren(Maschine& m, Steuerungsanschluss& s,
                                                      const Referenzhaken& h) {
    // With NCPilot the controller runs the reference travel itself, and no Referenzergebnis comes
    // back to the caller.
    if (m.daten.AusgabeForm == NCPilot) {
        s.ncReferenzfahrt(m);
        return std::nullopt;
    }
    return ReferenzFahrt(m.bewegung, m.daten, m.positionen, m.ui, h);
}

void NotAusZuruecksetzen(Maschine& m, Steuerungsanschluss& s) {
    // The motion state is reset before any port is reopened.
    m.bewegung.notAusZuruecksetzen();
    // Nur NC Pilot und Beamicon haben einen Port, der neu geöffnet wird
    if (m.daten.AusgabeForm == NCPilot || m.daten.AusgabeForm == Beamicon) s.portNeuOeffnen(m);
}

void SpindelSchalten(Maschine& m, bool ein, const Handtempo& t) {
    Bewegung& b = m.bewegung;
    b.zustand.SpindelEin = ein ? 1 : 0;
    if (!TempoGut(m, t)) return;
    b.geschwindigkeiten.HandGeschwindigkeitSetzen(t.xy, t.z);
    // A move of zero steps on every axis writes only the outputs, including the new spindle state.
    b.fahren.Verfahren(0, 0, 0);
}

void StatusTakt(Maschine& m, Steuerungsanschluss& s) {
    // The status is queried before the positions are shown.
    s.statusAbfragen(m);
    m.bewegung.fahren.PositionAnzeigen();
}

void WerkzeugwechselEnde(Maschine& m) {
    m.bewegung.zustand.AusgabeAktiv = 0;
    // The current height becomes Z = 0 only in the stored position; no move takes place.
    m.positionen.PositionZ = 0;
    // Auch ohne AusgabeAktiv: das Hauptfenster zeigt Z = 0
    m.abbild.positionenZeigen(m.positionen);
    // The callback may be empty, so it is checked before the call.
    if (m.bewegung.hilfen.anzeigeGeaendert) m.bewegung.hilfen.anzeigeGeaendert();
    m.ui.meldung("Z position ist als Nullebene Gesetzt worden !", "", Symbol::Keins);
}

}  // namespace kelvano
