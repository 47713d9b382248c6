// Fortschrittszeile: Aufbau der Zeile, Takt von höchstens zehn Bildern je Sekunde, Terminalprüfung.
#include "app/cli/Fortschrittszeile.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace kelvano {
namespace {

// Width of the bar in characters, independent of the terminal width; 40 % fills 8 of the 20 places
// with '#'.
constexpr int BalkenBreite = 20;  // Zeichen zwischen den Klammern

// Sichtbare Zeichen eines UTF-8-Textes (Folgebytes zählen nicht)
size_t Zeichen(std::string_view text) {
    // UTF-8 continuation bytes have the bit pattern 10xxxxxx, so masking with 0xC0 and comparing
    // with 0x80 counts only lead bytes: "Größe" is 6 bytes but 5 characters.
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Kürzt auf höchstens n Zeichen, ohne ein UTF-8-Zeichen zu zerschneiden
std::string Gekuerzt(std::string text, size_t n) {
    // Counts characters at lead bytes only; the lead byte of character n+1 is where the text is
    // cut, so continuation bytes of the last kept character stay with it. Text with n or fewer
    // characters comes back unchanged, and n = 0 gives an empty string.
    size_t zeichen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (zeichen++ == n) {
            text.resize(i);
            break;
        }
    }
    return text;
}

int TerminalBreite(int fd) {
    winsize groesse{};
    // A failing ioctl or a reported width of 0 columns falls back to 80.
    if (::ioctl(fd, TIOCGWINSZ, &groesse) == 0 && groesse.ws_col > 0) return groesse.ws_col;
    return 80;
}

}  // namespace

// At least 2 columns, so that the room zeileBauen computes as breite − 1 is never below 1.
Fortschrittszeile::Fortschrittszeile(Schreiber schreiben, Uhrzeit uhr, int breite)
    : schreiben_(std::move(schreiben)), uhr_(std::move(uhr)), breite_(std::max(breite, 2)) {}

// A default-constructed line has no writer, so aktiv() is false and every public method returns at
// once.
std::unique_ptr<Fortschrittszeile> Fortschrittszeile::AufStandardfehler(bool ruhig) {
    // Skripte und Pipes sehen nur die Meldungen
    if (ruhig || !::isatty(STDERR_FILENO)) return std::make_unique<Fortschrittszeile>();
    return std::make_unique<Fortschrittszeile>(
        [](std::string_view text) {
            // Flushed after every image because the line never ends in a newline.
            std::fwrite(text.data(), 1, text.size(), stderr);
            std::fflush(stderr);
        },
        [] { return std::chrono::steady_clock::now(); }, TerminalBreite(STDERR_FILENO));
}

Fortschrittszeile::~Fortschrittszeile() {
    fertig();
}

void Fortschrittszeile::schritt(std::string_view name) {
    if (!aktiv()) return;
    std::lock_guard<std::mutex> sperre(m_);
    // Only a changed name clears jeGezeichnet_, which lets zeichnen skip the 100 ms gate;
    // repeating the same name stays throttled.
    const bool neu = name != name_;
    name_ = name;
    mitStand_ = false;
    einheit_.clear();
    gezeichnetSeitAenderung_ = false;
    // Ein neuer Schritt erscheint sofort (es gibt nur wenige je Befehl); nur der Stand wartet
    if (neu) jeGezeichnet_ = false;
    zeichnen();
}

void Fortschrittszeile::anteil(long long erledigt, long long gesamt) {
    if (!aktiv()) return;
    std::lock_guard<std::mutex> sperre(m_);
    erledigt_ = erledigt;
    gesamt_ = gesamt;
    einheit_.clear();
    mitStand_ = true;
    gezeichnetSeitAenderung_ = false;
    zeichnen();
}

void Fortschrittszeile::anzahl(long long n, std::string_view einheit) {
    if (!aktiv()) return;
    std::lock_guard<std::mutex> sperre(m_);
    erledigt_ = n;
    // gesamt_ 0 sends zeileBauen into the counter branch instead of the bar.
    gesamt_ = 0;
    einheit_ = einheit;
    mitStand_ = true;
    gezeichnetSeitAenderung_ = false;
    zeichnen();
}

