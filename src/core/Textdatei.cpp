// Windows-1252, sicheres Schreiben über eine temporäre Datei, Element- und Zeilenleser.
#include "core/Textdatei.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

#include "core/Laufzeitfehler.h"
#include "core/Zahlen.h"

namespace kelvano {
namespace {

// Unicode-Zeichen der Bytes 0x80 bis 0x9F in Windows-1252 (undefinierte bleiben Steuerzeichen)
constexpr std::array<char32_t, 32> Bereich80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void Utf8Anhaengen(std::string& s, char32_t c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char Windows1252Byte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (size_t i = 0; i < Bereich80.size(); ++i)
        if (Bereich80[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

[[noreturn]] void SchreibFehler(int e) {
    if (e == ENOENT || e == ENOTDIR) throw Laufzeitfehler(Fehler::PfadNichtGefunden);
    if (e == ENOSPC || e == EDQUOT) throw Laufzeitfehler(Fehler::DatentraegerVoll);
    if (e == EFBIG)
        throw Laufzeitfehler(Fehler::DatentraegerVoll, "Datei zu groß für den Datenträger");
    if (e == ENAMETOOLONG) throw Laufzeitfehler(Fehler::DateinameFalsch, "Dateiname zu lang");
    if (e == ENOMEM) SpeicherMangelAusloesen();
    throw Laufzeitfehler(Fehler::PfadDateiZugriff);
}

// Wandelt UTF-8 in Windows-1252 und gibt die Bytes stückweise an aus(zeiger, anzahl). Ohne
// ende hört es vor einem Zeichen auf, dessen Bytes noch nicht alle da sind, und gibt zurück,
// wie viele Bytes es verbraucht hat; mit ende wird ein solcher Rest zu "?".
template <typename Aus>
size_t Umwandeln1252(std::string_view text, bool ende, Aus&& aus) {
    size_t i = 0;
    while (i < text.size()) {
        // Reines ASCII am Stück
        size_t lauf = i;
        while (lauf < text.size() && static_cast<unsigned char>(text[lauf]) < 0x80) ++lauf;
        if (lauf > i) {
            aus(text.data() + i, lauf - i);
            i = lauf;
            continue;
        }
        auto b = static_cast<unsigned char>(text[i]);
        char32_t c;
        size_t laenge;
        if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            laenge = 2;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            laenge = 3;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07;
            laenge = 4;
        } else {
            aus("?", 1);
            ++i;
            continue;
        }
        if (i + laenge > text.size()) {
            if (!ende) return i;
            aus("?", 1);
            return text.size();
        }
        bool gut = true;
        for (size_t k = 1; k < laenge; ++k) {
            auto f = static_cast<unsigned char>(text[i + k]);
            if ((f & 0xC0) != 0x80) gut = false;
            c = (c << 6) | (f & 0x3F);
        }
        char z = gut ? Windows1252Byte(c) : '?';
        aus(&z, 1);
        i += gut ? laenge : 1;
    }
    return i;
}

// Kurzer, für jeden Dateinamen fester Teil des Namens der temporären Datei (FNV-1a)
std::string NamensHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char z : name) {
        h ^= static_cast<unsigned char>(z);
        h *= 16777619u;
    }
    static constexpr char Ziffern[] = "0123456789abcdef";
    std::string s(8, '0');
    for (int k = 7; k >= 0; --k, h >>= 4) s[static_cast<size_t>(k)] = Ziffern[h & 0xF];
    return s;
}

// Folgt symbolischen Verweisen bis zur Datei, die sie meinen (die es noch nicht geben muss)
std::string VerweiseAufloesen(std::string pfad) {
    for (int tiefe = 0; tiefe < 40; ++tiefe) {
        struct stat info {};
        if (::lstat(pfad.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return pfad;
        std::string ziel(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
        ssize_t n = ::readlink(pfad.c_str(), ziel.data(), ziel.size());
        if (n < 0) SchreibFehler(errno);
        if (static_cast<size_t>(n) >= ziel.size()) SchreibFehler(ENAMETOOLONG);
        ziel.resize(static_cast<size_t>(n));
        size_t schnitt = pfad.find_last_of('/');
        if (ziel.empty() || ziel.front() == '/' || schnitt == std::string::npos)
            pfad = ziel;
        else
            pfad = pfad.substr(0, schnitt + 1) + ziel;
    }
    SchreibFehler(ELOOP);
}

constexpr size_t PufferGroesse = size_t{1} << 20;  // Bytes je Schreibvorgang

// Legt Platz für groesse Bytes an und bittet bei großen Puffern um große Speicherseiten: das
// erste Berühren frischer Seiten kostet sonst mehr als das Lesen selbst (88 MB: 0,86 s statt
// 0,26 s auf einer virtuellen Maschine). Nur ein Rat an das System; ohne ihn geht es genauso.
void PlatzAnlegen(std::string& s, size_t groesse) {
    constexpr uintptr_t Seite = uintptr_t{2} << 20;
    s.reserve(groesse);
    if (groesse < 2 * Seite) return;
    auto anfang = reinterpret_cast<uintptr_t>(s.data());
    uintptr_t a = (anfang + Seite - 1) & ~(Seite - 1);
    uintptr_t e = (anfang + groesse) & ~(Seite - 1);
    if (e > a) ::madvise(reinterpret_cast<void*>(a), e - a, MADV_HUGEPAGE);
}

bool IstZeilenende(char z) {
    return z == '\r' || z == '\n';
}

}  // namespace

std::string Utf8AusWindows1252(std::string_view bytes) {
    std::string s;
    PlatzAnlegen(s, bytes.size() + bytes.size() / 8);
    for (char z : bytes) {
        auto b = static_cast<unsigned char>(z);
        if (b < 0x80)
            s += z;
        else if (b < 0xA0)
            Utf8Anhaengen(s, Bereich80[b - 0x80]);
        else
            Utf8Anhaengen(s, b);
    }
    return s;
}

std::string Windows1252AusUtf8(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    Umwandeln1252(text, true, [&](const char* p, size_t n) { s.append(p, n); });
    return s;
}

namespace {

// Öffnet eine Datei zum Lesen: fehlt sie 53, Name zu lang 64, sonst 75
int LesenOeffnen(const std::string& pfad) {
    int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) throw Laufzeitfehler(Fehler::DateiNichtGefunden);
        if (errno == ENAMETOOLONG)
            throw Laufzeitfehler(Fehler::DateinameFalsch, "Dateiname zu lang");
        throw Laufzeitfehler(Fehler::PfadDateiZugriff);
    }
    return fd;
}

}  // namespace

DateiStueckweise::DateiStueckweise(const std::string& pfad) : fd_(LesenOeffnen(pfad)) {
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd_);
        throw Laufzeitfehler(Fehler::PfadDateiZugriff);
    }
    ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
}

