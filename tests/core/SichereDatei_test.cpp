// Das sichere Schreiben: feste temporäre Datei, fremde Namen, Signale, Rechte, Fehlertexte.
#include "core/SichereDatei.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <set>

#include "core/Laufzeitfehler.h"
#include "core/Textdatei.h"
#include "support/Fehlernummer.h"
#include "support/OhneRoot.h"
#include "support/TempOrdner.h"

namespace kelvano {
namespace {

namespace fs = std::filesystem;
using test::BytesLesen;
using test::BytesSchreiben;
using test::Eintraege;
using test::FehlerMitText;
using test::FehlerNummer;
using test::OhneRoot;
using test::TempOrdner;

// The temp name depends only on the target name. Even a 255-byte target gives 15 characters
// starting with ".kv"; equal targets give the same name and different targets different names.
TEST(SichereDatei, TempNameIstKurzUndJeZielFest) {
    const std::string lang(255, 'n');
    EXPECT_EQ(SichereDatei::TempName(lang).size(), 15u);
    EXPECT_EQ(SichereDatei::TempName(lang), SichereDatei::TempName(lang));
    EXPECT_NE(SichereDatei::TempName("a.KLW"), SichereDatei::TempName("b.KLW"));
    EXPECT_EQ(SichereDatei::TempName("a.KLW").rfind(".kv", 0), 0u);
}

// Was immer unter dem Namen der temporären Datei liegt, wird nie durch ihn beschrieben: der
// Name verschwindet, die Datei, auf die er zeigte, bleibt, wie sie war
TEST(SichereDatei, VorhandenerTempNameWirdNieBeschrieben) {
    struct Fall {
        const char* name;
        void (*anlegen)(const std::string& temp, const std::string& fremd);
    };
    // Each case puts something under the temp name before writing: a hard link or a symlink to
    // another file, a dangling symlink, a FIFO, or a leftover regular file.
    const Fall faelle[] = {
        {"harter Verweis auf eine fremde Datei",
         [](const std::string& t, const std::string& f) { fs::create_hard_link(f, t); }},
        {"Verweis auf eine fremde Datei",
         [](const std::string& t, const std::string& f) { fs::create_symlink(f, t); }},
        {"Verweis ins Leere",
         [](const std::string& t, const std::string&) { fs::create_symlink("nirgends", t); }},
        {"Pipe", [](const std::string& t, const std::string&) { ::mkfifo(t.c_str(), 0600); }},
        {"Rest eines abgebrochenen Laufs",
         [](const std::string& t, const std::string&) { BytesSchreiben(t, "halb"); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TempOrdner ordner;
        const std::string ziel = ordner.datei("teil.KLW"), fremd = ordner.datei("fremd");
        BytesSchreiben(fremd, "fremd");
        f.anlegen(ordner.datei(SichereDatei::TempName("teil.KLW")), fremd);
        // 3 << 20 is 3,145,728 bytes. The foreign file must keep its content and the target must
        // get the new data. Only the two named entries may remain, so whatever sat under the temp
        // name was removed, not written through.
        DateiSicherSchreiben(ziel, std::string(3 << 20, 'n'));
        EXPECT_EQ(BytesLesen(fremd), "fremd");
        EXPECT_EQ(DateiLesen(ziel), std::string(3 << 20, 'n'));
        EXPECT_EQ(Eintraege(ordner.pfad()), (std::vector<std::string>{"fremd", "teil.KLW"}));
    }
}

// Ein Lauf, der die temporäre Datei gerade schreibt, wird nicht gestört: ein zweiter Lauf auf
// dasselbe Ziel wird abgewiesen, der erste schreibt zu Ende
TEST(SichereDatei, EinLaufenderLaufBehaeltSeineTempDatei) {
    TempOrdner ordner;
    const std::string pfad = ordner.datei("teil.KLW");
    // The open stream holds the temp file for this target. A second write to the same path must be
    // refused with 75 and this text, while the first write finishes normally and leaves only the
    // target.
    TextDateiStrom erster(pfad);
    erster.schreiben("erster");
    const auto [nummer, text] = FehlerMitText([&] { DateiSicherSchreiben(pfad, "zweiter"); });
    EXPECT_EQ(nummer, 75);
    EXPECT_EQ(text, "Die Datei wird gerade von einem anderen Lauf geschrieben");
    erster.abschliessen();
    EXPECT_EQ(DateiLesen(pfad), "erster");
    EXPECT_EQ(Eintraege(ordner.pfad()), std::vector<std::string>{"teil.KLW"});
}

// SIGINT, SIGTERM und SIGHUP mitten im Schreiben: die temporäre Datei verschwindet, das Ziel
// bleibt, und der Prozess endet wie ohne die Behandlung am Signal
TEST(SichereDatei, SignalEntferntDieTempDatei) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        TempOrdner ordner;
        const std::string pfad = ordner.datei("teil.KLW");
        DateiSicherSchreiben(pfad, "alt");
        // The signal is raised in a forked child, so only the child dies; at that point it has an
        // open stream with 3 MiB already passed in. The parent expects death by that same signal,
        // the target still reading "alt", and no temp file left.
        const pid_t kind = ::fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            ::signal(signal, SIG_DFL);  // wie ein Programm ohne eigene Behandlung
            TextDateiStrom strom(pfad);
            strom.bytesSchreiben(std::string(3 << 20, 'x'));
            ::raise(signal);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(kind, &status, 0), kind);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_EQ(DateiLesen(pfad), "alt");
        EXPECT_EQ(Eintraege(ordner.pfad()), std::vector<std::string>{"teil.KLW"});
    }
}

// Ein Programm mit eigener Behandlung behält sie; aufgeräumt wird dann über die Zerstörer
TEST(SichereDatei, EigeneSignalbehandlungBleibt) {
    struct sigaction alt {};
    ASSERT_EQ(::sigaction(SIGUSR1, nullptr, &alt), 0);
    // A non-capturing lambda converts to a plain function pointer, so it can be installed as the
    // SIGTERM handler and compared with the handler after a stream is opened.
    auto eigene = [](int) {};
    ::signal(SIGTERM, eigene);
    TempOrdner ordner;
    {
        // Leaving this block without abschliessen destroys the stream, and the folder must then be
        // empty.
        TextDateiStrom strom(ordner.datei("a.KLW"));
        struct sigaction jetzt {};
        ::sigaction(SIGTERM, nullptr, &jetzt);
        EXPECT_EQ(jetzt.sa_handler, static_cast<void (*)(int)>(eigene));
    }
    ::signal(SIGTERM, SIG_DFL);
    EXPECT_TRUE(Eintraege(ordner.pfad()).empty());
}

TEST(SichereDatei, RechteNeuerUndErsetzterDateien) {
    TempOrdner ordner;
    // Neue Dateien: 0666 ohne die Bits der umask
    for (auto [maske, erwartet] : {std::pair<mode_t, mode_t>{022, 0644}, {027, 0640}, {0, 0666}}) {
        // With umask 022 the new file gets 0644, with 027 it gets 0640 and with 0 it gets 0666.
        // The old umask is restored before each check.
        const mode_t alt = ::umask(maske);
        const std::string pfad = ordner.datei("neu" + std::to_string(maske));
        DateiSicherSchreiben(pfad, "x");
        ::umask(alt);
        EXPECT_EQ(test::DateiRechte(pfad), erwartet) << "umask " << maske;
    }
    // Ersetzte Dateien behalten ihre Rechte, auch strengere als die umask
    for (mode_t rechte : {0600, 0640, 0664, 0755}) {
        // A replaced file keeps its mode, including 0600, which is stricter than the umask, and
        // 0755 with its execute bits.
        const std::string pfad = ordner.datei("alt" + std::to_string(rechte));
        BytesSchreiben(pfad, "alt");
        ::chmod(pfad.c_str(), rechte);
        DateiSicherSchreiben(pfad, "neu");
        EXPECT_EQ(test::DateiRechte(pfad), rechte);
        EXPECT_EQ(DateiLesen(pfad), "neu");
    }
}

TEST(SichereDatei, BesitzerDerAltenDateiBleibt) {
    // Only root can give a file another owner, so the test is skipped otherwise. The owner and
    // group set on the old file must survive the replacement.
    if (::geteuid() != 0) GTEST_SKIP() << "nur root darf den Besitzer setzen";
    TempOrdner ordner;
    const std::string pfad = ordner.datei("teil.KLW");
    BytesSchreiben(pfad, "alt");
    ASSERT_EQ(::chown(pfad.c_str(), 65534, 65534), 0);
    DateiSicherSchreiben(pfad, "neu");
    struct stat info {};
    ::stat(pfad.c_str(), &info);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
}

// Jeder Fehler, den ein Benutzer beheben kann, hat seinen eigenen Text; die Nummern sind die
// des Hauses (61 voll, 64 Name, 75 Zugriff, 76 Pfad)
TEST(SichereDatei, FehlerTexte) {
    struct Fall {
        int fehler, nummer;
        const char* text;
    };
    // SchreibFehlerAusloesen turns an errno value into a Laufzeitfehler. EFBIG, ENOSPC and EDQUOT
    // share number 61, but EFBIG has its own text; EIO has no specific text and gets 75 with the
    // generic access message.
    const Fall faelle[] = {
        {EFBIG, 61, "Datei zu groß für den Datenträger"},
        {ENOSPC, 61, "Datenträger voll"},
        {EDQUOT, 61, "Datenträger voll"},
        {ENAMETOOLONG, 64, "Dateiname zu lang"},
        {EACCES, 75, "Zugriff verweigert: keine Schreibrechte für Datei oder Ordner"},
        {EROFS, 75, "Der Datenträger ist schreibgeschützt"},
        {EISDIR, 75, "Das Ziel ist ein Ordner"},
        {ENOENT, 76, "Pfad nicht gefunden"},
        {EIO, 75, "Fehler beim Zugriff auf Pfad/Datei"},
    };
    for (const Fall& f : faelle) {
        const auto [nummer, text] = FehlerMitText([&] { SchreibFehlerAusloesen(f.fehler); });
        EXPECT_EQ(nummer, f.nummer) << f.text;
        EXPECT_EQ(text, f.text);
    }
}

// Ohne Schreibrecht, auch wenn die Tests als root laufen: gesperrter Ordner und schreibgeschützte
// Datei in einem offenen Ordner
TEST(SichereDatei, OhneSchreibrechtAuchAlsRoot) {
    TempOrdner ordner;
    // The test folder is opened to everyone so the child running without root can reach it.
    // "gesperrt" becomes 0755 and "nur.KLW" 0444, so that child may write to neither.
    fs::permissions(ordner.pfad(), fs::perms::all);
    const std::string gesperrt = ordner.datei("gesperrt");
    fs::create_directory(gesperrt);
    fs::permissions(gesperrt, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    const std::string nurLesen = ordner.datei("nur.KLW");
    BytesSchreiben(nurLesen, "alt");
    fs::permissions(nurLesen,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Im Kind zählt nur, ob Nummer und Text stimmen (Bit 0 und 1)
    const int ergebnis = OhneRoot([&] {
        int falsch = 0;
        for (const std::string& ziel : {gesperrt + "/neu.KLW", nurLesen}) {
            const auto [nummer, text] = FehlerMitText([&] { DateiSicherSchreiben(ziel, "neu"); });
            // Both targets must fail with 75 and a text beginning "Zugriff verweigert"; rfind with
            // position 0 is a prefix test.
            if (nummer != 75 || text.rfind("Zugriff verweigert", 0) != 0) falsch |= 1;
        }
        if (::access(gesperrt.c_str(), W_OK) == 0) falsch |= 2;  // doch Rechte: prüft nichts
        return falsch;
    });
    EXPECT_EQ(ergebnis, 0);
    // Back in the parent nothing may have changed: the read-only file keeps "alt", the locked
    // folder stays empty and no temp file is left.
    EXPECT_EQ(BytesLesen(nurLesen), "alt");
    EXPECT_TRUE(fs::is_empty(gesperrt));
    EXPECT_EQ(Eintraege(ordner.pfad()), (std::vector<std::string>{"gesperrt", "nur.KLW"}));
}

TEST(SichereDatei, VerweiseImKreisUndZieleOhneDatei) {
    TempOrdner ordner;
    // Two symlinks pointing at each other cannot be resolved. Writing through them must fail with
    // 75 and the loop text.
    fs::create_symlink("b.KLW", ordner.datei("a.KLW"));
    fs::create_symlink("a.KLW", ordner.datei("b.KLW"));
    const auto [nummer, text] =
        FehlerMitText([&] { DateiSicherSchreiben(ordner.datei("a.KLW"), "x"); });
    EXPECT_EQ(nummer, 75);
    EXPECT_EQ(text, "Die Verweise bilden einen Kreis");
    // Eine Pipe als Ziel würde durch eine Datei ersetzt: abgewiesen, die Pipe bleibt
    const std::string pipe = ordner.datei("pipe.TXT");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(FehlerMitText([&] { DateiSicherSchreiben(pipe, "x"); }),
              (std::pair<int, std::string>{75, "Das Ziel ist keine gewöhnliche Datei"}));
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(Eintraege(ordner.pfad()), (std::vector<std::string>{"a.KLW", "b.KLW", "pipe.TXT"}));
}

TEST(SichereDatei, NachDemAbschlussNimmtSieNichtsMehr) {
    TempOrdner ordner;
    const std::string pfad = ordner.datei("teil.KLW");
    // After abschliessen the object is closed: offen() is false, a further schreiben throws 75
    // with its own text, and the file keeps "abc".
    SichereDatei datei(pfad);
    datei.schreiben("abc", 3);
    datei.abschliessen();
    EXPECT_FALSE(datei.offen());
    EXPECT_EQ(FehlerMitText([&] { datei.schreiben("d", 1); }),
              (std::pair<int, std::string>{75, "Die Datei ist schon abgeschlossen"}));
    EXPECT_EQ(DateiLesen(pfad), "abc");
}

TEST(DieselbeDatei, NachGeraetUndInodeNichtNachText) {
    TempOrdner ordner;
    fs::create_directory(ordner.datei("u"));
    const std::string a = ordner.datei("a.KLW");
    BytesSchreiben(a, "a");
    BytesSchreiben(ordner.datei("b.KLW"), "a");
    fs::create_hard_link(a, ordner.datei("hart.KLW"));
    fs::create_symlink("a.KLW", ordner.datei("weich.KLW"));
    struct Fall {
        std::string x, y;
        bool gleich;
    };
    // Identity is decided by device and inode. Paths through "..", "//" and ".", a hard link and a
    // symlink all name the same file, while another file with equal content does not. Paths that
    // do not exist yet match only with the same folder and name, and two empty paths never match.
    const Fall faelle[] = {
        {a, a, true},
        {a, ordner.pfad() + "/u/../a.KLW", true},
        {a, ordner.pfad() + "//./a.KLW", true},
        {a, ordner.datei("hart.KLW"), true},
        {a, ordner.datei("weich.KLW"), true},
        {a, ordner.datei("b.KLW"), false},
        // Beide noch nicht da: derselbe Ordner und Name
        {ordner.datei("neu.TXT"), ordner.pfad() + "/u/../neu.TXT", true},
        {ordner.datei("neu.TXT"), ordner.datei("u/neu.TXT"), false},
        {ordner.datei("neu.TXT"), a, false},
        {"", "", false},
    };
    for (const Fall& f : faelle) EXPECT_EQ(DieselbeDatei(f.x, f.y), f.gleich) << f.x << " " << f.y;
}

}  // namespace
}  // namespace kelvano