void Fortschrittszeile::fertig() {
    if (!aktiv()) return;
    std::lock_guard<std::mutex> sperre(m_);
    loeschen();
    name_.clear();
    mitStand_ = false;
    // With the name cleared and the flag set, zeichnen draws nothing until the next schritt.
    gezeichnetSeitAenderung_ = true;
}

void Fortschrittszeile::unterbrechen() {
    if (!aktiv()) return;
    std::lock_guard<std::mutex> sperre(m_);
    // Name and stand are kept; nothing is redrawn here, only the next change draws, and it does so
    // at once.
    loeschen();
    // Beim nächsten Stand sofort wieder da
    if (!name_.empty()) {
        gezeichnetSeitAenderung_ = false;
        jeGezeichnet_ = false;
    }
}

std::string Fortschrittszeile::text() const {
    std::lock_guard<std::mutex> sperre(m_);
    return zeileBauen();
}

std::string Fortschrittszeile::zeileBauen() const {
    std::string stand;
    if (mitStand_ && gesamt_ > 0) {
        // Clamped into [0, gesamt]. For erledigt 3 and gesamt 8, voll = 60/8 = 7 and prozent =
        // 300/8 = 37, giving "  [#######             ]  37 %"; the extra spaces right-align the
        // percentage in three columns.
        const long long e = std::clamp(erledigt_, 0LL, gesamt_);
        const int voll = static_cast<int>(e * BalkenBreite / gesamt_);
        const int prozent = static_cast<int>(e * 100 / gesamt_);
        stand = "  [" + std::string(static_cast<size_t>(voll), '#') +
                std::string(static_cast<size_t>(BalkenBreite - voll), ' ') + "] " +
                (prozent < 100 ? " " : "") + (prozent < 10 ? " " : "") + std::to_string(prozent) +
                " %";
    } else if (mitStand_) {
        // Counter form such as "  1234 Objekte"; with no unit it is only the number.
        stand = "  " + std::to_string(erledigt_) + (einheit_.empty() ? "" : " ") + einheit_;
    }
    // Die letzte Spalte bleibt frei, sonst bricht das Terminal die Zeile um und "\r" kehrt nur
    // an den Anfang ihres letzten Stücks zurück
    const size_t platz = static_cast<size_t>(breite_ - 1);
    // The bar form is always 30 characters. When the stand alone fills the room, name and stand
    // are cut together; otherwise only the name is cut. At 80 columns the name keeps 79 − 30 = 49
    // characters.
    const size_t standZeichen = Zeichen(stand);
    if (standZeichen >= platz) return Gekuerzt(name_ + stand, platz);
    return Gekuerzt(name_, platz - standZeichen) + stand;
}

void Fortschrittszeile::zeichnen() {
    if (gezeichnetSeitAenderung_ || name_.empty()) return;
    const Zeitpunkt jetzt = uhr_();
    // A change within Abstand of the last image is not drawn, but gezeichnetSeitAenderung_ stays
    // false, so the next change after the gap shows the current state.
    if (jeGezeichnet_ && jetzt - letztesBild_ < Abstand) return;
    const std::string zeile = zeileBauen();
    const size_t laenge = Zeichen(zeile);
    std::string bild = "\r" + zeile;
    // Reste einer längeren alten Zeile überschreiben
    if (sichtbar_ > laenge) bild += std::string(sichtbar_ - laenge, ' ');
    schreiben_(bild);
    sichtbar_ = laenge;
    letztesBild_ = jetzt;
    jeGezeichnet_ = true;
    gezeichnetSeitAenderung_ = true;
}

void Fortschrittszeile::loeschen() {
    // Spaces over the visible characters, then back to column 0, so a following message starts on
    // a clean line.
    if (sichtbar_ == 0) return;
    schreiben_("\r" + std::string(sichtbar_, ' ') + "\r");
    sichtbar_ = 0;
}

}  // namespace kelvano
