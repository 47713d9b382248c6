// Die gemeinsame Fehlermeldung: Text mit der Zeile für Fehler 75, und was ein Befehl abfängt.
#include "core/Fehlermeldung.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kelvano {
namespace {

TEST(FehlerText, Fehler75BeginntMitSchreibgeschuetzt) {
    EXPECT_EQ(FehlerText(Laufzeitfehler(75)),
              "Datei ist schreibgeschützt\nFehler # 75 wurde ausgelöst von Kelvano XP 2006\n"
              "Fehler beim Zugriff auf Pfad/Datei");
    EXPECT_EQ(FehlerText(Laufzeitfehler(13)),
              "Fehler # 13 wurde ausgelöst von Kelvano XP 2006\nTypen unverträglich");
}

// Kein Fehler eines Befehls darf aus ihm heraus in die Ereignisschleife gelangen
TEST(Abgefangen, JederFehlerWirdZumLaufzeitfehler) {
    struct Fall {
        void (*werfen)();
        int nummer;
    } faelle[] = {
        {[] { throw Laufzeitfehler(53); }, 53},
        {[] { throw std::bad_alloc(); }, 7},
        {[] { throw std::out_of_range("x"); }, 51},
    };
    for (const Fall& f : faelle) {
        int gemeldet = 0;
        EXPECT_FALSE(Abgefangen(f.werfen, [&](const Laufzeitfehler& l) { gemeldet = l.nummer(); }));
        EXPECT_EQ(gemeldet, f.nummer);
    }
    EXPECT_TRUE(Abgefangen([] {}, [](const Laufzeitfehler&) { ADD_FAILURE(); }));
}

}  // namespace
}  // namespace kelvano
