// Nahtstellen des Kerns für die Kommandozeile: Meldungen auf die Standardfehlerausgabe,
// Fortschritt.
#pragma once

#include <string>

#include "app/cli/Fortschrittszeile.h"
#include "core/Anzeige.h"
#include "core/Oberflaeche.h"
#include "files/Zusammenfassen.h"

namespace kelvano {

// Meldungen, die das Fenster als Kasten zeigt, gehen auf die Standardfehlerausgabe ("Titel: Text");
// eine stehende Fortschrittszeile wird vorher gelöscht. Ja/Nein-Fragen beantwortet der Aufruf;
// mit fragenZeigen stehen sie samt Antwort ebenfalls dort.
class CliOberflaeche : public Oberflaeche {
  public:
    explicit CliOberflaeche(Fortschrittszeile& fortschritt, bool antwort = false,
                            bool fragenZeigen = false)
        : fortschritt_(fortschritt), antwort_(antwort), fragenZeigen_(fragenZeigen) {}
    void meldung(const std::string& text, const std::string& titel, Symbol) override;
    bool frageJaNein(const std::string& text, const std::string& titel, Symbol s) override {
        if (fragenZeigen_) meldung(text + (antwort_ ? " Ja" : " Nein"), titel, s);
        return antwort_;
    }
    void ereignisseVerarbeiten() override {}
    void mauszeigerSetzen(int) override {}
    void pause(int millisekunden) override;

  private:
    Fortschrittszeile& fortschritt_;
    bool antwort_;
    bool fragenZeigen_;
};

// Was das Hauptfenster während eines langen Befehls zeigt, als Fortschrittszeile: das
// Meldungsfeld ("Daten werden geladen") ist der Schritt, "Anzahl :" der Zähler des Lesens.
// Nach objekteErwarten(n) zählt jedes "Auswahl :" ein Objekt von n (Konturen rechnen).
class FortschrittsAnzeige : public StilleAnzeige {
  public:
    explicit FortschrittsAnzeige(Fortschrittszeile& zeile) : zeile_(zeile) {}
    void meldungsfeld(const std::string& text) override;
    void anzahlZeigen(const std::string& text) override;
    void auswahlZeigen(const std::string& text) override;
    void objekteErwarten(long long n) {
        erwartet_ = n;
        gezaehlt_ = 0;
    }

  private:
    Fortschrittszeile& zeile_;
    long long erwartet_ = 0, gezaehlt_ = 0;
};

// Das Fortschrittsfenster des Zusammenfassens als Schritt "Linien verbinden"; nie abgebrochen
class FortschrittsFenster : public Fortschrittsfenster {
  public:
    explicit FortschrittsFenster(Fortschrittszeile& zeile) : zeile_(zeile) {}
    void zeigen() override { zeile_.schritt("Linien verbinden"); }
    void werte(int erstesObjekt, int, int n) override { zeile_.anteil(erstesObjekt, n); }
    bool abgebrochen() const override { return false; }
    void schliessen() override { zeile_.fertig(); }

  private:
    Fortschrittszeile& zeile_;
};

}  // namespace kelvano
