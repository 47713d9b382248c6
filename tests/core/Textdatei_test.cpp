// Textdateien: Windows-1252, sicheres Schreiben, Element- und Zeilenleser.
#include "core/Textdatei.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "core/Fehlermeldung.h"
#include "core/Laufzeitfehler.h"
#include "support/Fehlernummer.h"
#include "support/TempOrdner.h"

namespace kelvano {
namespace {

using test::BytesLesen;
using test::Eintraege;
using test::FehlerNummer;
using test::TempOrdner;

// Beschreibung, die ein Aufruf als Laufzeitfehler auslöst
std::string FehlerBeschreibungVon(auto&& aufruf) {
    // Only Laufzeitfehler is caught; an empty result means the call threw nothing.
    try {
        aufruf();
    } catch (const Laufzeitfehler& f) {
        return f.beschreibung();
    }
    return "";
}

TEST(Windows1252, HinUndZurueck) {
    // The sample has 23 characters, all present in Windows-1252, so it becomes 23 bytes. Ω has no
    // byte there and becomes "?".
    std::string text = "Fräser Größe € „x“ ÄÖÜß";
    std::string bytes = Windows1252AusUtf8(text);
    EXPECT_EQ(bytes.size(), 23u);                           // ein Byte je Zeichen
    EXPECT_EQ(static_cast<unsigned char>(bytes[2]), 0xE4);  // ä
    EXPECT_EQ(Utf8AusWindows1252(bytes), text);
    EXPECT_EQ(Windows1252AusUtf8("Ω"), "?");
}

TEST(ElementLeser, LiestElementeWieDieDateienSieBrauchen) {
    // An element ends at a comma or at any line ending (CRLF, LF or a lone CR), and surrounding
    // spaces are trimmed. Quotes keep "a,b" together, the empty line between two CRLFs is an empty
    // element, and the final element needs no line ending. Reading past the end throws 62.
    ElementLeser leser(" 100 \r\nLinie zusammenfassen:\n\"a,b\" \r  x , y\r\n\r\nletzt");
    std::vector<std::string> erwartet = {"100",  "Linie zusammenfassen:", "a,b", "x", "y", "",
                                         "letzt"};
    for (const auto& e : erwartet) {
        ASSERT_FALSE(leser.amEnde());
        EXPECT_EQ(leser.naechstes(), e);
    }
    EXPECT_TRUE(leser.amEnde());
    EXPECT_EQ(FehlerNummer([&] { leser.naechstes(); }), 62);
}

TEST(ElementLeser, ElementTextKommtUnveraendertZurueck) {
    for (std::string text :
         {"/home/a,b/datei.KLW", " führend", "normal", "mit \"zitat\", komma", "ohne"}) {
        // TextSchreiber writes the text and then the number 5, and the reader must give the text
        // back unchanged. That includes the leading space of " führend" and the commas, even
        // though unquoted elements are trimmed. Only a text with both a double quote and a comma
        // comes back with single quotes.
        TextSchreiber s;
        s.text(text);
        s.zahl(5);
        ElementLeser leser(s.inhalt());
        std::string gelesen = leser.naechstes();
        if (text.find('"') == std::string::npos || text.find(',') == std::string::npos)
            EXPECT_EQ(gelesen, text);
        else
            EXPECT_EQ(gelesen, "mit 'zitat', komma");
        EXPECT_EQ(leser.naechstes(), "5");
    }
}

TEST(ZeilenLeser, AlleZeilenenden) {
    // Lines end at CRLF, LF or CR alike, and leading spaces are kept, unlike in ElementLeser.
    ZeilenLeser leser("  0\r\nSECTION\n  2\rENTITIES\r\n");
    for (const char* e : {"  0", "SECTION", "  2", "ENTITIES"}) EXPECT_EQ(leser.naechste(), e);
    EXPECT_TRUE(leser.amEnde());
    EXPECT_EQ(FehlerNummer([&] { leser.naechste(); }), 62);
}

TEST(DateiSicherSchreiben, ErsetztGanzUndLaesstKeineResteZurueck) {
    // Writing twice to the same path must leave exactly one entry in the folder, with no temp file
    // and no copy of the old content.
    TempOrdner ordner;
    std::string pfad = ordner.datei("a.INI");
    DateiSicherSchreiben(pfad, "alt\r\n");
    DateiSicherSchreiben(pfad, "neu\r\n");
    EXPECT_EQ(DateiLesen(pfad), "neu\r\n");
    int dateien = 0;
    for (auto& e : std::filesystem::directory_iterator(ordner.pfad())) {
        (void)e;
        ++dateien;
    }
    EXPECT_EQ(dateien, 1);
}

TEST(DateiSicherSchreiben, FehlerNummern) {
    TempOrdner ordner;
    // A missing file gives 53, a folder read as a file gives 75, and a target in a missing folder
    // gives 76.
    EXPECT_EQ(FehlerNummer([&] { DateiLesen(ordner.datei("fehlt.KLW")); }), 53);
    EXPECT_EQ(FehlerNummer([&] { DateiLesen(ordner.pfad()); }), 75);
    EXPECT_EQ(FehlerNummer([&] { DateiSicherSchreiben(ordner.datei("x/y.KLW"), "a"); }), 76);
    std::string pfad = ordner.datei("nur.KLW");
    DateiSicherSchreiben(pfad, "alt");
    ::chmod(pfad.c_str(), 0444);
    // Root ignores the 0444 mode, so the refusal of a read-only file is checked only for other
    // users; the old content must survive.
    if (::geteuid() != 0) {
        EXPECT_EQ(FehlerNummer([&] { DateiSicherSchreiben(pfad, "neu"); }), 75);
        EXPECT_EQ(DateiLesen(pfad), "alt");
    }
}

TEST(DateiSicherSchreiben, ErsetztDieDateiHinterEinemVerweis) {
    // kette.KLW points at verweis.KLW, which points relatively to echt/teil.KLW. The write must
    // reach the real file, leave both links as links, and leave no temp file in the real folder.
    TempOrdner ordner;
    std::filesystem::create_directory(ordner.datei("echt"));
    std::string echt = ordner.datei("echt/teil.KLW");
    DateiSicherSchreiben(echt, "alt");
    // relativer Verweis in einen anderen Ordner, darauf ein Verweis auf den Verweis
    ASSERT_EQ(::symlink("echt/teil.KLW", ordner.datei("verweis.KLW").c_str()), 0);
    ASSERT_EQ(::symlink(ordner.datei("verweis.KLW").c_str(), ordner.datei("kette.KLW").c_str()), 0);
    DateiSicherSchreiben(ordner.datei("kette.KLW"), "neu");
    EXPECT_EQ(DateiLesen(echt), "neu");
    EXPECT_TRUE(std::filesystem::is_symlink(ordner.datei("verweis.KLW")));
    EXPECT_TRUE(std::filesystem::is_symlink(ordner.datei("kette.KLW")));
    EXPECT_EQ(Eintraege(ordner.datei("echt")), std::vector<std::string>{"teil.KLW"});
    // Ein Verweis ins Leere legt die Datei an, auf die er zeigt
    ASSERT_EQ(::symlink("echt/neu.KLW", ordner.datei("leer.KLW").c_str()), 0);
    DateiSicherSchreiben(ordner.datei("leer.KLW"), "da");
    EXPECT_EQ(DateiLesen(ordner.datei("echt/neu.KLW")), "da");
    EXPECT_TRUE(std::filesystem::is_symlink(ordner.datei("leer.KLW")));
}

TEST(DateiSicherSchreiben, NamenBisZurGrenzeUndDarueber) {
    TempOrdner ordner;
    // A 255-byte name can be written and replaced because the temp name is shorter than the target
    // name; TempName gives 15 characters.
    std::string lang = ordner.datei(std::string(251, 'n') + ".KLW");  // 255 Bytes
    TextDateiSchreiben(lang, "Fräser");
    EXPECT_EQ(TextDateiLesen(lang), "Fräser");
    TextDateiSchreiben(lang, "Größe");
    EXPECT_EQ(TextDateiLesen(lang), "Größe");

    // One byte longer, at 256 bytes, must fail with 64 and "Dateiname zu lang" when writing and
    // when reading. It must not be reported as write protection.
    std::string zuLang = ordner.datei(std::string(252, 'n') + ".KLW");
    EXPECT_EQ(FehlerNummer([&] { DateiSicherSchreiben(zuLang, "a"); }), 64);
    EXPECT_EQ(FehlerBeschreibungVon([&] { DateiSicherSchreiben(zuLang, "a"); }),
              "Dateiname zu lang");
    EXPECT_EQ(FehlerNummer([&] { DateiLesen(zuLang); }), 64);
    try {
        DateiSicherSchreiben(zuLang, "a");
    } catch (const Laufzeitfehler& f) {
        EXPECT_EQ(FehlerText(f).rfind("Datei ist schreibgeschützt", 0), std::string::npos);
    }
    // Only the 255-byte file may remain.
    EXPECT_EQ(Eintraege(ordner.pfad()).size(), 1u);
}

TEST(DateiSicherSchreiben, RestEinesAbgebrochenenLaufsVerschwindetBeimNaechstenSpeichern) {
    TempOrdner ordner;
    std::string pfad = ordner.datei("teil.KLW");
    DateiSicherSchreiben(pfad, "alt");
    // Ein Kindprozess schreibt halb und endet ohne Aufräumen, wie nach einem Absturz
    pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        // The stream is created with new and the child leaves through _exit, so no destructor or
        // exit handler removes its temp file. Two entries remain and the target still reads "alt".
        auto* strom = new TextDateiStrom(pfad);
        strom->schreiben("halb");
        strom->bytesSchreiben(std::string(2 << 20, 'x'));
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(kind, &status, 0);
    ASSERT_EQ(Eintraege(ordner.pfad()).size(), 2u);
    EXPECT_EQ(DateiLesen(pfad), "alt");

    // The next save to the same target must remove that leftover, leaving only teil.KLW with the
    // new content.
    DateiSicherSchreiben(pfad, "neu");
    EXPECT_EQ(DateiLesen(pfad), "neu");
    EXPECT_EQ(Eintraege(ordner.pfad()), std::vector<std::string>{"teil.KLW"});
}

TEST(DateiSicherSchreiben, UnbeschreibbareZieleAuchFuerRoot) {
    TempOrdner ordner;
    std::filesystem::create_directory(ordner.datei("ordner.KLW"));
    std::filesystem::create_directory(ordner.datei("ordner.KLW/innen"));
    ASSERT_EQ(::symlink("ordner.KLW", ordner.datei("zumOrdner.KLW").c_str()), 0);
    struct Fall {
        const char* name;
        std::string pfad;
        int nummer;
    };
    // A folder or a link to a folder gives 75, a missing folder or a file in place of the folder
    // gives 76, and an empty name gives 53. Opening a TextDateiStrom must fail with the same
    // number as DateiSicherSchreiben, and the folder inside ordner.KLW must survive.
    for (const Fall& f : {Fall{"Ziel ist ein Ordner", ordner.datei("ordner.KLW"), 75},
                          Fall{"Verweis auf einen Ordner", ordner.datei("zumOrdner.KLW"), 75},
                          Fall{"Ordner fehlt", ordner.datei("fehlt/teil.KLW"), 76},
                          Fall{"Ordner ist eine Datei", ordner.datei("datei/teil.KLW"), 76},
                          Fall{"leerer Name", "", 53}}) {
        SCOPED_TRACE(f.name);
        // The plain file "datei" is created just before its case, so the parent in
        // "datei/teil.KLW" is a regular file.
        if (f.pfad.find("datei/") != std::string::npos)
            DateiSicherSchreiben(ordner.datei("datei"), "x");
        EXPECT_EQ(FehlerNummer([&] { DateiSicherSchreiben(f.pfad, "neu"); }), f.nummer);
        EXPECT_EQ(FehlerNummer([&] { TextDateiStrom strom(f.pfad); }), f.nummer);
    }
    EXPECT_TRUE(std::filesystem::is_directory(ordner.datei("ordner.KLW/innen")));
    EXPECT_EQ(Eintraege(ordner.pfad()),
              (std::vector<std::string>{"datei", "ordner.KLW", "zumOrdner.KLW"}));
}

TEST(DateiSicherSchreiben, ZuGrossFuerDasDateisystem) {
    TempOrdner ordner;
    std::string pfad = ordner.datei("teil.KLW");
    DateiSicherSchreiben(pfad, "alt");
    // Eine Grenze der Dateigröße lässt write mit EFBIG scheitern
    rlimit alt{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &alt), 0);
    auto signalVorher = ::signal(SIGXFSZ, SIG_IGN);
    rlimit klein = alt;
    klein.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &klein), 0);
    int nummer = 0, spaeter = 0;
    std::string text, spaeterText;
    {
        TextDateiStrom strom(pfad);
        try {
            strom.bytesSchreiben(std::string(3 << 20, 'x'));
        } catch (const Laufzeitfehler& f) {
            nummer = f.nummer();
            text = FehlerText(f);
        }
        // Nach dem Fehler nimmt der Strom nichts mehr an, auch nicht in seinen Puffer
        try {
            strom.zeile("mehr");
            strom.abschliessen();
        } catch (const Laufzeitfehler& f) {
            spaeter = f.nummer();
            spaeterText = f.beschreibung();
        }
    }
    ::setrlimit(RLIMIT_FSIZE, &alt);
    ::signal(SIGXFSZ, signalVorher);
    // The failure maps to 61 with the size text, not the write-protection one. Later calls give
    // 75, the target keeps "alt" and no temp file remains.
    EXPECT_EQ(nummer, 61);
    EXPECT_NE(text.find("Datei zu groß"), std::string::npos) << text;
    EXPECT_EQ(text.find("schreibgeschützt"), std::string::npos) << text;
    EXPECT_EQ(spaeter, 75);
    EXPECT_EQ(spaeterText, "Die Datei wurde nach einem Schreibfehler geschlossen");
    EXPECT_EQ(DateiLesen(pfad), "alt");
    EXPECT_EQ(Eintraege(ordner.pfad()), std::vector<std::string>{"teil.KLW"});
}

