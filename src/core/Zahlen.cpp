// Zahlen lesen und schreiben wie die Oberfläche und die Dateien des Programms es verlangen.
#include "core/Zahlen.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/Laufzeitfehler.h"

namespace kelvano {
namespace {

bool IstZiffer(char z) {
    return z >= '0' && z <= '9';
}
bool IstLeer(char z) {
    return z == ' ' || z == '\t';
}

// Wandelt einen bereits geprüften Text im C-Format um, unabhängig von der Spracheinstellung
// des Prozesses (Qt stellt unter Linux die des Systems ein); Überlauf wird Fehler 6.
double CWandeln(const std::string& text) {
    double wert = 0;
    const char* anfang = text.data();
    if (*anfang == '+') ++anfang;
    auto [ende, fehler] = std::from_chars(anfang, text.data() + text.size(), wert);
    if (fehler == std::errc::result_out_of_range) {
        // Zu kleine Beträge werden 0, zu große sind ein Überlauf
        size_t e = text.find_first_of("eE");
        if (e != std::string::npos && text[e + 1] == '-') return 0;
        throw Laufzeitfehler(Fehler::Ueberlauf);
    }
    (void)ende;
    return wert;
}

// Liest Exponent ab text[i] ("E-05", "d+3"); hängt ihn an c an und gibt das Ende zurück.
size_t ExponentLesen(std::string_view text, size_t i, std::string& c) {
    if (i >= text.size()) return i;
    char z = text[i];
    if (z != 'E' && z != 'e' && z != 'D' && z != 'd') return i;
    size_t j = i + 1;
    std::string exp = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exp += text[j++];
    if (j >= text.size() || !IstZiffer(text[j])) return i;
    while (j < text.size() && IstZiffer(text[j])) exp += text[j++];
    c += exp;
    return j;
}

// Ziffernfolge mit 15 gültigen Stellen: Wert = z1,z2z3... × 10^exponent
struct Dezimal {
    bool negativ = false;
    std::string ziffern;  // ohne Nullen am Ende, mindestens eine Ziffer
    int exponent = 0;
};

Dezimal Zerlegen(double wert) {
    Dezimal d;
    char puffer[40];
    auto ergebnis =
        std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::scientific, 14);
    std::string_view t(puffer, static_cast<size_t>(ergebnis.ptr - puffer));
    if (t.front() == '-') {
        d.negativ = true;
        t.remove_prefix(1);
    }
    size_t e = t.find('e');
    for (size_t i = 0; i < e; ++i)
        if (IstZiffer(t[i])) d.ziffern += t[i];
    d.exponent = std::atoi(std::string(t.substr(e + 1)).c_str());
    while (d.ziffern.size() > 1 && d.ziffern.back() == '0') d.ziffern.pop_back();
    return d;
}

// Gemeinsamer Formatierer für ZahlText, PunktText und StrText
std::string Formatieren(double wert, char trenner, bool nullVorKomma) {
    if (wert == 0 || std::isnan(wert)) return "0";
    // Schneller Weg für ganze Zahlen (µm der Tabelle), die ohne Exponent geschrieben werden
    if (std::fabs(wert) < 1e15 && wert == std::trunc(wert)) {
        char puffer[24];
        auto ende = std::to_chars(puffer, puffer + sizeof puffer, static_cast<long long>(wert)).ptr;
        return std::string(puffer, ende);
    }
    if (std::isinf(wert)) return wert > 0 ? "1E+308" : "-1E+308";
    Dezimal d = Zerlegen(wert);
    std::string s = d.negativ ? "-" : "";
    if (d.exponent >= 15 || d.exponent < -4) {
        s += d.ziffern[0];
        if (d.ziffern.size() > 1) {
            s += trenner;
            s += d.ziffern.substr(1);
        }
        int e = d.exponent;
        s += e < 0 ? "E-" : "E+";
        std::string es = std::to_string(e < 0 ? -e : e);
        if (es.size() < 2) es = "0" + es;
        return s + es;
    }
    if (d.exponent >= 0) {
        size_t ganz = static_cast<size_t>(d.exponent) + 1;
        std::string z = d.ziffern;
        if (z.size() < ganz) z.append(ganz - z.size(), '0');
        s += z.substr(0, ganz);
        if (z.size() > ganz) {
            s += trenner;
            s += z.substr(ganz);
        }
        return s;
    }
    if (nullVorKomma) s += '0';
    s += trenner;
    s.append(static_cast<size_t>(-d.exponent - 1), '0');
    return s + d.ziffern;
}

}  // namespace

