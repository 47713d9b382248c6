// Das ganze Kommandozeilenprogramm als eigener Prozess: CPU-Zeit (Benutzer + System) und
// Speicherspitze je Aufruf, wie ein Anwender sie mit /usr/bin/time sähe.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "DxfErzeuger.h"
#include "Messdateien.h"
#include "core/Textdatei.h"
#include "support/TempOrdner.h"

namespace kelvano {
namespace {

// Die Eingaben entstehen einmal je Lauf in einem eigenen Ordner (auch als Programmordner, ohne
// Einstellungsdatei: es gelten die Standardwerte)
struct Eingaben {
    test::TempOrdner ordner;
    std::string cli;
    Eingaben() {
        cli = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "kelvano-cli");
        ::setenv("XDG_CONFIG_HOME", ordner.pfad().c_str(), 1);
    }
    std::string datei(const std::string& name) const { return ordner.datei(name); }
};

Eingaben& Dateien() {
    static Eingaben e;
    return e;
}

struct Lauf {
    double cpu = 0;  // s, Benutzer + System
    double mb = 0;   // Speicherspitze, MB
    int code = -1;
};

// Startet kelvano-cli mit den Argumenten und wartet; Ausgaben gehen nach /dev/null. Die
// Speicherspitze des Kindes enthält, was dieser Prozess beim fork belegte: nach den Messungen im
// Prozess (große Tabellen) ist sie zu hoch, darum laufen die Cli-Messungen für sich
// (--benchmark_filter=BM_Cli).
Lauf Ausfuehren(const std::vector<std::string>& args) {
    std::vector<std::string> alle{Dateien().cli};
    alle.insert(alle.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : alle) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stderr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage r{};
    ::wait4(pid, &status, 0, &r);
    Lauf l;
    l.cpu = static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
            static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
    l.mb = static_cast<double>(r.ru_maxrss) / 1024;
    l.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return l;
}

void Messen(benchmark::State& state, const std::vector<std::string>& args) {
    Lauf l;
    for (auto _ : state) {
        l = Ausfuehren(args);
        state.SetIterationTime(l.cpu);
    }
    state.counters["MB"] = l.mb;
    if (l.code != 0) state.SkipWithError("kelvano-cli meldet einen Fehler");
}

const std::string& GrosseDxf() {
    static const std::string pfad = [] {
        std::string p = Dateien().datei("gross.dxf");
        bench::GrosseDxfSchreiben(p, 1);
        return p;
    }();
    return pfad;
}

// "kelvano-cli import" der 10-MB-Zeichnung ohne Verbinden: lesen, zerlegen, schieben,
// nummerieren, doppelte Punkte, 90 MB Zeichnungsdatei schreiben
void BM_CliImportDxf(benchmark::State& state) {
    Messen(state, {"import", GrosseDxf(), "-o", Dateien().datei("gross.KLW")});
}
BENCHMARK(BM_CliImportDxf)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Die Zeichnungsdatei, die der Import schrieb, öffnen und wieder speichern: dieselben Bytes
void BM_CliZeichnungOeffnenSpeichern(benchmark::State& state) {
    const std::string quelle = Dateien().datei("gross.KLW"), ziel = Dateien().datei("neu.KLW");
    if (!std::filesystem::exists(quelle)) Ausfuehren({"import", GrosseDxf(), "-o", quelle});
    Messen(state, {"import", quelle, "-o", ziel});
    state.counters["GleicheBytes"] = DateiLesen(quelle) == DateiLesen(ziel) ? 1 : 0;
    state.counters["DateiMB"] = static_cast<double>(std::filesystem::file_size(quelle)) / 1e6;
}
BENCHMARK(BM_CliZeichnungOeffnenSpeichern)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// "kelvano-cli gcode" einer Zeichnung aus geschlossenen Objekten zu zehn Punkten: lesen, alle
// Konturen, schreiben. Argument: Punkte (ein Viertel und die volle Million, für die Linearität)
void BM_CliGCode(benchmark::State& state) {
    const int punkte = static_cast<int>(state.range(0));
    const std::string quelle = Dateien().datei("geschlossen" + std::to_string(punkte) + ".KLW");
    if (!std::filesystem::exists(quelle))
        bench::GeschlosseneZeichnungSchreiben(quelle, punkte / 10, 10);
    Messen(state, {"gcode", quelle, "-o", Dateien().datei("programm.TXT")});
}
BENCHMARK(BM_CliGCode)
    ->Arg(250000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// "kelvano-cli import … --verbinden" von 100 000 losen Strecken in Ketten bis zu zehn
void BM_CliImportVerbinden(benchmark::State& state) {
    const std::string quelle = Dateien().datei("ketten.dxf");
    if (!std::filesystem::exists(quelle))
        DateiSicherSchreiben(quelle,
                             bench::KettenDxfErzeugen(static_cast<int>(state.range(0)), 10, 17));
    Messen(state, {"import", quelle, "-o", Dateien().datei("ketten.KLW"), "--verbinden"});
}
BENCHMARK(BM_CliImportVerbinden)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvano
