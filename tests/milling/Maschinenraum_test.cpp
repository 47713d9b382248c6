// Maschinenraum: Halt aus einem anderen Faden, Fragen über das Fenster, die Wache eines Laufs,
// verweigerte Fahrten ohne Maschinendaten, Positionen und Einstellungen je Lauf.
#include "milling/Maschinenraum.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "milling/Postfach.h"
#include "motion/Handfahrt.h"
#include "motion/SimulierteUhr.h"
#include "motion/SimulierterPort.h"
#include "support/Fakes.h"

namespace kelvano {
namespace {

using namespace std::chrono_literals;

// Oberfläche des "Fensterfadens", die sich merkt, in welchem Faden sie gefragt wurde
class FadenOberflaeche : public test::FakeOberflaeche {
  public:
    bool frageJaNein(const std::string& t, const std::string& ti, Symbol s) override {
        faeden.push_back(std::this_thread::get_id());
        if (beimFragen) beimFragen();
        return FakeOberflaeche::frageJaNein(t, ti, s);
    }
    std::vector<std::thread::id> faeden;
    std::function<void()> beimFragen;
};

struct Raum {
    Programmzustand z;
    FadenOberflaeche ui;
    test::FakeDateiauswahl auswahl;
    test::FakeHauptfenster fenster;
    Befehlskontext k{
        z, ui, auswahl, fenster, fenster, fenster.oeffner, fenster.dienste, fenster.wache};
    SimulierteUhr uhr;
    SimulierterPort port{&uhr};
    Postfach postfach;
    std::unique_ptr<Maschinenraum> raum;

