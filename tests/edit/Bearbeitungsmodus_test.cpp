// Freigaben der Menüeinträge und Werkzeugleisten im Punkt- und im Konturmodus.
#include "edit/Bearbeitungsmodus.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvano {
namespace {

// Each row names an entry and whether EintragFrei reports it enabled in mode 0 (point mode) and
// mode 1 (contour mode); rows with true and true stay enabled in both.
TEST(Bearbeitungsmodus, FreigabenJeModus) {
    struct Fall {
        const char* name;
        bool punkt, kontur;
    } faelle[] = {
        {"ObjektHinten", false, true},
        {"ObjektRichtung", false, true},
        {"Objekteinvor", false, true},
        {"ObjektKonturDrehen", false, true},
        {"M_Punkt_Plus", true, false},
        {"M_Punkt_minus", true, false},
        {"M_Punkt_trennen", true, false},
        {"M_Punkt_verbinden", true, false},
        {"M_Punkte_doppelte_loeschen", true, false},
        {"OpjeckteSkalieren", true, false},
        {"OpjeckteDrehen", true, false},
        {"Opjektspiegeln", true, false},
        {"PunkteAutomatischVerbinden", true, true},
        {"PunktVor", true, true},
        {"PunktZurueck", true, true},
        {"PunktVerschieben", true, true},
        {"ObjektVor", true, true},
        {"ObjektZurueck", true, true},
        {"ObjektKopieren", true, true},
        {"ObjektVerschieben", true, true},
        {"toul06", true, false},
        {"toul03", true, false},
        {"toul02", false, true},
    };
    for (const Fall& f : faelle) {
        // On failure the entry name is streamed into the message, so the failing row can be found.
        EXPECT_EQ(EintragFrei(f.name, 0), f.punkt) << f.name;
        EXPECT_EQ(EintragFrei(f.name, 1), f.kontur) << f.name;
    }
    // Jeder Knopf steht für einen Eintrag der Tabelle
    for (const KnopfEintrag& k : BearbeitungsKnoepfe()) {
        bool bekannt = false;
        for (const ModusEintrag& m : BearbeitungsMenues())
            bekannt = bekannt || std::string(m.objektName) == k.menue;
        EXPECT_TRUE(bekannt) << k.knopf;
    }
}

}  // namespace
}  // namespace kelvano
