// Fortschrittszeile: Aufbau der Zeile, höchstens zehn Bilder je Sekunde, Löschen vor Meldungen.
#include "app/cli/Fortschrittszeile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvano {
namespace {

using namespace std::chrono_literals;

class FortschrittszeileTest : public ::testing::Test {
  protected:
    Fortschrittszeile::Zeitpunkt jetzt{1h};
    std::vector<std::string> bilder;
    Fortschrittszeile zeile{[this](std::string_view s) { bilder.emplace_back(s); },
                            [this] { return jetzt; }, 80};
};

struct Fall {
    const char* name;
    long long erledigt, gesamt;
    const char* einheit;  // nullptr: Anteil, sonst Zähler
    int breite;
    const char* erwartet;
};

TEST(Fortschrittszeile, TextJeStand) {
    const Fall faelle[] = {
        {"Daten werden geladen", 5, 10, nullptr, 80,
         "Daten werden geladen  [##########          ]  50 %"},
        {"Fahrt", 0, 3, nullptr, 80, "Fahrt  [                    ]   0 %"},
        {"Fahrt", 7, 3, nullptr, 80, "Fahrt  [####################] 100 %"},
        {"Daten werden geladen", 1234, 0, "Objekte", 80, "Daten werden geladen  1234 Objekte"},
        // Zu schmal: der Name wird gekürzt, ohne ein Umlautzeichen zu zerschneiden, und die
        // letzte Spalte bleibt frei
        {"Doppelte Punkte werden gelöscht", 1, 2, nullptr, 58,
         "Doppelte Punkte werden gelö  [##########          ]  50 %"},
        {"Doppelte Punkte werden gelöscht", 1, 2, nullptr, 20, "Doppelte Punkte wer"},
    };
    for (const Fall& f : faelle) {
        Fortschrittszeile zeile([](std::string_view) {},
                                [] { return std::chrono::steady_clock::now(); }, f.breite);
        zeile.schritt(f.name);
        if (f.einheit)
            zeile.anzahl(f.erledigt, f.einheit);
        else
            zeile.anteil(f.erledigt, f.gesamt);
        EXPECT_EQ(zeile.text(), f.erwartet) << f.name << " " << f.erledigt << "/" << f.gesamt;
    }
}

TEST_F(FortschrittszeileTest, HoechstensZehnBilderJeSekunde) {
    zeile.schritt("Linien verbinden");
    ASSERT_EQ(bilder.size(), 1u);
    EXPECT_EQ(bilder[0], "\rLinien verbinden");
    // Tausend Stände in 99 ms: kein weiteres Bild
    for (int i = 1; i <= 1000; ++i) {
        zeile.anteil(i, 2000);
        if (i % 10 == 0) jetzt += 1ms;
    }
    EXPECT_EQ(bilder.size(), 1u);
    // 100 ms nach dem letzten Bild zeigt der nächste Stand den neuesten Wert
    zeile.anteil(1500, 2000);
    ASSERT_EQ(bilder.size(), 2u);
    EXPECT_EQ(bilder[1], "\rLinien verbinden  [###############     ]  75 %");
    // Ein neuer Schritt erscheint sofort und überschreibt die längere alte Zeile ganz
    zeile.schritt("Fahrt");
    ASSERT_EQ(bilder.size(), 3u);
    EXPECT_EQ(bilder[2], "\rFahrt" + std::string(bilder[1].size() - 1 - 5, ' '));
}

TEST_F(FortschrittszeileTest, MeldungUndEndeLoeschenDieZeile) {
    // Nichts gezeichnet: nichts zu löschen
    zeile.fertig();
    zeile.unterbrechen();
    EXPECT_TRUE(bilder.empty());

    zeile.schritt("Fahrt");
    zeile.unterbrechen();
    ASSERT_EQ(bilder.size(), 2u);
    EXPECT_EQ(bilder[1], "\r     \r");
    // Nach der Meldung steht die Zeile beim nächsten Stand sofort wieder da
    zeile.anteil(1, 2);
    ASSERT_EQ(bilder.size(), 3u);
    EXPECT_EQ(bilder[2], "\rFahrt  [##########          ]  50 %");
    zeile.fertig();
    EXPECT_EQ(bilder.back(), "\r" + std::string(bilder[2].size() - 1, ' ') + "\r");
    // Ein Stand ohne Schritt zeigt nichts
    const size_t vorher = bilder.size();
    jetzt += 1s;
    zeile.anteil(2, 2);
    EXPECT_EQ(bilder.size(), vorher);
}

TEST(Fortschrittszeile, StilleZeileSchreibtNie) {
    Fortschrittszeile still;
    EXPECT_FALSE(still.aktiv());
    still.schritt("Daten werden geladen");
    still.anteil(1, 2);
    EXPECT_EQ(still.text(), "");
}

}  // namespace
}  // namespace kelvano