    explicit Raum(uint64_t nsJeLesen = 100) : uhr(nsJeLesen) {
        port.eingangSetzen(889, 0x78);  // kein Schalter, kein NOT-AUS
        z.positionen.LetzteRichtungX = z.positionen.LetzteRichtungY = 1;
        z.positionen.LetzteRichtungZ = 1;
        raum = std::make_unique<Maschinenraum>(
            k, Maschinenanschluss{port, uhr, postfach.post(), {}, {}, {}});
    }
    // Arbeitet im "Fensterfaden" ab, bis nichts mehr offen ist (höchstens 20 s)
    bool abarbeiten() {
        const auto ende = std::chrono::steady_clock::now() + 20s;
        postfach.abarbeitenBis(
            [&] { return !raum->beschaeftigt() || std::chrono::steady_clock::now() > ende; });
        return !raum->beschaeftigt();
    }
    // Eine Fahrt um x mm wie "verfahten"
    static Maschinenraum::Arbeit Fahrt(double x) {
        return [x](Maschine& m) {
            Streckenfahrt f;
            f.xMillimeter = x;
            StreckeVerfahren(m.bewegung, m.daten, f);
        };
    }
    int takte() const {
        int n = 0;
        for (const auto& e : port.protokoll())
            if (e.port == 888 && (e.wert & 2)) ++n;
        return n;
    }
};

TEST(Maschinenraum, HaltAusEinemAnderenFadenEndetDieFahrtImSelbenSchritt) {
    Raum r;
    // Beim 50. Takt hält der Maschinenfaden an, bis der Test von seinem Faden "Stop" gedrückt hat
    std::promise<void> erreicht, gedrueckt;
    auto weiter = gedrueckt.get_future();
    int takte = 0;
    r.port.beimSchreiben = [&](const PortEintrag& e) {
        if (e.port == 888 && (e.wert & 2) && ++takte == 50) {
            erreicht.set_value();
            weiter.wait();
        }
    };
    ASSERT_TRUE(r.raum->befehl(true, Raum::Fahrt(100)));  // 10 000 Schritte
    EXPECT_TRUE(r.raum->beschaeftigt());
    ASSERT_EQ(erreicht.get_future().wait_for(20s), std::future_status::ready);
    // Das Abbild zeigt die Position schon mitten in der Fahrt
    EXPECT_EQ(r.raum->abbild().PositionX, 50);
    r.raum->anhalten();
    gedrueckt.set_value();
    ASSERT_TRUE(r.abarbeiten());

    EXPECT_EQ(r.takte(), 50);
    EXPECT_EQ(r.z.positionen.PositionX, 50);  // das Fenster sieht die Lage der Maschine
    EXPECT_TRUE(r.raum->abbild().lampen[4]);  // "NA" rot
    EXPECT_FALSE(r.fenster.wache.belegt());
}

TEST(Maschinenraum, HaltBeendetAuchDasWartenAufDenNaechstenTakt) {
    Raum r(0);  // die Zeit steht: ohne Halt wartete der erste Schritt ewig
    std::promise<void> erster;
    r.port.beimSchreiben = [&, gesetzt = false](const PortEintrag& e) mutable {
        if (!gesetzt && e.port == 888 && (e.wert & 2)) {
            gesetzt = true;
            erster.set_value();
        }
    };
    ASSERT_TRUE(r.raum->befehl(true, Raum::Fahrt(10)));
    ASSERT_EQ(erster.get_future().wait_for(20s), std::future_status::ready);
    r.raum->anhalten();
    ASSERT_TRUE(r.abarbeiten());
    EXPECT_EQ(r.takte(), 1);
    EXPECT_EQ(r.z.positionen.PositionX, 1);
}

TEST(Maschinenraum, FragenUndMeldungenZeigtDerFensterfaden) {
    Raum r;
    r.ui.antworten = {true};
    bool antwort = false, gemeldet = false;
    std::thread::id arbeitsfaden;
    r.raum->befehl(false, [&](Maschine& m) {
        arbeitsfaden = std::this_thread::get_id();
        m.abbild.AktuellesObjekt = 7;  // der Lauf arbeitet an Objekt 7
        antwort = m.ui.frageJaNein("Weiter", "STOP", Symbol::Frage);
        m.ui.meldung("Waten auf Benutzer", "", Symbol::Information);
        gemeldet = true;
    });
    ASSERT_TRUE(r.abarbeiten());
    EXPECT_TRUE(antwort);
    EXPECT_TRUE(gemeldet);
    ASSERT_EQ(r.ui.meldungen.size(), 2u);
    EXPECT_EQ(r.ui.meldungen[0].text, "Weiter");
    EXPECT_TRUE(r.ui.meldungen[0].frage);
    EXPECT_EQ(r.ui.meldungen[1].text, "Waten auf Benutzer");
    ASSERT_EQ(r.ui.faeden.size(), 1u);
    EXPECT_EQ(r.ui.faeden[0], std::this_thread::get_id());
    EXPECT_NE(arbeitsfaden, std::this_thread::get_id());
    EXPECT_EQ(r.raum->abbild().AktuellesObjekt, 7);  // das Fenster sieht es im Abbild
}

TEST(Maschinenraum, SchliessenBeantwortetOffeneFragenMitNein) {
    Raum r;
    r.ui.antworten = {true};
    std::promise<void> gestellt;
    bool antwort = true;
    r.raum->befehl(false, [&](Maschine& m) {
        gestellt.set_value();
        antwort = m.ui.frageJaNein("Weiter", "STOP", Symbol::Frage);
        // Nach dem Schließen bleibt jede Fahrt stehen
        StreckeVerfahren(m.bewegung, m.daten, Streckenfahrt{5, 0, 0});
    });
    ASSERT_EQ(gestellt.get_future().wait_for(20s), std::future_status::ready);
    // Das Fenster schließt, bevor es die Frage gezeigt hat: kein Warten auf das Fenster
    r.raum->schliessen(20s);
    EXPECT_FALSE(antwort);
    EXPECT_EQ(r.takte(), 0);
    r.postfach.abarbeiten();  // die Frage kommt zu spät und wird nicht mehr gezeigt
    EXPECT_TRUE(r.ui.meldungen.empty());
}

TEST(Maschinenraum, NachFehlerHaltOderEndeIstNichtsGesperrt) {
    const std::function<void(Maschine&)> wege[] = {
        [](Maschine&) { throw Laufzeitfehler(Fehler::TypenUnvertraeglich); },
        [](Maschine& m) { m.halt().setzen(); },
        [](Maschine&) {},
    };
    for (const auto& weg : wege) {
        Raum r;
        ASSERT_TRUE(r.raum->befehl(true, weg));
        EXPECT_TRUE(r.fenster.wache.belegt());
        EXPECT_TRUE(r.fenster.gesperrt);
        ASSERT_TRUE(r.abarbeiten());
        EXPECT_FALSE(r.fenster.wache.belegt());
        EXPECT_FALSE(r.fenster.gesperrt);
    }
    // Der Fehler wird gemeldet
    Raum r;
    r.raum->befehl(true, wege[0]);
    r.abarbeiten();
    ASSERT_EQ(r.ui.meldungen.size(), 1u);
    EXPECT_EQ(r.ui.meldungen[0].titel, "Fehler");
    EXPECT_NE(r.ui.meldungen[0].text.find("13"), std::string::npos);
}

TEST(Maschinenraum, EinLaufHaeltDieWacheUeberMehrereArbeiten) {
    Raum r;
    {
        std::optional<Lauf> lauf = r.raum->laufBeginnen(true);
        ASSERT_TRUE(lauf);
        int fertig = 0;
        lauf->auftrag(Raum::Fahrt(0.1), [&](const Auftragsende&) { ++fertig; });
        lauf->auftrag(Raum::Fahrt(0.1), [&](const Auftragsende&) { ++fertig; });
        ASSERT_TRUE(r.abarbeiten());
        EXPECT_EQ(fertig, 2);
        // Zwischen den Klicks läuft kein anderer Befehl
        EXPECT_TRUE(r.fenster.wache.belegt());
        EXPECT_FALSE(r.raum->befehl(false, [](Maschine&) {}));
        EXPECT_FALSE(r.raum->laufBeginnen(false));
        EXPECT_EQ(r.z.positionen.PositionX, 20);
        lauf->beenden();
        EXPECT_FALSE(r.fenster.wache.belegt());
        // Ein beendeter Lauf bewegt nichts mehr
        lauf->auftrag(Raum::Fahrt(0.1));
        EXPECT_FALSE(r.raum->beschaeftigt());
        lauf = r.raum->laufBeginnen(true);
        EXPECT_TRUE(r.fenster.gesperrt);
    }
    // Wer den Lauf fallen lässt, gibt die Wache auf diesem Weg zurück
    EXPECT_FALSE(r.fenster.wache.belegt());
    EXPECT_FALSE(r.fenster.gesperrt);
}

TEST(Maschinenraum, OhneGanzGeleseneMaschinendatenKeineFahrt) {
    Raum r;
    r.z.EinstellungenFehlen = true;
    EXPECT_FALSE(r.raum->befehl(true, Raum::Fahrt(10)));
    ASSERT_EQ(r.ui.meldungen.size(), 1u);
    EXPECT_EQ(r.ui.meldungen[0].text, FahrtOhneMaschinendatenText);
    EXPECT_EQ(r.ui.meldungen[0].titel, "Maschinendaten fehlen");
    EXPECT_FALSE(r.fenster.wache.belegt());
    // Was nichts bewegt ("Init"), geht
    EXPECT_TRUE(r.raum->befehl(false, [](Maschine&) {}));
    ASSERT_TRUE(r.abarbeiten());
    EXPECT_EQ(r.takte(), 0);
}

TEST(Maschinenraum, EinstellungenJeArbeitEndschalterauswertungJeLauf) {
    Raum r;
    r.z.daten.EndschalterAuswerten = false;
    r.z.daten.StepsX = 400;
    bool gesehen = true;
    int32_t steps = 0;
    r.raum->befehl(true, [&](Maschine& m) {
        gesehen = m.bewegung.zustand.EndschalterAuswerten;
        steps = m.daten.StepsX;
        m.bewegung.zustand.EndschalterAuswerten = true;  // wie die Referenzfahrt
    });
    // Was das Fenster nach dem Einreihen ändert, sieht die Arbeit nicht
    r.z.daten.StepsX = 999;
    ASSERT_TRUE(r.abarbeiten());
    EXPECT_FALSE(gesehen);
    EXPECT_EQ(steps, 400);
    // Der nächste Lauf nimmt die Einstellung wieder; eine Arbeit ohne Lauf nicht
    r.raum->auftrag([&](Maschine& m) { gesehen = m.bewegung.zustand.EndschalterAuswerten; });
    ASSERT_TRUE(r.abarbeiten());
    EXPECT_TRUE(gesehen);
    r.raum->befehl(false, [&](Maschine& m) { gesehen = m.bewegung.zustand.EndschalterAuswerten; });
    ASSERT_TRUE(r.abarbeiten());
    EXPECT_FALSE(gesehen);
}

}  // namespace
}  // namespace kelvano
