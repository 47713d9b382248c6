// Nahtstelle zu dem, was das Hauptfenster vom Zustand zeigt: Titel, Rahmenfelder, Zeichnung, Modus.
#pragma once

#include <string>

namespace kelvano {

class Anzeige {
  public:
    virtual ~Anzeige() = default;
    virtual void titelSetzen(const std::string& titel) = 0;
    // Meldungsfeld im Zeichenbereich ("Daten werden geladen"); leer verbirgt es.
    // Der Text wird sofort gezeichnet.
    virtual void meldungsfeld(const std::string& text) = 0;
    // Felder des Rahmens "Objekt"; sofort gezeichnet
    virtual void anzahlZeigen(const std::string& text) = 0;   // "Anzahl :"
    virtual void auswahlZeigen(const std::string& text) = 0;  // "Auswahl :"
    virtual void punktNrZeigen(const std::string& text) = 0;  // "PunktNr." (Zeil_NR)
    // Felder X_Pos und Y_Pos des Rahmens "Position"
    virtual void positionZeigen(const std::string& x, const std::string& y) = 0;
    // Zeichnet die Zeichnung neu (tut nichts, solange das Zeichnen gesperrt ist)
    virtual void neuZeichnen() = 0;
    // Ansicht auf den ganzen Zeichenbereich, Rollbalken verborgen
    virtual void ansichtZuruecksetzen() = 0;
    // Zeigt den Zeichenbereich statt der Datenansicht
    virtual void zeichenbereichZeigen() = 0;
    // Zeigt den Bearbeitungsmodus (0 Punkt-, 1 Konturbearbeitung): Knopf, Leisten, Menüs
    virtual void modusZeigen(int konturModus) = 0;
};

// Nahtstelle zur Bedienbarkeit des Hauptfensters: Menüeinträge und Sperre
class Bedienung {
  public:
    virtual ~Bedienung() = default;
    // Gibt den Menüeintrag mit diesem Objektnamen frei oder sperrt ihn ("Speichern", ...)
    virtual void menueFreigeben(const std::string& objektName, bool frei) = 0;
    // Macht den Eintrag "Daten ein / aus" sichtbar
    virtual void datenAnsichtFreischalten() = 0;
    // Sperrt Menüs, Knöpfe und Zeichenbefehle des Hauptfensters (Dialog oder lange Schleife)
    virtual void sperren(bool gesperrt) = 0;
};

// Anzeige und Bedienung, die es nicht gibt: für die Kommandozeile, Messungen und Fuzzer
class StilleAnzeige : public Anzeige, public Bedienung {
  public:
    void titelSetzen(const std::string&) override {}
    void meldungsfeld(const std::string&) override {}
    void anzahlZeigen(const std::string&) override {}
    void auswahlZeigen(const std::string&) override {}
    void punktNrZeigen(const std::string&) override {}
    void positionZeigen(const std::string&, const std::string&) override {}
    void neuZeichnen() override {}
    void ansichtZuruecksetzen() override {}
    void zeichenbereichZeigen() override {}
    void modusZeigen(int) override {}
    void menueFreigeben(const std::string&, bool) override {}
    void datenAnsichtFreischalten() override {}
    void sperren(bool) override {}
};

}  // namespace kelvano
