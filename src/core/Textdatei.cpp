// Windows-1252, sicheres Schreiben über eine temporäre Datei, Element- und Zeilenleser.
#include "core/Textdatei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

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
    throw Laufzeitfehler(Fehler::PfadDateiZugriff);
}

bool IstZeilenende(char z) {
    return z == '\r' || z == '\n';
}

}  // namespace

std::string Utf8AusWindows1252(std::string_view bytes) {
    std::string s;
    s.reserve(bytes.size() + bytes.size() / 8);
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
    size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        char32_t c;
        size_t laenge;
        if (b < 0x80) {
            c = b;
            laenge = 1;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            laenge = 2;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            laenge = 3;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07;
            laenge = 4;
        } else {
            s += '?';
            ++i;
            continue;
        }
        if (i + laenge > text.size()) {
            s += '?';
            break;
        }
        bool gut = true;
        for (size_t k = 1; k < laenge; ++k) {
            auto f = static_cast<unsigned char>(text[i + k]);
            if ((f & 0xC0) != 0x80) gut = false;
            c = (c << 6) | (f & 0x3F);
        }
        s += gut ? Windows1252Byte(c) : '?';
        i += gut ? laenge : 1;
    }
    return s;
}

std::string DateiLesen(const std::string& pfad) {
    struct stat info {};
    if (::stat(pfad.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) throw Laufzeitfehler(Fehler::DateiNichtGefunden);
        throw Laufzeitfehler(Fehler::PfadDateiZugriff);
    }
    if (S_ISDIR(info.st_mode)) throw Laufzeitfehler(Fehler::PfadDateiZugriff);
    std::ifstream datei(pfad, std::ios::binary);
    if (!datei) throw Laufzeitfehler(Fehler::PfadDateiZugriff);
    std::ostringstream inhalt;
    inhalt << datei.rdbuf();
    if (datei.bad()) throw Laufzeitfehler(Fehler::PfadDateiZugriff);
    return std::move(inhalt).str();
}

void DateiSicherSchreiben(const std::string& pfad, std::string_view bytes) {
    if (pfad.empty()) throw Laufzeitfehler(Fehler::DateiNichtGefunden);
    struct stat info {};
    bool vorhanden = ::stat(pfad.c_str(), &info) == 0;
    if (vorhanden && (S_ISDIR(info.st_mode) || ::access(pfad.c_str(), W_OK) != 0))
        throw Laufzeitfehler(Fehler::PfadDateiZugriff);

    size_t schnitt = pfad.find_last_of('/');
    std::string ordner = schnitt == std::string::npos ? "." : pfad.substr(0, schnitt + 1);
    std::string name = schnitt == std::string::npos ? pfad : pfad.substr(schnitt + 1);
    std::string vorlage = ordner + (ordner.back() == '/' ? "" : "/") + "." + name + ".XXXXXX";
    int fd = ::mkstemp(vorlage.data());
    if (fd < 0) SchreibFehler(errno);

    // Rechte wie eine neu angelegte Datei (mkstemp legt 0600 an), oder die der alten Datei
    mode_t maske = ::umask(0);
    ::umask(maske);
    ::fchmod(fd, vorhanden ? (info.st_mode & 07777) : (0666 & ~maske));

    size_t geschrieben = 0;
    while (geschrieben < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + geschrieben, bytes.size() - geschrieben);
        if (n < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            ::unlink(vorlage.c_str());
            SchreibFehler(e);
        }
        geschrieben += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        int e = errno;
        ::unlink(vorlage.c_str());
        SchreibFehler(e);
    }
    if (::rename(vorlage.c_str(), pfad.c_str()) != 0) {
        int e = errno;
        ::unlink(vorlage.c_str());
        SchreibFehler(e);
    }
}

std::string TextDateiLesen(const std::string& pfad) {
    return Utf8AusWindows1252(DateiLesen(pfad));
}

void TextDateiSchreiben(const std::string& pfad, std::string_view text) {
    DateiSicherSchreiben(pfad, Windows1252AusUtf8(text));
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

void ElementLeser::trennerUeberspringen() {
    if (pos_ >= text_.size()) return;
    if (text_[pos_] == ',') {
        ++pos_;
    } else if (text_[pos_] == '\r') {
        ++pos_;
        if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    } else if (text_[pos_] == '\n') {
        ++pos_;
    }
}

std::string ElementLeser::naechstes() {
    if (amEnde()) throw Laufzeitfehler(Fehler::HinterDateiende);
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    std::string element;
    if (pos_ < text_.size() && text_[pos_] == '"') {
        size_t ende = text_.find('"', pos_ + 1);
        if (ende == std::string::npos) ende = text_.size();
        element = text_.substr(pos_ + 1, ende - pos_ - 1);
        pos_ = ende < text_.size() ? ende + 1 : ende;
        // Rest bis zum Trenner überspringen
        while (pos_ < text_.size() && text_[pos_] != ',' && !IstZeilenende(text_[pos_])) ++pos_;
    } else {
        size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != ',' && !IstZeilenende(text_[pos_])) ++pos_;
        size_t ende = pos_;
        while (ende > start && (text_[ende - 1] == ' ' || text_[ende - 1] == '\t')) --ende;
        element = text_.substr(start, ende - start);
    }
    trennerUeberspringen();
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
