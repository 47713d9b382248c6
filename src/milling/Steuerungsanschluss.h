// Was die Handsteuerung mit NC Pilot (Ausgabeform 4) und Beamicon (Form 7) über die serielle
// Verbindung tut: eine Nahtstelle, die die Verbindung selbst ausfüllt. Ohne sie meldet jede
// Funktion, dass die Verbindung noch fehlt, und tut nichts.
#pragma once

#include <string>

#include "milling/Maschinenraum.h"

namespace kelvano {

// Alle Aufrufe laufen im Maschinenfaden, in einer Arbeit der Handsteuerung.
class Steuerungsanschluss {
  public:
    virtual ~Steuerungsanschluss() = default;

    // false: es gibt die Verbindung noch nicht (die Handsteuerung meldet dann nichts weiter)
    virtual bool vorhanden() const { return true; }

    // Form 4, alle 330 ms: StatusAbfragen und StatusLesen (die Positionen zeigt die
    // Handsteuerung danach selbst)
    virtual void statusAbfragen(Maschine& m) = 0;
    // Form 4: PositionSetzen(x, y, z, c), Schritte; die Steuerung übernimmt sie als ihre Lage.
    // false: ein Wert passte nicht in den Rahmen (gemeldet), die Lage bleibt
    virtual bool positionSetzen(Maschine& m, double x, double y, double z, double c) = 0;
    // Form 4: "Referenz-Punkt anfahren" (NcReferenzfahrt)
    virtual void ncReferenzfahrt(Maschine& m) = 0;
    // Form 4, vor einer einzelnen Fahrt: BewegungsAnzahl = 5, damit sie als eigener Rahmen
    // sofort gesendet wird
    virtual void einzelneFahrt(Maschine& m) = 0;
    // Form 7: ist die serielle Verbindung offen?
    virtual bool portOffen(Maschine& m) = 0;
    // Form 7: eine Zeile des G-Code-Stroms senden (StreamZeile; sie macht "," zu ".")
    virtual void streamZeile(Maschine& m, const std::string& zeile) = 0;
    // Formen 4 und 7, "Zurücksetzen NOT-AUS": PortSchliessen, 200 ms, PortOeffnen
    virtual void portNeuOeffnen(Maschine& m) = 0;
};

// Meldung, solange es die Verbindung noch nicht gibt
extern const char* const SteuerungFehltText;

// Die Vorgabe, bis die Verbindung eingebaut ist: jede Funktion meldet SteuerungFehltText und tut
// nichts; die Abfrage im Takt meldet es nur beim ersten Mal
class KeinSteuerungsanschluss : public Steuerungsanschluss {
  public:
    bool vorhanden() const override { return false; }
    void statusAbfragen(Maschine& m) override;
    bool positionSetzen(Maschine& m, double, double, double, double) override {
        fehlt(m);
        return false;
    }
    void ncReferenzfahrt(Maschine& m) override { fehlt(m); }
    void einzelneFahrt(Maschine& m) override { fehlt(m); }
    bool portOffen(Maschine& m) override {
        fehlt(m);
        return false;
    }
    void streamZeile(Maschine& m, const std::string&) override { fehlt(m); }
    void portNeuOeffnen(Maschine& m) override { fehlt(m); }

  private:
    static void fehlt(Maschine& m);
    bool taktGemeldet_ = false;  // nur im Maschinenfaden benutzt
};

// Die Verbindung selbst: NC Pilot über den Link und Fräsdatenstrom der Maschine, Beamicon über
// ihre serielle Schnittstelle
class SeriellerSteuerungsanschluss : public Steuerungsanschluss {
  public:
    void statusAbfragen(Maschine& m) override;
    bool positionSetzen(Maschine& m, double x, double y, double z, double c) override;
    void ncReferenzfahrt(Maschine& m) override;
    void einzelneFahrt(Maschine& m) override;
    bool portOffen(Maschine& m) override;
    void streamZeile(Maschine& m, const std::string& zeile) override;
    void portNeuOeffnen(Maschine& m) override;
};

}  // namespace kelvano
