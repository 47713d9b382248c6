// Die Punkttabelle: Zeilen aus 19 Textzellen, Objekte als Folgen von Zeilen, dazu die Auswahl.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Textvorrat.h"
#include "core/Zahlen.h"

namespace kelvano {

// Spalten der Tabelle; Zelle 0 ist die Beschriftung der Zeile
enum Spalte : int {
    Objekt = 0,
    Pen,
    Farbe,
    XPos,      // µm
    YPos,      // µm
    ZPos,      // µm
    Korektur,  // 0 keine, 1 rechts, 2 links
    XYmin,     // mm/min (Kopfzeile: Materialdicke µm)
    Zmin,      // mm/min (Kopfzeile: Materialbreite µm)
    Z_Max_Zu,  // µm (Kopfzeile: Materiallänge µm)
    Werkzeug_Art,
    Durchmesser,  // µm
    Winkel,       // Grad
    XKorektur,    // µm
    YKorektur,    // µm
    XStepDaten,   // Schritte
    YStepDaten,   // Schritte
    ZStepDaten,   // Schritte
    NR,
};
inline constexpr int SpaltenAnzahl = 19;

struct SpaltenKopf {
    const char* text;
    int breite;  // 1/1440 Zoll
};
// Köpfe und Anzeigebreiten der 19 Spalten
extern const std::array<SpaltenKopf, SpaltenAnzahl> SpaltenKoepfe;

// Pen-Texte der Zeilenarten
inline constexpr std::string_view PenKopf = "%100";
inline constexpr std::string_view PenEilgang = "G00";
inline constexpr std::string_view PenSchnitt = "G01";
inline constexpr std::string_view PenEnde = "M30";

// Eine Zeile als 19 Texte: zum Bauen neuer Zeilen und zum Herausholen einer ganzen Zeile
struct Punktzeile {
    std::array<std::string, SpaltenAnzahl> zellen;
    const std::string& operator[](Spalte s) const { return zellen[s]; }
    std::string& operator[](Spalte s) { return zellen[s]; }
};

// Mehr Zeilen nimmt keine Tabelle auf (rund 1,5 GB); eine Zeichnung darüber wird mit
// Fehler 7 abgelehnt, bevor der Speicher ausgeht
inline constexpr int HoechsteZeilenzahl = 20'000'000;

// Zeilen werden ab 1 gezählt: Zeile 1 ist die Kopfzeile, die letzte die Endezeile.
//
// Jede Zelle hält einen Text und liest ihn genau so zurück. Gespeichert wird sie in 32 Bit:
// ganze Zahlen in ihrer üblichen Schreibweise ("0", "-12", "4000") und die häufigen
// Schreibweisen der Beschriftungen und kurzen Dezimalzahlen als Wert, jeder andere Text als
// Nummer im Textvorrat (core/Textvorrat.h). Eine Zeile belegt so 76 Bytes. Die Zeilen liegen in
// Blöcken fester Größe, damit das Wachsen nie die ganze Tabelle umkopiert.
class Punkttabelle {
  public:
    using Zellen = std::array<Zelle, SpaltenAnzahl>;

    Punkttabelle();
    Punkttabelle(const Punkttabelle& andere);
    Punkttabelle& operator=(const Punkttabelle& andere);
    Punkttabelle(Punkttabelle&&) noexcept = default;
    Punkttabelle& operator=(Punkttabelle&&) noexcept = default;
    ~Punkttabelle();

    int anzahl() const { return static_cast<int>(anzahl_); }
    bool leer() const { return anzahl_ == 0; }

    // ---- Lesarten einer Zelle; nur sie, kein Aufrufer zerlegt Zellen selbst
    // Der Text der Zelle, wie er geschrieben wurde
    std::string text(int nr, Spalte s) const { return vorrat_.text(zelle(nr, s)); }
    // Deutsche Zahl (Dezimalkomma); kein Zahltext: Laufzeitfehler 13
    double zahl(int nr, Spalte s) const;
    // Führende Zahl: nur "." als Dezimalzeichen, endet am ersten anderen Zeichen, sonst 0
    double fuehrendeZahl(int nr, Spalte s) const;
    // Deutsche Zahl oder nichts, wenn die Zelle keine Zahl hält
    std::optional<double> zahlOptional(int nr, Spalte s) const;
    // Deutsche Zahl; kein Zahltext oder ein zu großer Betrag gilt als 0 (die Lesart der Zeichnung)
    double zahlOderNull(int nr, Spalte s) const noexcept;
    // Deutsche Zahl genau, für floor und Fix getippter Dezimalzahlen und ganzer µm (Fehler wie
    // zahl)
    Genau genau(int nr, Spalte s) const;
    // Objektnummer (Zelle NR, deutsche Zahl; Fehler 13 wie zahl)
    double objektNummer(int nr) const { return zahl(nr, NR); }
    // Ganze Zahl der Zelle ohne Umweg über den Text, wenn sie eine in üblicher Schreibweise hält
    std::optional<int32_t> ganzzahl(int nr, Spalte s) const {
        Zelle z = zelle(nr, s);
        if (IstZahlzelle(z)) return ZellenZahl(z);
        return std::nullopt;
    }
    bool penIst(int nr, std::string_view pen) const {
        Zelle fest = 0;
        if (Textvorrat::FesterPen(pen, fest)) return zelle(nr, Pen) == fest;
        return vorrat_.gleich(zelle(nr, Pen), pen);
    }
    bool textIst(int nr, Spalte s, std::string_view text) const {
        return vorrat_.gleich(zelle(nr, s), text);
    }

