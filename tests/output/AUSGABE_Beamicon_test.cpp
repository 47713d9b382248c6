// G-Code-Strom: NC-Drive-Datei nach dem Beispiel, Durchgänge, Werkzeugliste, Beamicon-Echo.
#include "output/AUSGABE_Beamicon.h"

#include <gtest/gtest.h>

#include "core/Zahlen.h"
#include "support/FakeSeriellerPort.h"
#include "support/Fakes.h"
#include "support/Fehlernummer.h"
#include "support/TempOrdner.h"

namespace kelvano {
namespace {

using test::BytesLesen;
using test::FakeOberflaeche;
using test::FakeSeriellerPort;
using test::TempOrdner;

// Builds a row whose cells all start as "0" and then fills the cells the stream reads. X and Y go
// into both the drawing and the correction columns, so the output is the same whichever set is
// used. Lengths are in thousandths of a millimetre: 10000 gives X10, 2500 gives Z-2.5 and 3000
// gives D3. The feed cells XYmin and Zmin are written unscaled, so 100 gives F100.
Punktzeile Zeile(std::string_view pen, double x, double y, int nr) {
    Punktzeile z;
    z.zellen.fill("0");
    z[Pen] = std::string(pen);
    z[Farbe] = "1";
    z[XPos] = z[XKorektur] = ZahlText(x);
    z[YPos] = z[YKorektur] = ZahlText(y);
    z[ZPos] = "2500";
    z[XYmin] = "100";
    z[Zmin] = "80";
    z[Z_Max_Zu] = "1000";
    z[Werkzeug_Art] = "1 Fräser";
    z[Durchmesser] = "3000";
    z[NR] = GanzText(nr);
    return z;
}

// Das Beispiel: ein Objekt aus drei Punkten, 2,5 mm tief, Zustellung 1 mm
Punkttabelle Beispiel() {
    // Row 1 is the head, rows 2 to 4 are object 1, and row 5 ends it with NR 2. In the head,
    // XYmin, Zmin and Z_Max_Zu hold the material size. This gives I90 = 10 + 80, J70 = 20 + 50 and
    // K-8 = -(5 + 3) in the PART line.
    Punkttabelle t;
    Punktzeile kopf = Zeile(PenKopf, 10000, 20000, 0);
    kopf[ZPos] = "5000";
    kopf[XYmin] = "3000";
    kopf[Zmin] = "50000";
    kopf[Z_Max_Zu] = "80000";
    t.anhaengen(kopf);
    t.anhaengen(Zeile(PenEilgang, 0, 0, 1));
    t.anhaengen(Zeile(PenSchnitt, 10000, 0, 1));
    t.anhaengen(Zeile(PenSchnitt, 10000, 5000, 1));
    t.anhaengen(Zeile(PenEnde, 0, 0, 2));
    return t;
}

// One fixture holds the table, machine data, options, fake surface, halt word, object counter and
// fake port, and hands all of them to each AUSGABE_Beamicon a test builds. The counter `objekt` is
// the number that messages report, such as "3" in the missing-infeed message.
struct Strom : ::testing::Test {
    Punkttabelle t = Beispiel();
    Maschinen_Daten daten;
    GCodeOptionen optionen;
    FakeOberflaeche ui;
    Haltwort Abbruch;
    std::atomic<int> objekt{0};
    FakeSeriellerPort port;

