// Handsteuerung ohne Fenster: Tipptasten und Tippweg, Strecken, Material-Nullpunkt, Nullen,
// Geschwindigkeitsfelder, Formen 4 und 7 über ihre Nahtstelle, Grenzen des Arbeitsbereichs.
#include "milling/Handsteuerung.h"

#include <gtest/gtest.h>

#include "core/Zahlen.h"
#include "milling/Arbeitsbereich.h"
#include "motion/Aufbau.h"

namespace kelvano {
namespace {

// Zeichnet auf, was die Handsteuerung an NC Pilot und Beamicon schickt
class FakeSteuerung : public Steuerungsanschluss {
  public:
    // Each override only appends a text entry to aufrufe, so a test can check which calls were
    // made to the controller connection and in what order.
    void statusAbfragen(Maschine&) override { aufrufe.push_back("Status"); }
    // Coordinates are cut to int before being recorded, which gives the compact form
    // "PositionSetzen 5 0 7 0". It always reports success, so the caller goes on as if the
    // controller had taken the new position.
    bool positionSetzen(Maschine&, double x, double y, double z, double c) override {
        aufrufe.push_back("PositionSetzen " + std::to_string(int(x)) + " " +
                          std::to_string(int(y)) + " " + std::to_string(int(z)) + " " +
                          std::to_string(int(c)));
        return true;
    }
    void ncReferenzfahrt(Maschine&) override { aufrufe.push_back("NcReferenzfahrt"); }
    // A single move is recorded as the text "BewegungsAnzahl 5", which is the entry the form 4
    // tests look for.
    void einzelneFahrt(Maschine&) override { aufrufe.push_back("BewegungsAnzahl 5"); }
    // Returns the field offen, which a test sets to false to stand for a closed port.
    bool portOffen(Maschine&) override { return offen; }
    void streamZeile(Maschine&, const std::string& zeile) override { aufrufe.push_back(zeile); }
    void portNeuOeffnen(Maschine&) override { aufrufe.push_back("Port neu"); }
    // Calls in the order they arrived. An empty vector after a move shows that the code did not
    // use the controller connection at all.
    std::vector<std::string> aufrufe;
    bool offen = true;
};

// Bundles a test::Aufbau with a Maschine that is wired to an NcPilot with no serial port, plus a
// FakeSteuerung.
struct Hand {
    test::Aufbau t;
    KeinSeriellerPort seriell;
    // Members are built in declaration order, so t and seriell must come before nc, and nc and
    // txtEmpfangen must come before m, which holds references to all of them.
    NcPilot nc{seriell, t.d, t.pos, *t.b, t.ui, t.uhr};
    std::function<void(const std::string&)> txtEmpfangen;
    Maschine m{t.d, t.pos, *t.b, t.ui, t.b->abbild, t.port, t.uhr, seriell, nc, txtEmpfangen};
    FakeSteuerung steuerung;

