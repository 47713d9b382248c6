// Referenzfahrt gegen eine simulierte Maschine mit Schaltern: Schrittfehler, Wiederholungen und
// ihre Grenze, NOT-AUS und "Stop", das zweite Anfahren, ausgeschaltete Endschalter.
#include "motion/ReferenzFahrt.h"

#include <gtest/gtest.h>

#include "Aufbau.h"
#include "motion/SimulierteEndschalter.h"

namespace kelvano {
namespace {

// Schritte je mm bei den Vorgaben (200 Schritte, 2 mm Steigung): 100. S = 2 mm = 200 Schritte,
// ein Anfahren S + 0,5 mm = 250 Schritte.
constexpr int64_t S = 200;

struct Probe {
    test::Aufbau t;
    std::unique_ptr<SimulierteMaschine> maschine;
    std::unique_ptr<SimulierteEndschalter> schalter;
    int lampenHalt = 0;
    // Zusätzliche Pegel am Statusport, über die Schalter gelegt (NOT-AUS, Störungen)
    std::function<uint8_t(uint8_t)> pegel;

    explicit Probe(std::array<int64_t, 3> abstand, int form = RichtungTakt) : t(form) {
        t.d.EndschalterAus = 1;  // Endschalter an
        t.d.SpielX = t.d.SpielY = t.d.SpielZ = 0;
        t.uhr.schrittJeLesenSetzen(100'000);  // 0,1 ms je Lesen: die Schleichfahrt geht schnell
        t.port.aufzeichnen = false;
        maschine = std::make_unique<SimulierteMaschine>(t.d);
        maschine->anschliessen(t.port);
        schalter = std::make_unique<SimulierteEndschalter>(t.d, *maschine, abstand,
                                                           SimulierteEndschalter::Richtungen(t.d));
        t.port.vorDemLesen = [this](uint16_t p) {
            if (p != 889) return;
            const uint8_t s = schalter->status();
            t.port.eingangSetzen(p, pegel ? pegel(s) : s);
        };
    }
    Referenzergebnis fahren() {
        Referenzhaken h;
        h.lampenTaktAnhalten = [this] { ++lampenHalt; };
        return ReferenzFahrt(*t.b, t.d, t.pos, t.ui, h);
    }
    // Stand der Achse zum Schalter hin, Schritte vom Start
    int64_t zumSchalter(int achse) const {
        return maschine->position[static_cast<size_t>(achse)] * (achse == 2 ? 1 : -1);
    }
    int fragen() const {
        int n = 0;
        for (const auto& m : t.ui.meldungen) n += m.frage ? 1 : 0;
        return n;
    }
};

TEST(ReferenzFahrt, SchrittfehlerUeberDreiWerdenGemeldetUndSetzenDieReferenzZurueck) {
    struct Fall {
        std::array<int64_t, 3> abstand;  // X, Y, Z
        std::array<int32_t, 3> fehler;
        bool gemeldet;
        std::array<int64_t, 3> ref;  // RefPositionX, -Y, -Z danach
    } faelle[] = {
        {{S, S + 4, S + 1}, {0, 4, 1}, true, {0, 0, 0}},
        {{S + 3, S + 3, S + 3}, {3, 3, 3}, false, {-3, -3, 3}},
        {{S - 3, S, S}, {3, 0, 0}, false, {3, 0, 0}},
        {{S - 50, S, S}, {50, 0, 0}, true, {0, 0, 0}},
    };
    for (const Fall& f : faelle) {
        Probe p(f.abstand);
        const Referenzergebnis e = p.fahren();
        EXPECT_TRUE(e.gelungen());
        EXPECT_EQ(e.SchrittFehler, f.fehler);
        EXPECT_EQ(e.schrittfehlerGemeldet, f.gemeldet);
        if (f.gemeldet) {
            ASSERT_EQ(p.t.ui.meldungen.size(), 1u);
            EXPECT_EQ(p.t.ui.meldungen[0].text, SchrittfehlerText(f.fehler));
        } else {
            EXPECT_TRUE(p.t.ui.meldungen.empty());
        }
        EXPECT_EQ((std::array<int64_t, 3>{p.t.pos.RefPositionX, p.t.pos.RefPositionY,
                                          p.t.pos.RefPositionZ}),
                  f.ref);
        // Jede Achse steht S vor ihrem Schalter, die Schalter sind wieder frei
        for (int a = 0; a < 3; ++a) {
            EXPECT_EQ(p.zumSchalter(a), f.abstand[static_cast<size_t>(a)] - S) << a;
            EXPECT_FALSE(p.schalter->aktiv(a));
        }
        EXPECT_FALSE(p.t.b->zustand.abgebrochen());
        EXPECT_TRUE(p.t.b->zustand.EndschalterAuswerten);
        EXPECT_TRUE(p.t.b->zustand.ReferenzBekannt);
        EXPECT_TRUE(p.t.b->abbild.lesen().ReferenzBekannt);
        EXPECT_EQ(p.lampenHalt, 6);  // vor jedem Zurückfahren
        EXPECT_TRUE(p.maschine->fehler.empty());
    }
}

TEST(ReferenzFahrt, DieMeldungNenntDieFehlerJeAchse) {
    EXPECT_EQ(SchrittfehlerText({0, 4, 1}),
              "Fehler in Schritte sind aufgetreten in\nX Achse:0\nY Achse:4\nZ Achse:1");
}

TEST(ReferenzFahrt, JedeAusgabeformFindetDieSchalter) {
    const std::array<int64_t, 3> abstand{S, S + 10, S + 20};
    for (int form : {0, 1, 2, 3, 5, 6}) {
        Probe p(abstand, form);
        const Referenzergebnis e = p.fahren();
        EXPECT_TRUE(e.gelungen()) << form;
        for (size_t a = 0; a < 3; ++a) {
            // Die Formen, die vor dem Schritt abfragen, sehen den Schalter einen Schritt später.
            // Bei den Brücken und Latches bestromt das erste Muster der zuerst fahrenden Achse
            // (Z) den Motor erst: diesen Schritt zählt die simulierte Maschine nicht.
            const bool erstesMuster =
                a == 2 && (form == HBrueckeHalb || form == IC7475N || form == HBrueckeVoll);
            const auto soll =
                static_cast<int32_t>(abstand[a] - S) + (form == 0 ? 0 : 1) + (erstesMuster ? 1 : 0);
            EXPECT_EQ(e.SchrittFehler[a], soll) << form << " " << a;
            EXPECT_EQ(p.zumSchalter(static_cast<int>(a)), abstand[a] - S) << form << " " << a;
        }
        EXPECT_TRUE(p.maschine->fehler.empty()) << form;
    }
}

TEST(ReferenzFahrt, EinFernerSchalterWirdNachRueckfrageWeiterGesucht) {
    Probe p({S, S, S + 100});  // Z: 300 Schritte, ein Anfahren reicht 250
    p.t.ui.antworten = {true};
    const Referenzergebnis e = p.fahren();
    EXPECT_TRUE(e.gelungen());
    EXPECT_EQ(e.wiederholungen, 1);
    ASSERT_GE(p.t.ui.meldungen.size(), 1u);
    EXPECT_EQ(p.t.ui.meldungen[0].text, WiederholungsText('Z'));
    EXPECT_TRUE(p.t.ui.meldungen[0].text.starts_with(
        "Endschalter Z wurde nicht angefahren Vorgang wird wiederholt"));
    EXPECT_TRUE(p.t.ui.meldungen[0].frage);
    EXPECT_EQ(e.SchrittFehler[2], 150);  // beim zweiten Versuch nach 50 Schritten
    EXPECT_EQ(p.zumSchalter(2), 100);
}

TEST(ReferenzFahrt, EinSchalterDerNieSchaltetEndetAnDerGrenze) {
    Probe p({S, S, int64_t{1} << 40});
    p.t.d.ArbeitsbereichZ = 10;  // 1000 Schritte; Grenze 1000 + S = 1200
    p.t.ui.antworten = std::deque<bool>(100, true);
    const Referenzergebnis e = p.fahren();
    EXPECT_EQ(e.ende, Referenzende::NichtGefunden);
    // Nach 5 Versuchen sind 1250 > 1200 Schritte gesucht: 4 Rückfragen, dann die Meldung
    EXPECT_EQ(e.wiederholungen, 5);
    EXPECT_EQ(p.fragen(), 4);
    const auto& letzte = p.t.ui.meldungen.back();
    EXPECT_FALSE(letzte.frage);
    EXPECT_NE(letzte.text.find("Endschalter Z wurde nicht gefunden"), std::string::npos);
    EXPECT_NE(letzte.text.find("12,5 mm"), std::string::npos) << letzte.text;
    EXPECT_EQ(p.zumSchalter(2), 1250);
    // Halt gesetzt, X und Y nicht angefasst, die Auswertung wieder an
    EXPECT_TRUE(p.t.b->zustand.abgebrochen());
    EXPECT_EQ(p.maschine->schritte[0], 0);
    EXPECT_EQ(p.maschine->schritte[1], 0);
    EXPECT_TRUE(p.t.b->zustand.EndschalterAuswerten);
    EXPECT_FALSE(p.t.b->zustand.ReferenzBekannt);
}

TEST(ReferenzFahrt, NeinAufDieRueckfrageBeendetSie) {
    Probe p({S, S, S + 100});
    const Referenzergebnis e = p.fahren();  // keine Antwort: Nein
    EXPECT_EQ(e.ende, Referenzende::Abgelehnt);
    EXPECT_EQ(p.t.ui.meldungen.size(), 1u);
    EXPECT_TRUE(p.t.b->zustand.abgebrochen());
    EXPECT_EQ(p.maschine->schritte[0] + p.maschine->schritte[1], 0);
}

TEST(ReferenzFahrt, NotAusBeimAnfahrenHaeltImSelbenSchritt) {
    // Die X-Achse (zweite) drückt nach 30 Schritten ihres ersten Anfahrens den NOT-AUS
    Probe p({S, S, S});
    int64_t xBeimNotAus = -1;
    p.pegel = [&](uint8_t s) {
        if (p.maschine->schritte[0] >= 30) {
            if (xBeimNotAus < 0) xBeimNotAus = p.maschine->schritte[0];
            return static_cast<uint8_t>(s | 128);
        }
        return s;
    };
    const Referenzergebnis e = p.fahren();  // Rückfrage: Nein
    EXPECT_EQ(e.ende, Referenzende::Abgelehnt);
    EXPECT_EQ(xBeimNotAus, 30);
    EXPECT_EQ(p.maschine->schritte[0], 30);
    EXPECT_EQ(p.maschine->schritte[1], 0);
    ASSERT_EQ(p.t.ui.meldungen.size(), 1u);
    EXPECT_EQ(p.t.ui.meldungen[0].text, WiederholungsText('X'));
}

TEST(ReferenzFahrt, NotAusImZweitenAnfahrenMeldetDieMerker) {
    Probe p({S, S, S});
    // Z: erst nach dem Zurückfahren (400 Schritte) kommt der NOT-AUS
    p.pegel = [&](uint8_t s) {
        return p.maschine->schritte[2] >= 2 * S + 10 ? static_cast<uint8_t>(s | 128) : s;
    };
    const Referenzergebnis e = p.fahren();
    EXPECT_EQ(e.ende, Referenzende::Angehalten);
    ASSERT_EQ(p.t.ui.meldungen.size(), 1u);
    EXPECT_EQ(p.t.ui.meldungen[0].text, "Notaus oder Endschalter wurde gedrückt 00001");
    EXPECT_EQ(p.t.ui.meldungen[0].titel, "Fehler");
    EXPECT_EQ(p.maschine->schritte[2], 2 * S + 10);
    EXPECT_EQ(p.maschine->schritte[0], 0);
}

TEST(ReferenzFahrt, StopDesBenutzersBeendetAuchDasZurueckfahren) {
    Probe p({S, S, S});
    // "Stop" mitten im ersten Zurückfahren von Z, während die Auswertung aus ist
    p.pegel = [&](uint8_t s) {
        if (p.maschine->schritte[2] == S + 50) {
            p.t.b->zustand.BenutzerHalt = true;
            p.t.b->zustand.abbrechen();
        }
        return s;
    };
    const Referenzergebnis e = p.fahren();
    EXPECT_EQ(e.ende, Referenzende::Angehalten);
    EXPECT_EQ(p.maschine->schritte[2], S + 50);
    EXPECT_TRUE(p.t.b->zustand.abgebrochen());
    EXPECT_TRUE(p.t.b->zustand.EndschalterAuswerten);
    EXPECT_EQ(p.fragen(), 0);
}

TEST(ReferenzFahrt, ZweitesAnfahrenOhneSchalterBestaetigtNichts) {
    Probe p({S, S, S});
    // Der Z-Schalter schaltet nur einmal (ein Kabel, das sich beim ersten Anschlag löst)
    bool einmal = false, geloest = false;
    p.pegel = [&](uint8_t s) {
        if (p.schalter->aktiv(2)) einmal = true;
        if (einmal && !p.schalter->aktiv(2)) geloest = true;
        return geloest ? static_cast<uint8_t>(s | 64) : s;  // Bit 6 hoch: Z frei
    };
    const Referenzergebnis e = p.fahren();
    EXPECT_EQ(e.ende, Referenzende::NichtBestaetigt);
    ASSERT_EQ(p.t.ui.meldungen.size(), 1u);
    EXPECT_NE(p.t.ui.meldungen[0].text.find("Z-Achse ist nicht bestätigt"), std::string::npos);
    EXPECT_TRUE(p.t.b->zustand.abgebrochen());
    EXPECT_EQ(p.maschine->schritte[0], 0);  // X und Y übersprungen
    EXPECT_FALSE(p.t.b->zustand.ReferenzBekannt);
}

TEST(ReferenzFahrt, EineAlteReferenzpositionWirdZurueckgefahren) {
    // Die Maschine steht 1 000 000 000 000 Schritte vom alten Referenzpunkt: die Fahrt dorthin
    // (auf 2^31 − 1 begrenzt) hält der X-Schalter nach 50 Schritten an
    Probe p({50, S, S});
    p.t.pos.RefPositionX = 1'000'000'000'000;
    const Referenzergebnis e = p.fahren();
    EXPECT_TRUE(e.gelungen());
    EXPECT_EQ(e.SchrittFehler[0], S - 1);  // das Anfahren sah den Schalter im ersten Schritt
    EXPECT_TRUE(e.schrittfehlerGemeldet);
    EXPECT_EQ(p.t.pos.RefPositionX, 0);
}

TEST(ReferenzFahrt, AusgeschalteteEndschalterOderHaltFahrenNicht) {
    Probe aus({S, S, S});
    aus.t.d.EndschalterAus = -1;
    EXPECT_EQ(aus.fahren().ende, Referenzende::NichtAktiv);
    ASSERT_EQ(aus.t.ui.meldungen.size(), 1u);
    EXPECT_EQ(aus.t.ui.meldungen[0].text, "Endschalter sind nicht Aktiv");
    EXPECT_EQ(aus.t.ui.meldungen[0].symbol, Symbol::Information);

    Probe halt({S, S, S});
    halt.t.b->zustand.abbrechen();
    EXPECT_EQ(halt.fahren().ende, Referenzende::SchonAngehalten);
    EXPECT_TRUE(halt.t.ui.meldungen.empty());
    for (const Probe* p : {&aus, &halt})
        EXPECT_EQ(p->maschine->schritte[0] + p->maschine->schritte[1] + p->maschine->schritte[2],
                  0);
}

}  // namespace
}  // namespace kelvano