DateiStueckweise::~DateiStueckweise() {
    ::close(fd_);
}

size_t DateiStueckweise::lesen(char* ziel, size_t n) {
    for (;;) {
        ssize_t gelesen = ::read(fd_, ziel, n);
        if (gelesen >= 0) return static_cast<size_t>(gelesen);
        if (errno != EINTR) throw Laufzeitfehler(Fehler::PfadDateiZugriff);
    }
}

std::string DateiLesen(const std::string& pfad) {
    int fd = LesenOeffnen(pfad);
    // Schließt die Datei auf jedem Weg hinaus genau einmal
    struct Schliesser {
        int fd;
        ~Schliesser() { ::close(fd); }
    } schliesser{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode))
        throw Laufzeitfehler(Fehler::PfadDateiZugriff);
    // Die Größe vorab (ein Byte mehr, damit das Dateiende ohne Wachsen erkannt wird); Dateien
    // ohne Größe (Pipes) und wachsende Dateien verdoppeln den Puffer. Reicht der Speicher
    // nicht, gibt es Fehler 7 statt eines Teils der Datei.
    std::string inhalt;
    size_t gelesen = 0;
    bool lesefehler = false;
    try {
        size_t groesse = S_ISREG(info.st_mode) ? static_cast<size_t>(info.st_size) + 1 : 65536;
        PlatzAnlegen(inhalt, groesse);
        inhalt.resize(groesse);
        for (;;) {
            if (gelesen == inhalt.size()) inhalt.resize(inhalt.size() * 2);
            ssize_t n = ::read(fd, inhalt.data() + gelesen, inhalt.size() - gelesen);
            if (n < 0 && errno == EINTR) continue;
            lesefehler = n < 0;
            if (n <= 0) break;
            gelesen += static_cast<size_t>(n);
        }
    } catch (const std::bad_alloc&) {
        SpeicherMangelAusloesen();
    } catch (const std::length_error&) {
        SpeicherMangelAusloesen();
    }
    if (lesefehler) throw Laufzeitfehler(Fehler::PfadDateiZugriff);
    inhalt.resize(gelesen);
    return inhalt;
}

