// Das eine sichere Schreiben jeder Datei des Programms: temporäre Datei daneben, dann umbenennen.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace kelvano {

// Löst den Fehler errno einer Schreiboperation als Laufzeitfehler mit deutschem Text aus:
// Ordner fehlt 76; Datenträger voll 61; Datei zu groß für den Datenträger 61 (eigener Text);
// Name zu lang 64; kein Zugriff 75 "Zugriff verweigert"; schreibgeschützter Datenträger,
// Ordner als Ziel, Verweise im Kreis 75 mit eigenem Text; kein Speicher 7; sonst 75.
[[noreturn]] void SchreibFehlerAusloesen(int fehlernummer);

// Folgt symbolischen Verweisen bis zur Datei, die sie meinen (die es noch nicht geben muss).
// Mehr als 40 Verweise hintereinander (oder ein Kreis): Laufzeitfehler 75.
std::string VerweiseAufloesen(std::string pfad);

// true, wenn a und b dieselbe Datei meinen: Gerät und Inode, wenn es beide gibt; sonst derselbe
// Ordner (Gerät und Inode) und derselbe Name, nach Auflösen aller Verweise. Pfade werden nicht
// als Texte verglichen ("./a" und "a", harte Verweise, Verweise auf Verweise).
bool DieselbeDatei(const std::string& a, const std::string& b);

// Schreibt eine Datei so, dass unter ihrem Namen nur die alte oder die ganze neue zu sehen ist.
//
// - Ein Verweis als Ziel wird bis zur echten Datei verfolgt; sie wird ersetzt, der Verweis
//   bleibt (auch ein Verweis ins Leere: die Datei entsteht, wohin er zeigt).
// - Geschrieben wird in eine temporäre Datei im selben Ordner mit kurzem, für jeden Zielnamen
//   festem Namen ".kv" + acht Hexziffern + ".tmp", immer neu angelegt (O_EXCL): nie durch einen
//   vorhandenen Namen, einen Verweis oder einen harten Verweis hindurch. Ein Rest eines
//   abgebrochenen Laufs wird vorher entfernt; einen Rest, den ein laufendes Schreiben noch
//   hält (Dateisperre), rührt sie nicht an und meldet das Ziel als belegt.
// - Jeder Fehler entfernt die temporäre Datei; SIGINT, SIGTERM und SIGHUP auch, solange der
//   Prozess für sie keine eigene Behandlung hat (danach endet er wie ohne sie).
// - Die neue Datei bekommt die Rechte (und, wo erlaubt, den Besitzer) der alten; eine ganz neue
//   0666 ohne die Bits der umask.
// - abschliessen() bringt Datei und Ordner auf den Datenträger.
// - Ziele, die keine gewöhnliche Datei sind (Ordner, Geräte, Pipes), werden abgewiesen.
class SichereDatei {
  public:
    explicit SichereDatei(const std::string& pfad);
    // Ohne abschliessen() wird die temporäre Datei entfernt; das Ziel bleibt, wie es war.
    ~SichereDatei();
    SichereDatei(const SichereDatei&) = delete;
    SichereDatei& operator=(const SichereDatei&) = delete;

    // Hängt Bytes an. Ein Fehler entfernt die temporäre Datei; danach weist sie jedes weitere
    // Schreiben ab (Laufzeitfehler 75).
    void schreiben(const char* daten, size_t anzahl);
    // Auf den Datenträger, über das Ziel umbenennen, Ordner sichern; danach nimmt sie nichts mehr
    void abschliessen();
    bool offen() const { return fd_ >= 0; }
    // Die Datei, die ersetzt wird (Verweise aufgelöst)
    const std::string& ziel() const { return ziel_; }

    // Name der temporären Datei für einen Zielnamen (ohne Ordner)
    static std::string TempName(std::string_view zielName);

  private:
    void tempAnlegen(bool vorhanden, mode_t modus, uid_t besitzer, gid_t gruppe);
    void verwerfen() noexcept;
    [[noreturn]] void geschlossen() const;

    std::string ziel_;     // Pfad der Zieldatei
    std::string name_;     // ihr Name im Ordner
    std::string temp_;     // Name der temporären Datei im Ordner
    int ordner_ = -1;      // der Ordner (O_PATH), Bezug aller Dateioperationen
    int fd_ = -1;          // die temporäre Datei
    int platz_ = -1;       // Eintrag für die Signalbehandlung, −1 ohne
    bool fehler_ = false;  // ein Schreibfehler hat sie geschlossen
};

}  // namespace kelvano
