// Fräslauf an der simulierten Maschine: Durchgänge, Weg über die Schrittziele, Bremsen an Ecken,
// Spielausgleich nach dem Planen, fehlende Zustellung, Werkzeugfrage und "Weiter", Objektgrenzen,
// "STOP", Endschalter und Halt, Form 8, Schätzung der Dauer und Grenzen des Arbeitsbereichs.
#include "milling/Fraeslauf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "motion/Endschalter.h"
#include "motion/SimulierteMaschine.h"
#include "support/Fakes.h"
#include "support/Tabellen.h"
#include "support/TempOrdner.h"

namespace kelvano {
namespace {

// Fragen ohne Drehbuch gelten hier als "Ja" (das Werkzeug ist eingespannt)
class JaOberflaeche : public test::FakeOberflaeche {
  public:
    // Records every question with frage set, then takes the next scripted answer. An empty queue
    // answers yes, so tool questions pass unless a test queues a no.
    bool frageJaNein(const std::string& t, const std::string& ti, Symbol s) override {
        meldungen.push_back({t, ti, s, true});
        if (antworten.empty()) return true;
        const bool a = antworten.front();
        antworten.pop_front();
        return a;
    }
    // Returns the texts of all recorded questions with the given title, in the order they were
    // asked.
    std::vector<std::string> fragen(const std::string& titel) const {
        std::vector<std::string> v;
        for (const auto& m : meldungen)
            if (m.frage && m.titel == titel) v.push_back(m.text);
        return v;
    }
};

// Eine Maschine: 100 Schritte je mm auf allen Achsen, kein Spiel, Ruhe an den Schaltern
struct Bank {
    Programmzustand z;
    JaOberflaeche ui;
    SimulierteUhr uhr;
    // The port runs on the simulated clock, so protocol times and run durations come from that
    // clock.
    SimulierterPort port{&uhr};
    // Follows every port write and keeps steps and position per axis. It is created in bauen,
    // after the data have been set.
    std::unique_ptr<SimulierteMaschine> maschine;
    std::unique_ptr<Bewegung> b;
    KeinSeriellerPort seriell;
    std::unique_ptr<NcPilot> nc;
    std::function<void(const std::string&)> txtEmpfangen;
    std::unique_ptr<Maschine> m;
    // Counts the calls of positionenSpeichern made by the motion code.
    int gespeichert = 0;
    std::vector<int64_t> zVerlauf;  // Z der Maschine nach jeder Änderung
    // An optional hook that runs after each port write. Tests use it to change inputs in the
    // middle of a run.
    std::function<void()> jeSchreiben;