TextDateiStrom::TextDateiStrom(const std::string& pfad) {
    if (pfad.empty()) throw Laufzeitfehler(Fehler::DateiNichtGefunden);
    ziel_ = VerweiseAufloesen(pfad);
    struct stat info {};
    bool vorhanden = ::lstat(ziel_.c_str(), &info) == 0;
    if (!vorhanden && errno != ENOENT) SchreibFehler(errno);
    // Der Umbenennung wäre ein schreibgeschütztes Ziel gleich: es wird vorher abgewiesen
    if (vorhanden && (S_ISDIR(info.st_mode) || ::access(ziel_.c_str(), W_OK) != 0))
        throw Laufzeitfehler(Fehler::PfadDateiZugriff);

    size_t schnitt = ziel_.find_last_of('/');
    ordner_ = schnitt == std::string::npos ? "." : schnitt == 0 ? "/" : ziel_.substr(0, schnitt);
    std::string name = schnitt == std::string::npos ? ziel_ : ziel_.substr(schnitt + 1);
    if (name.empty()) throw Laufzeitfehler(Fehler::PfadDateiZugriff);
    std::string vorne = ordner_ + (ordner_.back() == '/' ? "" : "/") + ".kv";

    // Die feste temporäre Datei übernehmen, wenn niemand sie gerade schreibt
    temp_ = vorne + NamensHash(name) + ".tmp";
    for (int versuch = 0; versuch < 3 && fd_ < 0; ++versuch) {
        int fd =
            ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
        if (fd < 0) {
            if (errno == ELOOP || errno == ENXIO || errno == EISDIR) break;
            SchreibFehler(errno);
        }
        struct stat offen {
        }, benannt{};
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            break;
        }
        // Unter der Sperre muss der Name noch diese Datei meinen: sonst hat ein anderer Lauf
        // sie eben über sein Ziel umbenannt, und sie zu kürzen würde sein Ergebnis zerstören
        if (::fstat(fd, &offen) != 0 || ::lstat(temp_.c_str(), &benannt) != 0 ||
            offen.st_dev != benannt.st_dev || offen.st_ino != benannt.st_ino) {
            ::close(fd);
            continue;
        }
        if (!S_ISREG(offen.st_mode) || ::ftruncate(fd, 0) != 0) {
            ::close(fd);
            break;
        }
        fd_ = fd;
    }
    if (fd_ < 0) {
        temp_ = vorne + "XXXXXX";
        fd_ = ::mkostemp(temp_.data(), O_CLOEXEC);
        if (fd_ < 0) SchreibFehler(errno);
    }

    // Rechte wie eine neu angelegte Datei, oder die der alten Datei
    mode_t maske = ::umask(0);
    ::umask(maske);
    ::fchmod(fd_, vorhanden ? (info.st_mode & 07777) : (0666 & ~maske));

    puffer_.reset(new (std::nothrow) char[PufferGroesse]);
    if (!puffer_) {
        entfernen();
        SpeicherMangelAusloesen();
    }
}

TextDateiStrom::~TextDateiStrom() {
    entfernen();
}

