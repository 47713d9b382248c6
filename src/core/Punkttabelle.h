// Die Punkttabelle: Zeilen aus 19 Textzellen, Objekte als Folgen von Zeilen, dazu die Auswahl.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

struct Punktzeile {
    std::array<std::string, SpaltenAnzahl> zellen;
    const std::string& operator[](Spalte s) const { return zellen[s]; }
    std::string& operator[](Spalte s) { return zellen[s]; }
};

// Zeilen werden ab 1 gezählt: Zeile 1 ist die Kopfzeile, die letzte die Endezeile.
class Punkttabelle {
  public:
    int anzahl() const { return static_cast<int>(zeilen_.size()); }
    bool leer() const { return zeilen_.empty(); }

    const Punktzeile& zeile(int nr) const { return zeilen_[static_cast<size_t>(nr - 1)]; }
    Punktzeile& zeile(int nr) { return zeilen_[static_cast<size_t>(nr - 1)]; }
    const std::string& zelle(int nr, Spalte s) const { return zeile(nr)[s]; }
    void setzeZelle(int nr, Spalte s, std::string text) { zeile(nr)[s] = std::move(text); }

    // ---- Lesarten einer Zelle; nur sie, kein Aufrufer zerlegt Zellen selbst
    // Der Text der Zelle, wie er geschrieben wurde
    std::string_view text(int nr, Spalte s) const { return zelle(nr, s); }
    // Deutsche Zahl (Dezimalkomma); kein Zahltext: Laufzeitfehler 13
    double zahl(int nr, Spalte s) const;
    // Führende Zahl: nur "." als Dezimalzeichen, endet am ersten anderen Zeichen, sonst 0
    double fuehrendeZahl(int nr, Spalte s) const;
    // Deutsche Zahl oder nichts, wenn die Zelle keine Zahl hält
    std::optional<double> zahlOptional(int nr, Spalte s) const;
    // Deutsche Zahl, kein Zahltext gilt als 0 (die Lesart der Zeichnung)
    double zahlOderNull(int nr, Spalte s) const { return zahlOptional(nr, s).value_or(0); }
    // Objektnummer (Zelle NR, deutsche Zahl; Fehler 13 wie zahl)
    double objektNummer(int nr) const { return zahl(nr, NR); }
    bool penIst(int nr, std::string_view pen) const { return text(nr, Pen) == pen; }

    // ---- Schreiben
    void setzeText(int nr, Spalte s, std::string_view text) { setzeZelle(nr, s, std::string(text)); }
    // Ganze Zahl in ihrer üblichen Schreibweise ("-12", "0")
    void setzeZahl(int nr, Spalte s, int64_t wert);

    // Alle Zellen einer Zeile als Texte (eine Kopie)
    Punktzeile zeileHolen(int nr) const { return zeile(nr); }
    void anhaengen(Punktzeile z) { zeilen_.push_back(std::move(z)); }
    // Verschiebt die Zeilen von .. von + anzahl − 1 vor die Zeile ziel (Nummern vor dem
    // Verschieben; ziel = anzahl() + 1 heißt ans Ende). Kosten: die bewegten Zeilen.
    void zeilenVerschieben(int von, int anzahl, int ziel);
    // Fügt eine Zeile an Position nr ein; die alte Zeile nr wird nr + 1
    void einfuegen(int nr, Punktzeile z);
    void entfernen(int nr);
    // TabelleLeeren
    void leeren() { zeilen_.clear(); }
    void reservieren(size_t n) { zeilen_.reserve(n); }

    std::vector<Punktzeile>& zeilen() { return zeilen_; }
    const std::vector<Punktzeile>& zeilen() const { return zeilen_; }

  private:
    std::vector<Punktzeile> zeilen_;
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

// Schließt eine nach einem Lesefehler unvollständige Tabelle mit einer Endezeile ab, damit
// Zeichnen, Speichern und alle Befehle auf einer Tabelle der üblichen Form arbeiten
// (leere Tabelle und Tabelle mit Endezeile bleiben, wie sie sind); AktuelleZeile wird 1
void EndezeileErgaenzen(Punkttabelle& t, Auswahl& auswahl);

// Hängt eine Kopie der Zeile k an (Beschriftung = NR der Zeile k)
void ZeileKopieren(Punkttabelle& t, int k);
// Fügt vor Zeile k eine Kopie von ihr ein
void ZeileVerdoppeln(Punkttabelle& t, int k);
// Kopiert die Zellen 1 .. 18 der Zeile a über die der Zeile b
void ZellenKopieren(Punkttabelle& t, int a, int b);

}  // namespace kelvano
