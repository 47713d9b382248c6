// Verdrahtung der Ausgabe mit dem Hauptfenster: Menüeintrag "G Code Speichern", Empfangsfeld.
#pragma once

#include <QPointer>
#include <functional>
#include <string>

#include "core/Befehlskontext.h"
#include "output/GCodeOptionen.h"

class QAction;
class QLineEdit;
class QWidget;

namespace kelvano {

class G_CODE_Ausgabe;

// Verbindet den Menüeintrag mit dem Objektnamen "GCodeSpeichern" mit BefehlGCodeSpeichern und
// öffnet danach den nicht modalen Dialog G_CODE_Ausgabe (ein Fenster, das dem Hauptfenster
// gehört). k und optionen müssen so lange leben wie das Hauptfenster. Gibt den Dialog zurück.
G_CODE_Ausgabe* AusgabeBefehleVerbinden(Befehlskontext& k, GCodeOptionen& optionen,
                                        const std::function<QAction*(const char*)>& aktion,
                                        QWidget* hauptfenster);

// Anzeige für AUSGABE_Beamicon::txtEmpfangen: setzt den Text des Feldes, auch wenn der Aufruf
// von einem anderen Faden kommt; ein schon zerstörtes Feld wird übergangen.
std::function<void(const std::string&)> EmpfangAnzeige(QLineEdit* txtEmpfangen);

}  // namespace kelvano