void TextDateiStrom::entfernen() noexcept {
    if (fd_ < 0) return;
    // Noch unter der Sperre entfernen, damit kein anderer Lauf die Datei inzwischen übernimmt
    ::unlink(temp_.c_str());
    ::close(fd_);
    fd_ = -1;
}

void TextDateiStrom::pufferLeeren() {
    if (fd_ < 0) throw Laufzeitfehler(Fehler::PfadDateiZugriff);
    size_t geschrieben = 0;
    while (geschrieben < belegt_) {
        ssize_t n = ::write(fd_, puffer_.get() + geschrieben, belegt_ - geschrieben);
        if (n < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            entfernen();
            SchreibFehler(e);
        }
        geschrieben += static_cast<size_t>(n);
    }
    belegt_ = 0;
}

void TextDateiStrom::bytesSchreiben(std::string_view bytes) {
    if (fd_ < 0 || fertig_) throw Laufzeitfehler(Fehler::PfadDateiZugriff);
    while (!bytes.empty()) {
        if (belegt_ == PufferGroesse) pufferLeeren();
        size_t n = std::min(bytes.size(), PufferGroesse - belegt_);
        std::memcpy(puffer_.get() + belegt_, bytes.data(), n);
        belegt_ += n;
        bytes.remove_prefix(n);
    }
}

size_t TextDateiStrom::umwandeln(std::string_view text, bool ende) {
    return Umwandeln1252(text, ende,
                         [&](const char* p, size_t n) { bytesSchreiben(std::string_view(p, n)); });
}

void TextDateiStrom::schreiben(std::string_view text) {
    if (offenAnzahl_ > 0) {
        // Das angefangene Zeichen mit den ersten Bytes des neuen Stücks vollenden
        char stueck[8];
        size_t dazu = std::min(text.size(), size_t{4});
        std::memcpy(stueck, offen_, offenAnzahl_);
        std::memcpy(stueck + offenAnzahl_, text.data(), dazu);
        size_t alt = offenAnzahl_;
        size_t verbraucht = umwandeln(std::string_view(stueck, alt + dazu), false);
        if (verbraucht < alt) {
            offenAnzahl_ = alt + dazu - verbraucht;
            std::memmove(offen_, stueck + verbraucht, offenAnzahl_);
            return;
        }
        offenAnzahl_ = 0;
        text.remove_prefix(verbraucht - alt);
    }
    size_t verbraucht = umwandeln(text, false);
    offenAnzahl_ = text.size() - verbraucht;
    std::memcpy(offen_, text.data() + verbraucht, offenAnzahl_);
}

void TextDateiStrom::zeile(std::string_view text) {
    schreiben(text);
    schreiben("\r\n");
}

void TextDateiStrom::abschliessen() {
    if (fd_ < 0 || fertig_) throw Laufzeitfehler(Fehler::PfadDateiZugriff);
    if (offenAnzahl_ > 0) {
        umwandeln(std::string_view(offen_, offenAnzahl_), true);
        offenAnzahl_ = 0;
    }
    pufferLeeren();
    // Erst die Daten auf den Datenträger, dann umbenennen (noch unter der Sperre), dann den
    // Ordner, damit nach einem Stromausfall der neue Name auch auf die neuen Daten zeigt
    if (::fsync(fd_) != 0 || ::rename(temp_.c_str(), ziel_.c_str()) != 0) {
        int e = errno;
        entfernen();
        SchreibFehler(e);
    }
    ::close(fd_);
    fd_ = -1;
    fertig_ = true;
    int ordner = ::open(ordner_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (ordner >= 0) {
        // Dateisysteme, die Ordner nicht sichern können, melden EINVAL: kein Fehler
        int ergebnis = ::fsync(ordner);
        int e = errno;
        ::close(ordner);
        if (ergebnis != 0 && e == EIO) SchreibFehler(e);
    }
}

void DateiSicherSchreiben(const std::string& pfad, std::string_view bytes) {
    TextDateiStrom strom(pfad);
    strom.bytesSchreiben(bytes);
    strom.abschliessen();
}

std::string TextDateiLesen(const std::string& pfad) {
    std::string bytes = DateiLesen(pfad);
    // Reines ASCII ist in beiden Kodierungen gleich: dann ohne zweiten Puffer
    if (std::all_of(bytes.begin(), bytes.end(),
                    [](char z) { return static_cast<unsigned char>(z) < 0x80; }))
        return bytes;
    try {
        return Utf8AusWindows1252(bytes);
    } catch (const std::bad_alloc&) {
        SpeicherMangelAusloesen();
    }
}

void TextDateiSchreiben(const std::string& pfad, std::string_view text) {
    TextDateiStrom strom(pfad);
    strom.schreiben(text);
    strom.abschliessen();
}

void TextSchreiber::zeile(std::string_view text) {
    inhalt_ += text;
    inhalt_ += "\r\n";
}

void TextSchreiber::zahl(double wert) {
    zeile(DruckZahl(wert));
}

void TextSchreiber::text(std::string_view text) {
    zeile(ElementText(text));
}

namespace {
bool BrauchtAnfuehrung(const std::string& s) {
    return s.find(',') != std::string::npos ||
           (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '"' ||
                           s.back() == ' ' || s.back() == '\t'));
}
}  // namespace