    // ---- Schreiben
    void setzeText(int nr, Spalte s, std::string_view text);
    // Ganze Zahl in ihrer üblichen Schreibweise ("-12", "0")
    void setzeZahl(int nr, Spalte s, int64_t wert);
    // Der Text ZahlText(wert), für ganze Zahlen und kurze Dezimalzahlen ohne ihn zu schreiben
    void setzeZahlText(int nr, Spalte s, double wert);
    // setzeZahl ohne Aufruf für den häufigen Fall einer ganzen Zahlzelle, die eine bleibt
    // (Schleifen über alle Lagen)
    void setzeGanzzahl(int nr, Spalte s, int64_t wert) {
        Zelle& z = zeileRoh(nr)[static_cast<size_t>(s)];
        if (IstZahlzelle(z) && wert >= ZellZahlMin && wert <= ZellZahlMax)
            z = ZahlZelle(wert);
        else
            setzeZahl(nr, s, wert);
    }

    // ---- Zeilen
    // Alle Zellen einer Zeile als Texte (eine Kopie)
    Punktzeile zeileHolen(int nr) const;
    void anhaengen(const Punktzeile& z);
    // Fügt eine Zeile an Position nr ein; die alte Zeile nr wird nr + 1
    void einfuegen(int nr, const Punktzeile& z);
    // Fügt an Position nr eine Kopie der Zeile quelle ein (Nummer vor dem Einfügen)
    void kopieEinfuegen(int nr, int quelle);
    // Hängt eine Kopie der Zeile quelle an
    void kopieAnhaengen(int quelle);
    void entfernen(int nr) { entfernen(nr, 1); }
    // Entfernt anzahl Zeilen ab nr
    void entfernen(int nr, int anzahl);
    // Verschiebt die Zeilen von .. von + anzahl − 1 vor die Zeile ziel (Nummern vor dem
    // Verschieben; ziel = anzahl() + 1 heißt ans Ende). Kosten: die bewegten Zeilen.
    void zeilenVerschieben(int von, int anzahl, int ziel);
    // Kopiert die Zellen 1 .. 18 der Zeile a über die der Zeile b
    void zellenKopieren(int a, int b);
    // Ordnet eine Spalte um: Zelle s der Zeile k bekommt die alte Zelle s der Zeile
    // quellen[k − 1]; quellen ist eine Umordnung aller Zeilennummern
    void spalteUmordnen(Spalte s, const std::vector<int>& quellen);
    // Kopiert in Zeile nr die Zelle von in die Zelle nach
    void zelleKopieren(int nr, Spalte von, Spalte nach);
    // Entfernt jede Zeile k, für die weg[k − 1] gesetzt ist, in einem Durchgang
    void zeilenEntfernen(const std::vector<bool>& weg);
    // Ordnet die Zeilen neu: neue Zeile k ist die alte Zeile quellen[k − 1]; quellen ist eine
    // Umordnung aller Zeilennummern (jede genau einmal)
    void umordnen(const std::vector<int>& quellen);
    // TabelleLeeren: alle Zeilen und alle Texte weg
    void leeren();

    // Die kodierten Zellen einer Zeile, für Schreiber, die sie ohne Text umsetzen
    const Zellen& zellen(int nr) const { return zeileRoh(nr); }

    // ---- Schneller Weg der Importe: Zellen einmal kodieren, dann ganze Zeilen anhängen.
    // Kodierte Texte gelten bis zum nächsten leeren().
    Zelle kodieren(std::string_view text) { return vorrat_.kodieren(text); }
    Zelle kodierenZahl(int64_t wert) { return vorrat_.kodierenZahl(wert); }
    // Zahl einer kodierten Zelle, gelesen wie zahl()
    double kodierteZahl(Zelle z) const;
    void anhaengen(const Zellen& z);
    // Ersetzt die letzte Zeile
    void letzteErsetzen(const Zellen& z);

    // Hängt eine Endezeile aus Nullen an, ohne Speicher anzufordern (Fehlerweg)
    void endeAnhaengen();

    // Belegter Speicher in Bytes (Zeilenblöcke und Textvorrat)
    size_t speicherBytes() const;

