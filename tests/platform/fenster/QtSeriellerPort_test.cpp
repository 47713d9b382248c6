// Die echte serielle Schnittstelle (QSerialPort im eigenen Faden) an einem Pseudoterminal mit
// der simulierten Steuerung: ein ganzer Lauf des NC Pilot, Schweigen, Schließen und Öffnen,
// der Beamicon-Strom mit "CNC", ein Gerät, das es nicht gibt.
#include "platform/qt/QtSeriellerPort.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "motion/Bewegung.h"
#include "motion/SimulierterPort.h"
#include "ncpilot/NcPilot.h"
#include "ncpilot/SimulierteSteuerung.h"
#include "output/AUSGABE_Beamicon.h"
#include "platform/PtyGeraet.h"
#include "platform/SteadyUhr.h"
#include "support/Fakes.h"

namespace kelvano {
namespace {

using namespace std::chrono_literals;

// Pausen schlafen wirklich
class SchlafOberflaeche : public test::FakeOberflaeche {
  public:
    // Unlike the base fake, which only records the duration, pauses here take real time while the
    // pseudo terminal and the serial port keep working.
    void pause(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

// Der NC Pilot an einem Pseudoterminal und der Kern der Form 4 an QSerialPort
struct PilotAnPty {
    // Members are initialized in declaration order. pilot must exist before pty, whose callbacks
    // use it, and pty before port, which opens pty.name().
    SimulierterNcPilot pilot{50000};
    // Incoming bytes and a time go to pilot.empfangen, and whatever that returns goes back to the
    // pseudo terminal. The second callback only passes the time on to pilot.zeit.
    PtyGeraet pty{[this](std::string_view b, uint64_t t) { return pilot.empfangen(b, t); },
                  [this](uint64_t t) { pilot.zeit(t); }};
    QtSeriellerPort port{pty.name()};
    Maschinen_Daten d;
    Positionen pos;
    SteadyUhr uhr;
    SimulierterPort lpt;
    SchlafOberflaeche ui;
    std::unique_ptr<Bewegung> b;
    std::unique_ptr<NcPilot> nc;

    PilotAnPty() {
        d.AusgabeForm = NCPilot;
        // The simulated LPT input at 889 must be set before Bewegung is built. PilotAufbau does
        // the same with LptAdresse + 1.
        lpt.eingangSetzen(889, 0x78);
        b = std::make_unique<Bewegung>(d, pos, lpt, uhr, ui);
        nc = std::make_unique<NcPilot>(port, d, pos, *b, ui, uhr);
    }
    // The pilot is driven from the pseudo terminal's side, so its position is read under that
    // lock.
    std::array<int64_t, 4> geraetPosition() {
        std::lock_guard<std::mutex> sperre(pty.sperre());
        return pilot.position();
    }
};

// Builds a closed square of five points starting and ending at (500, 500). Each row stores tiefe /
// 10, so Quadrat(2500) stores 250.
NcObjekt Quadrat(double tiefe) {
    NcObjekt o;
    o.Zustellung = 1000;
    o.VorschubXY = 600;
    o.VorschubZ = 100;
    const double punkte[][2] = {{500, 500}, {1500, 500}, {1500, 1500}, {500, 1500}, {500, 500}};
    for (auto& p : punkte) o.zeilen.push_back({p[0], p[1], tiefe / 10, 0});
    return o;
}

// The whole run must finish with no abort and no message, and the device must end at zero on all
// four axes.
TEST(SeriellePty, GanzerLaufMitDemNcPilotEndetWoErGeplantIst) {
    PilotAnPty s;
    ASSERT_TRUE(s.pty.bereit()) << s.pty.fehler();
    s.nc->link.PortOeffnen();
    ASSERT_TRUE(s.port.offen()) << s.ui.meldungen.size();
    s.nc->link.StatusHolen();
    s.nc->strom.LaufBeginnen();
    NcLaufOptionen o;
    s.nc->strom.NcObjektFraesen(Quadrat(2500), o);
    s.nc->strom.NcLaufEnde(o, 500, 500);
    EXPECT_FALSE(s.b->zustand.abgebrochen());
    EXPECT_TRUE(s.ui.meldungen.empty());
    // Waits for the device buffer to drain before reading the position; otherwise frames could
    // still be queued.
    ASSERT_TRUE(s.nc->link.AufLeerenPufferWarten(50));
    EXPECT_EQ(s.geraetPosition(), (std::array<int64_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(s.pos.RefPositionX, 0);
    // Drei Durchgänge: 1000, 2000, 2500 µm bei 100 Schritten je mm
    std::vector<int32_t> tauchen;
    {
        std::lock_guard<std::mutex> sperre(s.pty.sperre());
        // Collects plunge depths from Z frames, taking the number at byte 8 when it is below -10
        // and not -500. At 100 steps per mm, passes of 1000, 2000 and 2500 µm give 100, 200 and
        // 250.
        for (const Senderahmen& r : s.pilot.rahmen)
            if (r[1] == BefehlZCFahren && ZahlLesen(&r[8]) < -10 && ZahlLesen(&r[8]) != -500)
                tauchen.push_back(-ZahlLesen(&r[8]));
    }
    EXPECT_EQ(tauchen, (std::vector<int32_t>{100, 200, 250}));
}

// Runs twice, once with a silent device and once with one sending garbage. With a silence limit of
// 1500 ms, each run must end within 10 s, be aborted, and show SteuerungStummText last.
TEST(SeriellePty, SchweigenUndUnsinnEndenInDerGrenze) {
    for (bool muell : {false, true}) {
        PilotAnPty s;
        s.nc->link.grenzen.StilleGrenzeMs = 1500;
        {
            // The pilot's fault flags are shared with the pseudo terminal side, so they are set
            // under its lock.
            std::lock_guard<std::mutex> sperre(s.pty.sperre());
            s.pilot.stoerung.stumm = !muell;
            s.pilot.stoerung.muell = muell;
        }
        s.nc->link.PortOeffnen();
        const auto beginn = std::chrono::steady_clock::now();
        s.nc->strom.EinzelFahrt();
        Fahrsegment f;
        f.SchritteX = 100;
        s.nc->strom.FahrBefehl(f);
        EXPECT_LT(std::chrono::steady_clock::now() - beginn, 10s);
        EXPECT_TRUE(s.b->zustand.abgebrochen());
        ASSERT_FALSE(s.ui.meldungen.empty());
        EXPECT_EQ(s.ui.meldungen.back().text, SteuerungStummText);
    }
}

// Closing keeps the 3 received bytes waiting, and reopening through link discards them.
TEST(SeriellePty, SchliessenBehaeltEmpfangenesOeffnenDesNcPilotLeertEs) {
    PilotAnPty s;
    s.nc->link.PortOeffnen();
    s.pty.senden("abc");
    ASSERT_TRUE(s.port.wartenAuf(3, 2000));
    s.nc->link.PortSchliessen();
    EXPECT_FALSE(s.port.offen());
    EXPECT_EQ(s.port.wartend(), 3u);
    s.nc->link.PortOeffnen();
    EXPECT_EQ(s.port.wartend(), 0u);
    // Was wartet, während der Port zu ist, kommt beim Öffnen nicht mehr an
    s.nc->link.PortSchliessen();
    s.pty.senden("alt");
    // The 50 ms give the pseudo terminal time to pass on "alt" while the port is closed. Those
    // bytes must not appear after reopening.
    std::this_thread::sleep_for(50ms);
    s.nc->link.PortOeffnen();
    EXPECT_FALSE(s.port.wartenAuf(1, 100));
}

// With cncJeZeilen 2 the simulation answers every second line with "CNC". The expected list shows
// "%", "G90" and "M2" each sent a second time.
TEST(SeriellePty, BeamiconStromSendetNachCncNeu) {
    SimulierteBeamicon beamicon;
    beamicon.cncJeZeilen = 2;
    PtyGeraet pty([&](std::string_view b, uint64_t) { return beamicon.empfangen(b); });
    QtSeriellerPort port(pty.name());
    ASSERT_TRUE(port.oeffnen(3, Leitung{"57600,N,8,1", true, true, 0}));
    Punkttabelle t;
    Maschinen_Daten d;
    d.AusgabeForm = Beamicon;
    GCodeOptionen optionen;
    SchlafOberflaeche ui;
    Haltwort halt;
    std::atomic<int> objekt{0};
    AUSGABE_Beamicon strom(t, d, optionen, ui, halt, objekt, &port);
    for (const char* zeile : {"K", "%", "G90", "M2"}) strom.StreamZeile(zeile);
    EXPECT_FALSE(halt.gesetzt());
    // beamicon.zeilen is written from the pseudo terminal callback, so it is read under that lock.
    std::lock_guard<std::mutex> sperre(pty.sperre());
    // Jede zweite Zeile kam mit "CNC" zurück und ging noch einmal
    EXPECT_EQ(beamicon.zeilen, (std::vector<std::string>{"K", "%", "%", "G90", "G90", "M2", "M2"}));
}

// A path that does not exist must fail with error 8002 and a message containing the path. A port
// constructed without a device also fails with 8002.
TEST(SeriellePty, GeraetDasEsNichtGibt) {
    QtSeriellerPort port("/nirgends/tty");
    EXPECT_FALSE(port.oeffnen(1, Leitung{}));
    EXPECT_EQ(port.oeffnenFehler().nummer(), 8002);
    EXPECT_NE(std::string(port.oeffnenFehler().what()).find("/nirgends/tty"), std::string::npos);
    QtSeriellerPort ohneNummer;
    EXPECT_FALSE(ohneNummer.oeffnen(17, Leitung{}));
    EXPECT_EQ(ohneNummer.oeffnenFehler().nummer(), 8002);
}

}  // namespace
}  // namespace kelvano