    // The form picks the output form the test machine uses. The default is RichtungTakt.
    explicit Hand(int form = RichtungTakt) : t(form) {
        t.uhr.schrittJeLesenSetzen(100'000);
        // Ohne Spiel: die Referenzpositionen zählen nur die Fahrten selbst
        t.d.SpielX = t.d.SpielY = t.d.SpielZ = 0;
    }
    // Builds a jog move from the button's table entry. The distance text first passes through
    // TippwegPruefen, which raises it to at least one X step, then through GebietsZahl. Both
    // speeds are 250.
    void tippen(int knopf, const char* weg = "0,1") {
        const Tippknopf& k = Tippknoepfe[static_cast<size_t>(knopf)];
        Tippfahrt f;
        f.richtung = {k.x, k.y, k.z};
        f.wegMillimeter = GebietsZahl(TippwegPruefen(t.d, weg));
        f.tempo = {250, 250};
        f.vonVorn = true;
        TippFahren(m, f, steuerung);
    }
    // Positions are counted in steps, so 0,1 mm reads as 10.
    std::array<double, 3> position() const {
        return {t.pos.PositionX, t.pos.PositionY, t.pos.PositionZ};
    }
};

TEST(Handsteuerung, ZiffernWieEinZiffernblock) {
    // Taste → Richtung X, Y, Z
    const std::array<std::array<int, 3>, 10> soll{{{0, 0, -1},
                                                   {-1, -1, 0},
                                                   {0, -1, 0},
                                                   {1, -1, 0},
                                                   {-1, 0, 0},
                                                   {0, 0, 1},
                                                   {1, 0, 0},
                                                   {-1, 1, 0},
                                                   {0, 1, 0},
                                                   {1, 1, 0}}};
    // The loop runs over the character codes '0' to '9', and z - '0' picks the expected row.
    // Together the rows form a numeric keypad: 8/2 are ±Y, 4/6 are ±X, 5 is +Z and 0 is -Z.
    for (int z = '0'; z <= '9'; ++z) {
        const auto knopf = TippknopfDerTaste(z);
        ASSERT_TRUE(knopf);
        const Tippknopf& k = Tippknoepfe[static_cast<size_t>(*knopf)];
        EXPECT_EQ((std::array<int, 3>{k.x, k.y, k.z}), soll[static_cast<size_t>(z - '0')]);
        // Die Beschriftung nennt die Taste
        EXPECT_NE(std::string(k.text).find(std::string("(") + char(z) + ")"), std::string::npos);
    }
    // Keys other than digits select no button.
    EXPECT_FALSE(TippknopfDerTaste('a'));
    // '+' selects the jog distance "1,00" and '-' selects "0,01". Any other key, such as '*',
    // selects no distance.
    EXPECT_EQ(TippwegDerTaste('+'), "1,00");
    EXPECT_EQ(TippwegDerTaste('-'), "0,01");
    EXPECT_FALSE(TippwegDerTaste('*'));
}

TEST(Handsteuerung, TippwegRegelnUndTooltips) {
    Maschinen_Daten d;  // 0,01 mm je X-Schritt
    EXPECT_EQ(XSchrittText(d), "0,01");
    // Empty, too short, negative and non-numeric texts all fall back to one X step, "0,01". Valid
    // texts come back as they were given, for example "0,5" and "10".
    for (const auto& [text, soll] :
         std::vector<std::pair<std::string, std::string>>{{"", "0,01"},
                                                          {"0,001", "0,01"},
                                                          {"-1", "0,01"},
                                                          {"x", "0,01"},
                                                          {"0,01", "0,01"},
                                                          {"0,5", "0,5"},
                                                          {"10", "10"}})
        EXPECT_EQ(TippwegPruefen(d, text), soll) << text;
    // With 400 steps, one X step is 0,005 mm, so the fallback becomes "0,005".
    d.StepsX = 400;
    EXPECT_EQ(TippwegPruefen(d, ""), "0,005");
    const auto tipps = TippTooltips("0,1");
    EXPECT_EQ(tipps[0], "um 0,1 mm in - X verfahren");
    // The loop below takes the three characters after " in ", for example "- X", and expects them
    // in the label of button AchsTippknoepfe[i].
    EXPECT_EQ(tipps[5], "um 0,1 mm in + Z verfahren");
    // Die sechs Achsknöpfe in der Reihenfolge der Tooltips
    for (size_t i = 0; i < AchsTippknoepfe.size(); ++i)
        EXPECT_NE(std::string(Tippknoepfe[static_cast<size_t>(AchsTippknoepfe[i])].text)
                      .find(tipps[i].substr(tipps[i].find(" in ") + 4, 3)),
                  std::string::npos)
            << i;
}

TEST(Handsteuerung, TippenFaehrtDenWegMindestensEinenSchritt) {
    Hand h;
    // At 0,01 mm per step, 0,1 mm is 10 steps on each axis.
    h.tippen(9);  // +X+Y um 0,1 mm: je 10 Schritte
    EXPECT_EQ(h.position(), (std::array<double, 3>{10, 10, 0}));
    // 0,001 mm is less than one step. TippwegPruefen raises it to 0,01 mm, which is exactly one
    // step in -Z.
    h.tippen(0, "0,001");  // - Z: ein Schritt, auch wenn der Weg kürzer ist
    EXPECT_EQ(h.position(), (std::array<double, 3>{10, 10, -1}));
    // Button 4 moves -X by 1 mm, which is 100 steps: 10 - 100 = -90.
    h.tippen(4, "1,00");
    EXPECT_EQ(h.position(), (std::array<double, 3>{-90, 10, -1}));
    // With the RichtungTakt form, jogging never calls the controller connection.
    EXPECT_TRUE(h.steuerung.aufrufe.empty());
    // Form 4: BewegungsAnzahl 5 vor jeder einzelnen Fahrt
    Hand nc(NCPilot);
    // Under NCPilot, a +X jog reaches the connection only as einzelneFahrt.
    nc.tippen(6);
    EXPECT_EQ(nc.steuerung.aufrufe, std::vector<std::string>{"BewegungsAnzahl 5"});
}

TEST(Handsteuerung, StreckeFaehrtNurAchsenMitWeg) {
    Hand h;
    Handstrecke s;
    s.millimeter = {-2, 0, 0};
    s.tempo = {250, 250};
    StreckeFahren(h.m, s, h.steuerung);
    // -2 mm is -200 steps on X. Y and Z have no distance and do not move.
    EXPECT_EQ(h.position(), (std::array<double, 3>{-200, 0, 0}));
    EXPECT_EQ(h.t.b->zustand.FahrRichtungX, -1);
    EXPECT_EQ(h.t.b->zustand.FahrRichtungY, 1);  // behält ihre Richtung
    // Eine negative Geschwindigkeit fährt nicht
    s.tempo = {-250, 250};
    StreckeFahren(h.m, s, h.steuerung);
    EXPECT_EQ(h.position()[0], -200);
    ASSERT_EQ(h.t.ui.meldungen.size(), 1u);
    EXPECT_EQ(h.t.ui.meldungen[0].text, NegativesTempoText);
}

TEST(Handsteuerung, MaterialNullpunktErstXYDannZ) {
    Hand h;
    // 50 steps is 0,5 mm. The call returns false, shows the warning and writes nothing to the
    // port.
    h.t.pos.PositionZ = 50;  // 0,5 mm über dem Material: nur die Warnung
    EXPECT_FALSE(MaterialNullpunktAnfahren(h.m, {250, 250}));
    ASSERT_EQ(h.t.ui.meldungen.size(), 1u);
    EXPECT_EQ(h.t.ui.meldungen[0].text,
              "Bitte Z-Schlitten manuell aus \ndem Gefahrenbereich fahren !\n(midestens 1 mm über "
              "die Materialoberkante)");
    EXPECT_EQ(h.t.ui.meldungen[0].titel, "Achtung");
    EXPECT_TRUE(h.t.port.protokoll().empty());

    // Nine fields are set in one go. After the move, the X/Y/Z positions read zero.
    h.t.pos = {0, 0, 0, 300, -200, 500, 1, 1, 1};
    EXPECT_TRUE(MaterialNullpunktAnfahren(h.m, {250, 250}));
    EXPECT_EQ(h.position(), (std::array<double, 3>{0, 0, 0}));
    // Alle X- und Y-Takte vor dem ersten Z-Takt
    size_t letzterXY = 0, ersterZ = SIZE_MAX;
    // Only writes to port 888 are looked at. The test keeps the last index with bit 2 or 8 set and
    // the first index with bit 32 set, and requires the first to come before the second.
    const auto& p = h.t.port.protokoll();
    for (size_t i = 0; i < p.size(); ++i) {
        if (p[i].port != 888) continue;
        if (p[i].wert & (2 | 8)) letzterXY = i;
        if ((p[i].wert & 32) && ersterZ == SIZE_MAX) ersterZ = i;
    }
    EXPECT_LT(letzterXY, ersterZ);
}

TEST(Handsteuerung, NullenUndFormVier) {
    Hand h;
    h.t.pos.PositionX = 5;
    h.t.pos.PositionY = 6;
    h.t.pos.PositionZ = 7;
    // Only X is zeroed. In RichtungTakt form both the positions and the display copy change, and
    // the connection stays unused.
    PositionenNullen(h.m, {true, false, false}, h.steuerung);
    EXPECT_EQ(h.position(), (std::array<double, 3>{0, 6, 7}));
    EXPECT_TRUE(h.steuerung.aufrufe.empty());
    EXPECT_EQ(h.t.b->abbild.lesen().PositionX, 0);

    Hand nc(NCPilot);
    nc.t.pos.PositionX = 5;
    nc.t.pos.PositionY = 6;
    nc.t.pos.PositionZ = 7;
    // Zeroing Y in NCPilot form sends the current X and Z unchanged, with Y set to 0 and the
    // fourth axis set to 0.
    PositionenNullen(nc.m, {false, true, false}, nc.steuerung);
    EXPECT_EQ(nc.steuerung.aufrufe, std::vector<std::string>{"PositionSetzen 5 0 7 0"});
    // The call returns false, and the last call recorded is the NC reference run.
    EXPECT_FALSE(ReferenzPunktAnfahren(nc.m, nc.steuerung));
    EXPECT_EQ(nc.steuerung.aufrufe.back(), "NcReferenzfahrt");
    // Ohne Verbindung meldet die Vorgabe, dass sie fehlt, und tut nichts
    KeinSteuerungsanschluss ohne;
    // Y already reads 0 because FakeSteuerung accepted the earlier call. This time the position
    // stays as it is and one SteuerungFehltText message appears.
    PositionenNullen(nc.m, {true, true, true}, ohne);
    ASSERT_EQ(nc.t.ui.meldungen.size(), 1u);
    EXPECT_EQ(nc.t.ui.meldungen[0].text, SteuerungFehltText);
    // Die Steuerung hat die Lage nicht übernommen: die Positionen bleiben
    EXPECT_EQ(nc.position(), (std::array<double, 3>{5, 0, 7}));
}

TEST(Handsteuerung, FormSiebenSendetEineZeile) {
    // The step from the second list is added to the position in the first list: 1.234,5 + 1 =
    // 1235,5, 0 + 0 = 0 and -2 + 0,5 = -1,5. "." is read as a thousands separator, and the line is
    // written with comma decimals and a closing CR.
    const auto f = StromFahrtBerechnen({"1.234,500", "0,000", "-2,000"}, {"1", "0", "0,5"}, "250");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->neu, (std::array<double, 3>{1235.5, 0, -1.5}));
    EXPECT_EQ(f->zeile, "# G01 X1235,5 Y0 Z-1,5 F250\r");
    // "-" is not a number, so no move is computed.
    EXPECT_FALSE(StromFahrtBerechnen({"0", "0", "0"}, {"1", "-", "0"}, "250"));