  private:
    // 32768 Zeilen (2,4 MB) je Block: ab dem zweiten Block mit großen Speicherseiten
    static constexpr size_t BlockBits = 15;
    static constexpr size_t BlockZeilen = size_t{1} << BlockBits;

    Zellen& zeileRoh(int nr) {
        const size_t i = static_cast<size_t>(nr - 1);
        return bloecke_[i >> BlockBits][i & (BlockZeilen - 1)];
    }
    const Zellen& zeileRoh(int nr) const {
        const size_t i = static_cast<size_t>(nr - 1);
        return bloecke_[i >> BlockBits][i & (BlockZeilen - 1)];
    }
    Zelle zelle(int nr, Spalte s) const { return zeileRoh(nr)[static_cast<size_t>(s)]; }
    Zellen kodierteZeile(const Punktzeile& z);
    void platz(size_t zeilen);
    void platzFuerEine();
    // Schafft eine Zeile aus Nullen an Position nr; vorhalten: danach wieder Platz für eine mehr
    void luecke(int nr, bool vorhalten = true);
    void zeileBelegen(const Zellen& z) { vorrat_.belegen(z.data(), z.size()); }
    void zeileFreigeben(const Zellen& z) { vorrat_.freigeben(z.data(), z.size()); }

    // Gibt einen Block frei, wie er angelegt wurde (mit new oder als eigene Abbildung)
    struct BlockFreigabe {
        bool abgebildet = false;
        void operator()(Zellen* block) const noexcept;
    };
    using Block = std::unique_ptr<Zellen[], BlockFreigabe>;
    static Block NeuerBlock(bool gross);

    std::vector<Block> bloecke_;
    size_t anzahl_ = 0;
    Textvorrat vorrat_;
};

// Auswahl neben der Tabelle (angezeigt im Rahmen "Objekt")
struct Auswahl {
    int AktuelleZeile = 0;    // "PunktNr."
    int AktuellesObjekt = 0;  // "Auswahl :"
    int ObjektAnzahl = 0;     // "Anzahl :"
};

struct Bereich {
    double BereichMin = 999999999;
    double BereichMax = -999999999;
};

// Kleinster und größter XPos (YPos) der Punktzeilen 2 .. Count−1
Bereich XBereichSuchen(const Punkttabelle& t);
Bereich YBereichSuchen(const Punkttabelle& t);
// XPos (YPos) jeder Punktzeile := Fix(alter Wert − bereichMin)
void XAufNullSchieben(Punkttabelle& t, double bereichMin);
void YAufNullSchieben(Punkttabelle& t, double bereichMin);
// Die vier Schritte, mit denen die Importe die Zeichnung an den Nullpunkt schieben
void ZeichnungAufNullSchieben(Punkttabelle& t);

// Zahl der Objekte, wie ObjekteNummerieren sie zählt, ohne die Tabelle zu ändern
int ObjekteZaehlen(const Punkttabelle& t);
// Nummeriert die Objekte neu; setzt ObjektAnzahl und AktuellesObjekt
void ObjekteNummerieren(Punkttabelle& t, Auswahl& auswahl);

// Sucht die Zeilen des Objekts nr in den Zeilen ab start (1 .. Count−1).
// Ergebnis: Anzahl der Zeilen; letzteObjektZeile bleibt bei Anzahl 0 unverändert.
struct ObjektZeilen {
    int anzahl = 0;
    int LetzteObjektZeile = 0;
    int erste() const { return LetzteObjektZeile - anzahl + 1; }
};
ObjektZeilen ObjektZeilenSuchen(const Punkttabelle& t, int nr, int letzteObjektZeile = 0,
                                int start = 1);

// Hat die Tabelle die Form einer Zeichnung? Kopfzeile zuerst, Endezeile zuletzt, dazwischen
// nur Punktzeilen, die Zeilen jedes Objekts hintereinander. Leer heißt nein.
bool ZeichnungsformPruefen(const Punkttabelle& t);

// Schließt eine nach einem Lesefehler unvollständige Tabelle mit einer Endezeile ab, damit
// Zeichnen, Speichern und alle Befehle auf einer Tabelle der üblichen Form arbeiten
// (leere Tabelle und Tabelle mit Endezeile bleiben, wie sie sind); AktuelleZeile wird 1.
// Braucht keinen neuen Speicher: die Tabelle hält immer Platz für eine Zeile mehr.
void EndezeileErgaenzen(Punkttabelle& t, Auswahl& auswahl);

// Hängt eine Kopie der Zeile k an (Beschriftung = NR der Zeile k)
void ZeileKopieren(Punkttabelle& t, int k);
// Fügt vor Zeile k eine Kopie von ihr ein
void ZeileVerdoppeln(Punkttabelle& t, int k);
// Kopiert die Zellen 1 .. 18 der Zeile a über die der Zeile b
void ZellenKopieren(Punkttabelle& t, int a, int b);

}  // namespace kelvano