    // These rapid feeds come out as F500 on the XY rapid moves and F200 on the Z moves of each
    // pass.
    Strom() {
        daten.EilgangXY = 500;
        daten.EilgangZ = 200;
    }
    // Ein Lauf der Form 8 in eine Datei, wie ihn das Fräsfenster führt
    std::string DateiLauf(const std::function<void(AUSGABE_Beamicon&)>& objekte) {
        // Order of one run: choose the file form, attach the file, set the tool-change height,
        // write "%100", then the head, then the objects given by the caller, then the end. The
        // bytes are read back only after `datei.fertig()`.
        TempOrdner ordner;
        daten.AusgabeForm = NCDrive;
        NcDatei datei(ordner.datei("teil.nc"));
        AUSGABE_Beamicon a(t, daten, optionen, ui, Abbruch, objekt);
        a.NcDateiSetzen(&datei);
        a.lauf.WerkzeugWechselhoehe = 5;
        a.StreamZeile("%100");
        a.StreamKopf();
        objekte(a);
        a.StreamEnde();
        datei.fertig();
        return BytesLesen(ordner.datei("teil.nc"));
    }
    // Die Zeilen "G01 Z-…" der Durchgänge
    static std::vector<std::string> Durchgaenge(const std::string& text) {
        // Each hit is cut from "G01 Z-" up to the next CR. The `++i` moves past the match so that
        // the same spot is not found again.
        std::vector<std::string> z;
        for (size_t i = 0; (i = text.find("G01 Z-", i)) != std::string::npos; ++i)
            z.push_back(text.substr(i, text.find('\r', i) - i));
        return z;
    }
    // The feeds are taken from the first row of the object, so row 2 gives VorschubXY 100 and
    // VorschubZ 80 (F100 and F80). They must be set before `StreamObjekt`.
    void Objekt(AUSGABE_Beamicon& a, int f, int l, int nummer) {
        objekt = nummer;
        a.lauf.VorschubXY = t.zahl(f, XYmin);
        a.lauf.VorschubZ = t.zahl(f, Zmin);
        a.StreamObjekt(f, l);
    }
};

// With a depth of 2.5 mm and an infeed of 1 mm, the object is cut in three passes at 1, 2 and 2.5.
// The last pass stops at the depth instead of going to 3. Each pass repeats the
// retract-and-approach block before its plunge and the contour.
TEST_F(Strom, NcDriveDateiNachDemBeispiel) {
    const std::string datei = DateiLauf([&](AUSGABE_Beamicon& a) {
        a.StreamZeile("M0 (Werkzeugwechsel)");
        Objekt(a, 2, 4, 1);
    });
    std::string erwartet;
    const std::string durchgang = "M09|G01 Z5 F200|G00 X0 Y0 F500|M08|G01 Z0 F200|";
    const std::string kontur = "G01 X10 Y0 F100|G01 X10 Y5 F100|";
    for (const std::string& teil :
         {std::string("%100|(PART X10 Y20 Z-5 I90 J70 K-8)|(TOOL T1 Fr\xE4ser D3 P1)|G90|G71|"
                      "G53|G00 X0 Y0 Z0 T 1 Fr\xE4ser F100|G54|G92 X-10 Y-20 Z5|"
                      "M0 (Werkzeugwechsel)|(Form 1 )|"),
          durchgang + "G01 Z-1 F80|" + kontur, durchgang + "G01 Z-2 F80|" + kontur,
          durchgang + "G01 Z-2.5 F80|" + kontur,
          std::string("M09|G01 Z5 F200|G01 X0 Y0 F500|G01 Z0 F200|M2|")})
        erwartet += teil;
    // The expected text is written with '|' as the line mark, and each '|' is turned into CR LF
    // here. The search always restarts at the front, which works because the replacement holds no
    // '|'.
    for (size_t i; (i = erwartet.find('|')) != std::string::npos;) erwartet.replace(i, 1, "\r\n");
    EXPECT_EQ(datei, erwartet);
    // Der Kopf setzt die Verschiebung auf die Materiallage
    EXPECT_EQ(optionen.VerschiebungX, 10);
    EXPECT_EQ(optionen.VerschiebungY, 20);
    EXPECT_EQ(optionen.VerschiebungZ, 5);
}

TEST_F(Strom, DurchgaengeBisZurTiefe) {
    struct Fall {
        const char* tiefe;
        const char* zustellung;
        std::vector<std::string> durchgaenge;
    };
    const Fall faelle[] = {
        {"2000", "1000", {"G01 Z-1 F80", "G01 Z-2 F80"}},                     // Vielfaches
        {"300", "100", {"G01 Z-0.1 F80", "G01 Z-0.2 F80", "G01 Z-0.3 F80"}},  // 0,1 bis 0,3
        {"0", "1000", {"G01 Z-0 F80"}},                                       // Tiefe 0
        {"1000", "100", {}},  // zehn Durchgänge, keiner bei 0,999
        {"1666", "1000", {"G01 Z-1 F80", "G01 Z-1.666 F80"}},
    };
    // The table is not rebuilt between cases. Every case writes the same cells of rows 2 to 4, so
    // nothing carries over.
    for (const Fall& f : faelle) {
        for (int r = 2; r <= 4; ++r) {
            t.setzeText(r, ZPos, f.tiefe);
            t.setzeText(r, Z_Max_Zu, f.zustellung);
        }
        const auto d = Durchgaenge(DateiLauf([&](AUSGABE_Beamicon& a) { Objekt(a, 2, 4, 1); }));
        // The empty list marks the ten-step case. Only its count and last two passes are checked:
        // the tenth must be exactly Z-1, not 0.999.
        if (f.durchgaenge.empty()) {
            ASSERT_EQ(d.size(), 10u);
            EXPECT_EQ(d[8], "G01 Z-0.9 F80");
            EXPECT_EQ(d[9], "G01 Z-1 F80");
        } else {
            EXPECT_EQ(d, f.durchgaenge) << f.tiefe << " / " << f.zustellung;
        }
    }
}

// Eine Tiefe oder Lage über 10 m ist ein Fehler der Zeichnung (6) wie im G-Code: sonst nähmen
// die Durchgänge kein Ende oder ein Wort hätte Hunderte Ziffern
TEST_F(Strom, TiefeOderLageUeberZehnMeterIstFehler6) {
    // 10 m is 10000000 in table units, so 10000001 is the smallest value that fails. Correction
    // columns (X on row 2, Y on row 4) are checked as well as the depth.
    const struct {
        Spalte spalte;
        int zeile;
        const char* text;
    } faelle[] = {{ZPos, 2, "1E+300"},
                  {ZPos, 2, "10000001"},
                  {XKorektur, 2, "-2E+7"},
                  {YKorektur, 4, "1E+300"}};
    for (const auto& f : faelle) {
        // The table is rebuilt for each case, so only one cell is out of range at a time.
        t = Beispiel();
        t.setzeText(f.zeile, f.spalte, f.text);
        EXPECT_EQ(test::FehlerNummer(
                      [&] { DateiLauf([&](AUSGABE_Beamicon& a) { Objekt(a, 2, 4, 1); }); }),
                  6)
            << f.text;
    }
    // The exact limit passes. With an infeed of 5000000 it yields two passes, at 5 m and 10 m.
    t = Beispiel();
    t.setzeText(2, ZPos, "10000000");  // genau 10 m: noch erlaubt
    t.setzeText(2, Z_Max_Zu, "5000000");
    EXPECT_EQ(Durchgaenge(DateiLauf([&](AUSGABE_Beamicon& a) { Objekt(a, 2, 4, 1); })).size(), 2u);
}

// An infeed of 0 on the object's first row skips that object. The run shows one information
// message naming object number 3 and still writes the end.
TEST_F(Strom, OhneZustellungWirdDasObjektUebersprungen) {
    t.setzeText(2, Z_Max_Zu, "0");
    const std::string datei = DateiLauf([&](AUSGABE_Beamicon& a) { Objekt(a, 2, 4, 3); });
    ASSERT_EQ(ui.meldungen.size(), 1u);
    EXPECT_EQ(ui.meldungen[0].text,
              "Es wurde keine\nWerkzeugzustellung angegeben\n"
              "für dieses 3 Objekt");
    EXPECT_EQ(ui.meldungen[0].titel, "Daten Fehlen");
    EXPECT_EQ(ui.meldungen[0].symbol, Symbol::Information);
    EXPECT_EQ(datei.find("(Form"), std::string::npos);
    EXPECT_NE(datei.find("M2\r\n"), std::string::npos);  // der Lauf geht weiter
}

// A halt already set before the object means no "(Form" line is written.
TEST_F(Strom, AbbruchUndOffenerWerkzeugwechsel) {
    std::string datei = DateiLauf([&](AUSGABE_Beamicon& a) {
        Abbruch.setzen();
        Objekt(a, 2, 4, 1);
    });
    EXPECT_EQ(datei.find("(Form"), std::string::npos);
    Abbruch.loeschen();
    // With a tool change still open, the end writes only "M09", right after the head's G92 line.
    datei = DateiLauf([&](AUSGABE_Beamicon& a) { a.lauf.WerkzeugWechselOffen = true; });
    // Offener Werkzeugwechsel: das Ende ist nur "M09"
    EXPECT_EQ(datei.substr(datei.find("G54")), "G54\r\nG92 X-10 Y-20 Z5\r\nM09\r\n");
}

// Row 5, the end row, is removed. Objects 2 to 4 are added as single rapid rows, and a new end row
// with NR 5 follows. Only object 3 has colour 2, so the four objects give three TOOL lines: P1,
// P2, and P1 again. Object 2 adds no line because nothing changed.
TEST_F(Strom, WerkzeugListeEineZeileJeWechsel) {
    // Objekte 1 und 2 gleich, 3 mit anderer Farbe, 4 wieder wie 1
    t = Beispiel();
    t.entfernen(5);
    for (int nr = 2; nr <= 4; ++nr) {
        Punktzeile z = Zeile(PenEilgang, 0, 0, nr);
        if (nr == 3) z[Farbe] = "2";
        t.anhaengen(z);
    }
    t.anhaengen(Zeile(PenEnde, 0, 0, 5));
    const std::string datei = DateiLauf([](AUSGABE_Beamicon&) {});
    // Only the head, up to "G90", is checked. This keeps the object output out of the comparison.
    const std::string kopf = datei.substr(0, datei.find("G90"));
    EXPECT_EQ(kopf.substr(kopf.find("(TOOL")),
              "(TOOL T1 Fr\xE4ser D3 P1)\r\n(TOOL T1 Fr\xE4ser D3 P2)\r\n"
              "(TOOL T1 Fr\xE4ser D3 P1)\r\n");
}

// Each CR and each LF inside a cell becomes a space. So "1\r\nG00 Z-50" gives "1  G00 Z-50" and
// colour "1\r" gives "P1 )". The last check proves that the injected command never starts a line
// of its own.
TEST_F(Strom, ZeilenumbruchInEinerZelleBeginntKeineZeile) {
    for (int r = 1; r <= 4; ++r) {
        t.setzeText(r, Werkzeug_Art, "1\r\nG00 Z-50");
        t.setzeText(r, Farbe, "1\r");
    }
    const std::string datei = DateiLauf([](AUSGABE_Beamicon&) {});
    EXPECT_NE(datei.find("(TOOL T1  G00 Z-50 D3 P1 )\r\n"), std::string::npos) << datei;
    EXPECT_NE(datei.find("G00 X0 Y0 Z0 T 1  G00 Z-50 F100\r\n"), std::string::npos) << datei;
    EXPECT_EQ(datei.find("\nG00 Z-50"), std::string::npos) << datei;
}

// ---------------------------------------------------------------- Beamicon (Form 7)

struct Echo : Strom {
    // Collects each string that the `txtEmpfangen` callback is given.
    std::vector<std::string> angezeigt;
    Echo() {
        daten.AusgabeForm = Beamicon;
        // The fake port must be open before a line can be sent. The meaning of the line settings
        // is not used by these tests.
        port.oeffnen(3, Leitung{"57600,N,8,1", true, true, 0});
    }
};

// The decimal comma becomes a point before sending, and the line goes out with a single CR. The
// callback sees the sent line, with its CR, and then the echo, without it.
TEST_F(Echo, ZeileMitCrUndAnzeige) {
    AUSGABE_Beamicon a(t, daten, optionen, ui, Abbruch, objekt, &port);
    a.txtEmpfangen = [&](const std::string& s) { angezeigt.push_back(s); };
    Abbruch.setzen();
    a.StreamZeile("G01 X1,5 Y2");
    EXPECT_EQ(port.gesendet, "G01 X1.5 Y2\r");
    EXPECT_FALSE(Abbruch.gesetzt());  // ein gelungenes Echo löscht den Haltemerker
    EXPECT_EQ(angezeigt, (std::vector<std::string>{"G01 X1.5 Y2\r", "G01 X1.5 Y2"}));
    EXPECT_TRUE(ui.meldungen.empty());
}

// An echo that differs ("G9O") or that contains "CNC" makes the line go out again. Only the fourth
// answer, an exact "G90", ends the resending: four sends, no halt, no message.
TEST_F(Echo, FalschesEchoOderCncWirdNeuGesendet) {
    AUSGABE_Beamicon a(t, daten, optionen, ui, Abbruch, objekt, &port);
    port.antworten = {std::string("G9O\r"), std::string("G90 CNC\r"), std::string("xCNCx\r"),
                      std::string("G90\r")};
    a.StreamZeile("G90");
    EXPECT_EQ(port.zeilen, (std::vector<std::string>{"G90", "G90", "G90", "G90"}));
    EXPECT_FALSE(Abbruch.gesetzt());
    EXPECT_TRUE(ui.meldungen.empty());
}

// With `echo` off, the fake answers only through the surface's event loop. The echo arrives in two
// pieces, on the fourth and sixth pass. One send is enough, so the wait must join the pieces up to
// the CR.
TEST_F(Echo, EchoInTeilenUndSpaet) {
    // Das Echo kommt erst, während auf es gewartet wird, und in zwei Stücken
    struct Ereignisse : FakeOberflaeche {
        FakeSeriellerPort* p = nullptr;
        int runde = 0;
        // Each call counts one pass of the wait loop.
        void ereignisseVerarbeiten() override {
            if (++runde == 4) p->empfangen("G");
            if (runde == 6) p->empfangen("53\r");
        }
    } ereignisse;
    ereignisse.p = &port;
    port.echo = false;
    AUSGABE_Beamicon a(t, daten, optionen, ereignisse, Abbruch, objekt, &port);
    a.StreamZeile("G53");
    EXPECT_EQ(port.zeilen.size(), 1u);
    EXPECT_FALSE(Abbruch.gesetzt());
    EXPECT_TRUE(ereignisse.meldungen.empty());
}

// Without an echo, the wait gives up after exactly EchoWarteRunden pauses. It then sets the halt
// and reports the unanswered line once.
TEST_F(Echo, OhneEchoNachDerGrenzeAbbruchMitMeldung) {
    port.echo = false;
    AUSGABE_Beamicon a(t, daten, optionen, ui, Abbruch, objekt, &port);
    objekt = 1;
    a.StreamObjekt(2, 4);  // bricht nach der ersten Zeile ab, statt jede Zeile zu versuchen
    a.StreamEnde();        // solange der Haltemerker steht, geht nichts mehr hinaus
    EXPECT_TRUE(Abbruch.gesetzt());
    EXPECT_EQ(port.zeilen, std::vector<std::string>{"(Form 1 )"});
    ASSERT_EQ(ui.meldungen.size(), 1u);
    EXPECT_EQ(ui.meldungen[0].text,
              "Die Beamicon-Steuerung antwortet nicht auf die Zeile:\n"
              "(Form 1 )\nDie Ausgabe wird abgebrochen.");
    // Exactly one pause per waiting round, and no more.
    EXPECT_EQ(ui.pausen.size(), static_cast<size_t>(EchoWarteRunden));
    // NOT-AUS zurückgesetzt: die nächste Zeile geht wieder hinaus
    Abbruch.loeschen();
    port.echo = true;
    a.StreamZeile("G90");
    EXPECT_EQ(port.zeilen.back(), "G90");
    EXPECT_FALSE(Abbruch.gesetzt());
}

// Every answer contains "CNC", so each would trigger a resend. The resending stops after
// EchoHoechstVersuche sends, then sets the halt and shows the "does not confirm" message.
TEST_F(Echo, ImmerCncEndetNachDenVersuchen) {
    port.echo = false;
    for (int i = 0; i < 100; ++i) port.antworten.push_back(std::string("CNC busy\r"));
    AUSGABE_Beamicon a(t, daten, optionen, ui, Abbruch, objekt, &port);
    a.StreamZeile("G90");
    EXPECT_TRUE(Abbruch.gesetzt());
    EXPECT_EQ(port.zeilen.size(), static_cast<size_t>(EchoHoechstVersuche));
    ASSERT_EQ(ui.meldungen.size(), 1u);
    EXPECT_NE(ui.meldungen[0].text.find("bestätigt die Zeile nicht"), std::string::npos);
}

// With StopNachJedemObjekt set, "M0" is the last line sent after the object, and one message waits
// for the user.
TEST_F(Echo, StopNachJedemObjektSendetM0UndWartet) {
    AUSGABE_Beamicon a(t, daten, optionen, ui, Abbruch, objekt, &port);
    a.lauf.StopNachJedemObjekt = true;
    objekt = 1;
    a.StreamObjekt(2, 4);
    EXPECT_EQ(port.zeilen.back(), "M0");
    ASSERT_EQ(ui.meldungen.size(), 1u);
    EXPECT_EQ(ui.meldungen[0].text, "Waten auf Benutzer");
}

// The stop arrives during the third pause. The wait must end there, and must not run to its limit
// or show a message.
TEST_F(Echo, HaltWaehrendDesWartensEndetSofortUndDerStromSchweigt) {
    // Der Benutzer drückt "Stop", während auf das Echo gewartet wird
    struct Halt : FakeOberflaeche {
        Haltwort* halt = nullptr;
        // Records the pause first, so the halt is set at the point where three pauses have been
        // counted.
        void pause(int ms) override {
            FakeOberflaeche::pause(ms);
            if (pausen.size() == 3) halt->setzen();
        }
    } ui;
    ui.halt = &Abbruch;
    port.echo = false;
    AUSGABE_Beamicon a(t, daten, optionen, ui, Abbruch, objekt, &port);
    a.StreamZeile("G90");
    EXPECT_EQ(ui.pausen.size(), 3u);
    EXPECT_TRUE(Abbruch.gesetzt());
    EXPECT_TRUE(ui.meldungen.empty());
    // Solange der Halt steht, geht nichts mehr hinaus, auch nicht das Ende
    port.echo = true;
    a.StreamEnde();
    a.StreamZeile("G91");
    // StreamEnde and the next line are both held back, so "G90" stays the only line sent.
    EXPECT_EQ(port.zeilen, std::vector<std::string>{"G90"});
    Abbruch.loeschen();
    a.StreamZeile("G91");
    EXPECT_EQ(port.zeilen.back(), "G91");
}

TEST_F(Echo, StehenderHaltSchlaeftBeimWartenUndGiltNachDemEchoNichtMehr) {
    // Ein Halt von früher steht; das Echo kommt erst nach drei Pausen. Im Maschinenfaden wacht
    // eine Pause bei stehendem Halt sofort auf: das Warten darf ihn also nicht sehen, sonst wäre
    // die Grenze von 3 s in einem Augenblick verbraucht.
    struct Spaet : FakeOberflaeche {
        Haltwort* halt = nullptr;
        FakeSeriellerPort* p = nullptr;
        // Whether the halt was visible at each pause. All false shows that the earlier halt was
        // hidden while waiting.
        std::vector<bool> haltBeiPause;
        void pause(int ms) override {
            FakeOberflaeche::pause(ms);
            haltBeiPause.push_back(halt->gesetzt());
            // With `zustellenSofort` off, the echo stays in the fake until this call, made on the
            // third pause.
            if (pausen.size() == 3) p->zustellen();
        }
    } ui;
    ui.halt = &Abbruch;
    ui.p = &port;
    port.zustellenSofort = false;
    Abbruch.setzen();
    AUSGABE_Beamicon a(t, daten, optionen, ui, Abbruch, objekt, &port);
    a.StreamZeile("G90");
    EXPECT_EQ(ui.haltBeiPause, (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(Abbruch.gesetzt());
    // Ohne Antwort steht er nach der Grenze wieder
    Abbruch.setzen();
    port.echo = false;
    a.StreamZeile("G91");
    EXPECT_TRUE(Abbruch.gesetzt());
}

// The callback sets the halt once three lines have gone out. Handling that third echo must not
// clear this halt, so no fourth line and no end are sent.
TEST_F(Echo, HaltZwischenZweiZeilenWirdNichtVomEchoGeloescht) {
    AUSGABE_Beamicon a(t, daten, optionen, ui, Abbruch, objekt, &port);
    objekt = 1;
    // "Stop" kommt, nachdem die dritte Zeile bestätigt ist
    a.txtEmpfangen = [&](const std::string&) {
        if (port.zeilen.size() == 3) Abbruch.setzen();
    };
    a.StreamObjekt(2, 4);
    a.StreamEnde();
    EXPECT_EQ(port.zeilen.size(), 3u);
    EXPECT_TRUE(Abbruch.gesetzt());
}

// A closed port drops the line: nothing is sent and no message is shown.
TEST_F(Echo, GeschlossenerPortVerwirftStill) {
    port.schliessen();
    AUSGABE_Beamicon a(t, daten, optionen, ui, Abbruch, objekt, &port);
    a.StreamZeile("G90");
    EXPECT_TRUE(port.gesendet.empty());
    EXPECT_TRUE(ui.meldungen.empty());
}

}  // namespace
}  // namespace kelvano
