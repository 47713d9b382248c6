// Nahtstelle zu den Diensten des Hauptfensters, die die Befehle des Kerns brauchen.
#pragma once

#include <string>

namespace kelvano {

// Menüeinträge, deren Freigabe die Befehle ändern
enum class MenueEintrag { Speichern, SpeichernUnter, GCodeSpeichern };

class Hauptfenster {
  public:
    virtual ~Hauptfenster() = default;
    virtual void titelSetzen(const std::string& titel) = 0;
    virtual void menueFreigeben(MenueEintrag eintrag, bool frei) = 0;
    // Macht den Eintrag "Daten ein / aus" sichtbar
    virtual void datenAnsichtFreischalten() = 0;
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
    // Sperrt das Hauptfenster (während ein Dialog oder eine lange Schleife läuft)
    virtual void sperren(bool gesperrt) = 0;
    // Wechselt zwischen Punkt- und Konturbearbeitung
    virtual void modusWechseln() = 0;
    // Öffnet das Fenster der Materialdaten wie der Knopf "Materialdaten"
    virtual void materialFensterOeffnen() = 0;
};

// Hauptfenster, das es nicht gibt: für die Kommandozeile, Messungen und Fuzzer
class StillesHauptfenster : public Hauptfenster {
  public:
    void titelSetzen(const std::string&) override {}
    void menueFreigeben(MenueEintrag, bool) override {}
    void datenAnsichtFreischalten() override {}
    void meldungsfeld(const std::string&) override {}
    void anzahlZeigen(const std::string&) override {}
    void auswahlZeigen(const std::string&) override {}
    void punktNrZeigen(const std::string&) override {}
    void positionZeigen(const std::string&, const std::string&) override {}
    void neuZeichnen() override {}
    void ansichtZuruecksetzen() override {}
    void zeichenbereichZeigen() override {}
    void sperren(bool) override {}
    void modusWechseln() override {}
    void materialFensterOeffnen() override {}
};

}  // namespace kelvano