    // nsJeLesen goes to the clock, and the timing tests pass smaller values. Backlash is 0 and
    // every last direction is positive, so the first move in + needs no compensation.
    explicit Bank(int form = RichtungTakt, uint64_t nsJeLesen = 50'000) : uhr(nsJeLesen) {
        z.daten.AusgabeForm = form;
        z.daten.SpielX = z.daten.SpielY = z.daten.SpielZ = 0;
        z.positionen.LetzteRichtungX = z.positionen.LetzteRichtungY = 1;
        z.positionen.LetzteRichtungZ = 1;
    }
    // The order matters here. The status input and the machine must exist before the first write,
    // and the motion objects are built on the same port and clock, so every write reaches the
    // machine.
    void bauen() {
        // Recording stays off so the warm-up writes do not enter the protocol. Tests that read the
        // protocol switch it on after bauen.
        port.aufzeichnen = false;
        // The status register sits one address above LptAdresse and is set to the quiet value, so
        // no switch reads as active.
        port.eingangSetzen(static_cast<uint16_t>(z.daten.LptAdresse + 1), RuhigerStatus(z.daten));
        maschine = std::make_unique<SimulierteMaschine>(z.daten);
        // Each write is replayed on the machine, and Z is logged only when it changed, so zVerlauf
        // never holds the same value twice in a row.
        port.beimSchreiben = [this](const PortEintrag& e) {
            maschine->geschrieben(e.port, e.wert);
            const int64_t zz = maschine->position[SimulierteMaschine::Z];
            if (zVerlauf.empty() || zVerlauf.back() != zz) zVerlauf.push_back(zz);
            if (jeSchreiben) jeSchreiben();
        };
        Fahrhilfen h;
        h.positionenSpeichern = [this] { ++gespeichert; };
        b = std::make_unique<Bewegung>(z.daten, z.positionen, port, uhr, ui, h);
        // The direction state is taken from the positions before any move is made.
        b->richtungenAusPositionen(z.positionen);
        nc = std::make_unique<NcPilot>(seriell, z.daten, z.positionen, *b, ui, uhr);
        m = std::make_unique<Maschine>(Maschine{z.daten, z.positionen, *b, ui, b->abbild, port, uhr,
                                                seriell, *nc, txtEmpfangen});
        // Wie beim Programmstart: Ausgänge in Ruhe; ein Schritt hin und zurück, damit die Maschine
        // das Drehfeld jedes Motors kennt, dann zählt sie ab 0
        b->treiber.SignaleNullsetzen();
        const Positionen vorher = z.positionen;
        for (int16_t r : {1, -1}) {
            b->zustand.FahrRichtungX = b->zustand.FahrRichtungY = b->zustand.FahrRichtungZ = r;
            b->fahren.Verfahren(1, 1, 1);
        }
        // Counters, the Z log and the positions are reset after the warm-up, so it leaves no trace
        // in steps, depths or stored positions.
        maschine->zaehlerNullen();
        zVerlauf.clear();
        z.positionen = vorher;
        // The direction state is rebuilt from the restored positions, because the warm-up's last
        // move went in direction -1.
        b->richtungenAusPositionen(vorher);
    }
    // Builds the bench on first use. Without a given run, it wraps a copy of the order in a new
    // Fraeslauf that lasts for this call only.
    Laufende starten(const FraesAuftrag& a, Fraeslauf* lauf = nullptr) {
        if (!m) bauen();
        Fraeslauf eigener(std::make_shared<FraesAuftrag>(a), {});
        return (lauf ? *lauf : eigener).starten(*m);
    }
    // Die tiefsten Stellen der Durchgänge (Z der Maschine, unten negativ)
    std::vector<int64_t> tiefen() const {
        std::vector<int64_t> t;
        for (size_t i = 1; i + 1 < zVerlauf.size(); ++i)
            if (zVerlauf[i] < zVerlauf[i - 1] && zVerlauf[i] < zVerlauf[i + 1])
                t.push_back(zVerlauf[i]);
        return t;
    }
};

// Ein Objekt aus Schrittzielen; Winkel 0 für alle Punkte, wenn nicht gegeben
FraesObjekt Objekt(int nr, std::vector<FraesPunkt> punkte, double tiefe = 1000,
                   double zustellung = 4000, std::string werkzeug = "1 (Fräser)") {
    FraesObjekt o;
    o.nr = nr;
    // Point rows start at row 2, the first row after the header, so n points end at row 1 + n.
    o.ersteZeile = 2;
    o.letzteZeile = 2 + static_cast<int>(punkte.size()) - 1;
    o.WerkzeugName = std::move(werkzeug);
    // The tool is fixed at a 3 mm diameter, given in µm, with fixed feeds. The default depth is
    // 1000 Z steps and the default infeed is 4000 µm.
    o.WerkzeugDurchmesser = 3000;
    o.VorschubXY = 300;
    o.VorschubZ = 120;
    o.Zustellung = zustellung;
    o.Tiefe = tiefe;
    o.punkte = std::move(punkte);
    return o;
}

FraesAuftrag Auftrag(std::vector<FraesObjekt> objekte, int form = RichtungTakt) {
    FraesAuftrag a;
    a.form = form;
    a.objekte = std::move(objekte);
    return a;
}

TEST(Fraeslauf, JedeDruckerportFormFraestDieTiefenUndKommtZurueck) {
    // Every parallel-port output form must mill the same depths and end in the same place.
    for (int form : {RichtungTakt, HBrueckeHalb, IC7475N, SMC800, PCL839, HBrueckeVoll}) {
        SCOPED_TRACE(form);
        Bank k(form);
        // Tiefe 1000 Schritte, Zustellung 4 mm = 400 Schritte
        const Laufende e =
            k.starten(Auftrag({Objekt(1, {{100, 50, 0}, {300, 50, 0}, {300, 150, 90}})}));
        EXPECT_EQ(e, Laufende::Fertig);
        EXPECT_EQ(k.tiefen(), (std::vector<int64_t>{-400, -800, -1000}));
        // Zurück am Materialnullpunkt, Z auf der Oberfläche
        EXPECT_EQ(k.maschine->position[0], 0);
        EXPECT_EQ(k.maschine->position[1], 0);
        EXPECT_EQ(k.maschine->position[2], 0);
        EXPECT_TRUE(k.maschine->fehler.empty());
        // All passes use one tool, so there is exactly one tool question.
        EXPECT_EQ(k.ui.fragen("Werkzeug").size(), 1u);
        EXPECT_EQ(k.ui.meldungen.front().text, MaterialnullpunktText);
    }
}

TEST(Fraeslauf, DurchgaengeNachTiefeUndZustellung) {
    struct Fall {
        double tiefe, zustellung;  // Schritte, µm
        std::vector<int64_t> tiefen;
    };
    const Fall faelle[] = {
        {1000, 5000, {-500, -1000}}, {1000, 10000, {-1000}}, {250, 1000, {-100, -200, -250}}};
    for (const Fall& f : faelle) {
        Bank k;
        k.starten(Auftrag({Objekt(1, {{0, 0, 0}, {100, 0, 0}}, f.tiefe, f.zustellung)}));
        EXPECT_EQ(k.tiefen(), f.tiefen) << f.tiefe << " " << f.zustellung;
    }
    // Tiefe 0: ein Durchgang an der Oberfläche, die Kontur wird trotzdem gefahren
    Bank k;
    k.starten(Auftrag({Objekt(1, {{0, 0, 0}, {100, 0, 0}}, 0)}));
    EXPECT_EQ(k.tiefen(), (std::vector<int64_t>{0}));
    EXPECT_EQ(k.maschine->schritte[0], 200);  // hin und zurück zum Nullpunkt
}

TEST(Fraeslauf, ZahlDerDurchgaengeAuchBeiUnsinnigerTiefe) {
    struct Fall {
        double tiefe;
        int32_t c;
        int durchgaenge;
    };
    // The expected count is the depth divided by c, rounded up, so 1000/3 gives 334. A depth of 0,
    // a negative depth or NaN gives one pass, c = 0 gives none, and results beyond int are capped
    // at INT_MAX, while 4e9/4 still fits.
    const Fall faelle[] = {{0, 5, 1},
                           {-300, 5, 1},
                           {1, 5, 1},
                           {5, 5, 1},
                           {6, 5, 2},
                           {1000, 3, 334},
                           {1000, 0, 0},
                           {1e300, 1, INT_MAX},
                           {4e9, 1, INT_MAX},
                           {4e9, 4, 1000000000},
                           {std::nan(""), 1, 1},
                           {HUGE_VAL, 7, INT_MAX}};
    for (const Fall& f : faelle)
        EXPECT_EQ(Durchgaenge(f.tiefe, f.c), f.durchgaenge) << f.tiefe << " / " << f.c;
}

TEST(Fraeslauf, FehlendeOderZuKleineZustellungUeberspringtDasObjekt) {
    // 4 µm sind weniger als ein halber Z-Schritt (10 µm): 0 Schritte je Durchgang kämen nie an
    for (double zustellung : {0.0, 4.0}) {
        Bank k;
        const FraesAuftrag a = Auftrag({Objekt(7, {{0, 0, 0}, {100, 0, 0}}, 1000, zustellung),
                                        Objekt(8, {{0, 0, 0}, {0, 100, 0}}, 100, 1000)});
        EXPECT_EQ(k.starten(a), Laufende::Fertig);
        const auto& ms = k.ui.meldungen;
        auto fehlt = std::find_if(ms.begin(), ms.end(),
                                  [](const test::Meldung& x) { return x.titel == "Daten Fehlen"; });
        ASSERT_NE(fehlt, ms.end()) << zustellung;
        // The message puts the object number inside the sentence.
        EXPECT_EQ(fehlt->text, "Es wurde keine\nWerkzeugzustellung angegeben\nfür dieses 7 Objekt");
        // Objekt 7 fährt nicht in X; Objekt 8 wird gefräst
        EXPECT_EQ(k.maschine->schritte[0], 0);
        EXPECT_EQ(k.maschine->schritte[1], 200);
    }
}

// Zeit der Taktflanken von X (Form 0) in ms
std::vector<double> XTakte(const SimulierterPort& port) {
    std::vector<double> t;
    for (const auto& e : port.protokoll())
        if (e.port == 888 && (e.wert & 2)) t.push_back(static_cast<double>(e.zeit) / 1e6);
    return t;
}

TEST(Fraeslauf, BremstNurAnEckenUeberDemWinkelUndBeiUmkehr) {
    struct Fall {
        const char* name;
        std::vector<FraesPunkt> punkte;
        std::vector<bool> bremst;  // je Strecke: bremst sie vor ihrem Ende?
    };
    // Je Strecke 300 X-Schritte, Rampe 120 Schritte: dazwischen fährt sie mit vollem Vorschub
    const Fall faelle[] = {
        {"Winkel 10, 20, 40, 45, 50 bei 15 Grad",
         {{0, 0, 0}, {300, 10, 10}, {600, 20, 20}, {900, 30, 40}, {1200, 40, 45}, {1500, 50, 50}},
         {false, true, false, true, true}},
        {"gleiche Winkel, X kehrt um",
         {{0, 0, 0}, {300, 10, 10}, {600, 20, 10}, {300, 30, 10}, {0, 40, 10}, {-300, 50, 10}},
         {false, true, false, true, true}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Bank k(RichtungTakt, 5'000);
        // The bench is built first, so recording can be switched on after the warm-up steps.
        k.bauen();
        k.port.aufzeichnen = true;
        FraesAuftrag a = Auftrag({Objekt(1, f.punkte, 0)});
        // Without the approach to the zero point, the first X pulses belong to the contour, so
        // pulse indexes line up with the summed X steps.
        a.optionen.MaterialNullpunktAnfahren = false;
        k.starten(a);
        const std::vector<double> t = XTakte(k.port);
        size_t schritt = 0;
        for (size_t s = 1; s < f.punkte.size(); ++s) {
            // schritt is the running count of X steps at the end of segment s, so pulses schritt-2
            // and schritt-1 are that segment's last two.
            schritt += static_cast<size_t>(std::abs(f.punkte[s].X - f.punkte[s - 1].X));
            // Abstand der letzten beiden Takte der Strecke: gebremst nahe der Startfrequenz
            // (12 ms), sonst beim Vorschub (2 ms)
            const double abstand = t[schritt - 1] - t[schritt - 2];
            EXPECT_EQ(abstand > 6, f.bremst[s - 1]) << "Strecke " << s << ": " << abstand;
        }
    }
}

TEST(Fraeslauf, NachDemPlanenGleichtDasSpielGegenDieGefahreneRichtungAus) {
    Bank k;
    // Five steps of backlash on X.
    k.z.daten.SpielX = 5;
    // Eilgang nach +X zum Anfang, Kontur +X, dann −X: ausgeglichen wird nur vor der Umkehr
    FraesAuftrag a = Auftrag({Objekt(1, {{100, 0, 0}, {200, 0, 0}, {100, 0, 0}}, 0)});
    // Both options are off, so only the approach and the contour move X.
    a.optionen.MaterialNullpunktAnfahren = false;
    a.optionen.AufWechselhoeheFahren = false;
    k.starten(a);
    EXPECT_EQ(k.z.positionen.PositionX, 100);
    // 100 + 100 − 5 (Spiel) − 100: fünf Schritte mehr nach −X, keiner zu viel nach +X
    EXPECT_EQ(k.maschine->position[0], 95);
    EXPECT_EQ(k.z.positionen.RefPositionX, 95);
    EXPECT_EQ(k.maschine->schritte[0], 305);
}

TEST(Fraeslauf, WerkzeugfrageVerneintDannWeiterFraestDasselbeObjekt) {
    Bank k;
    FraesAuftrag a = Auftrag({Objekt(1, {{0, 0, 0}, {100, 0, 0}}, 100, 1000, "T1"),
                              Objekt(2, {{0, 0, 0}, {0, 100, 0}}, 100, 1000, "T1"),
                              Objekt(3, {{0, 0, 0}, {0, 50, 0}}, 100, 1000, "T2")});
    a.optionen.MaterialNullpunktAnfahren = false;
    k.bauen();
    // The run is kept so that weiter can continue it after the stop for the tool change.
    Fraeslauf lauf(std::make_shared<FraesAuftrag>(a), {});
    k.ui.antworten = {true, false};  // T1 ja, T2 nein
    EXPECT_EQ(lauf.starten(*k.m), Laufende::Werkzeugwechsel);
    // Gleiches Werkzeug: eine Frage für Objekt 1 und 2; dann T2 verneint
    const auto fragen = k.ui.fragen("Werkzeug");
    ASSERT_EQ(fragen.size(), 2u);
    // The tool diameter of 3000 µm reads as 3 mm in the question.
    EXPECT_EQ(fragen[0],
              "Ist das Werkzeug mit der Bezeichnung: T1 ,\n Durchmesser von 3 mm eingespannt");
    EXPECT_EQ(k.ui.meldungen.back().text, WerkzeugWechselnText);
    // LetztesObjekt reports object 2, the last one milled, and the spindle flag is off while the
    // run waits for the tool change.
    EXPECT_EQ(lauf.LetztesObjekt(), 2);
    EXPECT_EQ(k.b->zustand.SpindelEin, 0);
    const int64_t yVorher = k.maschine->schritte[1];
    // "Weiter": Objekt 3 wird wieder gefragt und gefräst, dann die Endoptionen
    EXPECT_EQ(lauf.weiter(*k.m), Laufende::Fertig);
    EXPECT_EQ(k.ui.fragen("Werkzeug").size(), 3u);
    // Vom Ende des Objekts 2 zurück zum Anfang (100) und die Kontur (50)
    EXPECT_EQ(k.maschine->schritte[1] - yVorher, 150);
    // AktuellesObjekt goes back to 0 once the run has finished.
    EXPECT_EQ(k.b->abbild.AktuellesObjekt.load(), 0);
}

TEST(Fraeslauf, AbUndBisWaehlenDieObjekte) {
    struct Fall {
        int ab, bis;
        std::vector<std::string> werkzeuge;
    };
    // ab and bis are object numbers and include both ends. A 0 leaves that end open.
    const Fall faelle[] = {{3, 0, {"T3", "T4"}}, {0, 2, {"T1", "T2"}}, {2, 3, {"T2", "T3"}}};
    for (const Fall& f : faelle) {
        Bank k;
        std::vector<FraesObjekt> objekte;
        for (int nr = 1; nr <= 4; ++nr)
            objekte.push_back(
                Objekt(nr, {{0, 0, 0}, {10, 0, 0}}, 0, 1000, "T" + std::to_string(nr)));
        FraesAuftrag a = Auftrag(objekte);
        a.optionen.abObjekt = f.ab;
        a.optionen.bisObjekt = f.bis;
        k.starten(a);
        std::vector<std::string> gefragt;
        // The tool name starts at character 38, right after "Ist das Werkzeug mit der Bezeichnung:
        // ", and the names here are two characters long.
        for (const auto& t : k.ui.fragen("Werkzeug")) gefragt.push_back(t.substr(38, 2));
        EXPECT_EQ(gefragt, f.werkzeuge) << f.ab << " " << f.bis;
    }
}

TEST(Fraeslauf, StopZwischenDenDurchgaengenNeinHaeltAlles) {
    Bank k;
    FraesAuftrag a = Auftrag({Objekt(1, {{0, 0, 0}, {100, 0, 0}}, 100, 4000),
                              Objekt(2, {{0, 0, 0}, {100, 0, 0}}, 1000, 4000)});
    a.optionen.StopNachJedemObjekt = true;
    k.ui.antworten = {true, true, false};  // Werkzeug, erster "STOP" weiter, zweiter Nein
    k.starten(a);
    // Das erste Objekt (ein Durchgang) fragt keines; zwei "STOP" zwischen den drei Durchgängen
    // des zweiten, nach dem Nein fährt nichts mehr
    EXPECT_EQ(k.ui.fragen("STOP"), (std::vector<std::string>{"Weiter", "Weiter"}));
    // Object 2 runs only its first two passes: the no after -800 stops the run before -1000.
    EXPECT_EQ(k.tiefen(), (std::vector<int64_t>{-100, -400, -800}));
    EXPECT_TRUE(k.b->zustand.abgebrochen());
}

TEST(Fraeslauf, EinSchalterMittenImLaufHaeltImSchrittUndSpeichertDiePositionen) {
    Bank k;
    k.bauen();
    // The status register address, the same as in bauen.
    const uint16_t status = static_cast<uint16_t>(k.z.daten.LptAdresse + 1);
    int64_t beimSchalter = -1;
    k.jeSchreiben = [&] {
        // Fires only once, on the write at which X has made 150 steps.
        if (beimSchalter < 0 && k.maschine->schritte[0] == 150) {
            beimSchalter = k.maschine->schritte[0];
            // Flipping one bit of the quiet status makes the machine read a switch.
            k.port.eingangSetzen(status, static_cast<uint8_t>(RuhigerStatus(k.z.daten) ^ 0x10));
        }
    };
    k.starten(Auftrag({Objekt(1, {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}}, 300, 1000)}));
    ASSERT_GE(beimSchalter, 0);
    EXPECT_TRUE(k.b->zustand.abgebrochen());
    // The run must stop within one more X step and never reach the Y segment.
    EXPECT_LE(k.maschine->schritte[0] - beimSchalter, 1);
    EXPECT_EQ(k.maschine->schritte[1], 0);
    // The halt saves the positions at least once.
    EXPECT_GE(k.gespeichert, 1);
}

TEST(Fraeslauf, StartenNachEinemHaltSetztNurDenNullpunkt) {
    Bank k;
    k.bauen();
    k.z.positionen.PositionX = 77;
    // With the halted state set, starten only moves PositionX from 77 to 0. It moves neither X nor
    // Z and asks for no tool.
    k.b->zustand.abbrechen();
    k.starten(Auftrag({Objekt(1, {{0, 0, 0}, {100, 0, 0}})}));
    EXPECT_EQ(k.z.positionen.PositionX, 0);
    EXPECT_EQ(k.maschine->schritte[0] + k.maschine->schritte[2], 0);
    EXPECT_TRUE(k.ui.fragen("Werkzeug").empty());
}

TEST(Fraeslauf, Form8SchreibtDieDateiMitWerkzeugwechselUndEnde) {
    test::TempOrdner ordner;
    // With form NCDrive the run writes to the given file.
    Bank k(NCDrive);
    k.z.tabelle = test::TabelleAus({{{0, 0}, {10000, 0}}});
    // Both point rows get a Z infeed of 1000 µm, a depth ZPos of 2000 µm, a corrected X equal to
    // X, an XY feed of 100 and a Z feed of 80.
    for (int r = 2; r <= 3; ++r) {
        k.z.tabelle.setzeText(r, Z_Max_Zu, "1000");
        k.z.tabelle.setzeText(r, ZPos, "2000");
        k.z.tabelle.setzeText(r, XKorektur, k.z.tabelle.text(r, XPos));
        k.z.tabelle.setzeText(r, XYmin, "100");
        k.z.tabelle.setzeText(r, Zmin, "80");
    }
    k.bauen();
    // The order is built from the table with FraesAuftragBauen, so the values go through its unit
    // handling.
    Fraeslauf lauf(std::make_shared<FraesAuftrag>(FraesAuftragBauen(k.z.tabelle, NCDrive, {})), {});
    const std::string pfad = ordner.datei("teil.nc");
    lauf.starten(*k.m, std::make_unique<NcDatei>(pfad));
    const std::string text = test::BytesLesen(pfad);
    // The file starts with "%100" and uses CR LF line ends. A depth of 2000 µm is written as Z-2
    // with F80, and an X of 10000 µm as X10 with F100. The file ends with M2.
    EXPECT_EQ(text.substr(0, 6), "%100\r\n");
    EXPECT_NE(text.find("M0 (Werkzeugwechsel)\r\n(Form 1 )\r\n"), std::string::npos);
    EXPECT_NE(text.find("G01 Z-2 F80\r\nG01 X10 Y0 F100\r\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 4), "M2\r\n");
    // Ohne Frage; der eine Spindelmerker ist nach dem Ende aus
    EXPECT_TRUE(k.ui.fragen("Werkzeug").empty());
    EXPECT_EQ(k.b->zustand.SpindelEin, 0);
}

TEST(Fraeslauf, NcDateiWaehlen) {
    struct Fall {
        std::optional<std::string> name;
        int filter;
        std::optional<std::string> pfad;
    };
    // A cancel, an empty name or a wildcard name gives no path. Otherwise the extension is
    // replaced by that of the chosen filter, .nc for filter 1 and .din for filter 2. A dot in a
    // folder name does not count as an extension.
    const Fall faelle[] = {
        {std::nullopt, 1, std::nullopt},  // abgebrochen: kein Lauf, keine Datei überschrieben
        {"", 1, std::nullopt},
        {"/a/*.KLW", 1, std::nullopt},
        {"/a/teil.KLW", 1, "/a/teil.nc"},
        {"/a/teil.KLW", 2, "/a/teil.din"},
        {"/a/teil.nc", 1, "/a/teil.nc"},
        {"/a.b/teil", 2, "/a.b/teil.din"},
    };
    for (const Fall& f : faelle) {
        test::FakeDateiauswahl auswahl;
        auswahl.namen.push_back(f.name);
        // Der Fake gibt den Filter 1; der zweite Filter über einen eigenen Weg
        struct Filter2 : Dateiauswahl {
            Dateiauswahl& innen;
            int filter;
            Filter2(Dateiauswahl& i, int fi) : innen(i), filter(fi) {}
            // Passes the dialog on and overwrites the filter index of a chosen file, while a
            // cancel stays empty.
            std::optional<DateiWahl> waehlen(const DateiDialog& d) override {
                auto w = innen.waehlen(d);
                if (w) w->filterIndex = filter;
                return w;
            }
        } mitFilter(auswahl, f.filter);
        EXPECT_EQ(NcDateiWaehlen(mitFilter, "/a/alt.KLW"), f.pfad) << f.name.value_or("(Abbruch)");
        ASSERT_EQ(auswahl.dialoge.size(), 1u);
        // Exactly one dialog is opened, with this title and the two filters in pipe-separated
        // form.
        EXPECT_EQ(auswahl.dialoge[0].titel, "speichern von KLV Datei");
        EXPECT_EQ(auswahl.dialoge[0].filter, "NC Datei|*.nc |DIN Datei|*.din");
    }
}

TEST(Fraeslauf, FelderBeimVerlassen) {
    // For the angle field, empty gives 15, values above 45 are capped at 45, and trailing
    // non-digits are dropped.
    EXPECT_EQ(WinkelFeldText(""), "15");
    EXPECT_EQ(WinkelFeldText("60"), "45");
    EXPECT_EQ(WinkelFeldText("12abc"), "12");
    EXPECT_EQ(WinkelAusFeld("12.5"), 12);  // Hälften zur geraden Zahl
    EXPECT_EQ(WinkelAusFeld("13.5"), 14);
    // WinkelAusFeld caps at 45 just as the text version does.
    EXPECT_EQ(WinkelAusFeld("90"), 45);
    // For the change height, empty gives 5. Comma decimals are read and the fraction is cut off,
    // so "7,9" gives 7.
    EXPECT_EQ(WechselhoeheAusFeld(""), 5);
    EXPECT_EQ(WechselhoeheAusFeld("7,9"), 7);
    // For the object number, empty or negative gives 0, and fractions are cut off.
    EXPECT_EQ(ObjektNrAusFeld(""), 0);
    EXPECT_EQ(ObjektNrAusFeld("-3"), 0);
    EXPECT_EQ(ObjektNrAusFeld("2,5"), 2);
}

TEST(Fraeslauf, DieSchaetzungTrifftDieUhrDesSimuliertenLaufs) {
    struct Fall {
        int form;
        std::vector<FraesObjekt> objekte;
    };
    const Fall faelle[] = {
        {RichtungTakt, {Objekt(1, {{100, 50, 0}, {300, 50, 0}, {300, 150, 90}, {100, 50, 200}})}},
        {HBrueckeHalb,
         {Objekt(1, {{0, 0, 0}, {500, 20, 2}, {900, 400, 40}}, 500, 2000),
          Objekt(2, {{50, 50, 0}, {60, 700, 90}}, 200, 3000, "T2")}},
        {SMC800, {Objekt(1, {{0, 0, 0}, {400, 0, 0}, {400, 400, 90}, {0, 400, 180}}, 300, 2000)}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.form);
        // Each case runs with a clock step of 2000 ns. The second case mixes two objects with
        // different depths and a second tool.
        Bank k(f.form, 2'000);
        k.bauen();
        FraesAuftrag a = Auftrag(f.objekte, f.form);
        Fraeslauf lauf(std::make_shared<FraesAuftrag>(a), {});
        // The estimate runs before milling, from the same data and positions. false skips the
        // work-area check. plan.gesamt is in seconds and is compared with the clock difference in
        // ns divided by 1e9.
        const double geschaetzt = lauf.schaetzen(k.z.daten, k.z.positionen, false).plan.gesamt;
        const uint64_t beginn = k.uhr.jetzt();
        lauf.starten(*k.m);
        const double gemessen = static_cast<double>(k.uhr.jetzt() - beginn) / 1e9;
        // The run must last longer than a second, so the 2 percent tolerance is at least 20 ms.
        ASSERT_GT(gemessen, 1);
        EXPECT_NEAR(geschaetzt, gemessen, 0.02 * gemessen);
    }
}

TEST(Fraeslauf, NachDerReferenzfahrtVerweigertDieSchaetzungEinObjektAusserhalb) {
    Bank k;
    k.bauen();
    // Arbeitsbereich X 0 … 30000 Schritte (300 mm); die Maschine steht 100 Schritte davor
    k.z.positionen.RefPositionX = 29'900;
    k.z.positionen.RefPositionZ = -5'000;
    FraesAuftrag a = Auftrag({Objekt(4, {{0, 0, 0}, {50, 0, 0}}, 0, 1000),
                              Objekt(5, {{0, 0, 0}, {200, 0, 0}}, 0, 1000)});
    Fraeslauf lauf(std::make_shared<FraesAuftrag>(a), {});
    const auto s = lauf.schaetzen(k.z.daten, k.z.positionen, true);
    EXPECT_EQ(s.objektAusserhalb, 5);
    EXPECT_EQ(s.achse, 'X');
    // Without the check, the same objects pass.
    EXPECT_EQ(lauf.schaetzen(k.z.daten, k.z.positionen, false).objektAusserhalb, 0);
}

}  // namespace
}  // namespace kelvano
