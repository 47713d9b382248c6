// Gestreamtes sicheres Schreiben der NC-Dateien mit Windows-1252 und CR LF.
#include "output/NcDatei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/Laufzeitfehler.h"
#include "core/Textdatei.h"

namespace kelvano {
namespace {

// Puffergröße, ab der geschrieben wird
constexpr size_t Block = 1 << 16;

[[noreturn]] void SchreibFehler(int e) {
    if (e == ENOENT || e == ENOTDIR) throw Laufzeitfehler(Fehler::PfadNichtGefunden);
    if (e == ENOSPC || e == EDQUOT) throw Laufzeitfehler(Fehler::DatentraegerVoll);
    throw Laufzeitfehler(Fehler::PfadDateiZugriff);
}

bool NurAscii(std::string_view text) {
    for (char z : text)
        if (static_cast<unsigned char>(z) >= 0x80) return false;
    return true;
}

}  // namespace

NcDatei::NcDatei(std::string pfad) : pfad_(std::move(pfad)) {
    if (pfad_.empty()) throw Laufzeitfehler(Fehler::DateiNichtGefunden);
    struct stat info {};
    const bool vorhanden = ::stat(pfad_.c_str(), &info) == 0;
    if (vorhanden && (S_ISDIR(info.st_mode) || ::access(pfad_.c_str(), W_OK) != 0))
        throw Laufzeitfehler(Fehler::PfadDateiZugriff);
    const size_t schnitt = pfad_.find_last_of('/');
    const std::string ordner = schnitt == std::string::npos ? "./" : pfad_.substr(0, schnitt + 1);
    const std::string name = schnitt == std::string::npos ? pfad_ : pfad_.substr(schnitt + 1);
    temp_ = ordner + "." + name + ".XXXXXX";
    fd_ = ::mkstemp(temp_.data());
    if (fd_ < 0) SchreibFehler(errno);
    // Rechte wie eine neu angelegte Datei (mkstemp legt 0600 an) oder die der alten Datei
    const mode_t maske = ::umask(0);
    ::umask(maske);
    modus_ = vorhanden ? (info.st_mode & 07777) : (0666 & ~maske);
    puffer_.reserve(Block + 1024);
}

NcDatei::~NcDatei() {
    verwerfen();
}

void NcDatei::verwerfen() {
    if (fd_ < 0) return;
    ::close(fd_);
    ::unlink(temp_.c_str());
    fd_ = -1;
}

void NcDatei::zeile(std::string_view text) {
    if (fd_ < 0) throw Laufzeitfehler(Fehler::PfadDateiZugriff);
    if (NurAscii(text))
        puffer_ += text;
    else
        puffer_ += Windows1252AusUtf8(text);
    puffer_ += "\r\n";
    if (puffer_.size() >= Block) leeren();
}

void NcDatei::leeren() {
    size_t geschrieben = 0;
    while (geschrieben < puffer_.size()) {
        ssize_t n = ::write(fd_, puffer_.data() + geschrieben, puffer_.size() - geschrieben);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            verwerfen();
            SchreibFehler(e);
        }
        geschrieben += static_cast<size_t>(n);
    }
    puffer_.clear();
}

void NcDatei::fertig() {
    if (fd_ < 0) throw Laufzeitfehler(Fehler::PfadDateiZugriff);
    leeren();
    ::fchmod(fd_, static_cast<mode_t>(modus_));
    const bool gesichert = ::fsync(fd_) == 0;
    int e = errno;
    const bool geschlossen = ::close(fd_) == 0;
    if (!geschlossen) e = errno;
    fd_ = -1;
    if (!gesichert || !geschlossen) {
        ::unlink(temp_.c_str());
        SchreibFehler(e);
    }
    if (::rename(temp_.c_str(), pfad_.c_str()) != 0) {
        const int e = errno;
        ::unlink(temp_.c_str());
        SchreibFehler(e);
    }
}

}  // namespace kelvano
