// Gemeinsames der Bearbeitungsfenster: Zahlenfelder mit Vorgabe und Enter-Weiterschaltung,
// Sperre des Hauptfensters, solange ein Fenster offen ist.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <functional>
#include <string>

#include "core/Befehlskontext.h"
#include "core/Zahlen.h"

namespace kelvano {

// Macht feld zum Zahlenfeld: Tastenfilter, ganz markiert beim Betreten, leer verlassen gibt
// vorgabe(), Enter springt mit weiter() zum nächsten Feld oder Knopf
void ZahlenFeldEinrichten(QLineEdit* feld, std::function<QString()> vorgabe,
                          std::function<void()> weiter);

// Deutsche Zahl aus dem Feld, genau wie getippt; kein Zahltext: Laufzeitfehler 13
Genau FeldZahl(const QLineEdit* feld);

// Zahltext für Felder und Beschriftungen ("12,5")
QString ZahlAnzeige(double wert);

// Fenster der Bearbeitung: sperrt das Hauptfenster beim Zeigen und gibt es beim Schließen
// wieder frei, wie auch immer es schließt
class Bearbeitungsfenster : public QDialog {
    Q_OBJECT
  public:
    Bearbeitungsfenster(Befehlskontext& k, const char* objektName, const char* titel,
                        QWidget* eltern);

  protected:
    void showEvent(QShowEvent* ereignis) override;
    // Führt ok aus; ein Fehler (kein Zahltext) wird gemeldet und das Fenster bleibt offen
    void okAusfuehren(const std::function<void()>& ok);

    Befehlskontext& k_;

  private:
    bool gesperrt_ = false;
};

}  // namespace kelvano
