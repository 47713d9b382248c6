// Richtung / Takt: das Richtungsbyte ohne Schrittbits kommt nur aus dem Stand (RampenIndex unter
// 5, nach dem Rampenschritt des gemeinsamen Anfangs). Nur über Bewegung, Verfahren und den
// simulierten Port.
#include <gtest/gtest.h>

#include "motion/Bewegung.h"
#include "motion/SimulierteUhr.h"
#include "motion/SimulierterPort.h"
#include "support/Fakes.h"

namespace kelvano {
namespace {

// Bytes an den Datenport bei einer Fahrt von 3 Schritten X rückwärts, die mit RampenIndex i
// beginnt; der gemeinsame Anfang jedes Treibers macht daraus mit einem Rampenschritt i + 1
std::vector<int> Datenbytes(int32_t rampenIndex) {
    Maschinen_Daten d;
    d.AusgabeForm = RichtungTakt;
    Positionen pos;
    SimulierteUhr uhr(100);
    SimulierterPort port(&uhr);
    port.eingangSetzen(static_cast<uint16_t>(d.LptAdresse + 1), 0x78);  // kein Schalter
    test::FakeOberflaeche ui;
    Bewegung b(d, pos, port, uhr, ui);
    b.geschwindigkeiten.EilgangSetzen();
    b.zustand.FahrRichtungX = -1;
    b.geschwindigkeiten.RampenIndex = rampenIndex;
    b.fahren.Verfahren(3, 0, 0);
    std::vector<int> bytes;
    for (const PortEintrag& e : port.protokoll())
        if (e.port == d.LptAdresse) bytes.push_back(e.wert);
    return bytes;
}

TEST(RichtungTaktRampenIndex, RichtungsbyteNurAusDemStand) {
    // X rückwärts: Richtungsbits 4 | 16 (Y und Z vorwärts), Schritt X ist Bit 1
    const int richtung = 4 | 16, schritt = richtung | 2;
    const std::vector<int> ausDemStand = {richtung, schritt, richtung, schritt,
                                          richtung, schritt, richtung, richtung};
    // Der Treiber sieht 2 und 4: aus dem Stand
    EXPECT_EQ(Datenbytes(1), ausDemStand);
    EXPECT_EQ(Datenbytes(3), ausDemStand);
    // Er sieht 5 und 6: die Achse fährt schon, der erste Schritt kommt sofort
    const std::vector<int> inDerFahrt(ausDemStand.begin() + 1, ausDemStand.end());
    EXPECT_EQ(Datenbytes(4), inDerFahrt);
    EXPECT_EQ(Datenbytes(5), inDerFahrt);
}

}  // namespace
}  // namespace kelvano
