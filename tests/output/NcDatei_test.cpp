// NC-Dateien: Schreibfehler, Rechte, lange Namen, Verweise und geschützte Ziele.
#include "output/NcDatei.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "core/Laufzeitfehler.h"
#include "support/Fehlernummer.h"
#include "support/TempOrdner.h"

namespace kelvano {
namespace {

namespace fs = std::filesystem;
using test::BytesLesen;
using test::BytesSchreiben;
using test::Eintraege;
using test::FehlerNummer;
using test::TempOrdner;

// Grenze der Dateigröße für die Dauer eines Tests: write scheitert dann mit EFBIG
struct Groessengrenze {
    // Keeps the limit that was active before, so the destructor can put back both the soft and the
    // hard value.
    rlimit alt{};
    // Holds the previous SIGXFSZ handler. Ignoring the signal matters because by default a write
    // past RLIMIT_FSIZE ends the process; with SIG_IGN, write returns EFBIG instead.
    void (*signalVorher)(int);
    explicit Groessengrenze(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &alt);
        signalVorher = ::signal(SIGXFSZ, SIG_IGN);
        // Starts from a copy of the old limit so only the soft limit changes and rlim_max stays as
        // it was.
        rlimit klein = alt;
        klein.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &klein);
    }
    // Runs when the test's inner block closes, before the checks on the file, so later writes in
    // the process are no longer capped.
    ~Groessengrenze() {
        ::setrlimit(RLIMIT_FSIZE, &alt);
        ::signal(SIGXFSZ, signalVorher);
    }
};

