// Maschinendaten-Dialog ohne Fenster: Felder füllen, Sofortwirkungen, Feldregeln und "OK".
#include "core/MaschinenDatenDialog.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/Einstellungsdatei.h"
#include "core/Fehlermeldung.h"
#include "core/Laufzeitfehler.h"
#include "core/Zahlen.h"

namespace kelvano {
namespace {

// Adressen der drei Druckerports in der Reihenfolge Option1, Option2, Option3
constexpr int32_t LptAdressen[3] = {888, 956, 632};
// Range applied in Pcl839Verlassen; values outside it are clamped to these bounds.
constexpr int Pcl839Kleinste = 512;   // hex 200
constexpr int Pcl839Groesste = 1023;  // hex 3ff

// Zahl eines Feldes; kein Zahltext (auch "-" allein) und Überlauf gelten als leer
std::optional<double> Wert(const std::string& text) {
    try {
        // Parsing errors, such as overflow, become "no value", so a live field edit never throws.
        return GebietsZahlOptional(text);
    } catch (const Laufzeitfehler&) {
        return std::nullopt;
    }
}

// Zahl eines Feldes für "OK"; was die Feldregeln nicht schon ersetzt haben, ist ein Fehler
double Zahl(const std::string& text) {
    // Unlike Wert, errors pass through; MaschinenDatenUebernehmen catches them and reports them.
    return GebietsZahl(text);
}

// Ganzer Teil eines Feldes als 32-Bit-Zahl (Überlauf: Laufzeitfehler 6)
int32_t GanzerTeil(const std::string& text) {
    // Parses through Genau rather than double before Lang narrows to 32 bits. Used for every
    // integer field in "OK".
    return Lang(Genau::AusText(text).abgeschnitten());
}

int32_t& StepsVon(Maschinen_Daten& d, Achse a) {
    // Any axis other than X or Y selects Z. The reference into d lets callers assign through it.
    return a == Achse::X ? d.StepsX : a == Achse::Y ? d.StepsY : d.StepsZ;
}
double& SteigungVon(Maschinen_Daten& d, Achse a) {
    return a == Achse::X ? d.SteigungX : a == Achse::Y ? d.SteigungY : d.SteigungZ;
}
int32_t& SpielVon(Maschinen_Daten& d, Achse a) {
    return a == Achse::X ? d.SpielX : a == Achse::Y ? d.SpielY : d.SpielZ;
}
double MillimeterAusSchritten(const Maschinen_Daten& d, Achse a, double schritte) {
    if (a == Achse::X) return MillimeterAusSchrittenX(d, schritte);
    if (a == Achse::Y) return MillimeterAusSchrittenY(d, schritte);
    return MillimeterAusSchrittenZ(d, schritte);
}
int32_t SchritteAusMikrometer(const Maschinen_Daten& d, Achse a, double mikrometer) {
    if (a == Achse::X) return SchritteAusMikrometerX(d, mikrometer);
    if (a == Achse::Y) return SchritteAusMikrometerY(d, mikrometer);
    return SchritteAusMikrometerZ(d, mikrometer);
}

// Text des Spielfelds: die Länge eines Schritts
std::string EinSchritt(const Maschinen_Daten& d, Achse a) {
    // After steps or pitch change, the backlash field shows one step's length. For example, 2 mm
    // and 200 steps give 0.01.
    return ZahlText(MillimeterAusSchritten(d, a, 1));
}

// Prepends digits, so the most significant digit ends up first. Zero gives "0" because the loop
// body runs once. Callers pass max(…, 0), so wert is never negative here; 512 yields "200".
std::string HexText(int wert) {
    static const char ziffern[] = "0123456789ABCDEF";
    std::string text;
    do {
        text.insert(text.begin(), ziffern[wert % 16]);
        wert /= 16;
    } while (wert > 0);
    return text;
}

// Hexadezimaler Text ohne Vorzeichen, Leerzeichen außen erlaubt; große Werte werden bei
// 0x10000 festgehalten (sie landen ohnehin bei der Obergrenze)
std::optional<int> HexWert(const std::string& text) {
    size_t a = text.find_first_not_of(" \t");
    size_t b = text.find_last_not_of(" \t");
    // Empty or blank-only text has no value.
    if (a == std::string::npos) return std::nullopt;
    int wert = 0;
    for (size_t i = a; i <= b; ++i) {
        const auto z = static_cast<unsigned char>(text[i]);
        // A sign or any non-hex character anywhere between the trimmed ends rejects the whole
        // text.
        if (!std::isxdigit(z)) return std::nullopt;
        const int ziffer = std::isdigit(z) ? z - '0' : std::tolower(z) - 'a' + 10;
        // The cap keeps the running value from overflowing int on long inputs.
        wert = std::min(wert * 16 + ziffer, 0x10000);
    }
    return wert;
}

int ComPortWert(const std::string& text) {
    auto wert = Wert(text);
    // Non-numbers and values outside 1..16 give port 3.
    if (!wert || *wert < 1 || *wert > 16) return 3;
    return Ganz(*wert);
}

// Paar der SteuerBitTabelle: (1, 0) bei Häkchen, sonst (0, 1)
std::array<int16_t, 2> SteuerPaar(bool angehakt) {
    // Checked stores 1 in column 0, which WerteAusDaten reads back as checked.
    return angehakt ? std::array<int16_t, 2>{1, 0} : std::array<int16_t, 2>{0, 1};
}

// Index der SteuerBitTabelle für Check8 0 .. 3
constexpr int Check8Bit[4] = {Boost1, Sleep1, Sleep2, Boost2};

void Rufen(const std::function<void()>& haken) {
    // Hooks are optional; an empty function is skipped instead of being called.
    if (haken) haken();
}

}  // namespace

// ---------------------------------------------------------------- Öffnen

MaschinenDatenWerte WerteAusDaten(const Maschinen_Daten& d) {
    MaschinenDatenWerte w;
    // Flags use −1 for "checked". For example, ToolTexteEin = −1 shows toolTexteAus checked,
    // matching what ToolTexteGeaendert writes.
    w.toolTexteAus = d.ToolTexteEin == -1;
    w.endschalterAus = d.EndschalterAus == -1;
    w.endschalterForm = d.EndschalterForm == -1 ? 0 : 1;
    w.xGleichW = d.UAchseGleichX == 1;
    for (int i = 0; i < 4; ++i) w.steuerBits[i] = d.SteuerBitTabelle[Check8Bit[i]][0] == 1;
    w.drehrichtung = {d.RichtungX == 1, d.RichtungY == 1, d.RichtungZ == 1};
    w.steps = {GanzText(d.StepsX), GanzText(d.StepsY), GanzText(d.StepsZ)};
    w.steigung = {ZahlText(d.SteigungX), ZahlText(d.SteigungY), ZahlText(d.SteigungZ)};
    // Backlash is stored in steps but shown in mm. For example, SpielX = 1 at 2 mm/200 shows 0.01.
    w.spiel = {ZahlText(MillimeterAusSchrittenX(d, d.SpielX)),
               ZahlText(MillimeterAusSchrittenY(d, d.SpielY)),
               ZahlText(MillimeterAusSchrittenZ(d, d.SpielZ))};
    w.arbeitsbereich = {GanzText(d.ArbeitsbereichX), GanzText(d.ArbeitsbereichY),
                        GanzText(d.ArbeitsbereichZ)};
    // Out-of-range values from a file are clamped, so the option group always has a valid
    // selection.
    w.ausgabeForm = std::clamp<int>(d.AusgabeForm, RichtungTakt, NCDrive);
    w.rampenForm = std::clamp<int>(d.RampenForm, 0, 2);
    w.rampenSteps = GanzText(d.RampenSteps);
    w.eilgangXY = GanzText(d.EilgangXY);
    w.eilgangZ = GanzText(d.EilgangZ);
    w.grundXY = GanzText(d.GrundXY);
    w.grundZ = GanzText(d.GrundZ);
    w.hpglFaktor = {ZahlText(d.HpglFaktorX), ZahlText(d.HpglFaktorY)};
    w.filter = {GanzText(d.KreisAufloesung), GanzText(d.PunktAbstandLoeschen),
                GanzText(d.LinieZusammenfassen)};
    w.pcl839Adresse = HexText(std::max<int>(d.Pcl839Adresse, 0));
    // µm shown as mm: 2000 becomes 2.
    w.sicherheitsabstand = ZahlText(d.AbstandEndschalter / 1000.0);
    w.comPort = GanzText(d.ComPortNcPilot);
    // Ohne Vorlage zeigten die Felder nichts, und "OK" nähme 0; so bleibt der Wert erhalten
    w.werkzeugschalterX = ZahlText(MillimeterAusSchrittenX(d, d.WerkzeugschalterX));
    w.werkzeugschalterY = ZahlText(MillimeterAusSchrittenY(d, d.WerkzeugschalterY));
    // Unbekannte Adresse: keine Option gewählt wäre kein Zustand, den "OK" kennt
    w.lptWahl = 0;
    // Any address other than the three listed keeps option 0.
    for (int i = 0; i < 3; ++i)
        if (d.LptAdresse == LptAdressen[i]) w.lptWahl = i;
    w.portzugriff = std::clamp<int>(d.Portzugriff, PortzugriffAutomatisch, PortzugriffSimulation);
    return w;
}

// Only Richtung/Takt enables the first two control bits and the W-with-X box; every other form
// enables the COM port instead. The PCL839 address field is enabled only for PCL839, and control
// bit indices 2 and 3 stay disabled here.
MaschinenDatenFreigaben FreigabenNachWahl(int ausgabeForm) {
    MaschinenDatenFreigaben f;
    const bool richtungTakt = ausgabeForm == RichtungTakt;
    f.steuerBits = {richtungTakt, richtungTakt, false, false};
    f.xGleichW = richtungTakt;
    f.comPort = !richtungTakt;
    f.pcl839Adresse = ausgabeForm == PCL839;
    return f;
}

MaschinenDatenFreigaben FreigabenBeimOeffnen(int ausgabeForm) {
    MaschinenDatenFreigaben f = FreigabenNachWahl(ausgabeForm);
    // Beim Öffnen mit Richtung / Takt ist auch "Boost 2" frei (erst ein Klick sperrt es)
    if (ausgabeForm == RichtungTakt) f.steuerBits = {true, true, false, true};
    return f;
}

// ---------------------------------------------------------------- Sofortwirkungen

void ToolTexteGeaendert(Maschinen_Daten& d, bool ausAngehakt) {
    d.ToolTexteEin = ausAngehakt ? -1 : 1;
}

void EndschalterAusGeaendert(Maschinen_Daten& d, bool angehakt) {
    d.EndschalterAus = angehakt ? -1 : 1;
}

void EndschalterFormGeaendert(Maschinen_Daten& d, int option) {
    d.EndschalterForm = option == 0 ? -1 : 1;
}

std::optional<std::string> ComPortGeaendert(Maschinen_Daten& d, const std::string& text) {
    // The record always receives either the parsed port or 3. A returned "3" tells the caller to
    // replace the field text; nullopt leaves it as typed.
    auto wert = Wert(text);
    d.ComPortNcPilot = static_cast<int16_t>(ComPortWert(text));
    if (!wert || *wert < 1 || *wert > 16) return std::string("3");
    return std::nullopt;
}

std::string StepsGeaendert(Maschinen_Daten& d, Achse achse, const std::string& text) {
    // Nur eine Schrittzahl ab 1: mit 0 oder weniger rechnet keine Umrechnung mehr richtig
    auto wert = Wert(text);
    // Unparsable values, values below 1 and values past the int32_t limit keep the old count. The
    // returned text is still recomputed from whatever count is stored.
    if (wert && Fix(*wert) >= 1 && Fix(*wert) <= 2147483647.0)
        StepsVon(d, achse) = static_cast<int32_t>(Fix(*wert));
    return EinSchritt(d, achse);
}

std::string SteigungGeaendert(Maschinen_Daten& d, Achse achse, const std::string& text) {
    auto wert = Wert(text);
    // Unparsable text or a pitch ≤ 0 keeps the old pitch.
    if (wert && *wert > 0) SteigungVon(d, achse) = *wert;
    return EinSchritt(d, achse);
}

std::string SpielVerlassen(Maschinen_Daten& d, Achse achse, const std::string& text) {
    auto mm = Wert(text);
    // Unparsable text resets the field to one step. A typed zero stays as typed and leaves the
    // stored backlash unchanged.
    if (!mm) return EinSchritt(d, achse);
    if (*mm == 0) return text;
    // Der kleine Zuschlag hebt Werte, die knapp unter einem ganzen Schritt gezeigt werden
    const double zuschlag = achse == Achse::Z ? 0.0001 : 0.00001;
    try {
        const int32_t schritte = SchritteAusMikrometer(d, achse, (*mm + zuschlag) * 1000);
        SpielVon(d, achse) = schritte;
        // The stored step count is shown back in mm, so the field snaps to a whole number of
        // steps.
        return ZahlText(MillimeterAusSchritten(d, achse, schritte));
    } catch (const Laufzeitfehler&) {
        // Schrittzahl oder Steigung 0, oder zu viele Schritte: das Feld bleibt, wie es ist
        return text;
    }
}

std::string Pcl839Verlassen(Maschinen_Daten& d, const std::string& text) {
    auto wert = HexWert(text);
    // Unparsable text restores the current address. Out-of-range values store the bound and show
    // its text. In-range values keep the user's own text.
    if (!wert) return HexText(std::max<int>(d.Pcl839Adresse, 0));
    if (*wert < Pcl839Kleinste) {
        d.Pcl839Adresse = Pcl839Kleinste;
        return "200";
    }
    if (*wert > Pcl839Groesste) {
        d.Pcl839Adresse = Pcl839Groesste;
        return "3ff";
    }
    d.Pcl839Adresse = static_cast<int16_t>(*wert);
    return text;
}

MaschinenDatenFreigaben AusgabeFormGewaehlt(Maschinen_Daten& d, int k,
                                            const MaschinenDatenHaken& haken) {
    // The connection hook runs first. For NC Pilot the machine defaults follow, then AusgabeForm
    // is set again so the record ends on NCPilot, then the receive buffer and start hooks run.
    // Other forms only switch the receive buffer off.
    d.AusgabeForm = k;
    if (k == NCPilot || k == Beamicon)
        Rufen(haken.verbindungOeffnen);
    else
        Rufen(haken.verbindungSchliessen);
    if (k == NCPilot) {
        MaschinenStandardwerte(d);
        d.AusgabeForm = NCPilot;
        if (haken.empfangspuffer) haken.empfangspuffer(true);
        Rufen(haken.ncPilotStarten);
    } else if (haken.empfangspuffer) {
        haken.empfangspuffer(false);
    }
    return FreigabenNachWahl(k);
}

SeitenWahl ReiterGewaehlt(const Maschinen_Daten& d, int reiter) {
    SeitenWahl wahl;
    // The clamp applies only to the page shown. The NC Pilot and Beamicon checks test the raw
    // reiter value.
    wahl.seite = std::clamp(reiter, 0, 7);
    if (d.AusgabeForm == NCPilot && reiter >= 1 && reiter <= 6) {
        wahl.seite = 0;
        wahl.parameterFenster = true;
    } else if (d.AusgabeForm == Beamicon && reiter >= 1 && reiter <= 5) {
        wahl.ersteSeiteDahinter = true;
    }
    return wahl;
}

// ---------------------------------------------------------------- Feldregeln

std::string FeldVerlassen(MaschinenFeld feld, const std::string& text) {
    auto wert = Wert(text);
    // Any parsable text is kept, even zero or negative; "OK" rejects those later through the
    // checks.
    auto leer = [&](const char* vorgabe) { return wert ? text : std::string(vorgabe); };
    switch (feld) {
        case MaschinenFeld::Steps:
            return leer("200");
        case MaschinenFeld::Steigung:
            return leer("2");
        case MaschinenFeld::Arbeitsbereich:
        case MaschinenFeld::Eilgang:
            return leer("100");
        case MaschinenFeld::Grundgeschwindigkeit:
            return leer("10");
        case MaschinenFeld::HpglFaktor:
            return leer("40000");
        case MaschinenFeld::Kreisaufloesung:
            // Example: 0.05 becomes 0.1, and 12 becomes "10".
            if (!wert || *wert < 0.1) return ZahlText(0.1);
            return *wert > 10 ? "10" : text;
        case MaschinenFeld::Loeschabstand:
            if (!wert) return "0";
            return *wert > 1000 ? "1000" : text;
        case MaschinenFeld::Zusammenfassen:
            return !wert || *wert < 2 ? "2" : text;
        case MaschinenFeld::Rampenschritte:
            // Empty gives 2500, 50 gives 90, and 6000 gives 5000.
            if (!wert) return "2500";
            if (*wert < 90) return "90";
            return *wert > 5000 ? "5000" : text;
        case MaschinenFeld::Sicherheitsabstand:
            return leer("2");
    }
    // Reached only for a feld value outside the listed cases.
    return text;
}

// Rewrites the shown texts in place. COM port, backlash, tool switch and PCL839 address are not
// handled here; they have their own paths.
void FeldregelnAnwenden(MaschinenDatenWerte& w) {
    for (auto& t : w.steps) t = FeldVerlassen(MaschinenFeld::Steps, t);
    for (auto& t : w.steigung) t = FeldVerlassen(MaschinenFeld::Steigung, t);
    for (auto& t : w.arbeitsbereich) t = FeldVerlassen(MaschinenFeld::Arbeitsbereich, t);
    w.eilgangXY = FeldVerlassen(MaschinenFeld::Eilgang, w.eilgangXY);
    w.eilgangZ = FeldVerlassen(MaschinenFeld::Eilgang, w.eilgangZ);
    w.grundXY = FeldVerlassen(MaschinenFeld::Grundgeschwindigkeit, w.grundXY);
    w.grundZ = FeldVerlassen(MaschinenFeld::Grundgeschwindigkeit, w.grundZ);
    for (auto& t : w.hpglFaktor) t = FeldVerlassen(MaschinenFeld::HpglFaktor, t);
    w.filter[0] = FeldVerlassen(MaschinenFeld::Kreisaufloesung, w.filter[0]);
    w.filter[1] = FeldVerlassen(MaschinenFeld::Loeschabstand, w.filter[1]);
    w.filter[2] = FeldVerlassen(MaschinenFeld::Zusammenfassen, w.filter[2]);
    w.rampenSteps = FeldVerlassen(MaschinenFeld::Rampenschritte, w.rampenSteps);
    w.sicherheitsabstand = FeldVerlassen(MaschinenFeld::Sicherheitsabstand, w.sicherheitsabstand);
}

// ---------------------------------------------------------------- "OK"

namespace {

// Schritte 1 bis 11 an einer Kopie des Satzes; wirft bei einem Wert, der nicht passt
void WerteUebernehmen(Maschinen_Daten& n, MaschinenDatenWerte& w) {
    // 1. W-Stepper läuft mit X
    n.UAchseGleichX = w.xGleichW ? 1 : 0;
    // 2. Steuerbits
    for (int i = 0; i < 4; ++i) n.SteuerBitTabelle[Check8Bit[i]] = SteuerPaar(w.steuerBits[i]);
    // 3. Druckerport und der Weg dorthin
    n.LptAdresse = LptAdressen[std::clamp(w.lptWahl, 0, 2)];
    n.Portzugriff = static_cast<int16_t>(
        std::clamp<int>(w.portzugriff, PortzugriffAutomatisch, PortzugriffSimulation));
    // 4. Drehrichtungen und Endschalter
    n.RichtungX = w.drehrichtung[0] ? 1 : -1;
    n.RichtungY = w.drehrichtung[1] ? 1 : -1;
    n.RichtungZ = w.drehrichtung[2] ? 1 : -1;
    n.EndschalterAus = w.endschalterAus ? -1 : 1;
    // 5. Rampe
    n.RampenSteps = Ganz(Zahl(w.rampenSteps));
    n.RampenForm = static_cast<int16_t>(std::clamp(w.rampenForm, 0, 2));
    if (n.RampenForm == 1)
        RampeExp(n);
    else if (n.RampenForm == 2)
        RampeLinear(n);
    else
        RampeCos2(n);
    // 6. Schritte und Steigungen; mit 0 oder weniger ginge jede Umrechnung schief
    for (Achse a : {Achse::X, Achse::Y, Achse::Z}) {
        const auto i = static_cast<size_t>(a);
        // Steps and pitch are set and checked per axis before steps 7 and 10 divide by them, so
        // those conversions cannot hit error 11.
        StepsVon(n, a) = GanzerTeil(w.steps[i]);
        SteigungVon(n, a) = Zahl(w.steigung[i]);
        if (StepsVon(n, a) < 1 || !(SteigungVon(n, a) > 0))
            throw Laufzeitfehler(
                5, "Schritte und Spindelsteigung jeder Achse müssen größer als 0 sein");
    }
    // 7. Spiel in Schritten
    for (Achse a : {Achse::X, Achse::Y, Achse::Z}) {
        const auto i = static_cast<size_t>(a);
        // Converts mm to µm to steps using the new pitch and steps, without the small addition
        // that SpielVerlassen adds.
        SpielVon(n, a) = SchritteAusMikrometer(n, a, Zahl(w.spiel[i]) * 1000);
    }
    // 8. Verfahrwege und Geschwindigkeiten
    n.ArbeitsbereichX = GanzerTeil(w.arbeitsbereich[0]);
    n.ArbeitsbereichY = GanzerTeil(w.arbeitsbereich[1]);
    n.ArbeitsbereichZ = GanzerTeil(w.arbeitsbereich[2]);
    n.EilgangXY = GanzerTeil(w.eilgangXY);
    n.EilgangZ = GanzerTeil(w.eilgangZ);
    n.GrundXY = GanzerTeil(w.grundXY);
    n.GrundZ = GanzerTeil(w.grundZ);
    // 9. Importfilter; eine Kreisauflösung unter 1 Grad würde zu 0, und mit 0 kommt kein
    // Bogen je an sein Ende
    n.HpglFaktorX = Zahl(w.hpglFaktor[0]);
    n.HpglFaktorY = Zahl(w.hpglFaktor[1]);
    // Example: 0.5 degrees cuts to 0 and is then raised to 1.
    n.KreisAufloesung = std::max(GanzerTeil(w.filter[0]), 1);
    n.PunktAbstandLoeschen = GanzerTeil(w.filter[1]);
    n.LinieZusammenfassen = GanzerTeil(w.filter[2]);
    // 10. Werkzeugschalter, in mm zurückgezeigt
    const double wx = Wert(w.werkzeugschalterX).value_or(0);
    const double wy = Wert(w.werkzeugschalterY).value_or(0);
    n.WerkzeugschalterX = SchritteAusMikrometerX(n, wx * 1000);
    n.WerkzeugschalterY = SchritteAusMikrometerY(n, wy * 1000);
    // Writes into the caller's copy gezeigt, so the field shows the value snapped to whole steps.
    w.werkzeugschalterX = ZahlText(MillimeterAusSchrittenX(n, n.WerkzeugschalterX));
    w.werkzeugschalterY = ZahlText(MillimeterAusSchrittenY(n, n.WerkzeugschalterY));
    // 11. Sicherheitsabstand in µm (höchstens 32767) und COM-Port
    const double abstand = Genau::AusText(w.sicherheitsabstand).malZehnHoch(3).abgeschnitten();
    n.AbstandEndschalter = static_cast<int16_t>(std::clamp(abstand, -32768.0, 32767.0));
    n.ComPortNcPilot = static_cast<int16_t>(ComPortWert(w.comPort));
    w.comPort = GanzText(n.ComPortNcPilot);
    // Keine negative Geschwindigkeit (und was die Datei sonst abweist)
    MaschinenDatenPruefen(n);
}

}  // namespace

bool MaschinenDatenUebernehmen(Maschinen_Daten& d, MaschinenDatenWerte& w,
                               const std::string& einstellungsDatei, Oberflaeche& ui,
                               const MaschinenDatenHaken& haken) {
    // Feldregeln auch hier: "OK" kann kommen, ohne dass das letzte Feld verlassen wurde
    FeldregelnAnwenden(w);
    Maschinen_Daten neu = d;
    MaschinenDatenWerte gezeigt = w;
    // The error is kept and reported only after the scope holding the Sanduhr has ended.
    std::optional<Laufzeitfehler> fehler;
    Abgefangen(
        [&] {
            Sanduhr sanduhr(ui);
            WerteUebernehmen(neu, gezeigt);
        },
        [&](const Laufzeitfehler& f) { fehler = f; });
    if (fehler) {
        FehlerMelden(ui, *fehler);
        return false;
    }

    // d and w change only after every step has succeeded; on failure both stay as they were after
    // the field rules.
    d = std::move(neu);
    w = std::move(gezeigt);
    // Called after the commit, so the hook sees the new values.
    Rufen(haken.schrittmusterFuellen);
    // 12. Datei schreiben, Signale zurücksetzen. Ein Schreibfehler wird gemeldet; der Satz gilt
    // trotzdem und kommt mit dem nächsten Speichern in die Datei.
    std::optional<Laufzeitfehler> schreibFehler;
    {
        Sanduhr sanduhr(ui);
        Abgefangen([&] { EinstellungenSpeichern(d, einstellungsDatei, ui); },
                   [&](const Laufzeitfehler& f) { schreibFehler = f; });
        // Runs whether or not saving failed, still inside the Sanduhr scope.
        Rufen(haken.signaleNullsetzen);
    }
    if (schreibFehler) FehlerMelden(ui, *schreibFehler);
    // Returns true even after a write error, because the new record is already in d.
    return true;
}

}  // namespace kelvano