    Hand h(Beamicon);
    // Beamicon form sends exactly one line, through streamZeile.
    EXPECT_TRUE(StromFahrtSenden(h.m, *f, h.steuerung));
    EXPECT_EQ(h.steuerung.aufrufe, std::vector<std::string>{f->zeile});
    // With the port reported closed, sending fails and one "Fehler" message is shown.
    h.steuerung.offen = false;
    EXPECT_FALSE(StromFahrtSenden(h.m, *f, h.steuerung));
    ASSERT_EQ(h.t.ui.meldungen.size(), 1u);
    EXPECT_EQ(h.t.ui.meldungen[0].text, "Port ist nicht geöfnet");
    EXPECT_EQ(h.t.ui.meldungen[0].titel, "Fehler");
    // "Zurücksetzen NOT-AUS" öffnet bei Beamicon den Port neu
    h.t.b->zustand.abbrechen();
    h.t.b->zustand.EndschalterZ = 1;
    NotAusZuruecksetzen(h.m, h.steuerung);
    EXPECT_FALSE(h.t.b->zustand.abgebrochen());
    EXPECT_EQ(h.t.b->zustand.EndschalterZ, 0);
    EXPECT_EQ(h.steuerung.aufrufe.back(), "Port neu");
}

TEST(Handsteuerung, Geschwindigkeitsfelder) {
    std::string text;
    // An empty field falls back to 150 and writes "150" back into the text.
    EXPECT_EQ(HandtempoUebernehmen(text), 150);
    EXPECT_EQ(text, "150");
    text = "12,7";  // die führende Zahl kennt nur "."
    EXPECT_EQ(HandtempoUebernehmen(text), 12);
    // "99.5" gives 100.
    text = "99.5";
    EXPECT_EQ(HandtempoUebernehmen(text), 100);
    // A negative value is rejected.
    text = "-5";
    EXPECT_FALSE(HandtempoUebernehmen(text));
    Maschinen_Daten d;
    // 250 mm/min × 100 steps/mm ÷ 60 s = 416,666… Hz, which appears cut to two decimals.
    EXPECT_EQ(FrequenzText(d, "250", false), "416,66 Hz");
    EXPECT_EQ(FrequenzText(d, "0", true), "0 Hz");
    // The X/Y field accepts a comma decimal. A Z text that is not a number reads as 0.
    EXPECT_EQ(HandtempoLesen("12,5", "x").xy, 12.5);
    EXPECT_EQ(HandtempoLesen("12,5", "x").z, 0);
}

TEST(Handsteuerung, LadenWerkzeugwechselUndStatus) {
    Hand h;
    h.t.pos.PositionX = 5;
    h.t.pos.PositionZ = 7;
    h.t.b->zustand.AusgabeAktiv = 0;
    // Loading without measuring sets AusgabeAktiv to -1 and keeps the positions.
    HandsteuerungLaden(h.m, false);
    EXPECT_EQ(h.t.b->zustand.AusgabeAktiv, -1);
    EXPECT_EQ(h.position()[0], 5);
    HandsteuerungLaden(h.m, true);  // zum Messen: alle drei auf 0
    EXPECT_EQ(h.position(), (std::array<double, 3>{0, 0, 0}));

    h.t.pos.PositionZ = 7;
    // Ends the tool change: AusgabeAktiv goes back to 0, Z becomes 0 in both the positions and the
    // display copy, and a message confirms it.
    WerkzeugwechselEnde(h.m);
    EXPECT_EQ(h.t.b->zustand.AusgabeAktiv, 0);
    EXPECT_EQ(h.t.pos.PositionZ, 0);
    EXPECT_EQ(h.t.b->abbild.lesen().PositionZ, 0);
    EXPECT_EQ(h.t.ui.meldungen.back().text, "Z position ist als Nullebene Gesetzt worden !");

    // Each status tick asks the connection once.
    StatusTakt(h.m, h.steuerung);
    EXPECT_EQ(h.steuerung.aufrufe, std::vector<std::string>{"Status"});
    // Die Vorgabe meldet im Takt nur einmal
    KeinSteuerungsanschluss ohne;
    StatusTakt(h.m, ohne);
    StatusTakt(h.m, ohne);
    EXPECT_EQ(h.t.ui.meldungen.back().text, SteuerungFehltText);
    EXPECT_EQ(h.t.ui.meldungen.size(), 2u);
}

// ---------------------------------------------------------------- Arbeitsbereich

TEST(Arbeitsbereich, VerfahrwegeLiegenVomSchalterWeg) {
    // 300, 200 and 100 mm are 30000, 20000 and 10000 steps. X and Y run upward from 0, while Z
    // runs from -10000 up to 0.
    Maschinen_Daten d;  // 300, 200, 100 mm; Schalter X und Y negativ, Z oben
    auto w = Verfahrwege(d);
    EXPECT_EQ(w[0].unten, 0);
    EXPECT_EQ(w[0].oben, 30000);
    EXPECT_EQ(w[1].oben, 20000);
    EXPECT_EQ(w[2].unten, -10000);
    EXPECT_EQ(w[2].oben, 0);
    // Putting the X switch on the positive side mirrors its range to -30000..0.
    d.EndschalterRichtungX = 1;
    w = Verfahrwege(d);
    EXPECT_EQ(w[0].unten, -30000);
    EXPECT_EQ(w[0].oben, 0);
}

TEST(Arbeitsbereich, FahrtenNachDerReferenzfahrtBleibenDrin) {
    Hand h;
    // 1 turns the limit switches on, and -1 turns them off again further down.
    h.t.d.EndschalterAus = 1;
    // 29990 is 0,1 mm, or 10 steps, below the upper X limit of 30000.
    h.t.pos.RefPositionX = 29990;
    // Vor der Referenzfahrt gilt nichts
    h.tippen(6, "1");
    EXPECT_EQ(h.t.pos.RefPositionX, 30090);
    EXPECT_TRUE(h.t.ui.meldungen.empty());

    h.t.pos.RefPositionX = 29990;
    h.t.b->zustand.ReferenzBekannt = true;
    // Once the reference is known, the same move would end at 30090. It is refused, the position
    // stays put, and the message names the remaining 10 steps as 0,100 mm.
    h.tippen(6, "1");  // endete 0,9 mm draußen
    EXPECT_EQ(h.t.pos.RefPositionX, 29990);
    ASSERT_EQ(h.t.ui.meldungen.size(), 1u);
    EXPECT_EQ(h.t.ui.meldungen[0].text,
              "Die Fahrt wird nicht ausgeführt: sie führte die X-Achse aus dem Arbeitsbereich.\n"
              "In dieser Richtung bleiben bis zur Grenze noch 0,100 mm.");
    EXPECT_EQ(h.t.ui.meldungen[0].titel, "Arbeitsbereich");
    // 10 steps reach exactly 30000, which is allowed.
    h.tippen(6, "0,1");  // genau bis an die Grenze
    EXPECT_EQ(h.t.pos.RefPositionX, 30000);
    // Z steht am Referenzpunkt: nach oben nichts mehr, nach unten frei
    h.tippen(5);
    EXPECT_EQ(h.t.pos.RefPositionZ, 0);
    EXPECT_NE(h.t.ui.meldungen.back().text.find("Z-Achse"), std::string::npos);
    EXPECT_NE(h.t.ui.meldungen.back().text.find("noch 0,000 mm"), std::string::npos);
    // -Z by 0,1 mm gives -10.
    h.tippen(0);
    EXPECT_EQ(h.t.pos.RefPositionZ, -10);
    // Steht eine Achse nach der Referenzfahrt ein paar Schritte draußen, darf sie zurück
    h.t.pos.RefPositionY = -3;
    const size_t meldungen = h.t.ui.meldungen.size();
    h.tippen(8, "0,01");
    EXPECT_EQ(h.t.pos.RefPositionY, -2);
    h.tippen(2, "0,01");
    EXPECT_EQ(h.t.pos.RefPositionY, -2);
    EXPECT_EQ(h.t.ui.meldungen.size(), meldungen + 1);
    // Ausgeschaltete Endschalter: keine Grenzen
    h.t.d.EndschalterAus = -1;
    h.tippen(5);
    EXPECT_EQ(h.t.pos.RefPositionZ, 0);
}

TEST(Arbeitsbereich, HinweisDerHandsteuerung) {
    Maschinen_Daten d;
    // With the default data, the hint reports the switches as off whether or not the reference is
    // known.
    EXPECT_EQ(ReferenzHinweis(d, true), "Endschalter aus: keine Grenzen des Arbeitsbereichs");
    d.EndschalterAus = 1;
    EXPECT_EQ(ReferenzHinweis(d, false),
              "Referenzpunkt nicht bekannt: keine Grenzen des Arbeitsbereichs");
    // With the switches on, the hint depends only on whether the reference is known.
    EXPECT_EQ(ReferenzHinweis(d, true), "Referenzpunkt bekannt: Fahrten bleiben im Arbeitsbereich");
}

}  // namespace
}  // namespace kelvano
