// Schreiben und Lesen der Zeichnungsdatei (*.KLW): Satz für Satz, ohne die Datei ganz zu halten.
#include "files/Zeichnungsdatei.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "core/Laufzeitfehler.h"
#include "core/Textdatei.h"
#include "core/Zahlen.h"

namespace kelvano {
namespace {

// Pen-Text der Tabelle, Kennung in der Datei und die feste Zelle des Pen-Textes
struct PenKennung {
    std::string_view tabelle, datei;
    Zelle zelle;
};
constexpr std::array<PenKennung, 4> PenKennungen = {{
    {PenKopf, "OB", Textvorrat::PenKopfZelle},
    {PenEilgang, "PU", Textvorrat::PenEilgangZelle},
    {PenSchnitt, "PD", Textvorrat::PenSchnittZelle},
    {PenEnde, "EN", Textvorrat::PenEndeZelle},
}};

std::string_view KennungAusPen(std::string_view pen) {
    for (const PenKennung& k : PenKennungen)
        if (pen == k.tabelle) return k.datei;
    return pen;
}

// ---------------------------------------------------------------- Schreiben

// Spalten in der Reihenfolge der 18 Zeilen eines Satzes und wie sie geschrieben werden
enum class Form { Text, Lage, Fuehrend };
struct Feld {
    Spalte spalte;
    Form form;
};
constexpr std::array<Feld, 18> Satzfelder = {{
    {NR, Form::Text},
    {Pen, Form::Text},
    {Farbe, Form::Text},
    {Korektur, Form::Text},
    // Lagen: deutsche Zahl, zur Null hin abgeschnitten, mit allen Ziffern
    {XPos, Form::Lage},
    {YPos, Form::Lage},
    {ZPos, Form::Lage},
    {XYmin, Form::Text},
    {Zmin, Form::Text},
    {Z_Max_Zu, Form::Text},
    {Durchmesser, Form::Text},
    // Winkel und Maschinendaten: führende Zahl ("270,5" ergibt 270)
    {Winkel, Form::Fuehrend},
    {XKorektur, Form::Fuehrend},
    {YKorektur, Form::Fuehrend},
    {XStepDaten, Form::Fuehrend},
    {YStepDaten, Form::Fuehrend},
    {ZStepDaten, Form::Fuehrend},
    {Werkzeug_Art, Form::Text},
}};

// Formt Sätze in die Bytes der Datei (Windows-1252) oder in UTF-8. Ganze Zahlzellen schreibt er
// direkt; für jede andere Zelle merkt er sich je Spalte das Ergebnis der letzten (Werkzeugtexte
// und Kennungen wiederholen sich Zeile für Zeile).
class Satzformer {
  public:
    Satzformer(const Punkttabelle& t, bool windows1252) : t_(t), windows1252_(windows1252) {}

    void satz(int r, std::string& aus) {
        const Punkttabelle::Zellen& z = t_.zellen(r);
        for (const Feld& f : Satzfelder) {
            const Zelle zelle = z[static_cast<size_t>(f.spalte)];
            if (IstZahlzelle(zelle)) {
                char puffer[24];
                if (f.form == Form::Text) {
                    // Ohne die Leerzeichen des Zahlenelements; das Minus bleibt
                    std::string_view zahl = DruckZahlGanz(ZellenZahl(zelle), puffer);
                    if (zahl.front() == ' ') zahl.remove_prefix(1);
                    zahl.remove_suffix(1);
                    aus.append(zahl);
                } else {
                    aus.append(DruckZahlGanz(ZellenZahl(zelle), puffer));
                }
            } else if (f.form == Form::Fuehrend && IstFormzelle(zelle) && FormArt(zelle) != 0) {
                // Die führende Zahl einer Dezimalzahl ist ihr ganzer Teil
                char puffer[24];
                aus.append(DruckZahlGanz(FormWert(zelle) / ZehnHoch(FormArt(zelle)), puffer));
            } else {
                aus.append(gemerkt(r, f, zelle));
            }
            aus.append("\r\n");
        }
    }

  private:
    static int32_t ZehnHoch(int k) {
        int32_t p = 1;
        while (k-- > 0) p *= 10;
        return p;
    }

    const std::string& gemerkt(int r, const Feld& f, Zelle zelle) {
        Merker& m = merker_[static_cast<size_t>(f.spalte)];
        if (m.gueltig && m.zelle == zelle) return m.bytes;
        m.gueltig = false;
        if (f.form == Form::Lage)
            m.bytes = GanzDruckZahl(Fix(t_.zahl(r, f.spalte)));
        else if (f.form == Form::Fuehrend)
            m.bytes = DruckZahl(t_.fuehrendeZahl(r, f.spalte));
        else if (f.spalte == Pen)
            m.bytes = ElementText(KennungAusPen(t_.text(r, Pen)));
        else
            m.bytes = ElementText(t_.text(r, f.spalte));
        if (windows1252_) m.bytes = Windows1252AusUtf8(m.bytes);
        m.zelle = zelle;
        m.gueltig = true;
        return m.bytes;
    }

