// Parametertabelle des NC Pilot, Wertbytes und Übernahme in die Maschinendaten.
#include "ncpilot/Parameter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "core/Laufzeitfehler.h"
#include "core/Zahlen.h"

namespace kelvano {
namespace {

using A = ParameterArt;

// This order is the order of fetching and sending. Group and index are the keys used in the frames
// and in ParameterWerte.
std::vector<ParameterEintrag> TabelleBauen() {
    std::vector<ParameterEintrag> t = {
        {0, 0, "Weglaenge", A::Ganz, 0, 65535, "Schritte"},
        {0, 1, "Start-Stop", A::Ganz, 0, 65535, "Schritte"},
        {0, 2, "Maximalgeschwindigkeit", A::Ganz, 1, 99, "mm / s"},
        {0, 3, "Motortestbeschleunigung", A::Ganz, 1, 500, "mm/s²"},
        {1, 0, "Startgeschwindigkeit", A::Dezimal, 0.01, 99, "mm / Sec."},
        {1, 1, "Fahrgeschwindigkeit", A::Dezimal, 0.01, 99, "mm / Sec."},
        {1, 2, "Eilgang", A::Dezimal, 0.01, 99, "mm / Sec."},
        {1, 3, "Manuelles Fahren (langsam)", A::Dezimal, 0.01, 99, "mm / Sec."},
        {1, 4, "Manuelles Fahren (schnell)", A::Dezimal, 0.01, 99, "mm / Sec."},
        {1, 5, "Referenzfahrt", A::Dezimal, 0.01, 99, "mm / Sec."},
        {1, 6, "Referenzfahrt (freifahren)", A::Dezimal, 0.01, 99, "mm / Sec."},
        {1, 7, "Beschleunigung", A::Ganz, 1, 255, "mm/s²"},
        {2, 0, "Zusatzsignal Spindel", A::Ganz, 1, 3, ""},
        {2, 1, "Zusatzsignal Kuehlung", A::Ganz, 1, 3, ""},
        {2, 2, "Zusatzsignal Stromabsenkung", A::Ganz, 1, 3, ""},
        {2, 3, "Zusatzsignal Boost", A::Ganz, 1, 3, ""},
        {3, 4, "Richtung und Reihenfolge", A::Referenzfolge, 0, 0, ""},
        {4, 0, "Aufloesung x", A::Dezimal, 0.1, 990, "Schritte/mm"},
        {4, 1, "Aufloesung y", A::Dezimal, 0.1, 990, "Schritte/mm"},
        {4, 2, "Aufloesung z", A::Dezimal, 0.1, 990, "Schritte/mm"},
        {4, 3, "Aufloesung c", A::Dezimal, 0.1, 990, "Schritte/mm"},
        {4, 4, "Umkehrspiel x", A::Ganz, 0, 500, "Schritte"},
        {4, 5, "Umkehrspiel y", A::Ganz, 0, 500, "Schritte"},
        {4, 6, "Umkehrspiel z", A::Ganz, 0, 500, "Schritte"},
        {4, 7, "Umkehrspiel c", A::Ganz, 0, 500, "Schritte"},
    };
    t.push_back({4, 8, "Richtungsumkehr", A::VierGanz, 0, 1, ""});
    // For VierGanz entries, the range applies to each of the four values separately.
    t.push_back({4, 9, "Verfahrbereich von", A::VierGanz, -32768, 32767, "mm"});
    t.push_back({4, 10, "Verfahrbereich bis", A::VierGanz, -32768, 32767, "mm"});
    t.push_back({4, 11, "Parkposition", A::VierGanz, -32768, 32767, "mm"});
    t.push_back({4, 12, "Nullpunkt", A::VierGanz, -32768, 32767, "mm"});
    t.push_back({4, 13, "Sicherheitsabstand", A::Ganz, 0, 1000, "mm"});
    t.push_back({5, 0, "Werkzeugwechsel im Programm", A::Ganz, 1, 4, ""});
    t.push_back({5, 1, "Referenzfahrt Zeitpunkt", A::Ganz, 1, 3, ""});
    t.push_back({5, 2, "Spindelhochlauf", A::Ganz, 0, 5000, "ms"});
    t.push_back({5, 3, "Werkzeuganschnitt", A::Ganz, 0, 5000, "ms"});
    t.push_back({5, 4, "Unbekannte Programmbefehle", A::Ganz, 1, 3, ""});
    return t;
}

// Gleitkommazahl mit höchstens 7 gültigen Stellen, Dezimalkomma
std::string SiebenStellen(float f) {
    char puffer[48];
    // At most seven significant digits, so float noise disappears: 0.1f prints as "0,1" and not
    // "0,100000001". Large values switch to exponent form: 12345678 gives "1,234568e+07".
    std::snprintf(puffer, sizeof puffer, "%.7g", static_cast<double>(f));
    std::string s = puffer;
    for (char& c : s)
        if (c == '.') c = ',';
    return s;
}

std::string Bereich(const ParameterEintrag& p) {
    std::string b = ZahlText(p.kleinste) + " … " + ZahlText(p.groesste);
    // The unit is added only when it is not empty.
    if (*p.einheit) b += std::string(" ") + p.einheit;
    return b;
}

std::string AusserhalbText(const ParameterEintrag& p, const std::string& text) {
    return std::string("Der Wert \"") + text + "\" für \"" + p.name +
           "\" liegt außerhalb des erlaubten Bereichs " + Bereich(p) +
           ".\nEs wird nichts gesendet.";
}

// Führende Zahl, gerundet; nullopt bei Überlauf
std::optional<double> GanzWert(const std::string& text) {
    try {
        // An overflow surfaces as Laufzeitfehler from reading or rounding and becomes nullopt,
        // which the range check then reports.
        return GeradeRunden(FuehrendeZahl(text));
    } catch (const Laufzeitfehler&) {
        return std::nullopt;
    }
}

}  // namespace

const std::vector<ParameterEintrag>& ParameterListe() {
    // Built once on the first call; the pointers returned by ParameterSuchen stay valid for the
    // whole run.
    static const std::vector<ParameterEintrag> liste = TabelleBauen();
    return liste;
}

const ParameterEintrag* ParameterSuchen(int gruppe, int index) {
    // Linear search; the first entry with the same group and index wins.
    for (const ParameterEintrag& p : ParameterListe())
        if (p.gruppe == gruppe && p.index == index) return &p;
    return nullptr;
}

std::array<int32_t, 4> VierWerte(const ParameterBytes& b) {
    // Four int32 values at byte offsets 0, 4, 8 and 12 of the value bytes, in the order X, Y, Z,
    // C.
    return {ZahlLesen(&b[0]), ZahlLesen(&b[4]), ZahlLesen(&b[8]), ZahlLesen(&b[12])};
}

double ParameterZahl(const ParameterEintrag& p, const ParameterBytes& b) {
    // A decimal value goes through the seven-digit text, so the number equals the one shown in the
    // field (0.1 and not 0.100000001490116).
    if (p.art == A::Dezimal) return std::stod(KommaZuPunkt(SiebenStellen(GleitzahlLesen(&b[0]))));
    return ZahlLesen(&b[0]);
}

std::string ParameterText(const ParameterEintrag& p, const ParameterBytes& b,
                          Referenzfolge* folge) {
    switch (p.art) {
        case A::Ganz:
            return GanzText(ZahlLesen(&b[0]));
        case A::Dezimal:
            return SiebenStellen(GleitzahlLesen(&b[0]));
        case A::VierGanz: {
            const auto w = VierWerte(b);
            return GanzText(w[0]) + "," + GanzText(w[1]) + "," + GanzText(w[2]) + "," +
                   GanzText(w[3]);
        }
        case A::Referenzfolge: {
            static const char buchstaben[] = {'x', 'y', 'z', 'c'};
            Referenzfolge f;
            std::string text;
            for (int k = 1; k <= 4; ++k) {
                // Bytes 0 … 3 hold the sign per position and bytes 4 … 7 hold the axis code.
                // Masking with 3 keeps the code in 0 … 3. The resulting text reads like
                // "+y,-x,+z,+x".
                const int achse = b[static_cast<size_t>(4 + k - 1)] & 3;
                const bool negativ = (b[static_cast<size_t>(k - 1)] & 1) != 0;
                // Die erste Stelle einer Achse zählt; eine spätere (etwa die aufgefüllte vierte
                // ohne C-Achse, Code 0 = X) verschöbe sonst ihre Reihenfolge
                if (f.stelle[static_cast<size_t>(achse)] == 0) {
                    f.stelle[static_cast<size_t>(achse)] = k;
                    f.negativ[static_cast<size_t>(achse)] = negativ;
                }
                if (k > 1) text += ',';
                text += negativ ? '-' : '+';
                text += buchstaben[achse];
            }
            if (folge) *folge = f;
            return text;
        }
    }
    return {};
}

ParameterKodiert ParameterKodieren(const ParameterEintrag& p, const std::string& text,
                                   const Referenzfolge& folge) {
    ParameterKodiert k;
    auto pruefen = [&](std::optional<double> wert, const std::string& zeigen) {
        // Missing values and values outside kleinste … groesste are both reported with the text
        // exactly as it was entered.
        if (!wert || *wert < p.kleinste || *wert > p.groesste) {
            k.fehler = AusserhalbText(p, zeigen);
            return false;
        }
        return true;
    };
    switch (p.art) {
        case A::Ganz: {
            const auto w = GanzWert(text);
            if (pruefen(w, text)) ZahlSchreiben(&k.bytes[0], *w);
            break;
        }
        case A::Dezimal: {
            const auto w = GebietsZahlOptional(text);
            if (!w) {
                k.fehler = std::string("\"") + text + "\" ist keine Zahl für \"" + p.name + "\" (" +
                           Bereich(p) + ").\nEs wird nichts gesendet.";
            } else if (pruefen(w, text)) {
                GleitzahlSchreiben(&k.bytes[0], static_cast<float>(*w));
            }
            break;
        }
        case A::VierGanz: {
            std::vector<std::string> teile;
            std::stringstream s(text);
            for (std::string t; std::getline(s, t, ',');) teile.push_back(t);
            // getline yields no field after a trailing comma, so an empty fourth part is added:
            // "1,2,3," gives four parts, while "1,2,3" gives three and an error.
            if (!text.empty() && text.back() == ',') teile.push_back("");
            if (teile.size() != 4) {
                k.fehler = std::string("\"") + p.name + "\" braucht vier Zahlen X,Y,Z,C, durch " +
                           "Kommas getrennt (\"" + text + "\").\nEs wird nichts gesendet.";
                break;
            }
            for (size_t i = 0; i < 4; ++i) {
                const auto w = GanzWert(teile[i]);
                // The first bad value stops the loop. Values already written are cleared below.
                if (!pruefen(w, teile[i])) break;
                ZahlSchreiben(&k.bytes[4 * i], *w);
            }
            break;
        }
        case A::Referenzfolge: {
            size_t stelle = 0;
            // Positions are filled in rank order, and axes without a position (0) are skipped.
            // Example: stelle {2,1,3,0} puts Y in slot 0, X in slot 1 and Z in slot 2. Slot 3
            // stays 0, i.e. code X, which ParameterText ignores because X is already placed.
            for (int rang = 1; rang <= 4; ++rang)
                for (size_t achse = 0; achse < 4; ++achse)
                    if (folge.stelle[achse] == rang && stelle < 4) {
                        k.bytes[stelle] = folge.negativ[achse] ? 1 : 0;
                        k.bytes[4 + stelle] = static_cast<uint8_t>(achse);
                        ++stelle;
                    }
            break;
        }
    }
    // Any error sends all-zero bytes and never a partly encoded value.
    if (!k.fehler.empty()) k.bytes.fill(0);
    return k;
}

Senderahmen TransferRahmen(bool beginn) {
    Senderahmen r{};
    r[0] = 0;
    r[1] = BefehlTransfer;
    // 1 opens the transfer, 2 closes it.
    r[2] = beginn ? 1 : 2;
    return r;
}

Senderahmen ParameterAnfrageRahmen(int gruppe, int index) {
    Senderahmen r{};
    r[0] = 1;
    r[1] = BefehlParameterLesen;
    r[2] = static_cast<uint8_t>(gruppe);
    r[3] = static_cast<uint8_t>(index);
    return r;
}

Senderahmen ParameterWertRahmen(int gruppe, int index, const ParameterBytes& wert) {
    Senderahmen r{};
    r[0] = 1;
    r[1] = BefehlParameterSchreiben;
    r[2] = static_cast<uint8_t>(gruppe);
    r[3] = static_cast<uint8_t>(index);
    // The 16 value bytes fill frame bytes 4 … 19.
    std::copy(wert.begin(), wert.end(), r.begin() + 4);
    return r;
}

// ---------------------------------------------------------------- Übernahme

namespace {

// Rows X, Y, Z. Columns hold the dialog field names for pitch, steps per turn, play and working
// range.
const char* const AchsFeld[3][4] = {
    {"xSteigungSpiendel", "xSteper", "xSpiendelspiel", "xArbeitsbereich"},
    {"ySteigungSpiendel", "ySteper", "ySpiendelspiel", "yArbeitsbereich"},
    {"zSteigungSpiendel", "zSteper", "zSpiendelspiel", "zArbeitsbereich"},
};

int32_t& SpielVon(Maschinen_Daten& d, int achse) {
    // Any axis other than 0 or 1 is Z.
    return achse == 0 ? d.SpielX : achse == 1 ? d.SpielY : d.SpielZ;
}

double SpielMillimeter(const Maschinen_Daten& d, int achse, double schritte) {
    return achse == 0   ? MillimeterAusSchrittenX(d, schritte)
           : achse == 1 ? MillimeterAusSchrittenY(d, schritte)
                        : MillimeterAusSchrittenZ(d, schritte);
}

// mm/s in ganze mm/min
int32_t JeMinute(double mmJeSekunde) {
    // Example: 12.5 mm/s × 60 = 750 mm/min. The fraction is cut off, and the result is clamped to
    // the int32 range.
    return static_cast<int32_t>(std::clamp(Fix(mmJeSekunde * 60), -2147483648.0, 2147483647.0));
}

// Geschwindigkeiten in den Satz; mit felder auch in die Felder des Dialogs (beim Senden)
void Geschwindigkeit(Maschinen_Daten& d, int index, double wert, DialogFelder* felder) {
    const int32_t v = JeMinute(wert);
    // Index 1 (Fahrgeschwindigkeit) and indices 5 … 7 change nothing.
    switch (index) {
        case 0:
            d.GrundXY = v;
            if (felder) felder->push_back({"Text1", GanzText(v)});
            break;
        case 2:
            d.EilgangXY = v;
            if (felder) felder->push_back({"xyEilgang", GanzText(v)});
            break;
        case 3:
            d.ManuellZ = v;
            break;
        case 4:
            d.ManuellXY = v;
            break;
        default:
            break;
    }
}

}  // namespace

DialogFelder ArbeitsbereichFelder(const std::array<int32_t, 4>& von,
                                  const std::array<int32_t, 4>& bis) {
    DialogFelder f;
    for (size_t a = 0; a < 3; ++a)
        f.push_back(
            {AchsFeld[a][3], GanzText(std::llabs(static_cast<long long>(von[a]) - bis[a]))});
    return f;
}

DialogFelder NachHolenUebernehmen(Maschinen_Daten& d, const ParameterWerte& werte) {
    DialogFelder felder;
    auto wert = [&](int g, int i) -> const ParameterBytes* {
        auto it = werte.find({g, i});
        return it == werte.end() ? nullptr : &it->second;
    };
    for (int i : {0, 2, 3, 4})
        if (const ParameterBytes* b = wert(1, i))
            Geschwindigkeit(d, i, ParameterZahl(*ParameterSuchen(1, i), *b), nullptr);
    // Auflösung: Steigung 1 mm und Schritte = Schritte je mm; danach das Spiel in mm, gerechnet
    // mit den neuen Feldern (der Dialog übernimmt sie sofort in den Satz)
    Maschinen_Daten neu = d;
    for (int a = 0; a < 3; ++a) {
        const ParameterBytes* b = wert(4, a);
        if (!b) continue;
        const double aufloesung = ParameterZahl(*ParameterSuchen(4, a), *b);
        felder.push_back({AchsFeld[a][0], "1"});
        felder.push_back({AchsFeld[a][1], ParameterText(*ParameterSuchen(4, a), *b)});
        // Fix truncates and the result is at least 1: 80.7 gives 80, 0.5 gives 1. When sending,
        // the value is rounded instead (80.7 gives 81).
        if (a == 0) neu.SteigungX = 1, neu.StepsX = std::max<int32_t>(1, Lang(Fix(aufloesung)));
        if (a == 1) neu.SteigungY = 1, neu.StepsY = std::max<int32_t>(1, Lang(Fix(aufloesung)));
        if (a == 2) neu.SteigungZ = 1, neu.StepsZ = std::max<int32_t>(1, Lang(Fix(aufloesung)));
    }
    for (int a = 0; a < 3; ++a) {
        const ParameterBytes* b = wert(4, 4 + a);
        if (!b) continue;
        const int32_t spiel = ZahlLesen(&(*b)[0]);
        // Play is stored in d as steps; the field shows it in mm.
        SpielVon(d, a) = spiel;
        felder.push_back({AchsFeld[a][2], ZahlText(SpielMillimeter(neu, a, spiel))});
    }
    const ParameterBytes* von = wert(4, 9);
    const ParameterBytes* bis = wert(4, 10);
    // The working range is set only when both limits were fetched.
    if (von && bis)
        for (auto& f : ArbeitsbereichFelder(VierWerte(*von), VierWerte(*bis))) felder.push_back(f);
    return felder;
}

void BeimSendenUebernehmen(Maschinen_Daten& d, const ParameterEintrag& p, const ParameterBytes& b,
                           DialogFelder& felder) {
    if (p.gruppe == 1 && p.index <= 4) {
        Geschwindigkeit(d, p.index, ParameterZahl(p, b), &felder);
    } else if (p.gruppe == 4 && p.index <= 2) {
        // The value is rounded and at least 1, so a resolution below half a step still gives 1
        // step per mm.
        const int32_t schritte = std::max<int32_t>(1, Lang(GeradeRunden(ParameterZahl(p, b))));
        const int a = p.index;
        if (a == 0) d.SteigungX = 1, d.StepsX = schritte;
        if (a == 1) d.SteigungY = 1, d.StepsY = schritte;
        if (a == 2) d.SteigungZ = 1, d.StepsZ = schritte;
        felder.push_back({AchsFeld[a][0], "1"});
        felder.push_back({AchsFeld[a][1], GanzText(schritte)});
    } else if (p.gruppe == 4 && p.index >= 4 && p.index <= 6) {
        const int a = p.index - 4;
        const int32_t spiel = ZahlLesen(&b[0]);
        SpielVon(d, a) = spiel;
        felder.push_back({AchsFeld[a][2], ZahlText(SpielMillimeter(d, a, spiel))});
    }
}

}  // namespace kelvano