// UTF-8 mit ASCII, Umlauten, Zeichen außerhalb von Windows-1252 und kaputten Folgen
std::string ZufallsText(size_t laenge, uint32_t saat) {
    // Besides whole characters, the pieces include cut-off and stray UTF-8 bytes: a lone lead
    // byte, a lone continuation byte and 0xFF.
    static const std::vector<std::string> teile = {
        "a", "Z",    " 100 ",    "\r\n", "ä",        "ß",    "€",   "„", "Ω",
        "😀", "\xC3", "\xE2\x82", "\x80", "\xF0\x9F", "\xFF", "G01", ","};
    std::mt19937 zufall(saat);
    std::string s;
    while (s.size() < laenge) s += teile[zufall() % teile.size()];
    return s;
}

TEST(TextDateiStrom, GleichtDemSchreibenDesGanzenTextes) {
    TempOrdner ordner;
    for (uint32_t saat : {1u, 2u, 3u}) {
        // Über mehrere Pufferfüllungen, mit Stücken von 1 Byte bis weit über den Puffer
        std::string text = ZufallsText(saat == 1 ? 1'500'000 : 5000, saat);
        if (saat == 3) text += "\xE2\x82";  // am Ende abgebrochenes Zeichen
        std::string ganz = ordner.datei("ganz.KLW"), stuecke = ordner.datei("stuecke.KLW");
        TextDateiSchreiben(ganz, text);
        {
            TextDateiStrom strom(stuecke);
            std::mt19937 zufall(saat);
            size_t pos = 0;
            while (pos < text.size()) {
                // One draw in four picks a chunk of up to 2,000,000 bytes, the others 0 to 4
                // bytes. Chunks may be empty and are clamped to what is left, so multibyte
                // characters get split across calls.
                size_t n = zufall() % 4 == 0 ? zufall() % 2'000'000 : zufall() % 5;
                n = std::min(n, text.size() - pos);
                strom.schreiben(std::string_view(text).substr(pos, n));
                pos += n;
            }
            strom.abschliessen();
        }
        // The stream must give byte for byte what converting the whole text at once gives,
        // including the broken sequence at the end for seed 3.
        EXPECT_EQ(BytesLesen(ganz), Windows1252AusUtf8(text));
        EXPECT_TRUE(BytesLesen(stuecke) == BytesLesen(ganz)) << "Saat " << saat;
    }
}