std::string ElementText(std::string_view text) {
    // Zeilenumbrüche würden das Element teilen: sie werden zuerst Leerzeichen. Braucht der
    // Text Anführungszeichen, werden seine eigenen zu ', und erst danach wird entschieden, ob
    // er sie noch braucht; so wird das Zurückgelesene wieder genauso geschrieben.
    std::string s;
    for (char z : text) s += IstZeilenende(z) ? ' ' : z;
    if (!BrauchtAnfuehrung(s)) return s;
    for (char& z : s)
        if (z == '"') z = '\'';
    if (!BrauchtAnfuehrung(s)) return s;
    return "\"" + s + "\"";
}

ElementStueck ElementZerlegen(std::string_view text, bool dateiende) {
    ElementStueck e;
    const size_t n = text.size();
    auto trenner = [&](size_t i) { return text[i] == ',' || IstZeilenende(text[i]); };
    size_t i = 0;
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    size_t j;
    if (i < n && text[i] == '"') {
        size_t ende = text.find('"', i + 1);
        if (ende == std::string_view::npos) {
            if (!dateiende) return {{}, 0, false};
            ende = n;
        }
        e.wert = text.substr(i + 1, ende - i - 1);
        // Rest bis zum Trenner überspringen
        j = ende < n ? ende + 1 : ende;
        while (j < n && !trenner(j)) ++j;
    } else {
        j = i;
        while (j < n && !trenner(j)) ++j;
        size_t ende = j;
        while (ende > i && (text[ende - 1] == ' ' || text[ende - 1] == '\t')) --ende;
        e.wert = text.substr(i, ende - i);
    }
    if (j == n) {
        // Ohne Trenner: erst das Dateiende beendet das Element
        e.vollstaendig = dateiende;
        e.verbraucht = j;
        return e;
    }
    if (text[j] == '\r') {
        // Ob ein LF folgt, weiß erst, wer das nächste Byte kennt
        if (j + 1 == n && !dateiende) return {{}, 0, false};
        e.verbraucht = j + 1 < n && text[j + 1] == '\n' ? j + 2 : j + 1;
    } else {
        e.verbraucht = j + 1;
    }
    return e;
}

std::string ElementLeser::naechstes() {
    if (amEnde()) throw Laufzeitfehler(Fehler::HinterDateiende);
    ElementStueck e = ElementZerlegen(std::string_view(text_).substr(pos_), true);
    pos_ += e.verbraucht;
    return std::string(e.wert);
}

std::string_view ZeilenLeser::naechste() {
    if (amEnde()) throw Laufzeitfehler(Fehler::HinterDateiende);
    size_t start = pos_;
    while (pos_ < text_.size() && !IstZeilenende(text_[pos_])) ++pos_;
    std::string_view zeile = text_.substr(start, pos_ - start);
    if (pos_ < text_.size()) {
        if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n')
            pos_ += 2;
        else
            ++pos_;
    }
    return zeile;
}

}  // namespace kelvano
