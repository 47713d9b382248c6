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

// Wandelt UTF-8 in Windows-1252 und gibt die Bytes stückweise an aus(zeiger, anzahl). Ohne
// ende hört es vor einem Zeichen auf, dessen Bytes noch nicht alle da sind, und gibt zurück,
// wie viele Bytes es verbraucht hat; mit ende wird ein solcher Rest zu "?".
template <typename Aus>
size_t Umwandeln1252(std::string_view text, bool ende, Aus&& aus) {
    size_t i = 0;
    while (i < text.size()) {
        // Reines ASCII am Stück, acht Bytes auf einmal geprüft
        size_t lauf = i;
        for (uint64_t acht; lauf + 8 <= text.size(); lauf += 8) {
            std::memcpy(&acht, text.data() + lauf, 8);
            if (acht & 0x8080808080808080ull) break;
        }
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

[[noreturn]] void LeseFehler(int e) {
    if (e == ENOENT || e == ENOTDIR) throw Laufzeitfehler(Fehler::DateiNichtGefunden);
    if (e == ENAMETOOLONG) throw Laufzeitfehler(Fehler::DateinameFalsch, "Dateiname zu lang");
    if (e == EACCES || e == EPERM)
        throw Laufzeitfehler(Fehler::PfadDateiZugriff, "Zugriff verweigert: keine Leserechte");
    throw Laufzeitfehler(Fehler::PfadDateiZugriff);
}

// Nur gewöhnliche Dateien einer Größe, die eine Tabelle fassen kann
void QuelleZulassen(const struct stat& info) {
    if (S_ISDIR(info.st_mode))
        throw Laufzeitfehler(Fehler::PfadDateiZugriff, "Die Quelle ist ein Ordner");
    if (!S_ISREG(info.st_mode))
        throw Laufzeitfehler(Fehler::PfadDateiZugriff,
                             "Die Quelle ist keine gewöhnliche Datei (Gerät oder Pipe)");
    if (info.st_size > HoechsteDateiGroesse)
        throw Laufzeitfehler(Fehler::NichtGenugSpeicher,
                             "Die Datei ist größer, als eine Zeichnung sein kann");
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

// Öffnet eine Quelle zum Lesen, nachdem sie als gewöhnliche Datei zugelassen ist. Erst ansehen,
// dann öffnen: das Öffnen einer Pipe wartet auf einen Schreiber, das eines Geräts kann schon
// etwas auslösen (eine serielle Schnittstelle setzt DTR). Geöffnet ist, was eben angesehen
// wurde, oder was inzwischen an seine Stelle trat: das wird noch einmal geprüft.
int QuelleOeffnen(const std::string& pfad, struct stat& info) {
    struct stat vorab {};
    if (::stat(pfad.c_str(), &vorab) != 0) LeseFehler(errno);
    QuelleZulassen(vorab);
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) LeseFehler(errno);
    if (::fstat(fd, &info) != 0) {
        const int e = errno;
        ::close(fd);
        LeseFehler(e);
    }
    try {
        QuelleZulassen(info);
    } catch (...) {
        ::close(fd);
        throw;
    }
    return fd;
}

}  // namespace

DateiStueckweise::DateiStueckweise(const std::string& pfad) {
    struct stat info {};
    fd_ = QuelleOeffnen(pfad, info);
    ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
}

DateiStueckweise::~DateiStueckweise() {
    ::close(fd_);
}

size_t DateiStueckweise::lesen(char* ziel, size_t n) {
    for (;;) {
        const ssize_t n2 = ::read(fd_, ziel, n);
        if (n2 >= 0) {
            // Auch eine Datei, die beim Lesen wächst, bleibt unter der Grenze
            gelesen_ += n2;
            if (gelesen_ > HoechsteDateiGroesse)
                throw Laufzeitfehler(Fehler::NichtGenugSpeicher,
                                     "Die Datei ist größer, als eine Zeichnung sein kann");
            return static_cast<size_t>(n2);
        }
        if (errno != EINTR) throw Laufzeitfehler(Fehler::PfadDateiZugriff);
    }
}

std::string DateiLesen(const std::string& pfad) {
    struct stat info {};
    const int fd = QuelleOeffnen(pfad, info);
    // Schließt die Datei auf jedem Weg hinaus genau einmal
    struct Schliesser {
        int fd;
        ~Schliesser() { ::close(fd); }
    } schliesser{fd};
    // Die Größe vorab (ein Byte mehr, damit das Dateiende ohne Wachsen erkannt wird); wächst
    // die Datei beim Lesen, verdoppelt sich der Puffer bis zur Grenze. Reicht der Speicher
    // nicht, gibt es Fehler 7 statt eines Teils der Datei.
    std::string inhalt;
    size_t gelesen = 0;
    bool lesefehler = false;
    try {
        const size_t groesse = static_cast<size_t>(info.st_size) + 1;
        PlatzAnlegen(inhalt, groesse);
        inhalt.resize(groesse);
        for (;;) {
            if (gelesen == inhalt.size()) {
                info.st_size = static_cast<off_t>(gelesen);
                QuelleZulassen(info);
                inhalt.resize(inhalt.size() * 2);
            }
            const ssize_t n = ::read(fd, inhalt.data() + gelesen, inhalt.size() - gelesen);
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

TextDateiStrom::TextDateiStrom(const std::string& pfad)
    : datei_(pfad), puffer_(new (std::nothrow) char[PufferGroesse]) {
    if (!puffer_) SpeicherMangelAusloesen();  // die temporäre Datei entfernt datei_
}

void TextDateiStrom::pufferLeeren() {
    datei_.schreiben(puffer_.get(), belegt_);
    belegt_ = 0;
}

void TextDateiStrom::bytesSchreiben(std::string_view bytes) {
    // Nach einem Fehler oder dem Abschluss: der Fehler der geschlossenen Datei, nicht still in
    // den Puffer
    if (!datei_.offen()) datei_.schreiben(bytes.data(), 0);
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
    if (!datei_.offen()) datei_.abschliessen();  // löst den Fehler der geschlossenen Datei aus
    if (offenAnzahl_ > 0) {
        umwandeln(std::string_view(offen_, offenAnzahl_), true);
        offenAnzahl_ = 0;
    }
    pufferLeeren();
    datei_.abschliessen();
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

namespace {

// Gültiges UTF-8 ohne überlange Formen und Ersatzzeichen-Bereiche
bool IstUtf8(std::string_view t) {
    size_t i = 0;
    while (i < t.size()) {
        const auto b = static_cast<unsigned char>(t[i]);
        size_t n;
        char32_t c;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            n = 2, c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            n = 3, c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            n = 4, c = b & 0x07;
        } else {
            return false;
        }
        if (i + n > t.size()) return false;
        for (size_t k = 1; k < n; ++k) {
            const auto f = static_cast<unsigned char>(t[i + k]);
            if ((f & 0xC0) != 0x80) return false;
            c = (c << 6) | (f & 0x3F);
        }
        const char32_t kleinste = n == 2 ? 0x80 : n == 3 ? 0x800 : 0x10000;
        if (c < kleinste || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        i += n;
    }
    return true;
}

}  // namespace

std::string TextDateiLesenErkannt(const std::string& pfad) {
    std::string bytes = DateiLesen(pfad);
    constexpr std::string_view Bom = "\xEF\xBB\xBF";
    const bool bom = std::string_view(bytes).substr(0, Bom.size()) == Bom;
    // Windows-1252 mit Umlauten ist so gut wie nie zugleich gültiges UTF-8
    if (bom || IstUtf8(bytes)) return bom ? bytes.substr(Bom.size()) : bytes;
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

std::string ElementLeser::zahlNaechstes() {
    const bool inAnfuehrung = pos_ < text_.size() && text_[pos_] == '"';
    std::string element = naechstes();
    if (inAnfuehrung || pos_ == 0 || text_[pos_ - 1] != ',') return element;
    // Vor dem Komma nur Vorzeichen und Ziffern, danach nur Ziffern bis zum Zeilenende
    size_t k = element.empty() || (element[0] != '-' && element[0] != '+') ? 0 : 1;
    for (; k < element.size(); ++k)
        if (element[k] < '0' || element[k] > '9') return element;
    size_t ende = pos_;
    while (ende < text_.size() && text_[ende] >= '0' && text_[ende] <= '9') ++ende;
    const size_t ziffern = ende;
    while (ende < text_.size() && (text_[ende] == ' ' || text_[ende] == '\t')) ++ende;
    if (ziffern == pos_ || (ende < text_.size() && !IstZeilenende(text_[ende]))) return element;
    element += '.';
    element.append(text_, pos_, ziffern - pos_);
    pos_ = ende;
    // Das Zeilenende gehört noch zum Element
    if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    return element;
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