double FuehrendeZahl(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && IstLeer(text[i])) ++i;
    std::string c;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) c += text[i++];
    bool ziffer = false;
    while (i < text.size() && IstZiffer(text[i])) {
        c += text[i++];
        ziffer = true;
    }
    if (i < text.size() && text[i] == '.') {
        c += text[i++];
        while (i < text.size() && IstZiffer(text[i])) {
            c += text[i++];
            ziffer = true;
        }
    }
    if (!ziffer) return 0;
    ExponentLesen(text, i, c);
    return CWandeln(c);
}

std::optional<double> GebietsZahlOptional(std::string_view text) {
    // Schneller Weg für die häufigen ganzen Zahlen der Tabellenzellen ("12345", "-7")
    if (!text.empty() && text.size() <= 15) {
        size_t k = text[0] == '-' ? 1 : 0;
        if (k < text.size()) {
            long long wert = 0;
            size_t j = k;
            while (j < text.size() && IstZiffer(text[j])) wert = wert * 10 + (text[j++] - '0');
            if (j == text.size()) return static_cast<double>(k ? -wert : wert);
        }
    }
    size_t a = 0, b = text.size();
    while (a < b && IstLeer(text[a])) ++a;
    while (b > a && IstLeer(text[b - 1])) --b;
    std::string_view t = text.substr(a, b - a);
    size_t i = 0;
    std::string c;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) c += t[i++];
    // Ganzer Teil, "." nur als richtige Tausendergruppe
    size_t gruppe = 0, gruppen = 0;
    bool ziffer = false;
    while (i < t.size() && (IstZiffer(t[i]) || t[i] == '.')) {
        if (t[i] == '.') {
            if (gruppe == 0 || (gruppen == 0 && gruppe > 3) || (gruppen > 0 && gruppe != 3))
                return std::nullopt;
            ++gruppen;
            gruppe = 0;
        } else {
            c += t[i];
            ++gruppe;
            ziffer = true;
        }
        ++i;
    }
    if (gruppen > 0 && gruppe != 3) return std::nullopt;
    if (i < t.size() && t[i] == ',') {
        c += '.';
        ++i;
        while (i < t.size() && IstZiffer(t[i])) {
            c += t[i++];
            ziffer = true;
        }
    }
    if (!ziffer) return std::nullopt;
    i = ExponentLesen(t, i, c);
    if (i != t.size()) return std::nullopt;
    return CWandeln(c);
}

double GebietsZahl(std::string_view text) {
    auto wert = GebietsZahlOptional(text);
    if (!wert) throw Laufzeitfehler(Fehler::TypenUnvertraeglich);
    return *wert;
}

bool IstZahl(std::string_view text) {
    try {
        return GebietsZahlOptional(text).has_value();
    } catch (const Laufzeitfehler&) {
        return false;
    }
}

double GeradeRunden(double wert) {
    return std::nearbyint(wert);
}

int32_t Lang(double wert) {
    double r = std::nearbyint(wert);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw Laufzeitfehler(Fehler::Ueberlauf);
    return static_cast<int32_t>(r);
}

int16_t Ganz(double wert) {
    double r = std::nearbyint(wert);
    if (!(r >= -32768.0 && r <= 32767.0)) throw Laufzeitfehler(Fehler::Ueberlauf);
    return static_cast<int16_t>(r);
}

double Fix(double wert) {
    return std::trunc(wert);
}
double Int(double wert) {
    return std::floor(wert);
}

std::string ZahlText(double wert) {
    return Formatieren(wert, ',', true);
}
std::string PunktText(double wert) {
    return Formatieren(wert, '.', true);
}

std::string StrText(double wert) {
    std::string s = Formatieren(wert, '.', false);
    return s[0] == '-' ? s : " " + s;
}

std::string DruckZahl(double wert) {
    return StrText(wert) + " ";
}

std::string_view DruckZahlGanz(int64_t wert, char (&puffer)[24]) {
    char* p = puffer;
    *p++ = wert < 0 ? '-' : ' ';
    // Der Betrag ohne Überlauf auch für die kleinste Zahl
    const uint64_t betrag =
        wert < 0 ? 0 - static_cast<uint64_t>(wert) : static_cast<uint64_t>(wert);
    p = std::to_chars(p, puffer + sizeof puffer - 1, betrag).ptr;
    *p++ = ' ';
    return std::string_view(puffer, static_cast<size_t>(p - puffer));
}

std::string GanzDruckZahl(double ganzeZahl) {
    if (!std::isfinite(ganzeZahl) || std::fabs(ganzeZahl) < 1e15) return DruckZahl(ganzeZahl);
    char puffer[400];
    auto ende = std::to_chars(puffer, puffer + sizeof puffer, std::trunc(ganzeZahl),
                              std::chars_format::fixed, 0)
                    .ptr;
    std::string s(puffer, ende);
    return (s[0] == '-' ? s : " " + s) + " ";
}

