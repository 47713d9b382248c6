// Sicheres Schreiben: feste temporäre Datei mit O_EXCL, Aufräumen bei Fehlern und Signalen.
#include "core/SichereDatei.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "core/Laufzeitfehler.h"

namespace kelvano {
namespace {

// ---- Aufräumen bei SIGINT, SIGTERM, SIGHUP
//
// Ein Signalhandler darf nur async-signal-sichere Aufrufe machen und nichts anfordern: die
// temporären Dateien, die gerade geschrieben werden, stehen deshalb fertig in festen Plätzen
// (Ordner als Dateideskriptor, Name als Zeichenkette). Das ist der einzige Zustand außerhalb der
// Objekte, und er muss es sein: der Handler sieht nichts anderes.
struct TempPlatz {
    std::atomic<int> zustand{0};  // 0 frei, 1 wird belegt, 2 gilt
    int ordner = -1;
    char name[NAME_MAX + 1] = {};
};
constexpr int PlatzAnzahl = 32;
TempPlatz Plaetze[PlatzAnzahl];
constexpr int AufraeumSignale[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void TempDateienEntfernen(int signal) {
    const int gesichert = errno;
    for (TempPlatz& p : Plaetze)
        if (p.zustand.load(std::memory_order_acquire) == 2) ::unlinkat(p.ordner, p.name, 0);
    // SA_RESETHAND hat die Voreinstellung schon zurückgesetzt: das erneute Signal beendet den
    // Prozess, sobald der Handler zurückkehrt, wie es ohne ihn geschehen wäre
    ::raise(signal);
    errno = gesichert;
}

// Vor jedem Schreiben, und nur für Signale, die der Prozess nicht selbst behandelt oder
// übergeht (ein Programm mit eigener Behandlung räumt über die Zerstörer auf)
void HandlerEinrichten() {
    for (int signal : AufraeumSignale) {
        struct sigaction alt {};
        if (::sigaction(signal, nullptr, &alt) != 0 || alt.sa_handler != SIG_DFL ||
            (alt.sa_flags & SA_SIGINFO))
            continue;
        struct sigaction neu {};
        neu.sa_handler = TempDateienEntfernen;
        ::sigemptyset(&neu.sa_mask);
        neu.sa_flags = SA_RESETHAND;
        ::sigaction(signal, &neu, nullptr);
    }
}

// Belegt einen Platz; −1, wenn alle belegt sind (dann räumt nur der Fehlerweg auf)
int PlatzBelegen(int ordner, const std::string& name) {
    HandlerEinrichten();
    if (name.size() > NAME_MAX) return -1;
    for (int i = 0; i < PlatzAnzahl; ++i) {
        int frei = 0;
        if (!Plaetze[i].zustand.compare_exchange_strong(frei, 1, std::memory_order_acq_rel))
            continue;
        Plaetze[i].ordner = ordner;
        std::memcpy(Plaetze[i].name, name.c_str(), name.size() + 1);
        Plaetze[i].zustand.store(2, std::memory_order_release);
        return i;
    }
    return -1;
}

void PlatzFreigeben(int& platz) {
    if (platz >= 0) Plaetze[platz].zustand.store(0, std::memory_order_release);
    platz = -1;
}

// ---- Pfade

// Ordner und Name eines Pfades ("a/b" → "a", "b"; "b" → ".", "b"; "/b" → "/", "b")
std::pair<std::string, std::string> Teilen(const std::string& pfad) {
    const size_t schnitt = pfad.find_last_of('/');
    if (schnitt == std::string::npos) return {".", pfad};
    return {schnitt == 0 ? "/" : pfad.substr(0, schnitt), pfad.substr(schnitt + 1)};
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

[[noreturn]] void Belegt() {
    throw Laufzeitfehler(Fehler::PfadDateiZugriff,
                         "Die Datei wird gerade von einem anderen Lauf geschrieben");
}

bool GleicherInode(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Gerät und Inode eines Pfades nach allen Verweisen; false, wenn es ihn nicht gibt
bool Kennung(const std::string& pfad, struct stat& info) {
    return !pfad.empty() && ::stat(pfad.c_str(), &info) == 0;
}

}  // namespace

void SchreibFehlerAusloesen(int e) {
    switch (e) {
        case ENOENT:
        case ENOTDIR:
            throw Laufzeitfehler(Fehler::PfadNichtGefunden);
        case ENOSPC:
        case EDQUOT:
            throw Laufzeitfehler(Fehler::DatentraegerVoll);
        case EFBIG:
            throw Laufzeitfehler(Fehler::DatentraegerVoll, "Datei zu groß für den Datenträger");
        case ENAMETOOLONG:
            throw Laufzeitfehler(Fehler::DateinameFalsch, "Dateiname zu lang");
        case EACCES:
        case EPERM:
            throw Laufzeitfehler(Fehler::PfadDateiZugriff,
                                 "Zugriff verweigert: keine Schreibrechte für Datei oder Ordner");
        case EROFS:
            throw Laufzeitfehler(Fehler::PfadDateiZugriff, "Der Datenträger ist schreibgeschützt");
        case EISDIR:
            throw Laufzeitfehler(Fehler::PfadDateiZugriff, "Das Ziel ist ein Ordner");
        case ELOOP:
            throw Laufzeitfehler(Fehler::PfadDateiZugriff, "Die Verweise bilden einen Kreis");
        case ENOMEM:
            SpeicherMangelAusloesen();
        default:
            throw Laufzeitfehler(Fehler::PfadDateiZugriff);
    }
}

std::string VerweiseAufloesen(std::string pfad) {
    for (int tiefe = 0; tiefe < 40; ++tiefe) {
        struct stat info {};
        if (::lstat(pfad.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return pfad;
        std::string ziel(PATH_MAX + 1, '\0');
        const ssize_t n = ::readlink(pfad.c_str(), ziel.data(), ziel.size());
        if (n < 0) SchreibFehlerAusloesen(errno);
        if (static_cast<size_t>(n) >= ziel.size()) SchreibFehlerAusloesen(ENAMETOOLONG);
        ziel.resize(static_cast<size_t>(n));
        const size_t schnitt = pfad.find_last_of('/');
        if (ziel.empty() || ziel.front() == '/' || schnitt == std::string::npos)
            pfad = ziel;
        else
            pfad = pfad.substr(0, schnitt + 1) + ziel;
    }
    SchreibFehlerAusloesen(ELOOP);
}

bool DieselbeDatei(const std::string& a, const std::string& b) {
    struct stat ia {};
    struct stat ib {};
    const bool da = Kennung(a, ia), db = Kennung(b, ib);
    if (da && db) return GleicherInode(ia, ib);
    if (da != db || a.empty() || b.empty()) return false;
    // Beide gibt es noch nicht: derselbe Ordner und derselbe Name nach den Verweisen
    std::string ra, rb;
    try {
        ra = VerweiseAufloesen(a);
        rb = VerweiseAufloesen(b);
    } catch (const Laufzeitfehler&) {
        return false;
    }
    auto [oa, na] = Teilen(ra);
    auto [ob, nb] = Teilen(rb);
    return na == nb && Kennung(oa, ia) && Kennung(ob, ib) && GleicherInode(ia, ib);
}

std::string SichereDatei::TempName(std::string_view zielName) {
    return ".kv" + NamensHash(zielName) + ".tmp";
}

SichereDatei::SichereDatei(const std::string& pfad) {
    if (pfad.empty()) throw Laufzeitfehler(Fehler::DateiNichtGefunden);
    ziel_ = VerweiseAufloesen(pfad);
    auto [ordner, name] = Teilen(ziel_);
    if (name.empty() || name == "." || name == "..") SchreibFehlerAusloesen(EISDIR);
    name_ = std::move(name);
    if (name_.size() > NAME_MAX) SchreibFehlerAusloesen(ENAMETOOLONG);
    temp_ = TempName(name_);

    // Alles Weitere geschieht relativ zum Ordner: so meint jeder Schritt denselben Ordner
    ordner_ = ::open(ordner.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (ordner_ < 0) SchreibFehlerAusloesen(errno);
    try {
        struct stat info {};
        const bool vorhanden = ::fstatat(ordner_, name_.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
        if (!vorhanden && errno != ENOENT) SchreibFehlerAusloesen(errno);
        if (vorhanden) {
            if (S_ISDIR(info.st_mode)) SchreibFehlerAusloesen(EISDIR);
            // Ein Gerät oder eine Pipe würde durch eine gewöhnliche Datei ersetzt
            if (!S_ISREG(info.st_mode))
                throw Laufzeitfehler(Fehler::PfadDateiZugriff,
                                     "Das Ziel ist keine gewöhnliche Datei");
            // Das Umbenennen ginge auch über eine schreibgeschützte Datei: vorher abweisen
            if (::faccessat(ordner_, name_.c_str(), W_OK, AT_EACCESS) != 0)
                SchreibFehlerAusloesen(errno);
        }
        tempAnlegen(vorhanden, info.st_mode, info.st_uid, info.st_gid);
    } catch (...) {
        ::close(ordner_);
        ordner_ = -1;
        throw;
    }
}

void SichereDatei::tempAnlegen(bool vorhanden, mode_t modus, uid_t besitzer, gid_t gruppe) {
    for (int versuch = 0; versuch < 4; ++versuch) {
        // Neue Dateien bekommen 0666 ohne die umask (und die Vorgaben des Ordners); über eine
        // alte Datei zuerst nur für den Besitzer, bis ihre Rechte gesetzt sind
        const int fd =
            ::openat(ordner_, temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                     vorhanden ? 0600 : 0666);
        if (fd >= 0) {
            // Sperre zeigt anderen Läufen, dass diese Datei lebt; hat eben ein anderer Lauf sie
            // als Rest angesehen und entfernt, stimmt der Name nicht mehr: neu versuchen
            struct stat offen {};
            struct stat benannt {};
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &offen) != 0 ||
                ::fstatat(ordner_, temp_.c_str(), &benannt, AT_SYMLINK_NOFOLLOW) != 0 ||
                !GleicherInode(offen, benannt)) {
                ::close(fd);
                continue;
            }
            fd_ = fd;
            break;
        }
        if (errno != EEXIST) SchreibFehlerAusloesen(errno);

        // Der Name ist belegt: ein Rest eines abgebrochenen Laufs, ein laufender Lauf oder
        // etwas Fremdes. Nur ansehen und entfernen, nie hineinschreiben.
        struct stat benannt {};
        if (::fstatat(ordner_, temp_.c_str(), &benannt, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISREG(benannt.st_mode)) {
            const int alt = ::openat(ordner_, temp_.c_str(),
                                     O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            if (alt >= 0) {
                struct stat offen {};
                if (::flock(alt, LOCK_EX | LOCK_NB) != 0) {
                    ::close(alt);
                    Belegt();
                }
                // Unter der Sperre entfernen, damit kein Dritter ihn inzwischen übernimmt
                int e = 0;
                if (::fstat(alt, &offen) == 0 && GleicherInode(offen, benannt) &&
                    ::unlinkat(ordner_, temp_.c_str(), 0) != 0 && errno != ENOENT)
                    e = errno;
                ::close(alt);
                if (e != 0) SchreibFehlerAusloesen(e);
                continue;
            }
        }
        // Verweis, Pipe, Gerät oder eine unlesbare fremde Datei: nur den Namen entfernen
        if (::unlinkat(ordner_, temp_.c_str(), 0) != 0 && errno != ENOENT)
            SchreibFehlerAusloesen(errno);
    }
    if (fd_ < 0) Belegt();
    platz_ = PlatzBelegen(ordner_, temp_);

    if (vorhanden) {
        // Besitzer und Rechte der alten Datei; den Besitzer darf nur root ändern, die Gruppe
        // jeder, der in ihr ist. Gesetzte Sonderbits (setuid …) werden nicht übernommen.
        // Geht beides nicht, gehört die Datei künftig dem, der schreibt
        if (::fchown(fd_, besitzer, gruppe) != 0 &&
            ::fchown(fd_, static_cast<uid_t>(-1), gruppe) != 0)
            errno = 0;
        // Scheitert das, bleibt es bei 0600: strenger, nie offener als vorher
        if (::fchmod(fd_, modus & 0777) != 0) errno = 0;
    }
}

SichereDatei::~SichereDatei() {
    verwerfen();
    if (ordner_ >= 0) ::close(ordner_);
}

void SichereDatei::verwerfen() noexcept {
    if (fd_ < 0) return;
    // Noch unter der Sperre entfernen, damit kein anderer Lauf die Datei inzwischen übernimmt
    ::unlinkat(ordner_, temp_.c_str(), 0);
    PlatzFreigeben(platz_);
    ::close(fd_);
    fd_ = -1;
}

void SichereDatei::geschlossen() const {
    throw Laufzeitfehler(Fehler::PfadDateiZugriff,
                         fehler_ ? "Die Datei wurde nach einem Schreibfehler geschlossen"
                                 : "Die Datei ist schon abgeschlossen");
}

void SichereDatei::schreiben(const char* daten, size_t anzahl) {
    if (fd_ < 0) geschlossen();
    size_t geschrieben = 0;
    while (geschrieben < anzahl) {
        const ssize_t n = ::write(fd_, daten + geschrieben, anzahl - geschrieben);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            fehler_ = true;
            verwerfen();
            SchreibFehlerAusloesen(e);
        }
        geschrieben += static_cast<size_t>(n);
    }
}

void SichereDatei::abschliessen() {
    if (fd_ < 0) geschlossen();
    // Erst die Daten auf den Datenträger, dann umbenennen (noch unter der Sperre), dann den
    // Ordner, damit nach einem Stromausfall der neue Name auch auf die neuen Daten zeigt
    if (::fsync(fd_) != 0 || ::renameat(ordner_, temp_.c_str(), ordner_, name_.c_str()) != 0) {
        const int e = errno;
        fehler_ = true;
        verwerfen();
        SchreibFehlerAusloesen(e);
    }
    PlatzFreigeben(platz_);
    ::close(fd_);
    fd_ = -1;
    const int ordner = ::openat(ordner_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (ordner >= 0) {
        // Dateisysteme, die Ordner nicht sichern können, melden EINVAL: kein Fehler
        const int ergebnis = ::fsync(ordner);
        const int e = errno;
        ::close(ordner);
        if (ergebnis != 0 && e == EIO) SchreibFehlerAusloesen(e);
    }
}

}  // namespace kelvano
