// Alles Lesen und Schreiben von Zahlen: führende Zahl, deutsche Zahlen, Dateiformate, Runden.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvano {

// Liest die führende Zahl eines Textes: führende Leerzeichen/Tabs überspringen, Vorzeichen,
// Ziffern mit "." als einzigem Dezimalzeichen, Exponent ("1.5E-05"); hört beim ersten
// anderen Zeichen auf. Ein Text ohne Zahl ergibt 0. Überlauf: Laufzeitfehler 6.
double FuehrendeZahl(std::string_view text);

// Deutsche Zahl (Dezimalkomma, "." nur als Tausendergruppe "1.234,5"), Leerzeichen außen
// erlaubt. Kein Zahltext: Laufzeitfehler 13; Überlauf: 6.
double GebietsZahl(std::string_view text);
std::optional<double> GebietsZahlOptional(std::string_view text);
bool IstZahl(std::string_view text);

// Runden auf ganze Zahl, Hälften zur geraden Nachbarzahl
double GeradeRunden(double wert);
// Ganze 32-Bit-Zahl (gerundet, Hälften gerade); außerhalb des Bereichs Laufzeitfehler 6
int32_t Lang(double wert);
// Ganze 16-Bit-Zahl (gerundet, Hälften gerade); außerhalb des Bereichs Laufzeitfehler 6
int16_t Ganz(double wert);
// Abschneiden zur Null hin
double Fix(double wert);
// Abrunden (zur minus Unendlichkeit)
double Int(double wert);

// Zahltext der Oberfläche und der Tabellenzellen: kürzeste Form mit höchstens 15 gültigen
// Stellen, Dezimalkomma, Exponent ab 1E+15 und unter 1E-04 ("0,5", "1,5E-05", "-3").
std::string ZahlText(double wert);
// Dasselbe mit "." (Format D der Einstellungsdatei: "0.5", "40000")
std::string PunktText(double wert);
// Format S: Leerzeichen vor nicht negativen Zahlen, "." ohne Null davor (" .5", "-.5", " 2")
std::string StrText(double wert);
// Format I (Zahlenelement einer Datei): wie S, dazu ein Leerzeichen am Ende (" 100 ", "-1 ")
std::string DruckZahl(double wert);
// Zahlenelement einer ganzen Zahl mit allen Ziffern, auch jenseits von 1E+15 (" 100 ",
// "-1 ", " 2000999999999999959... "): liest sich ohne Exponent und Dezimalzeichen genau zurück
std::string GanzDruckZahl(double ganzeZahl);
// DruckZahl einer ganzen Zahl (" 100 ", "-1 ") ohne Umweg über einen String, in den Puffer
std::string_view DruckZahlGanz(int64_t wert, char (&puffer)[24]);
// Der Wert, den ZahlText und Wiederlesen ergeben: auf 15 gültige Stellen gerundet (Hälften zur
// geraden Ziffer), ohne den Umweg über Text
double Auf15Stellen(double wert);
// Ganze Zahl als Text ohne Leerzeichen ("123", "-5")
std::string GanzText(long long wert);

// "##,##0.000" und "#,##0.000" mit deutschen Trennzeichen ("1.234,500"); Hälften weg von Null
std::string TausenderFormat(double wert);

// Ersetzt jedes "," durch "."
std::string KommaZuPunkt(std::string_view text);

// ---------------------------------------------------------------- genau rechnen

__extension__ typedef __int128 Ganz128;
__extension__ typedef unsigned __int128 Natuerlich128;

// Eine Zahl, die der Anwender als Dezimalzahl getippt hat, oder ganze µm, genau gehalten:
// Wert = ziffern / 10^stellen in 128 Bit. Wo eine Rechnung floor(…) oder Fix(…) solcher Werte
// nimmt, gilt der genaue Wert: 1,001 mm sind 1001 µm, nicht 1000,999… wie als double.
// Nur was sich so nicht halten lässt (Exponenten weit jenseits von 38 Stellen, Überlauf einer
// Rechnung), rechnet als double weiter; Wurzel und Winkelfunktionen bleiben ohnehin double.
class Genau {
  public:
    Genau() = default;
    // Nur ganze Zahlen: ein double ist kein genauer Wert, Gleitkomma() sagt es deutlich
    template <std::integral T>
    explicit Genau(T ganz) : z_(static_cast<int64_t>(ganz)) {}
    // Ziffern und Nachkommastellen (0 .. 38): ziffern / 10^stellen
    static Genau Dezimal(int64_t ziffern, int stellen);
    // Ein Wert, der nur als double bekannt ist (Ergebnis von Wurzel, Winkelfunktion ...)
    static Genau Gleitkomma(double wert);
    // Ein double, der ganze µm hält, genau; hat er einen Bruchteil, wie Gleitkomma()
    static Genau Ganzzahlig(double wert);
    // Deutsche Zahl wie GebietsZahl ("1,001", "-0,5", "1.234,5", "5E-02"); nichts, wenn der Text
    // keine Zahl ist; Überlauf: Laufzeitfehler 6
    static std::optional<Genau> Lesen(std::string_view text);
    // Dasselbe; kein Zahltext: Laufzeitfehler 13
    static Genau AusText(std::string_view text);

    Genau operator+(const Genau& b) const;
    Genau operator-(const Genau& b) const;
    Genau operator*(const Genau& b) const;
    Genau operator-() const;
    // × 10^k, k darf negativ sein (÷ 1000: k = −3)
    Genau malZehnHoch(int k) const;
    bool operator<(const Genau& b) const;
    bool operator==(const Genau& b) const;

    // floor und Fix des genauen Werts, als ganze Zahl im double
    double abgerundet() const;
    double abgeschnitten() const;
    // Ziffern und Nachkommastellen (wert = ziffern / 10^stellen), wenn genau und in 64 Bit
    bool ziffern(int64_t& ziffern, int& stellen) const;
    // floor oder Fix als 64-Bit-Zahl; nichts außerhalb ihres Bereichs
    std::optional<int64_t> ganz(bool abrunden) const;
    // Der nächste double
    double wert() const;
    bool istGenau() const { return genau_; }

    // floor(a / b) genau; b = 0: ±unendlich oder NaN wie im double
    friend double AbgerundetGeteilt(const Genau& a, const Genau& b);

  private:
    // Beide auf dieselben Stellen; false bei Überlauf
    static bool angleichen(const Genau& a, const Genau& b, Ganz128& za, Ganz128& zb, int& s);
    Ganz128 z_ = 0;
    int s_ = 0;
    bool genau_ = true;
    double d_ = 0;  // der Wert, solange er nicht genau ist
};

}  // namespace kelvano