TEST(TextDateiStrom, OhneAbschliessenBleibtDasZielUnberuehrt) {
    TempOrdner ordner;
    std::string pfad = ordner.datei("teil.KLW");
    TextDateiSchreiben(pfad, "alt\r\n");
    {
        // Destroying the stream without abschliessen leaves the target unchanged even after 3 MiB
        // have been passed in. A stream on a new name leaves no file at all.
        TextDateiStrom strom(pfad);
        strom.zeile("neu");
        strom.bytesSchreiben(std::string(3 << 20, 'x'));  // auch schon Geschriebenes
    }
    EXPECT_EQ(DateiLesen(pfad), "alt\r\n");
    {
        TextDateiStrom strom(ordner.datei("neu.KLW"));
        strom.zeile("neu");
    }
    EXPECT_EQ(Eintraege(ordner.pfad()), std::vector<std::string>{"teil.KLW"});
    // Rechte der alten Datei bleiben erhalten
    ::chmod(pfad.c_str(), 0640);
    TextDateiStrom strom(pfad);
    strom.zeile("neu");
    strom.abschliessen();
    EXPECT_EQ(DateiLesen(pfad), "neu\r\n");
    struct stat info {};
    ::stat(pfad.c_str(), &info);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // A second abschliessen on the finished stream throws 75.
    EXPECT_EQ(FehlerNummer([&] { strom.abschliessen(); }), 75);
}

