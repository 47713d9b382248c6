// Geplante Fahrten als Werte: trocken geplant und danach gefahren gibt dieselben Bytes wie
// Planen und Fahren Zug um Zug, in jeder Form, mit Spielausgleich und Rampen.
#include "motion/Fahrsegment.h"

#include <gtest/gtest.h>

#include "Aufbau.h"
#include "core/Positionsdatei.h"

namespace kelvano {
namespace {

using test::Aufbau;

// Ein Zug, wie ihn ein Lauf macht: Satz, Bremsen, Richtungen, Spielausgleich, Fahrt
struct Zug {
    char satz;  // 'E' Eilgang, 'V' Vorschub 120/40 mm/min, 'S' Schleichgang
    int16_t bremsen;
    FahrRichtungen r;
    int32_t x, y, z;
};

const Zug Zuege[] = {
    {'E', 1, {1, 1, 1}, 300, 120, 0},    {'V', 0, {-1, 1, 1}, 50, 200, 0},
    {'V', 0, {-1, 1, 1}, 40, 170, 0},    {'V', 1, {-1, -1, -1}, 0, 0, 80},
    {'S', 1, {1, -1, 1}, 30, 29, 5},     {'E', 0, {1, 1, -1}, 0, 0, 0},
    {'V', 1, {-1, -1, 1}, 1000, 999, 3}, {'E', 1, {1, 1, 1}, 7, 0, 0},
};

void SatzWaehlen(Geschwindigkeiten& g, char satz) {
    if (satz == 'E') g.EilgangSetzen();
    if (satz == 'V') g.VorschubSetzen(120, 40);
    if (satz == 'S') g.SchleichgangSetzen();
}

// Gleiche Anfangslage für beide Wege: Spiel, Spielrichtungen, eine kurze Rampe
void Vorbereiten(Aufbau& t) {
    t.d.SpielX = 4, t.d.SpielY = 2, t.d.SpielZ = 3;
    t.d.RampenSteps = 20;
    RampeExp(t.d);
    t.pos.LetzteRichtungX = 1, t.pos.LetzteRichtungY = -1, t.pos.LetzteRichtungZ = 1;
    t.pos.PositionX = 10.4;              // gerundet vom ersten Ausgleich
    t.uhr.schrittJeLesenSetzen(20'000);  // 20 µs je Lesen: langsame Takte ohne lange Warteschleifen
}

class Formen : public ::testing::TestWithParam<int> {};

TEST_P(Formen, ListeTrockenGeplantUndGefahrenGleichZugUmZug) {
    Aufbau zugweise(GetParam()), liste(GetParam());
    Vorbereiten(zugweise);
    Vorbereiten(liste);

    for (const Zug& z : Zuege) {
        Geschwindigkeiten& g = zugweise.b->geschwindigkeiten;
        SatzWaehlen(g, z.satz);
        g.BremsenAmEnde = z.bremsen;
        zugweise.b->zustand.FahrRichtungX = z.r.X;
        zugweise.b->zustand.FahrRichtungY = z.r.Y;
        zugweise.b->zustand.FahrRichtungZ = z.r.Z;
        zugweise.b->fahren.Spielausgleich();
        zugweise.b->fahren.Verfahren(z.x, z.y, z.z);
    }

    // Erst alles planen: dabei geht kein Byte hinaus und keine Position ändert sich
    Fahrliste plan(liste.d, SpielrichtungenAus(liste.pos));
    for (const Zug& z : Zuege) {
        Geschwindigkeiten& g = liste.b->geschwindigkeiten;
        SatzWaehlen(g, z.satz);
        plan.Spielausgleich(z.r, g.satz(), z.bremsen);
        plan.Verfahren(z.r, g.satz(), z.bremsen, z.x, z.y, z.z);
    }
    EXPECT_TRUE(liste.port.protokoll().empty());
    EXPECT_EQ(liste.pos.LetzteRichtungX, 1);
    liste.b->fahren.ListeFahren(plan);

    ASSERT_FALSE(zugweise.port.protokoll().empty());
    EXPECT_EQ(liste.verkehr(), zugweise.verkehr());
    // Auch die Zeiten jedes Bytes: dieselbe Rampe, derselbe Takt
    std::vector<uint64_t> zeitenA, zeitenB;
    for (const auto& e : zugweise.port.protokoll()) zeitenA.push_back(e.zeit);
    for (const auto& e : liste.port.protokoll()) zeitenB.push_back(e.zeit);
    EXPECT_EQ(zeitenA, zeitenB);
    EXPECT_EQ(PositionenText(liste.pos), PositionenText(zugweise.pos));
    EXPECT_EQ(plan.spiel().X, zugweise.pos.LetzteRichtungX);
}

INSTANTIATE_TEST_SUITE_P(JedeForm, Formen,
                         ::testing::Values(RichtungTakt, HBrueckeHalb, IC7475N, SMC800, PCL839,
                                           HBrueckeVoll),
                         [](const auto& info) { return "Form" + std::to_string(info.param); });

TEST(Fahrsegment, PlanungHaengtNurVonIhrenEingabenAb) {
    Maschinen_Daten d;
    d.RichtungY = -1;
    d.UAchseGleichX = 1;
    Geschwindigkeitssatz satz;
    satz.VorschubModus = -1;
    satz.FrequenzMaxY = 800, satz.FrequenzStartY = 80;
    const Fahrsegment f = FahrtPlanen(d, {1, 1, -1}, satz, 0, 30, 40, -5);
    EXPECT_EQ(f.Leitachse, 'Y');
    EXPECT_EQ(f.LeitSchritte, 40);
    EXPECT_EQ(f.SchritteZ, 0);  // negativ zählt als 0
    EXPECT_EQ(f.RichtungsBits, 1 + 64);
    EXPECT_DOUBLE_EQ(f.BahnFaktor, 0.799);
    EXPECT_EQ(f.LeitFrequenzMax, 800);
    EXPECT_EQ(f.LeitFrequenzStart, 80);
    EXPECT_EQ(f.BremsenAmEnde, 0);
    // Schritte mit Vorzeichen der Motorrichtung, wie der NC Pilot sie braucht
    EXPECT_EQ(f.vorzeichenX(), 30);
    EXPECT_EQ(f.vorzeichenY(), -40);
    // Ein Spielausgleich nur für die Achsen, deren Richtung wechselt
    Spielrichtungen letzte{1, 1, 1};
    Fahrsegment a;
    ASSERT_TRUE(SpielausgleichPlanen(d, {-1, 1, -1}, letzte, satz, 1, a));
    EXPECT_TRUE(a.Spielausgleich);
    EXPECT_EQ(a.SchritteX, d.SpielX);
    EXPECT_EQ(a.SchritteY, 0);
    EXPECT_EQ(a.SchritteZ, d.SpielZ);
    EXPECT_EQ(letzte.X, -1);
    EXPECT_EQ(letzte.Z, -1);
    d.AusgabeForm = NCPilot;  // die Steuerung gleicht selbst aus
    EXPECT_FALSE(SpielausgleichPlanen(d, {1, 1, 1}, letzte, satz, 1, a));
}

TEST(Fahrsegment, ListeHaeltNachEinemHalt) {
    Aufbau t;
    t.b->geschwindigkeiten.EilgangSetzen();
    Fahrliste plan(t.d, SpielrichtungenAus(t.pos));
    plan.Verfahren({1, 1, 1}, t.b->geschwindigkeiten.satz(), 1, 5, 0, 0);
    plan.Verfahren({1, 1, 1}, t.b->geschwindigkeiten.satz(), 1, 5, 0, 0);
    // Der Halt kommt im dritten Schritt der ersten Fahrt
    int takte = 0;
    t.port.beimSchreiben = [&](const PortEintrag& e) {
        if (e.port == 888 && (e.wert & 2) && ++takte == 3) t.b->zustand.abbrechen();
    };
    t.b->fahren.ListeFahren(plan);
    EXPECT_EQ(takte, 3);
    EXPECT_EQ(t.pos.PositionX, 3);
    EXPECT_EQ(t.b->zustand.SchrittNr, 3);
}

}  // namespace
}  // namespace kelvano
