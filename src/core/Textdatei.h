// Textdateien des Programms: Windows-1252 mit CR LF, sicheres Schreiben, Leser für Elemente und
// Zeilen.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "core/SichereDatei.h"

namespace kelvano {

// Umwandlung zwischen den Bytes der Dateien (Windows-1252) und dem Text im Programm (UTF-8).
// Zeichen, die Windows-1252 nicht kennt, werden beim Schreiben zu "?".
std::string Utf8AusWindows1252(std::string_view bytes);
std::string Windows1252AusUtf8(std::string_view text);

// Größte Datei, die ein Leser annimmt: mehr, als eine Tabelle mit HoechsteZeilenzahl Zeilen in
// jedem der Formate braucht (gut 250 Bytes je Zeile auch mit voll ausgeschriebenen Zahlen)
inline constexpr long long HoechsteDateiGroesse = 5'000'000'000LL;

// Liest eine Datei Stück für Stück, für Dateien, die nicht ganz im Speicher stehen sollen.
// Zugelassen und Fehler wie DateiLesen.
class DateiStueckweise {
  public:
    explicit DateiStueckweise(const std::string& pfad);
    ~DateiStueckweise();
    DateiStueckweise(const DateiStueckweise&) = delete;
    DateiStueckweise& operator=(const DateiStueckweise&) = delete;
    // Bis zu n Bytes nach ziel; 0 erst am Dateiende
    size_t lesen(char* ziel, size_t n);

  private:
    int fd_ = -1;
    long long gelesen_ = 0;
};

// Liest eine Datei ganz als Bytes, nie nur einen Teil. Nur gewöhnliche Dateien: ein Ordner, ein
// Gerät oder eine Pipe wird abgewiesen, ohne sie zu öffnen (75), eine Datei über
// HoechsteDateiGroesse vor dem Lesen (7). Fehlt sie: 53; kein Zugriff oder Lesefehler: 75;
// Name zu lang: 64; reicht der Speicher nicht: 7.
std::string DateiLesen(const std::string& pfad);

// Schreibt eine Datei als Strom über SichereDatei (temporäre Datei daneben, erst beim
// Abschliessen umbenannt): nie bleibt eine halbe Datei zurück. Puffert 1 MB und wandelt Text
// (UTF-8) in Windows-1252. Fehler wie SichereDatei; nach einem Fehler bleibt das Ziel unberührt
// und der Strom nimmt nichts mehr an.
class TextDateiStrom {
  public:
    explicit TextDateiStrom(const std::string& pfad);
    // Ohne abschliessen() wird die temporäre Datei entfernt; das Ziel bleibt, wie es war.
    ~TextDateiStrom() = default;
    TextDateiStrom(const TextDateiStrom&) = delete;
    TextDateiStrom& operator=(const TextDateiStrom&) = delete;

    // Text (UTF-8) anhängen, als Windows-1252 geschrieben; ein Zeichen darf über zwei Stücke
    // geteilt sein. Das Ergebnis gleicht Windows1252AusUtf8 des ganzen Textes.
    void schreiben(std::string_view text);
    // Text und CR LF
    void zeile(std::string_view text);
    // Bytes unverändert anhängen (nicht mit geteilten Zeichen aus schreiben() mischen)
    void bytesSchreiben(std::string_view bytes);
    // Rest schreiben, auf den Datenträger bringen, über das Ziel umbenennen, Ordner sichern
    void abschliessen();
    bool offen() const { return datei_.offen(); }

  private:
    void pufferLeeren();
    // Wandelt um und gibt die verbrauchten Bytes zurück (ohne ende bleibt ein geteiltes Zeichen)
    size_t umwandeln(std::string_view text, bool ende);

    SichereDatei datei_;
    std::unique_ptr<char[]> puffer_;  // fertige Bytes, 1 MB
    size_t belegt_ = 0;               // davon belegt
    char offen_[4] = {};  // Anfang eines Zeichens, dessen Rest im nächsten Stück kommt
    size_t offenAnzahl_ = 0;
};

// Schreibt Bytes sicher (über TextDateiStrom) in eine Datei.
void DateiSicherSchreiben(const std::string& pfad, std::string_view bytes);

// Lesen und Schreiben als Text (UTF-8 im Programm, Windows-1252 in der Datei)
std::string TextDateiLesen(const std::string& pfad);
// Wie TextDateiLesen, nimmt aber eine Datei, die ein Editor in UTF-8 gespeichert hat, als UTF-8
// (ohne ihr Byte-Order-Mark); alles andere gilt als Windows-1252
std::string TextDateiLesenErkannt(const std::string& pfad);
void TextDateiSchreiben(const std::string& pfad, std::string_view text);

// Baut den Inhalt einer Datei Zeile für Zeile, jede mit CR LF beendet.
class TextSchreiber {
  public:
    void zeile(std::string_view text);
    // Zahlenelement (Format I): " 100 ", "-1 "
    void zahl(double wert);
    // Textelement: der Text, wie er ist; enthält er ein Komma oder Leerzeichen am Rand,
    // wird er in Anführungszeichen gesetzt, damit der Leser ihn ganz zurückbekommt.
    void text(std::string_view text);
    const std::string& inhalt() const { return inhalt_; }

  private:
    std::string inhalt_;
};

// Text so, dass der ElementLeser ihn unverändert als ein Element zurückliest
std::string ElementText(std::string_view text);

// Das erste Element von text nach den Regeln des ElementLesers. vollstaendig ist false, wenn
// text mitten im Element (oder zwischen CR und einem möglichen LF) endet und mehr Bytes folgen
// könnten; mit dateiende = true ist es immer vollständig.
struct ElementStueck {
    std::string_view wert;
    size_t verbraucht = 0;  // Bytes bis hinter den Trenner
    bool vollstaendig = true;
};
ElementStueck ElementZerlegen(std::string_view text, bool dateiende);

// Liest Elemente wie ein Leser für kommagetrennte Texte: führende Leerzeichen fallen weg,
// ein Element endet am Komma oder am Zeilenende (CR LF, LF oder CR); ein Element, das mit
// einem Anführungszeichen beginnt, reicht bis zum nächsten Anführungszeichen.
class ElementLeser {
  public:
    explicit ElementLeser(std::string text) : text_(std::move(text)) {}
    bool amEnde() const { return pos_ >= text_.size(); }
    // Nächstes Element; am Dateiende Laufzeitfehler 62
    std::string naechstes();
    // Nächstes Element, wo eine Zahl erwartet wird: eine Zeile wie "2,5" oder "-,5" (ganze Zahl,
    // Komma, Ziffern bis zum Zeilenende) ist eine Zahl mit Dezimalkomma und kommt als "2.5" zurück
    std::string zahlNaechstes();

  private:
    std::string text_;
    size_t pos_ = 0;
};

// Liest Zeilen; Zeilenenden CR LF, LF und CR gelten gleich.
class ZeilenLeser {
  public:
    explicit ZeilenLeser(std::string_view text) : text_(text) {}
    bool amEnde() const { return pos_ >= text_.size(); }
    // Nächste Zeile ohne Zeilenende; am Dateiende Laufzeitfehler 62
    std::string_view naechste();
    size_t position() const { return pos_; }
    size_t groesse() const { return text_.size(); }

  private:
    std::string_view text_;
    size_t pos_ = 0;
};

}  // namespace kelvano