TEST(SpeicherMangel, FehlerSiebenOhneNeuenSpeicher) {
    try {
        // The caught error must carry number 7 and its text; if nothing is thrown, the test
        // reaches FAIL.
        SpeicherMangelAusloesen();
    } catch (const Laufzeitfehler& f) {
        EXPECT_EQ(f.nummer(), 7);
        EXPECT_STREQ(f.what(), "Nicht genügend Speicher");
        // Die ausgelöste Kopie teilt den Text des fertigen Fehlers, statt ihn neu anzulegen
        EXPECT_EQ(f.what(), SpeicherMangelFehler().what());
        return;
    }
    FAIL();
}

// Eine Quelle muss eine gewöhnliche Datei sein, die eine Tabelle fassen kann: alles andere wird
// sofort abgewiesen, ohne es zu öffnen oder zu lesen (eine Pipe ohne Schreiber hielte sonst für
// immer an, eine aus /dev/zero läse bis der Speicher ausgeht)
TEST(DateiLesen, NurGewoehnlicheDateienBisZurGrenze) {
    TempOrdner ordner;
    const std::string pipe = ordner.datei("pipe.KLW");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(::symlink("pipe.KLW", ordner.datei("zurPipe.KLW").c_str()), 0);
    const std::string riesig = ordner.datei("riesig.dxf");
    const int fd = ::open(riesig.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    // ftruncate makes a file without blocks one byte over HoechsteDateiGroesse; if the file system
    // refuses, that case is left out.
    const bool angelegt = ::ftruncate(fd, HoechsteDateiGroesse + 1) == 0;  // ohne Blöcke
    ::close(fd);
    struct Fall {
        std::string pfad;
        int nummer;
        const char* text;
    };
    // A symlink to a pipe is rejected like the pipe itself, so the type of the final target is
    // what counts. A folder has its own text, and an oversized file gives 7.
    std::vector<Fall> faelle = {
        {pipe, 75, "Die Quelle ist keine gewöhnliche Datei (Gerät oder Pipe)"},
        {ordner.datei("zurPipe.KLW"), 75,
         "Die Quelle ist keine gewöhnliche Datei (Gerät oder Pipe)"},
        {"/dev/zero", 75, "Die Quelle ist keine gewöhnliche Datei (Gerät oder Pipe)"},
        {ordner.pfad(), 75, "Die Quelle ist ein Ordner"},
    };
    if (angelegt)
        faelle.push_back({riesig, 7, "Die Datei ist größer, als eine Zeichnung sein kann"});
    for (const Fall& f : faelle) {
        // Numbers are checked through TextDateiLesen and texts through DateiLesen, so both readers
        // are covered.
        EXPECT_EQ(FehlerNummer([&] { TextDateiLesen(f.pfad); }), f.nummer) << f.pfad;
        EXPECT_EQ(FehlerBeschreibungVon([&] { DateiLesen(f.pfad); }), f.text) << f.pfad;
    }
    // Eine gewöhnliche Datei liest sich ganz
    std::string klein = ordner.datei("klein.KLW");
    test::BytesSchreiben(klein, "0\r\nOB\r\n");
    EXPECT_EQ(DateiLesen(klein), "0\r\nOB\r\n");
}

}  // namespace
}  // namespace kelvano
