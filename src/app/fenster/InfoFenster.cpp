// Baut das Info-Fenster; "&OK", Enter, Esc und das Schließfeld schließen es.
#include "app/fenster/InfoFenster.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace kelvano {
namespace {

constexpr int Breite = 420;  // Pixel

}  // namespace

// Static, so the text is available without building the dialog; the compile-time KELVANO_VERSION
// string replaces %1.
QString InfoFenster::VersionsText() {
    return QString("Version %1 vom 01.08.2005").arg(QStringLiteral(KELVANO_VERSION));
}

// Every widget gets this dialog as parent, so Qt deletes them with it. The order of addWidget
// calls fixes the order from top to bottom: title, version, description, warning, disclaimer
// heading, disclaimer text, button.
InfoFenster::InfoFenster(QWidget* eltern) : QDialog(eltern) {
    setObjectName("Info");
    setWindowTitle("Info");
    auto* layout = new QVBoxLayout(this);

    auto* titel = new QLabel("Kelvano 2005", this);
    // The font is copied from the label and changed, so the larger bold size applies only to the
    // title.
    QFont f = titel->font();
    f.setPointSize(16);
    f.setBold(true);
    titel->setFont(f);
    titel->setObjectName("Titel");
    layout->addWidget(titel);

    auto* version = new QLabel(VersionsText(), this);
    version->setObjectName("Versionstext");
    layout->addWidget(version);

    auto* beschreibung = new QLabel(
        QString::fromUtf8(
            "Kelvano liest Plotterdateien (HPGL) und CAD-Zeichnungen (DXF) in eine Punkttabelle, "
            "lässt die Objekte bearbeiten, rechnet die Werkzeugbahn mit Radiuskorrektur und "
            "schreibt daraus ein G-Code-Programm oder fräst die Arbeit selbst über die "
            "Schrittmotoren der Maschine."),
        this);
    beschreibung->setObjectName("Beschreibung");
    // Word wrap lets the long text break at the fixed width, and it gives the layout a height that
    // depends on the width, which the sizing at the end uses.
    beschreibung->setWordWrap(true);
    layout->addWidget(beschreibung);

    auto* warnung =
        new QLabel(QString::fromUtf8("Achtung : Alle Geräte von den LPT Ports entfernen\n"
                                     " es könnte sonst zur Zerstörung dieser kommen"),
                   this);
    warnung->setObjectName("Warnung");
    // fw is kept and reused for the disclaimer heading, which gets the bold font but not the red
    // style sheet.
    QFont fw = warnung->font();
    fw.setBold(true);
    warnung->setFont(fw);
    warnung->setStyleSheet("color: #c00000;");
    layout->addWidget(warnung);

    auto* haftung = new QLabel("Haftungsausschluss", this);
    haftung->setObjectName("Haftungsausschluss");
    haftung->setFont(fw);
    layout->addWidget(haftung);
    auto* haftungText = new QLabel(
        QString::fromUtf8(
            "Die Benutzung des Programms geschieht auf eigene Gefahr. Für Schäden an Maschine, "
            "Werkzeug, Werkstück, Rechner oder angeschlossenen Geräten, die aus der Benutzung "
            "entstehen, wird keine Haftung übernommen."),
        this);
    haftungText->setObjectName("HaftungsText");
    haftungText->setWordWrap(true);
    layout->addWidget(haftungText);

    auto* ok = new QPushButton("&OK", this);
    ok->setObjectName("OK");
    // As the default button, Enter triggers OK; Esc and the close box are handled by QDialog
    // itself.
    ok->setDefault(true);
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    // Feste Breite, die Höhe nach den umbrochenen Texten: sonst schneidet das Fenster
    // Beschreibung und Haftungstext ab. Eine große Schrift verbreitert es, damit auch die
    // ungebrochene Warnung ganz bleibt.
    ensurePolished();
    // Example: a minimum width of 380 gives 420, and a large font needing 500 gives 500.
    const int breite = std::max(Breite, layout->totalMinimumSize().width());
    // With wrapped labels the height is computed for exactly that width; otherwise the size hint's
    // height is used. The fixed size also stops the user from resizing the window.
    setFixedSize(breite, layout->hasHeightForWidth() ? layout->totalHeightForWidth(breite)
                                                     : layout->totalSizeHint().height());
}

}  // namespace kelvano
