// G-Code-Strom an seinen Kanten: ein Echo, dessen CR getrennt ankommt, und Werkzeuge, die sich
// nur im Durchmesser unterscheiden. Nur über die Operationen von AUSGABE_Beamicon.
#include <gtest/gtest.h>

#include <deque>

#include "core/Zahlen.h"
#include "output/AUSGABE_Beamicon.h"
#include "support/FakeSeriellerPort.h"
#include "support/Fakes.h"
#include "support/TempOrdner.h"

namespace kelvano {
namespace {

using test::FakeSeriellerPort;

Punktzeile Zeile(std::string_view pen, int nr, const char* durchmesser) {
    Punktzeile z;
    z.zellen.fill("0");
    z[Pen] = std::string(pen);
    z[Farbe] = "1";
    z[Werkzeug_Art] = "1 Fräser";
    z[Durchmesser] = durchmesser;
    z[NR] = GanzText(nr);
    return z;
}

// Kopfzeile, zwei Objekte aus je einem Punkt mit den Durchmessern a und b, Endezeile
Punkttabelle ZweiObjekte(const char* a, const char* b) {
    Punkttabelle t;
    t.anhaengen(Zeile(PenKopf, 0, "0"));
    t.anhaengen(Zeile(PenEilgang, 1, a));
    t.anhaengen(Zeile(PenEilgang, 2, b));
    t.anhaengen(Zeile(PenEnde, 3, "0"));
    return t;
}

// Das Echo der ersten Zeile kommt in zwei Stücken: der Text, dann sein CR. Die Zeile gilt erst
// mit dem CR als bestätigt; sonst stünde das CR vor dem nächsten Echo und jede Zeile ginge zweimal
TEST(BeamiconEcho, CrImEigenenStueck) {
    struct Stuecke : test::FakeOberflaeche {
        FakeSeriellerPort* port = nullptr;
        std::deque<std::string> stuecke{"G53", "\r"};
        void ereignisseVerarbeiten() override {
            test::FakeOberflaeche::ereignisseVerarbeiten();
            if (!port->zeilen.empty() && !stuecke.empty()) {
                port->empfangen(stuecke.front());
                stuecke.pop_front();
            }
        }
    } ui;
    FakeSeriellerPort port;
    ui.port = &port;
    port.oeffnen(3, Leitung{"57600,N,8,1", true, true, 0});
    port.echo = false;
    port.antworten = {std::nullopt, std::string("G90\r")};
    Punkttabelle t = ZweiObjekte("3000", "3000");
    Maschinen_Daten daten;
    daten.AusgabeForm = Beamicon;
    GCodeOptionen optionen;
    Haltwort Abbruch;
    std::atomic<int> objekt{0};
    AUSGABE_Beamicon a(t, daten, optionen, ui, Abbruch, objekt, &port);
    std::vector<std::string> angezeigt;
    a.txtEmpfangen = [&](const std::string& s) { angezeigt.push_back(s); };

    a.StreamZeile("G53");
    a.StreamZeile("G90");
    EXPECT_EQ(port.zeilen, (std::vector<std::string>{"G53", "G90"}));
    EXPECT_FALSE(Abbruch.gesetzt());
    EXPECT_TRUE(ui.meldungen.empty());
    EXPECT_EQ(angezeigt, (std::vector<std::string>{"G53\r", "G53", "G90\r", "G90"}));
}

// Die Werkzeugliste vergleicht Werkzeug, Durchmesser und Farbe: ein anderer Durchmesser allein
// ist ein anderes Werkzeug
TEST(WerkzeugListe, NurDerDurchmesserAndersGibtZweiZeilen) {
    test::TempOrdner ordner;
    for (auto [b, erwartet] :
         {std::pair<const char*, const char*>{"3000", "(TOOL T1 Fr\xE4ser D3 P1)\r\n"},
          {"6000", "(TOOL T1 Fr\xE4ser D3 P1)\r\n(TOOL T1 Fr\xE4ser D6 P1)\r\n"}}) {
        Punkttabelle t = ZweiObjekte("3000", b);
        Maschinen_Daten daten;
        daten.AusgabeForm = NCDrive;
        GCodeOptionen optionen;
        test::FakeOberflaeche ui;
        Haltwort Abbruch;
        std::atomic<int> objekt{0};
        const std::string pfad = ordner.datei("teil.nc");
        NcDatei datei(pfad);
        AUSGABE_Beamicon a(t, daten, optionen, ui, Abbruch, objekt);
        a.NcDateiSetzen(&datei);
        a.WerkzeugListe();
        datei.fertig();
        EXPECT_EQ(test::BytesLesen(pfad), erwartet) << b;
    }
}

}  // namespace
}  // namespace kelvano
