// Simulierte Steuerung an einem Pseudoterminal, bis ein Signal oder die Dauer sie beendet.
#include "app/cli/Simulieren.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>

#include "ncpilot/SimulierteSteuerung.h"
#include "platform/PtyGeraet.h"

namespace kelvano {
namespace {

// The whole text must be a decimal number; from_chars skips no blanks and takes no '+', so "12x",
// " 5", "+5" and "" all give nothing.
std::optional<long> Ganzzahl(const std::string& text) {
    long wert = 0;
    const char* ende = text.data() + text.size();
    auto [p, fehler] = std::from_chars(text.data(), ende, wert);
    if (fehler != std::errc() || p != ende) return std::nullopt;
    return wert;
}

int Falsch(const std::string& grund) {
    std::fprintf(stderr, "%s\n%s", grund.c_str(), SimulierenAufruf);
    return 2;
}

}  // namespace

int CliSimulieren(const std::vector<std::string>& args, Fortschrittszeile&) {
    std::string art, verbindung, protokollDatei;
    // dauer 0 means running until a signal arrives.
    long dauer = 0, tempo = 20000, cnc = 0;
    NcPilotStoerung stoerung;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool wert = i + 1 < args.size();
        // Consumes the next argument, so args[i] in the error message is the rejected value.
        auto zahl = [&](long& ziel, long kleinste, long groesste) {
            auto n = Ganzzahl(args[++i]);
            if (!n || *n < kleinste || *n > groesste) return false;
            ziel = *n;
            return true;
        };
        // Shared by --fehler and --schalter, both limited to 0..255 so the value fits the byte
        // fields.
        long n = 0;
        if (a == "--verbindung" && wert) {
            verbindung = args[++i];
        } else if (a == "--protokoll" && wert) {
            protokollDatei = args[++i];
        } else if (a == "--dauer" && wert) {
            if (!zahl(dauer, 1, 86400)) return Falsch("Falsche Dauer: " + args[i]);
        } else if (a == "--tempo" && wert) {
            if (!zahl(tempo, 1, 10000000)) return Falsch("Falsches Tempo: " + args[i]);
        } else if (a == "--cnc" && wert) {
            if (!zahl(cnc, 0, 1000000)) return Falsch("Falsche Zahl: " + args[i]);
        } else if (a == "--fehler" && wert) {
            if (!zahl(n, 0, 255)) return Falsch("Falsche Fehlernummer: " + args[i]);
            stoerung.fehler = static_cast<int>(n);
        } else if (a == "--schalter" && wert) {
            if (!zahl(n, 0, 255)) return Falsch("Falsche Schalterbits: " + args[i]);
            stoerung.schalter = static_cast<uint8_t>(n);
        } else if (a == "--muell") {
            stoerung.muell = true;
        } else if (a == "--stumm") {
            stoerung.stumm = true;
        } else if ((a == "ncpilot" || a == "beamicon") && art.empty()) {
            art = a;
        } else {
            return Falsch("Unbekanntes Argument: " + a);
        }
    }
    if (art.empty()) return Falsch("ncpilot oder beamicon fehlt");

    // Signale nimmt nur dieser Faden entgegen (der Faden des Geräts erbt die Sperre)
    sigset_t signale;
    sigemptyset(&signale);
    sigaddset(&signale, SIGINT);
    sigaddset(&signale, SIGTERM);
    sigaddset(&signale, SIGHUP);
    // Blocked before the PtyGeraet is created, so its thread inherits the mask and the signals are
    // taken only by sigtimedwait below.
    pthread_sigmask(SIG_BLOCK, &signale, nullptr);

    SimulierterNcPilot pilot(static_cast<double>(tempo));
    pilot.stoerung = stoerung;
    SimulierteBeamicon beamicon;
    beamicon.cncJeZeilen = static_cast<int>(cnc);
    beamicon.stumm = stoerung.stumm;
    // Protokoll: je Rahmen eine Zeile ("ABFRAGE" oder "RAHMEN" mit 64 Bytes), je Zeile der
    // Beamicon die Zeile
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> protokoll(nullptr, std::fclose);
    if (!protokollDatei.empty()) {
        protokoll.reset(std::fopen(protokollDatei.c_str(), "w"));
        if (!protokoll) {
            std::fprintf(stderr, "Protokoll lässt sich nicht anlegen: %s\n",
                         protokollDatei.c_str());
            return 1;
        }
        pilot.beimRahmen = [&](const Senderahmen& r) {
            // An all-zero frame is written as ABFRAGE; any other frame as RAHMEN followed by its
            // 64 bytes in decimal.
            if (std::all_of(r.begin(), r.end(), [](uint8_t b) { return b == 0; })) {
                std::fputs("ABFRAGE\n", protokoll.get());
            } else {
                std::fputs("RAHMEN", protokoll.get());
                for (uint8_t b : r) std::fprintf(protokoll.get(), " %u", b);
                std::fputs("\n", protokoll.get());
            }
            // Flushed after each frame so the log can be read while the simulation runs.
            std::fflush(protokoll.get());
        };
    }
    size_t beamiconZeilen = 0;
    std::unique_ptr<PtyGeraet> geraet;
    if (art == "ncpilot")
        geraet = std::make_unique<PtyGeraet>(
            [&](std::string_view b, uint64_t t) { return pilot.empfangen(b, t); },
            [&](uint64_t t) { pilot.zeit(t); });
    else
        geraet = std::make_unique<PtyGeraet>([&](std::string_view b, uint64_t) {
            std::string antwort = beamicon.empfangen(b);
            // beamiconZeilen marks how many lines are already logged, so each receive writes only
            // the new ones; without a log it stays 0.
            for (; protokoll && beamiconZeilen < beamicon.zeilen.size(); ++beamiconZeilen)
                std::fprintf(protokoll.get(), "%s\n", beamicon.zeilen[beamiconZeilen].c_str());
            if (protokoll) std::fflush(protokoll.get());
            return antwort;
        });
    if (!geraet->bereit()) {
        std::fprintf(stderr, "%s\n", geraet->fehler().c_str());
        return 1;
    }
    if (!verbindung.empty()) {
        // Nur eine alte Verknüpfung wird ersetzt, nie eine Datei
        struct stat st {};
        // Only an existing symbolic link is removed. A regular file at that path stays, symlink
        // then fails and the result is 1.
        if (lstat(verbindung.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) unlink(verbindung.c_str());
        if (symlink(geraet->name().c_str(), verbindung.c_str()) != 0) {
            std::fprintf(stderr, "Verknüpfung lässt sich nicht anlegen: %s\n", verbindung.c_str());
            return 1;
        }
    }
    // The terminal name goes to stdout and is flushed at once, so a caller reading the pipe can
    // open the device.
    std::printf("%s\n", geraet->name().c_str());
    std::fflush(stdout);

    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(dauer);
    for (;;) {
        timespec warte{0, 200'000'000};
        // Waits up to 200 ms for one of the blocked signals; a signal number above 0 ends the
        // loop, and a timeout goes on to the duration check.
        if (sigtimedwait(&signale, nullptr, &warte) > 0) break;
        if (dauer > 0 && std::chrono::steady_clock::now() >= ende) break;
    }
    // The device is stopped first, then the link to it is removed.
    geraet.reset();
    if (!verbindung.empty()) unlink(verbindung.c_str());
    return 0;
}

}  // namespace kelvano
