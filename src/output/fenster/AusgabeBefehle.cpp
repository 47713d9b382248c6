// Menüeintrag "G Code Speichern" und Anzeige des Beamicon-Echos im Hauptfenster.
#include "output/fenster/AusgabeBefehle.h"

#include <QAction>
#include <QLineEdit>
#include <QMetaObject>

#include "output/GCodeBefehl.h"
#include "output/fenster/G_CODE_Ausgabe.h"

namespace kelvano {

G_CODE_Ausgabe* AusgabeBefehleVerbinden(Befehlskontext& k, GCodeOptionen& optionen,
                                        const std::function<QAction*(const char*)>& aktion,
                                        QWidget* hauptfenster) {
    // The main window as parent owns the dialog, and Qt::Window makes it a separate top-level
    // window rather than an embedded widget.
    auto* dialog = new G_CODE_Ausgabe(k, optionen, hauptfenster);
    dialog->setWindowFlag(Qt::Window);
    if (QAction* a = aktion("GCodeSpeichern")) {
        // With the dialog as context, the connection ends when the dialog is destroyed. k is
        // captured by reference and must outlive it. The dialog opens only after
        // BefehlGCodeSpeichern returns true.
        QObject::connect(a, &QAction::triggered, dialog, [&k, dialog] {
            if (BefehlGCodeSpeichern(k)) dialog->oeffnen(GCodeZielMerken(k.z));
        });
    }
    return dialog;
}

std::function<void(const std::string&)> EmpfangAnzeige(QLineEdit* txtEmpfangen) {
    QPointer<QLineEdit> feld(txtEmpfangen);
    return [feld](const std::string& text) {
        if (!feld) return;
        // Each byte of text becomes one character (Latin-1).
        const QString t = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
        // From another thread the call is queued, so the field is checked again in its own thread
        // before setText.
        QMetaObject::invokeMethod(
            feld.data(),
            [feld, t] {
                if (feld) feld->setText(t);
            },
            Qt::AutoConnection);
    };
}

}  // namespace kelvano
