// Aufbau der acht Seiten des Maschinendaten-Dialogs: Beschriftungen, Tipps, Objektnamen.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/fenster/MaschinenDatenFenster.h"
#include "core/fenster/ZahlenFeld.h"

namespace kelvano {
namespace {

// Pairs a tab label with its tooltip; both are read as UTF-8 so umlauts display correctly.
struct Reiter {
    const char* text;
    const char* tipp;
};

// The entries are in the same order as the page builders in seitenBauen, so tab i gets the label
// and tooltip of seiten_[i].
constexpr Reiter Reiterliste[8] = {
    {"Ausgabe Form", "Angabe der Elektronik die Sie verwenden Möchten"},
    {"Endschalter", "Einstellen der Endschalter auswertungs verhalten"},
    {"Port Adressen ", "Den Druckerport bestimmen"},
    {"Bewegungsspindeln", "Angabe über die Steigung der Spindeln"},
    {"Schritt Motoren", "Eintrag der Steps pro Umderhung"},
    {"Geschwindigkeitsprofil", "Einstellen der Verfahr Werte"},
    {"Arbeitsbereich", "Gröse der verfahrwege ihrer Fräse"},
    {"Filtereinstellung Import", "Um Skalierungsfehler zu minimieren"},
};

// Index k becomes both the object name suffix and the button id in ausgabeGruppe_. werteZeigen and
// werteLesen treat that id as ausgabeForm, so the order of these entries is significant.
constexpr const char* AusgabeTexte[9] = {
    "Richtung / Takt",
    "H - Brücke halb Schritte",
    "IC 7475 N",
    "SMC 800 / 1500 ohne Zusatzplatine",
    "NC Pilot von Pilotwerk",
    "PCL 389",
    "H - Brücke voll Schritte",
    "Beamicon Benezan Elektronik",
    "Ausgabe der Daten in Datei NC Drive",
};

// Index i is the same position as steuerBits[i] in the value set and as the enable flag i in
// MaschinenDatenFreigaben.
constexpr const char* Check8Texte[4] = {
    "Boost 1  negieren Pin 16 (Richtung/Takt)",
    "Sleep 1 negieren Pin 17 (Richtung/Takt)",
    "Sleep 2 negieren Pin 14 (Richtung/Takt)",
    "Boost 2 negieren Pin 1 (Richtung/Takt) Spindel EIN/AUS",
};

// The lowercase letters form the object name prefixes, such as "xSteper", and are uppercased for
// the visible labels.
constexpr const char* AchsenNamen[3] = {"x", "y", "z"};

// Builds an object name from a prefix, a number and an optional suffix. For example,
// Name("Check8_", 2) gives "Check8_2" and Name("Option", 4) gives "Option4".
QString Name(const char* vorn, int i, const char* hinten = "") {
    return QString::fromUtf8(vorn) + QString::number(i) + QString::fromUtf8(hinten);
}

// Creates a radio button that belongs to its parent widget, with the given object name and a UTF-8
// label.
QRadioButton* Option(QWidget* eltern, const QString& name, const char* text) {
    auto* o = new QRadioButton(QString::fromUtf8(text), eltern);
    o->setObjectName(name);
    return o;
}

// The check box counterpart of Option.
QCheckBox* Haken(QWidget* eltern, const QString& name, const char* text) {
    auto* c = new QCheckBox(QString::fromUtf8(text), eltern);
    c->setObjectName(name);
    return c;
}

QLabel* Text(QWidget* eltern, const char* text) {
    return new QLabel(QString::fromUtf8(text), eltern);
}

}  // namespace

// Every numeric field gets the dialog as its event filter, so eventFilter and feldVerlassen see
// its focus changes. Callers that pass an empty name set the object name afterwards.
QLineEdit* MaschinenDaten::zahlenFeld(QWidget* eltern, const char* name, bool tastenFilter) {
    auto* feld = new QLineEdit(eltern);
    feld->setObjectName(QString::fromUtf8(name));
    feld->setMaximumWidth(110);
    // Fields created without the key filter are the ones eventFilter selects entirely when they
    // gain focus, namely Text8 and Text10.
    if (tastenFilter) ZahlenFeld::installieren(feld);
    // Regeln beim Verlassen (und Markieren beim Betreten der Felder ohne Tastenfilter)
    feld->installEventFilter(this);
    return feld;
}

void MaschinenDaten::seitenBauen() {
    auto* haupt = new QVBoxLayout(this);
    // The dialog takes the fixed size of its layout and cannot be resized by the user.
    haupt->setSizeConstraint(QLayout::SetFixedSize);
    reiter_ = new QTabBar(this);
    reiter_->setObjectName("Reiter");
    reiter_->setExpanding(false);
    for (int i = 0; i < 8; ++i) {
        reiter_->addTab(QString::fromUtf8(Reiterliste[i].text));
        reiter_->setTabToolTip(i, QString::fromUtf8(Reiterliste[i].tipp));
    }
    haupt->addWidget(reiter_);

    // Die acht Seiten liegen übereinander in derselben Zelle
    auto* stapel = new QWidget(this);
    auto* raster = new QGridLayout(stapel);
    raster->setContentsMargins(0, 0, 0, 0);
    // The page builders fill every widget member used by werteZeigen, werteLesen and verbinden, so
    // they must run before any of those. Each builder returns a widget without a parent, which is
    // reparented below.
    seiten_ = {seiteAusgabeForm(), seiteEndschalter(),     seitePortAdressen(),   seiteSpindeln(),
               seiteMotoren(),     seiteGeschwindigkeit(), seiteArbeitsbereich(), seiteFilter()};
    for (int i = 0; i < 8; ++i) {
        QWidget* s = seiten_[i];
        s->setParent(stapel);
        s->setObjectName(Name("Seite_", i));
        // An opaque background lets the page on top cover page 0 when seiteZeigen shows that page
        // behind it.
        s->setAutoFillBackground(true);
        QSizePolicy p = s->sizePolicy();
        // Hidden pages still count in the layout, so the shared cell is as large as the largest
        // page and the dialog does not change size when the tab changes.
        p.setRetainSizeWhenHidden(true);
        s->setSizePolicy(p);
        raster->addWidget(s, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    }
    haupt->addWidget(stapel);

    command2_ = new QPushButton("OK", this);
    command2_->setObjectName("Command2");
    // None of the dialog's buttons is auto-default, so pressing Enter in a field does not press
    // OK.
    command2_->setAutoDefault(false);
    haupt->addWidget(command2_, 0, Qt::AlignRight);
}

QWidget* MaschinenDaten::seiteAusgabeForm() {
    auto* seite = new QWidget;
    auto* raster = new QGridLayout(seite);
    // The group belongs to the dialog and is exclusive by default. Each button is added with the
    // same id as its index, which werteLesen reads back through checkedId.
    ausgabeGruppe_ = new QButtonGroup(this);
    for (int k = 0; k < 9; ++k) {
        ausgabe_[k] = Option(seite, Name("optionAusgabe1_", k), AusgabeTexte[k]);
        // Only the buttons at index 2 and 6 carry this warning tooltip.
        if (k == 2 || k == 6) ausgabe_[k]->setToolTip("!!! Achutung Srittanzahl Halbieren !!!");
        ausgabeGruppe_->addButton(ausgabe_[k], k);
        raster->addWidget(ausgabe_[k], k, 0);
    }
    auto* com = new QHBoxLayout;
    com->addWidget(Text(seite, "COM"));
    text10_ = zahlenFeld(seite, "Text10", false);
    com->addWidget(text10_);
    comGeraet_ = new QLabel(seite);
    comGeraet_->setObjectName("ComGeraet");
    comGeraet_->setToolTip("COM1–4: /dev/ttyS0–3, COM5–8: /dev/ttyUSB0–3, COM9–16: /dev/ttyACM0–7");
    com->addWidget(comGeraet_);
    com->addStretch();
    // The COM row is placed in row 4 of the right column, between the control bits.
    raster->addLayout(com, 4, 1);
    check7_ = Haken(seite, "Check7", "X = W Stepper");
    check7_->setToolTip("PIN 2,3 = PIN 8,9 bei 25 Pol");
    raster->addWidget(check7_, 0, 1);
    for (int i = 0; i < 4; ++i) {
        check8_[i] = Haken(seite, Name("Check8_", i), Check8Texte[i]);
        // The control bits fill the right column around the COM row: i = 0, 1 and 2 go to rows 1
        // to 3, and i = 3 goes to row 5.
        raster->addWidget(check8_[i], 1 + (i < 3 ? i : 4), 1);
    }
    return seite;
}

QWidget* MaschinenDaten::seiteEndschalter() {
    auto* seite = new QWidget;
    auto* spalte = new QVBoxLayout(seite);
    command3_ = new QPushButton("Endschalter- definition", seite);
    command3_->setObjectName("Command3_0");
    command3_->setAutoDefault(false);
    spalte->addWidget(command3_, 0, Qt::AlignLeft);
    // The button ids 0 and 1 match the index that the toggled handlers in verbinden pass to
    // EndschalterFormGeaendert.
    auto* gruppe = new QButtonGroup(this);
    option7_[0] = Option(seite, "Option7_0", " 3 Ref.-Endschalter und NOT AUS");
    option7_[1] = Option(seite, "Option7_1", "NOT AUS Kette und 3 Wegmesssysteme");
    // The second limit switch form cannot be chosen by the user, but werteZeigen can still check
    // it.
    option7_[1]->setEnabled(false);
    for (int i = 0; i < 2; ++i) {
        gruppe->addButton(option7_[i], i);
        spalte->addWidget(option7_[i]);
    }
    auto* abstand = new QHBoxLayout;
    text9_ = zahlenFeld(seite, "Text9");
    text9_->setToolTip("Abstand zum Endschalter");
    abstand->addWidget(text9_);
    abstand->addWidget(Text(seite, "mm Sicherheitsabstand"));
    abstand->addStretch();
    spalte->addLayout(abstand);
    check4_ = Haken(seite, "Check4", "Endschalter Ausschalten");
    spalte->addWidget(check4_);

    auto* rahmen = new QGroupBox(QString::fromUtf8("Enschalter W (Werkzeug)"), seite);
    rahmen->setObjectName("EndschalterW");
    auto* form = new QFormLayout(rahmen);
    text6_ = zahlenFeld(rahmen, "Text6");
    text5_ = zahlenFeld(rahmen, "Text5");
    form->addRow(Text(rahmen, "Entfernung vom X-Endschalter in mm"), text6_);
    form->addRow(Text(rahmen, "Entfernung vom Y-Endschalter in mm"), text5_);
    auto* uebernahme = new QPushButton(QString::fromUtf8("Daten- übernahme"), rahmen);
    uebernahme->setObjectName("Datenuebernahme");
    uebernahme->setAutoDefault(false);
    form->addRow(uebernahme);
    // Disabling the group box disables text6_, text5_ and the transfer button inside it. ok still
    // writes their values after a successful transfer.
    rahmen->setEnabled(false);
    spalte->addWidget(rahmen);
    spalte->addStretch();
    return seite;
}

QWidget* MaschinenDaten::seitePortAdressen() {
    auto* seite = new QWidget;
    auto* spalte = new QVBoxLayout(seite);
    auto* gruppe = new QButtonGroup(this);
    // "&&" zeigt ein einzelnes "&"
    const char* texte[3] = {" && H 378 /  LPT 1", "&& H 3BC / LPT 2", "&& H 278 / LPT 3"};
    for (int i = 0; i < 3; ++i) {
        // The object names are Option1 to Option3, while the group ids are 0 to 2, the same values
        // werteLesen returns as lptWahl.
        lpt_[i] = Option(seite, Name("Option", i + 1), texte[i]);
        gruppe->addButton(lpt_[i], i);
        spalte->addWidget(lpt_[i]);
    }
    auto* pcl = new QHBoxLayout;
    // This field has no key filter, so eventFilter selects all of its text on focus, and
    // feldVerlassen applies Pcl839Verlassen when focus leaves it.
    text8_ = zahlenFeld(seite, "Text8", false);
    text8_->setToolTip("Port Adresse der PCL-839");
    pcl->addWidget(text8_);
    pcl->addWidget(Text(seite, " Adresse für PCL 839"));
    pcl->addStretch();
    spalte->addLayout(pcl);
    spalte->addWidget(Text(seite,
                           "Die PCL-839 belegt 16 Ports ab ihrer Basisadresse.\n"
                           "Basisadresse hexadezimal von 200 bis 3ff (Vorgabe 300),\n"
                           "wie mit den Schaltern der Karte eingestellt."));

    auto* zugriff = new QHBoxLayout;
    zugriff->addWidget(Text(seite, "Zugriff auf den Druckerport:"));
    portzugriff_ = new QComboBox(seite);
    portzugriff_->setObjectName("Portzugriff");
    // Reihenfolge wie PortzugriffArten
    portzugriff_->addItem(QString::fromUtf8("automatisch (ppdev, sonst direkt, sonst Simulation)"));
    portzugriff_->addItem(QString::fromUtf8("ppdev (/dev/parport)"));
    portzugriff_->addItem(QString::fromUtf8("direkt (ioperm, nur mit Root-Rechten)"));
    portzugriff_->addItem(QString::fromUtf8("Simulation (keine Ausgabe an die Maschine)"));
    zugriff->addWidget(portzugriff_);
    zugriff->addStretch();
    spalte->addLayout(zugriff);
    spalte->addStretch();
    return seite;
}

QWidget* MaschinenDaten::seiteSpindeln() {
    auto* seite = new QWidget;
    auto* raster = new QGridLayout(seite);
    for (int a = 0; a < 3; ++a) {
        const QString achse = QString(AchsenNamen[a]).toUpper();
        // The object names set here, such as "xSteigungSpiendel" and "xSpiendelspiel", are what
        // feld() looks up. Changing them breaks any caller that uses these names.
        steigung_[a] = zahlenFeld(seite, "");
        steigung_[a]->setObjectName(QString(AchsenNamen[a]) + "SteigungSpiendel");
        steigung_[a]->setToolTip("Steigung der Spindel ");
        spiel_[a] = zahlenFeld(seite, "");
        spiel_[a]->setObjectName(QString(AchsenNamen[a]) + "Spiendelspiel");
        spiel_[a]->setToolTip("Ausgleichswert bei Drehrichtungswechsel");
        raster->addWidget(new QLabel(achse + " Spindelsteigung :", seite), a, 0);
        raster->addWidget(steigung_[a], a, 1);
        raster->addWidget(new QLabel("mm", seite), a, 2);
        raster->addWidget(new QLabel("Spiel " + achse + ":", seite), a, 3);
        raster->addWidget(spiel_[a], a, 4);
        raster->addWidget(new QLabel("mm", seite), a, 5);
    }
    // The empty fourth row takes the extra height, keeping the three axis rows at the top.
    raster->setRowStretch(3, 1);
    return seite;
}

QWidget* MaschinenDaten::seiteMotoren() {
    auto* seite = new QWidget;
    auto* raster = new QGridLayout(seite);
    for (int a = 0; a < 3; ++a) {
        const QString achse = QString(AchsenNamen[a]).toUpper();
        steps_[a] = zahlenFeld(seite, "");
        // "xSteper", "ySteper" and "zSteper" are the names the parameter window hook uses through
        // feld().
        steps_[a]->setObjectName(QString(AchsenNamen[a]) + "Steper");
        steps_[a]->setToolTip("Angabe der Steps  pro Umderhung des Motors");
        // The direction boxes are named Check1 to Check3, which keeps them apart from Check4,
        // Check5, Check7 and Check8_i elsewhere in the dialog.
        richtung_[a] = Haken(seite, Name("Check", a + 1), "Drehrichtung");
        raster->addWidget(new QLabel(achse + " Stepper :", seite), a, 0);
        raster->addWidget(steps_[a], a, 1);
        raster->addWidget(richtung_[a], a, 2);
    }
    raster->setRowStretch(3, 1);
    return seite;
}

QWidget* MaschinenDaten::seiteGeschwindigkeit() {
    auto* seite = new QWidget;
    auto* raster = new QGridLayout(seite);
    auto* start = new QGroupBox("Rampe Startgeschwindigkeit", seite);
    auto* startForm = new QFormLayout(start);
    text1_ = zahlenFeld(start, "Text1");
    text2_ = zahlenFeld(start, "Text2");
    startForm->addRow("mm/min minimal X Y:", text1_);
    startForm->addRow("mm/min minimal Z:", text2_);
    auto* eilgang = new QGroupBox("Eilgang", seite);
    auto* eilForm = new QFormLayout(eilgang);
    xyEilgang_ = zahlenFeld(eilgang, "xyEilgang");
    zEilgang_ = zahlenFeld(eilgang, "zEilgang");
    eilForm->addRow("mm/min maximal X Y :", xyEilgang_);
    eilForm->addRow("mm/min maximal Z :", zEilgang_);
    raster->addWidget(start, 0, 0);
    raster->addWidget(eilgang, 0, 1);

    auto* rampe = new QHBoxLayout;
    rampe->addWidget(Text(seite, "beschleunigen und bremsen über "));
    text7_ = zahlenFeld(seite, "Text7");
    rampe->addWidget(text7_);
    rampe->addWidget(Text(seite, "Steps"));
    rampe->addStretch();
    // The ramp row and the three ramp choices below it span both columns, under the start and
    // rapid-traverse boxes.
    raster->addLayout(rampe, 1, 0, 1, 2);
    auto* gruppe = new QButtonGroup(this);
    const char* texte[3] = {"Beschleunigen der Fräse nach COS ²",
                            "Beschleunigen der Fräse nach EXP",
                            "Beschleunigen der Fräse nach Linear"};
    for (int i = 0; i < 3; ++i) {
        // The names continue at Option4 to Option6, after the LPT buttons Option1 to Option3, so
        // each object name occurs once in the dialog. The group ids 0 to 2 are the rampenForm
        // values read back by werteLesen.
        rampe_[i] = Option(seite, Name("Option", i + 4), texte[i]);
        gruppe->addButton(rampe_[i], i);
        raster->addWidget(rampe_[i], 2 + i, 0, 1, 2);
    }
    return seite;
}

QWidget* MaschinenDaten::seiteArbeitsbereich() {
    auto* seite = new QWidget;
    auto* raster = new QGridLayout(seite);
    for (int a = 0; a < 3; ++a) {
        const QString achse = QString(AchsenNamen[a]).toUpper();
        arbeitsbereich_[a] = zahlenFeld(seite, "");
        // The names are xArbeitsbereich, yArbeitsbereich and zArbeitsbereich; each field falls
        // under the Arbeitsbereich rule in feldVerlassen.
        arbeitsbereich_[a]->setObjectName(QString(AchsenNamen[a]) + "Arbeitsbereich");
        raster->addWidget(new QLabel(achse + " Verfahrwert maximal :", seite), a, 0);
        raster->addWidget(arbeitsbereich_[a], a, 1);
        raster->addWidget(new QLabel("mm", seite), a, 2);
    }
    raster->setRowStretch(3, 1);
    return seite;
}

QWidget* MaschinenDaten::seiteFilter() {
    // The page is a flat group box without a parent until seitenBauen reparents it into the page
    // stack.
    auto* seite = new QGroupBox("Filtereinstellungen");
    seite->setFlat(true);
    auto* form = new QFormLayout(seite);
    const char* hpgl[2] = {"HPGL Faktor X", "HPGL Faktor Y"};
    for (int i = 0; i < 2; ++i) {
        text3_[i] = zahlenFeld(seite, "");
        // Both factor fields share the HpglFaktor rule in feldVerlassen and map to hpglFaktor[0]
        // and hpglFaktor[1].
        text3_[i]->setObjectName(Name("Text3_", i));
        text3_[i]->setToolTip("Plotteinheiten umrechnen in Millimeter");
        form->addRow(Text(seite, hpgl[i]), text3_[i]);
    }
    const char* filter[3] = {"Kreisaullösung im Steckenabstand für DXF im °",
                             "Abstand zum Löschen der Doppelten Punke in µm",
                             "Abstand für Zusammenlegung von Strecken in µm "};
    for (int i = 0; i < 3; ++i) {
        text4_[i] = zahlenFeld(seite, "");
        // The index fixes the rule applied in feldVerlassen: Text4_0 uses Kreisaufloesung, Text4_1
        // uses Loeschabstand and Text4_2 uses Zusammenfassen. It is also the position in filter[]
        // of the value set.
        text4_[i]->setObjectName(Name("Text4_", i));
        form->addRow(Text(seite, filter[i]), text4_[i]);
    }
    // Toggling this box applies ToolTexteGeaendert at once through verbinden, without waiting for
    // OK.
    check5_ = Haken(seite, "Check5", "Tool Texte in Picerbox Ein Aus");
    form->addRow(check5_);
    return seite;
}

}  // namespace kelvano