    struct Merker {
        Zelle zelle = 0;
        bool gueltig = false;
        std::string bytes;
    };
    const Punkttabelle& t_;
    bool windows1252_;
    std::array<Merker, SpaltenAnzahl> merker_;
};

// ---------------------------------------------------------------- Lesen

// Elemente aus einem Text im Speicher oder stückweise aus einer Datei (Windows-1252, je
// Element nach UTF-8 gewandelt). Ein Element gilt bis zum nächsten Aufruf.
class Elementquelle {
  public:
    explicit Elementquelle(std::string text)
        : puffer_(std::move(text)), fuellung_(puffer_.size()), ende_(true) {}
    Elementquelle(DateiStueckweise& datei, size_t stueck) : datei_(&datei) {
        puffer_.resize(std::max<size_t>(stueck, 1));
    }

    // Nächstes Element; am Dateiende Laufzeitfehler 62
    [[gnu::always_inline]] std::string_view naechstes() {
        // Der häufige Fall in einem Zug: ein Element ohne Anführungszeichen, dessen Trenner (und
        // das Byte danach, falls es ein CR ist) schon im Puffer liegt. Das Ergebnis ist das von
        // ElementZerlegen; alles andere nimmt den allgemeinen Weg darunter.
        const char* p = puffer_.data() + pos_;
        const char* const e = puffer_.data() + fuellung_;
        while (p < e && (*p == ' ' || *p == '\t')) ++p;
        if (p < e && *p != '"') {
            const char* q = p;
            unsigned hoch = 0;
            while (q < e && *q != ',' && *q != '\r' && *q != '\n')
                hoch |= static_cast<unsigned char>(*q++);
            if (q + 1 < e) {
                const char* w = q;
                while (w > p && (w[-1] == ' ' || w[-1] == '\t')) --w;
                pos_ = static_cast<size_t>((*q == '\r' && q[1] == '\n' ? q + 2 : q + 1) -
                                           puffer_.data());
                const std::string_view text(p, static_cast<size_t>(w - p));
                return datei_ && (hoch & 0x80) ? gewandelt(text) : text;
            }
        }
        return allgemein();
    }

  private:
    std::string_view allgemein() {
        for (;;) {
            if (pos_ >= fuellung_) {
                if (ende_) throw Laufzeitfehler(Fehler::HinterDateiende);
                nachladen();
                continue;
            }
            const ElementStueck e =
                ElementZerlegen(std::string_view(puffer_.data() + pos_, fuellung_ - pos_), ende_);
            if (!e.vollstaendig) {
                nachladen();
                continue;
            }
            pos_ += e.verbraucht;
            if (!datei_) return e.wert;
            for (char c : e.wert)
                if (static_cast<unsigned char>(c) >= 0x80) return gewandelt(e.wert);
            return e.wert;
        }
    }

    // Ein Element aus Windows-1252 in UTF-8. Dasselbe Element steht meist in jedem Satz (der
    // Werkzeugname): dann gilt die letzte Wandlung.
    std::string_view gewandelt(std::string_view roh) {
        if (roh != roh_) {
            roh_.assign(roh);
            gewandelt_ = Utf8AusWindows1252(roh);
        }
        return gewandelt_;
    }

    // Schiebt den Rest nach vorn (ein Element länger als der Puffer verdoppelt ihn) und liest
    // nach; am Dateiende wird ende_ gesetzt
    void nachladen() {
        const size_t rest = fuellung_ - pos_;
        if (pos_ > 0) puffer_.replace(0, rest, puffer_, pos_, rest);
        pos_ = 0;
        fuellung_ = rest;
        if (fuellung_ == puffer_.size()) puffer_.resize(2 * puffer_.size());
        const size_t n = datei_->lesen(puffer_.data() + fuellung_, puffer_.size() - fuellung_);
        fuellung_ += n;
        if (n == 0) ende_ = true;
    }

