// Verbindung zum NC Pilot: Auswertung des Status, PufferFrei, Rahmenzähler, geschlossener Port,
// Fehlernummern, Neustarts, Grenzen des Wartens, Öffnen und Schließen.
#include "ncpilot/AUSGABE_Pilotwerk.h"

#include <gtest/gtest.h>

#include "support/SimulierteLeitung.h"

namespace kelvano {
namespace {

using test::PilotAufbau;
using test::Status;
using test::StatusBytes;

// Byte 0 is 2 and byte 1 is 16 here. EndschalterX is cleared first so the run starts with no
// switch set. The expectations then require the halt with only lamp 4 lit, and lamps 0 to 3 dark.
TEST(Pilotwerk, NotAusImStatusHaeltAnOhneDieEndschalterZuSetzen) {
    PilotAufbau a;
    a.b->zustand.EndschalterX = 0;
    a.link().StatusRahmen = Status({{0, 2}, {1, 16}});
    a.link().StatusAuswerten();
    EXPECT_TRUE(a.b->zustand.abgebrochen());
    const Anzeigewerte w = a.b->abbild.lesen();
    EXPECT_TRUE(w.lampen[4]);  // "NA" rot
    EXPECT_FALSE(w.lampen[0] || w.lampen[1] || w.lampen[2] || w.lampen[3]);
}

// Byte 1 carries 1 | 4 = 5. That sets EndschalterX and EndschalterZ, leaves EndschalterY at 0, and
// also sets the halt. The second, quiet frame then shows that StatusAuswerten only sets these
// flags and the halt and never clears them.
TEST(Pilotwerk, SchalterbitsSetzenMerkerUndHaltLoeschenAberNichts) {
    PilotAufbau a;
    a.link().StatusRahmen = Status({{0, 0}, {1, 1 | 4}});
    a.link().StatusAuswerten();
    EXPECT_EQ(a.b->zustand.EndschalterX, 1);
    EXPECT_EQ(a.b->zustand.EndschalterY, 0);
    EXPECT_EQ(a.b->zustand.EndschalterZ, 1);
    EXPECT_TRUE(a.b->zustand.abgebrochen());
    // Ein ruhiger Status setzt nichts zurück
    a.link().StatusRahmen = Status({{0, 0}});
    a.link().StatusAuswerten();
    EXPECT_EQ(a.b->zustand.EndschalterX, 1);
    EXPECT_TRUE(a.b->zustand.abgebrochen());
}

// Each position is a 32-bit little-endian two's complement value in the status frame. Bytes 3 to
// 6, all 255, give −1 for X. Bytes 7 to 10, with 1 in byte 8, give 256 for Y. Bytes 11 to 14, with
// 128 in the top byte, give −2147483648 for Z. Every value lands in both the Position and
// RefPosition fields.
TEST(Pilotwerk, PositionenAusDemStatusGeltenFuerBeideRegister) {
    PilotAufbau a;
    a.link().StatusRahmen = Status({{0, 2},
                                    {3, 255},
                                    {4, 255},
                                    {5, 255},
                                    {6, 255},
                                    {8, 1},
                                    {11, 0},
                                    {12, 0},
                                    {13, 0},
                                    {14, 128}});
    a.link().StatusAuswerten();
    EXPECT_EQ(a.pos.PositionX, -1);
    EXPECT_EQ(a.pos.RefPositionX, -1);
    EXPECT_EQ(a.pos.PositionY, 256);
    EXPECT_EQ(a.pos.RefPositionY, 256);
    EXPECT_EQ(a.pos.RefPositionZ, -2147483648LL);
    // Gezeigt wird nur, wenn AusgabeAktiv −1 ist (es ist)
    EXPECT_EQ(a.b->abbild.lesen().PositionY, 256);
}

// Byte 20 is the fill level, 21 the acknowledgement, 22 the command and 24 the busy flag. When a
// rule applies, the results match 90 minus the fill level: 30 gives 60 here, and 0 gives 90 in
// ParameterModusAusDemStatus. When no rule applies, the −99 sentinel must survive.
TEST(Pilotwerk, RegelnFuerPufferFrei) {
    struct Fall {
        int fuellstand, quittung, befehl, beschaeftigt;
        int erwartet;  // −99: unverändert
    };
    const Fall faelle[] = {
        {30, 2, 17, 1, 60},   // Quittung eines XY-Rahmens gilt auch beschäftigt
        {30, 2, 18, 1, 60},   // ebenso eines Z-Rahmens
        {30, 0, 5, 1, -99},   // fremder Befehl, beschäftigt
        {30, 0, 0, 0, 60},    // ruhig, kein Befehl
        {30, 0, 1, 0, 60},    // ruhig nach Beginn/Ende der Übertragung
        {30, 1, 1, 0, -99},   // Befehl 1 mit Quittung 1
        {30, 2, 65, 0, -99},  // Quittung von PositionSetzen
        {30, 0, 0, 1, -99},   // beschäftigt ohne Quittung
    };
    for (const Fall& f : faelle) {
        PilotAufbau a;
        // The −99 sentinel differs from any value a rule can compute, so an untouched PufferFrei
        // is visible.
        a.link().PufferFrei = -99;
        a.link().StatusRahmen = Status(
            {{0, 2}, {20, f.fuellstand}, {21, f.quittung}, {22, f.befehl}, {24, f.beschaeftigt}});
        a.link().StatusAuswerten();
        EXPECT_EQ(a.link().PufferFrei, f.erwartet)
            << f.fuellstand << " " << f.quittung << " " << f.befehl << " " << f.beschaeftigt;
        // The fill level reaches the display in every case, whether or not PufferFrei changed.
        EXPECT_EQ(a.b->abbild.lesen().Empfangspuffer, 30);
    }
}

// Restarts are counted through leitung.oeffnungen. oeffnen() makes it 1. A fill level of 100
// reopens the port (2), and the unknown mode 7 in byte 0 reopens it again (3).
TEST(Pilotwerk, VollerPufferUnbekannteBetriebsartUndUeberzaehligeBytesStartenDieVerbindungNeu) {
    PilotAufbau a;
    a.oeffnen();
    a.link().StatusRahmen = Status({{0, 0}, {20, 100}});
    a.link().StatusAuswerten();
    EXPECT_EQ(a.b->abbild.lesen().Empfangspuffer, 100);
    EXPECT_EQ(a.leitung.oeffnungen, 2);
    a.link().StatusRahmen = Status({{0, 7}});
    a.link().StatusAuswerten();
    EXPECT_EQ(a.leitung.oeffnungen, 3);
    // Zwei Rahmen warten: der erste wird gelesen, der zweite beim Neustart verworfen
    a.leitung.empfangen(StatusBytes(Status({{0, 0}, {3, 5}})) + StatusBytes(Status({{3, 9}})));
    // With two frames waiting, only the first is parsed (X becomes 5). The restart for the surplus
    // bytes then reopens the port and discards the second frame.
    a.link().StatusLesen();
    EXPECT_EQ(a.pos.PositionX, 5);
    EXPECT_EQ(a.leitung.oeffnungen, 4);
    EXPECT_EQ(a.leitung.wartend(), 0u);
    // None of these three restarts sets the halt. An error number does, as the next test shows.
    EXPECT_FALSE(a.b->zustand.abgebrochen());
}

// Mode 1 in byte 0 switches to parameter mode. With fill level 0, PufferFrei becomes 90.
TEST(Pilotwerk, ParameterModusAusDemStatus) {
    PilotAufbau a;
    a.link().StatusRahmen = Status({{0, 1}, {20, 0}});
    a.link().StatusAuswerten();
    EXPECT_TRUE(a.link().ParameterModus);
    EXPECT_EQ(a.link().PufferFrei, 90);
}

// Error number 7 in byte 26 aborts the run and produces one message. It also reopens the port once
// and sends a status request, which is 64 zero bytes.
TEST(Pilotwerk, FehlernummerHaeltAnUndWirdEinmalGemeldet) {
    PilotAufbau a;
    a.oeffnen();
    a.link().StatusRahmen = Status({{0, 2}, {26, 7}});
    a.link().StatusAuswerten();
    EXPECT_TRUE(a.b->zustand.abgebrochen());
    ASSERT_EQ(a.ui.meldungen.size(), 1u);
    EXPECT_NE(a.ui.meldungen[0].text.find("Fehler Nr. 7"), std::string::npos);
    EXPECT_EQ(a.leitung.oeffnungen, 2);  // neu geöffnet, dann eine Statusabfrage
    EXPECT_EQ(a.leitung.sendungen.back(), std::string(64, '\0'));
    // Derselbe Fehler noch einmal: keine zweite Meldung; ein anderer: ja
    a.link().StatusAuswerten();
    EXPECT_EQ(a.ui.meldungen.size(), 1u);
    a.link().StatusRahmen = Status({{0, 2}, {26, 9}});
    a.link().StatusAuswerten();
    EXPECT_EQ(a.ui.meldungen.size(), 2u);
}

// Byte 59 of each sent frame carries a counter that starts at 1 and wraps from 255 to 0, so the
// 256th frame carries 0. PufferFrei of 1000 keeps flow control out of the way for all 256 sends.
TEST(Pilotwerk, RahmenZaehlerLaeuftNach255AufNull) {
    PilotAufbau a;
    a.oeffnen();
    a.link().PufferFrei = 1000;  // keine Flusssteuerung
    for (int i = 1; i <= 256; ++i) {
        a.link().SendeRahmen[0] = 2;
        a.link().SendeRahmen[1] = 17;
        a.link().RahmenSenden();
    }
    const auto r = a.rahmen();
    ASSERT_EQ(r.size(), 256u);
    EXPECT_EQ(r[0][59], 1);
    EXPECT_EQ(r[254][59], 255);
    EXPECT_EQ(r[255][59], 0);
    // Nach jedem Senden ist der Rahmen leer
    EXPECT_EQ(a.link().SendeRahmen, Senderahmen{});
}

// The port is never opened here. Two send attempts yield exactly one message, the halt is set, and
// nothing reaches the line.
TEST(Pilotwerk, GeschlossenerPortMeldetEinmalUndSetztDenHalt) {
    PilotAufbau a;
    a.link().RahmenSenden();
    a.link().RahmenSenden();
    ASSERT_EQ(a.ui.meldungen.size(), 1u);
    EXPECT_EQ(a.ui.meldungen[0].text, "port ist nicht offen NOT AUS wird gesetzt");
    EXPECT_TRUE(a.b->zustand.abgebrochen());
    EXPECT_TRUE(a.leitung.sendungen.empty());
}

// The port number comes from ComPortNcPilot, and the line settings depend on the machine type.
// NCPilot uses 115200 baud, no RTS/CTS and a 512-byte send buffer, and bytes already waiting
// ("Rest") are flushed. Beamicon uses 57600 baud with RTS/CTS, discards null bytes and sends
// "K\r". RichtungTakt leaves the port closed.
TEST(Pilotwerk, OeffnenMitDenLeitungenDerForm) {
    PilotAufbau nc;
    nc.d.ComPortNcPilot = 5;
    nc.leitung.empfangen("Rest");
    nc.oeffnen();
    EXPECT_EQ(nc.leitung.portNummer, 5);
    EXPECT_EQ(nc.leitung.leitung.einstellungen, "115200,N,8,1");
    EXPECT_FALSE(nc.leitung.leitung.rtsCts);
    EXPECT_EQ(nc.leitung.leitung.sendepuffer, 512u);
    EXPECT_EQ(nc.leitung.wartend(), 0u);  // nach dem Öffnen geleert
    EXPECT_EQ(nc.link().geoeffnetFuer(), NCPilot);

    PilotAufbau beamicon(Beamicon);
    beamicon.oeffnen();
    EXPECT_EQ(beamicon.leitung.leitung.einstellungen, "57600,N,8,1");
    EXPECT_TRUE(beamicon.leitung.leitung.rtsCts);
    EXPECT_TRUE(beamicon.leitung.leitung.nullBytesVerwerfen);
    EXPECT_EQ(beamicon.leitung.sendungen, std::vector<std::string>{"K\r"});

    PilotAufbau andere(RichtungTakt);
    andere.oeffnen();
    EXPECT_FALSE(andere.leitung.offen());
}

// PortSchliessen leaves received bytes waiting (3 after "abc"). Only the next PortOeffnen discards
// them.
TEST(Pilotwerk, SchliessenBehaeltEmpfangenesOeffnenLeertEs) {
    PilotAufbau a;
    a.oeffnen();
    a.leitung.empfangen("abc");
    a.link().PortSchliessen();
    EXPECT_EQ(a.leitung.wartend(), 3u);
    a.link().PortOeffnen();
    EXPECT_EQ(a.leitung.wartend(), 0u);
}

// A failed open gives two messages in order: an error titled "Fehler" containing 8002, then an
// information message asking to change the COM port.
TEST(Pilotwerk, PortDerNichtAufgehtMeldetFehlerUndBitteComAendern) {
    PilotAufbau a;
    a.leitung.oeffnenGelingt = false;
    a.oeffnen();
    ASSERT_EQ(a.ui.meldungen.size(), 2u);
    EXPECT_EQ(a.ui.meldungen[0].titel, "Fehler");
    EXPECT_NE(a.ui.meldungen[0].text.find("Fehler # 8002"), std::string::npos);
    EXPECT_EQ(a.ui.meldungen[1].text, "Port wurde nicht geöffnet\nBitte COM ändern");
    EXPECT_EQ(a.ui.meldungen[1].symbol, Symbol::Information);
}

// Die Flusssteuerung wartet auf Platz; eine Steuerung, die schweigt, Unsinn sendet oder Fehler
// meldet, beendet das Warten mit Halt und Meldung, nie ohne Ende
TEST(Pilotwerk, FlusssteuerungEndetBeiSchweigenUnsinnUndFehler) {
    // Each case installs an NcPilotStoerung in the simulated device and names the message fragment
    // it must end with.
    struct Fall {
        const char* name;
        NcPilotStoerung stoerung;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"stumm", {0, 0, false, true}, "antwortet nicht"},
        {"Unsinn", {0, 0, true, false}, "antwortet nicht"},
        {"Fehler", {4, 0, false, false}, "Fehler Nr. 4"},
    };
    for (const Fall& f : faelle) {
        PilotAufbau a;
        a.oeffnen();
        a.geraet.stoerung = f.stoerung;
        a.link().SendeRahmen[0] = 2;
        a.link().SendeRahmen[1] = 17;
        // The simulated clock is read before sending so the wait can be bounded. It counts
        // nanoseconds, as the 1.8e9 for about 2 s further down shows, so the bound below is 20 s.
        const uint64_t beginn = a.uhr.jetzt();
        a.link().RahmenSenden();  // PufferFrei 0 → −1: Flusssteuerung
        EXPECT_TRUE(a.b->zustand.abgebrochen()) << f.name;
        ASSERT_FALSE(a.ui.meldungen.empty()) << f.name;
        EXPECT_NE(a.ui.meldungen.back().text.find(f.meldung), std::string::npos) << f.name;
        EXPECT_LE(a.uhr.jetzt() - beginn, 20'000'000'000ull) << f.name;
    }
}

// Flow control must wait for the acknowledgement of a frame that is still running. PufferFrei ends
// at 89, one below 90 for the buffered frame, without a halt and after at least one status query.
TEST(Pilotwerk, FlusssteuerungWartetAufQuittung) {
    PilotAufbau a;
    a.oeffnen();
    a.link().SendeRahmen = Senderahmen{2, 17, 0, 0, 0, 0, 1, 1};
    a.link().ZahlEintragen(1, 100000, 0);  // läuft noch, wenn gefragt wird
    a.link().RahmenSenden();
    EXPECT_EQ(a.link().PufferFrei, 89);  // der gepufferte Rahmen, quittiert
    EXPECT_FALSE(a.b->zustand.abgebrochen());
    EXPECT_GE(a.geraet.statusAbfragen, 1);
}

// PositionSetzen writes X, Y and Z as 32-bit values at bytes 8, 12 and 16, with 1 in byte 7, and
// the device takes X 1000. 3e9 does not fit 32 bits, so the call returns false and sends nothing.
// NcReferenzfahrt sends one frame with header 2, 49, 4, 2, 1, 0, 3, followed by another
// PositionSetzen frame, raising the count to 2.
TEST(Pilotwerk, PositionSetzenUndReferenzfahrt) {
    PilotAufbau a;
    a.oeffnen();
    a.link().PufferFrei = 90;
    ASSERT_TRUE(a.link().PositionSetzen(1000, -1, 5, 0));
    auto r = a.rahmen(BefehlPositionSetzen);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(ZahlLesen(&r[0][8]), 1000);
    EXPECT_EQ(ZahlLesen(&r[0][12]), -1);
    EXPECT_EQ(ZahlLesen(&r[0][16]), 5);
    EXPECT_EQ(r[0][7], 1);
    EXPECT_EQ(a.geraet.position()[0], 1000);
    // Zu groß für 32 Bit: nichts gesendet, Meldung
    EXPECT_FALSE(a.link().PositionSetzen(3e9, 0, 0, 0));
    EXPECT_EQ(a.rahmen(BefehlPositionSetzen).size(), 1u);

    a.link().NcReferenzfahrt();
    r = a.rahmen(BefehlRefFahren);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ((std::vector<int>{r[0][0], r[0][1], r[0][2], r[0][3], r[0][4], r[0][5], r[0][6]}),
              (std::vector<int>{2, 49, 4, 2, 1, 0, 3}));
    EXPECT_EQ(a.rahmen(BefehlPositionSetzen).size(), 2u);
}

// At 1000 steps/s, 2000 steps take 2 s. The wait must last at least 1.8 s of simulated time
// instead of ending on a status without a frame, and it must finish with X at 2000 and PufferFrei
// back at 90.
TEST(Pilotwerk, WartenAufLeerenPufferNimmtKeinenFehlendenRahmenAlsLeer) {
    PilotAufbau a;
    a.oeffnen();
    a.geraet.tempo = 1000;  // Schritte/s
    a.link().PufferFrei = 90;
    a.link().SendeRahmen = Senderahmen{2, 17, 0, 0, 0, 0, 1, 1};
    a.link().ZahlEintragen(1, 2000, 0);  // 2 s Arbeit
    a.link().RahmenSenden();
    const uint64_t beginn = a.uhr.jetzt();
    ASSERT_TRUE(a.link().AufLeerenPufferWarten(200));
    EXPECT_GE(a.uhr.jetzt() - beginn, 1'800'000'000ull);
    EXPECT_EQ(a.pos.PositionX, 2000);
    EXPECT_EQ(a.link().PufferFrei, 90);
}

}  // namespace
}  // namespace kelvano