TEST(NcDatei, SchreibfehlerLaesstKeineTempDateiUndDieAlteDatei) {
    TempOrdner ordner;
    const std::string pfad = ordner.datei("Teil.TXT");
    BytesSchreiben(pfad, "alt\r\n");
    int nummer = 0, spaeter = 0;
    {
        // At 64 KiB the loop cannot finish: each line is 20 characters plus CR LF, so 22 bytes ×
        // 200000 is about 4.4 MB.
        Groessengrenze grenze(64 * 1024);
        NcDatei datei(pfad);
        try {
            // The first failing write throws out of the loop, so nummer holds the error of that
            // first failure only.
            for (int i = 0; i < 200'000; ++i) datei.zeile("N10 G01 X10 Y5 F100");
        } catch (const Laufzeitfehler& f) {
            nummer = f.nummer();
        }
        // After the failure the object no longer counts as open.
        EXPECT_FALSE(datei.offen());
        // Weitere Zeilen und das Abschließen werden abgewiesen, statt still zu verschwinden
        spaeter = FehlerNummer([&] { datei.zeile("N20 M30"); });
        EXPECT_EQ(FehlerNummer([&] { datei.fertig(); }), 75);
        // Checked while datei is still alive, before its destructor runs: the directory already
        // holds no temporary file.
        EXPECT_EQ(Eintraege(ordner.pfad()), std::vector<std::string>{"Teil.TXT"});
    }
    // The first failure reports 61, and calls after it report 75, so a caller can tell the failure
    // apart from misuse afterwards.
    EXPECT_EQ(nummer, 61);
    EXPECT_EQ(spaeter, 75);
    // The target keeps its old bytes because the failed output never replaced it.
    EXPECT_EQ(BytesLesen(pfad), "alt\r\n");
    EXPECT_EQ(Eintraege(ordner.pfad()), std::vector<std::string>{"Teil.TXT"});
}

TEST(NcDatei, RechteNeuerUndUeberschriebenerDateien) {
    TempOrdner ordner;
    // With mask 022 a new file gets 0666 & ~022 = 0644. The old mask is saved so it can be
    // restored before the checks.
    const mode_t maske = ::umask(022);
    const std::string neu = ordner.datei("neu.nc");
    NcDatei a(neu);
    a.zeile("%100");
    a.fertig();
    EXPECT_EQ(test::DateiRechte(neu), 0644u);  // nicht 0600 wie eine temporäre Datei

    const std::string alt = ordner.datei("alt.nc");
    // The existing file has mode 0640, which is not what the umask would give. So the check at 85
    // shows that rewriting keeps the target's own mode.
    BytesSchreiben(alt, "alt");
    ::chmod(alt.c_str(), 0640);
    NcDatei b(alt);
    b.zeile("%100");
    b.fertig();
    ::umask(maske);
    EXPECT_EQ(test::DateiRechte(alt), 0640u);
    // The old content is replaced entirely, and the written line gets CR LF.
    EXPECT_EQ(BytesLesen(alt), "%100\r\n");
}

TEST(NcDatei, NamenBis255BytesUndVerweise) {
    TempOrdner ordner;
    // These are full name lengths: laenge − 4 'g' plus ".TXT". 255 bytes is the usual name limit
    // of Linux file systems.
    for (size_t laenge : {248u, 251u, 255u}) {
        const std::string pfad = ordner.datei(std::string(laenge - 4, 'g') + ".TXT");
        NcDatei datei(pfad);
        datei.zeile("Fräser");
        datei.fertig();
        // The line is stored with CR LF, and the umlaut is stored as the byte given in the
        // expected text.
        EXPECT_EQ(BytesLesen(pfad), "Fr\xE4ser\r\n") << laenge;
    }
    // 252 + 4 = 256 bytes is one over the limit, so the constructor already throws 64.
    EXPECT_EQ(FehlerNummer([&] { NcDatei d(ordner.datei(std::string(252, 'g') + ".TXT")); }), 64);

    // Ein Verweis bleibt Verweis, ersetzt wird die Datei dahinter; auch ins Leere
    fs::create_directory(ordner.datei("echt"));
    BytesSchreiben(ordner.datei("echt/a.TXT"), "alt");
    // The targets are relative, so they resolve inside ordner. a.TXT points to an existing file,
    // while b.TXT dangles.
    fs::create_symlink("echt/a.TXT", ordner.datei("a.TXT"));
    fs::create_symlink("echt/b.TXT", ordner.datei("b.TXT"));
    for (const char* name : {"a.TXT", "b.TXT"}) {
        NcDatei datei(ordner.datei(name));
        datei.zeile("M30");
        datei.fertig();
        // The name stays a link after writing; only the file it points to is written.
        EXPECT_TRUE(fs::is_symlink(ordner.datei(name)));
        // For b.TXT this creates echt/b.TXT, which did not exist before.
        EXPECT_EQ(BytesLesen(ordner.datei(std::string("echt/") + name)), "M30\r\n");
    }
    // echt ends with exactly the two targets, with no leftover temporary files.
    EXPECT_EQ(Eintraege(ordner.datei("echt")), (std::vector<std::string>{"a.TXT", "b.TXT"}));
}

// Ein geschütztes Ziel wird erkannt, wie immer es geschrieben ist: derselbe Text, ein anderer
// Weg dorthin, ein Verweis, ein harter Verweis
TEST(NcDatei, GeschuetzteZieleWerdenAbgewiesen) {
    TempOrdner ordner;
    const std::string zeichnung = ordner.datei("w8.KLW");
    BytesSchreiben(zeichnung, "Zeichnung");
    fs::create_symlink("w8.KLW", ordner.datei("verweis.TXT"));
    // A hard link shares the drawing's inode, so only comparing the file itself, not the path
    // text, can catch it.
    fs::create_hard_link(zeichnung, ordner.datei("hart.TXT"));
    // Each entry pairs a path with the wording that goes into the error text. fehlt.INI does not
    // exist on disk.
    const Schutzliste schutz = {{ordner.datei("fehlt.INI"), "eine Datei des Programmordners"},
                                {zeichnung, "die offene Zeichnung"}};
    // These are four spellings of the same file: the literal path, a path with "/./", a symlink
    // and a hard link.
    for (const std::string& ziel : {zeichnung, ordner.pfad() + "/./w8.KLW",
                                    ordner.datei("verweis.TXT"), ordner.datei("hart.TXT")}) {
        try {
            NcDatei datei(ziel, schutz);
            // This is reached only if the constructor did not reject the target.
            ADD_FAILURE() << ziel;
        } catch (const Laufzeitfehler& f) {
            EXPECT_EQ(f.nummer(), 70);
            // The message quotes ziel as it was passed, not the resolved path.
            EXPECT_EQ(f.beschreibung(),
                      "Das Programm würde die offene Zeichnung überschreiben:\n" + ziel);
        }
    }
    // Auch eine Datei, die es noch nicht gibt
    EXPECT_EQ(FehlerNummer([&] { NcDatei d(ordner.pfad() + "//fehlt.INI", schutz); }), 70);
    // The rejected constructors left the drawing untouched.
    EXPECT_EQ(BytesLesen(zeichnung), "Zeichnung");
    // fehlt.INI was not created, and no temporary files remain.
    EXPECT_EQ(Eintraege(ordner.pfad()),
              (std::vector<std::string>{"hart.TXT", "verweis.TXT", "w8.KLW"}));
    // Jede andere Datei geht
    NcDatei frei(ordner.datei("w8.TXT"), schutz);
    // fertig with no lines still creates the file.
    frei.fertig();
    EXPECT_TRUE(fs::exists(ordner.datei("w8.TXT")));
}

}  // namespace
}  // namespace kelvano