    DateiStueckweise* datei_ = nullptr;
    std::string puffer_;
    size_t pos_ = 0, fuellung_ = 0;
    bool ende_ = false;
    std::string roh_, gewandelt_;
};

// Zelle eines gelesenen Elements. Ganze Zahlen gehen ohne Vorrat; für alle anderen merkt sich
// jede Spalte den letzten Text und seine Zelle.
class Zellbildner {
  public:
    explicit Zellbildner(Punkttabelle& t) : t_(t) {}
    Zelle zelle(Spalte s, std::string_view text) {
        int64_t wert;
        if (UeblicheGanzzahl(text, wert)) return ZahlZelle(wert);
        Merker& m = merker_[static_cast<size_t>(s)];
        if (m.gueltig && m.text == text) return m.zelle;
        m.zelle = t_.kodieren(text);
        m.text.assign(text);
        m.gueltig = true;
        return m.zelle;
    }
    // Pen aus der Kennung: "OB", "PU", "PD", "EN", andere Texte, wie sie sind
    Zelle pen(std::string_view kennung) {
        for (const PenKennung& k : PenKennungen)
            if (kennung == k.datei) return k.zelle;
        return zelle(Pen, kennung);
    }

  private:
    struct Merker {
        bool gueltig = false;
        std::string text;
        Zelle zelle = 0;
    };
    Punkttabelle& t_;
    std::array<Merker, SpaltenAnzahl> merker_;
};

void SaetzeLesen(Punkttabelle& tabelle, Elementquelle& quelle) {
    // Felder nach Pen und NR, paarweise gelesen und erst dann gespeichert
    static constexpr std::array<std::pair<Spalte, Spalte>, 8> Paare = {{
        {Farbe, Korektur},
        {XPos, YPos},
        {ZPos, XYmin},
        {Zmin, Z_Max_Zu},
        {Durchmesser, Winkel},
        {XKorektur, YKorektur},
        {XStepDaten, YStepDaten},
        {ZStepDaten, Werkzeug_Art},
    }};
    Zellbildner bildner(tabelle);
    Punkttabelle::Zellen leer;
    leer.fill(tabelle.kodieren(""));
    bool ende = false;
    for (int64_t k = 0; !ende; ++k) {
        const Zelle nr = bildner.zelle(NR, quelle.naechstes());
        Punkttabelle::Zellen z = leer;
        // Beschriftung "N" und das Zehnfache der Satznummer (ab 0)
        z[Objekt] = BeschriftungsZelle(k);
        z[NR] = nr;
        // Bricht die Datei mitten im Satz ab, steht der Satz mit dem Gelesenen in der Tabelle
        try {
            z[Pen] = bildner.pen(quelle.naechstes());
            ende = z[Pen] == Textvorrat::PenEndeZelle;
            for (const auto& [erste, zweite] : Paare) {
                const Zelle a = bildner.zelle(erste, quelle.naechstes());
                const Zelle b = bildner.zelle(zweite, quelle.naechstes());
                z[erste] = a;
                z[zweite] = b;
            }
        } catch (const Laufzeitfehler&) {
            tabelle.anhaengen(z);
            throw;
        }
        tabelle.anhaengen(z);
    }
}

// Schreibt die Sätze aller Zeilen stückweise an aus(bytes)
template <typename Aus>
void SaetzeSchreiben(const Punkttabelle& tabelle, bool windows1252, Aus&& aus) {
    Satzformer former(tabelle, windows1252);
    std::string stueck;
    stueck.reserve(size_t{1} << 18);
    for (int r = 1; r <= tabelle.anzahl(); ++r) {
        former.satz(r, stueck);
        if (stueck.size() >= (size_t{1} << 18) - 512) {
            aus(stueck);
            stueck.clear();
        }
    }
    aus(stueck);
}

}  // namespace

std::string ZeichnungText(const Punkttabelle& tabelle) {
    std::string text;
    SaetzeSchreiben(tabelle, false, [&](const std::string& stueck) { text += stueck; });
    return text;
}

void ZeichnungSpeichern(const Punkttabelle& tabelle, const std::string& pfad, Oberflaeche& ui) {
    Sanduhr sanduhr(ui);
    // Satz für Satz in eine temporäre Datei, die erst vollständig die alte ersetzt: ein Fehler
    // lässt die alte Datei unberührt
    TextDateiStrom strom(pfad);
    SaetzeSchreiben(tabelle, true,
                    [&](const std::string& stueck) { strom.bytesSchreiben(stueck); });
    strom.abschliessen();
}

void ZeichnungAusText(Punkttabelle& tabelle, std::string text) {
    Elementquelle quelle(std::move(text));
    SaetzeLesen(tabelle, quelle);
}

void ZeichnungLesen(Punkttabelle& tabelle, const std::string& pfad, Oberflaeche& ui) {
    Sanduhr sanduhr(ui);
    ZeichnungLesen(tabelle, pfad, size_t{1} << 20);
}

void ZeichnungLesen(Punkttabelle& tabelle, const std::string& pfad, size_t stueck) {
    DateiStueckweise datei(pfad);
    Elementquelle quelle(datei, stueck);
    SaetzeLesen(tabelle, quelle);
}

}  // namespace kelvano