namespace {

// Der Weg über den Text, für Werte außerhalb von 1 .. 1E+15
double Auf15StellenUeberText(double wert) {
    char puffer[40];
    auto ende =
        std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::scientific, 14).ptr;
    double gelesen = wert;
    std::from_chars(puffer, ende, gelesen);
    return gelesen;
}

constexpr double ZehnHoch[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

}  // namespace

double Auf15Stellen(double wert) {
    const double betrag = std::fabs(wert);
    if (!(betrag >= 1 && betrag < 1e15)) {
        if (wert == 0 || !std::isfinite(wert)) return wert;
        return Auf15StellenUeberText(wert);
    }
    // betrag = m,mmm… × 10^e mit e in 0 .. 14: die 15 Ziffern sind t = betrag × 10^(14 − e)
    int e = 0;
    while (betrag >= ZehnHoch[e + 1]) ++e;
    const double p = ZehnHoch[14 - e];
    const double t = betrag * p;
    // Der Rest des genauen Produkts: betrag × p = t + rest genau (p ist genau darstellbar)
    const double rest = std::fma(betrag, p, -t);
    double n = std::nearbyint(t);
    const double d = t - n;  // genau, |d| ≤ 0,5
    if (d == 0.5 || d == -0.5) {
        // Nur scheinbar eine Hälfte: der Rest entscheidet; ohne Rest gilt die gerade Ziffer
        if (rest > 0) n = t + 0.5;
        if (rest < 0) n = t - 0.5;
    }
    // n / p ist richtig gerundet wie das Lesen des Textes n × 10^(e − 14)
    const double ergebnis = n / p;
    return wert < 0 ? -ergebnis : ergebnis;
}

std::string GanzText(long long wert) {
    return std::to_string(wert);
}

std::string TausenderFormat(double wert) {
    if (std::isnan(wert) || std::isinf(wert)) return "0,000";
    // Auf drei Stellen nach dem Komma runden, Hälften weg von der Null, auf den 15 gültigen
    // Stellen des Wertes (so wie der Wert angezeigt würde)
    std::string ziffern = "0";
    int exponent = 0;
    bool negativ = false;
    if (wert != 0) {
        Dezimal d = Zerlegen(wert);
        ziffern = d.ziffern;
        exponent = d.exponent;
        negativ = d.negativ;
    }
    // Festkomma-Ziffern: ganze Ziffern + 4 Nachkommastellen (die vierte zum Runden)
    std::string fest;
    int ganz = exponent + 1;
    if (ganz <= 0) {
        fest = std::string(static_cast<size_t>(-ganz), '0') + ziffern;
        ganz = 0;
    } else {
        fest = ziffern;
        if (static_cast<int>(fest.size()) < ganz)
            fest.append(static_cast<size_t>(ganz) - fest.size(), '0');
    }
    size_t laenge = static_cast<size_t>(ganz) + 4;
    if (fest.size() < laenge) fest.append(laenge - fest.size(), '0');
    fest = fest.substr(0, laenge);
    bool aufrunden = fest.back() >= '5';
    fest.pop_back();
    if (aufrunden) {
        int i = static_cast<int>(fest.size()) - 1;
        while (i >= 0) {
            if (fest[static_cast<size_t>(i)] == '9') {
                fest[static_cast<size_t>(i)] = '0';
                --i;
            } else {
                ++fest[static_cast<size_t>(i)];
                break;
            }
        }
        if (i < 0) {
            fest.insert(fest.begin(), '1');
            ++ganz;
        }
    }
    std::string ganzTeil = fest.substr(0, static_cast<size_t>(ganz));
    std::string bruch = fest.substr(static_cast<size_t>(ganz));
    size_t start = ganzTeil.find_first_not_of('0');
    ganzTeil = start == std::string::npos ? "0" : ganzTeil.substr(start);
    std::string gruppiert;
    for (size_t i = 0; i < ganzTeil.size(); ++i) {
        if (i > 0 && (ganzTeil.size() - i) % 3 == 0) gruppiert += '.';
        gruppiert += ganzTeil[i];
    }
    bool null = ganzTeil == "0" && bruch == "000";
    return (negativ && !null ? "-" : "") + gruppiert + "," + bruch;
}

std::string KommaZuPunkt(std::string_view text) {
    std::string s(text);
    for (char& z : s)
        if (z == ',') z = '.';
    return s;
}

}  // namespace kelvano
