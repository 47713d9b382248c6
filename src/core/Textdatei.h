// Textdateien des Programms: Windows-1252 mit CR LF, sicheres Schreiben, Leser für Elemente und
// Zeilen.
#pragma once

#include <string>
#include <string_view>

namespace kelvano {

// Umwandlung zwischen den Bytes der Dateien (Windows-1252) und dem Text im Programm (UTF-8).
// Zeichen, die Windows-1252 nicht kennt, werden beim Schreiben zu "?".
std::string Utf8AusWindows1252(std::string_view bytes);
std::string Windows1252AusUtf8(std::string_view text);

// Liest eine Datei als Bytes. Fehlt sie: Laufzeitfehler 53; kein Zugriff: 75.
std::string DateiLesen(const std::string& pfad);
// Schreibt Bytes in eine Datei: erst in eine temporäre Datei im selben Ordner, dann
// umbenannt über die alte, so dass nie eine halbe Datei zurückbleibt.
// Schreibgeschützt oder kein Zugriff: 75; Ordner fehlt: 76; Datenträger voll: 61.
void DateiSicherSchreiben(const std::string& pfad, std::string_view bytes);

// Lesen und Schreiben als Text (UTF-8 im Programm, Windows-1252 in der Datei)
std::string TextDateiLesen(const std::string& pfad);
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

// Liest Elemente wie ein Leser für kommagetrennte Texte: führende Leerzeichen fallen weg,
// ein Element endet am Komma oder am Zeilenende (CR LF, LF oder CR); ein Element, das mit
// einem Anführungszeichen beginnt, reicht bis zum nächsten Anführungszeichen.
class ElementLeser {
  public:
    explicit ElementLeser(std::string text) : text_(std::move(text)) {}
    bool amEnde() const { return pos_ >= text_.size(); }
    // Nächstes Element; am Dateiende Laufzeitfehler 62
    std::string naechstes();

  private:
    void trennerUeberspringen();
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
