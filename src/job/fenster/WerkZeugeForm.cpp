// Werkzeugfenster: acht Listen, fünf Felder, drei Konturoptionen, Ok schreibt die Werkzeuge.
#include "job/fenster/WerkZeugeForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/fenster/ZahlenFeld.h"

namespace kelvano {
namespace {

// Field kind of Text1 to Text5. Index i of texte_ maps to TextFelder[i] in the constructor, in
// gewaehlt and for the default value in eventFilter.
constexpr WerkzeugFeld TextFelder[5] = {WerkzeugFeld::Werkzeug, WerkzeugFeld::Durchmesser,
                                        WerkzeugFeld::VorschubXY, WerkzeugFeld::VorschubZ,
                                        WerkzeugFeld::ZustellungZ};
// Listen neben opjekt2: Objektname, Kopf, Feld (Höhe2 hat keins)
struct ListenArt {
    const char* name;
    const char* kopf;
};
// Same order as listen_ and as the members picked in Listentext, so the three must change
// together. The last entry, Kontur01, gets no header, and its list is hidden.
constexpr ListenArt Listen[7] = {
    {"Höhe2", "Höhe"},
    {"Werkzeug", "Werkzeug"},
    {"Durchmesser", "Durch- messer"},
    {"vorschunbXY", "X Y vorschub"},
    {"VorschubZ", "Z vorschub"},
    {"ZustellungZ", "Maximale Z Zustellung:"},
    {"Kontur01", ""},
};
// Breite jeder Listenspalte (px); längere Köpfe brechen um. So passt das Fenster auf einen
// Bildschirm mit 1280 × 1024 Punkten, auch die letzte Spalte.
constexpr int SpaltenBreite = 120;
// Seite je Option: Option1 rechts (1), Option2 keine (0), Option3 links (2)
constexpr int OptionSeite[3] = {1, 0, 2};

// Der Text einer Liste in einer Zeile
QString Listentext(const WerkzeugZeile& z, size_t liste) {
    // liste indexes the seven texts in Listen order and must be below 7.
    const std::string* texte[7] = {&z.hoehe,     &z.werkzeug,    &z.durchmesser, &z.vorschubXY,
                                   &z.vorschubZ, &z.zustellungZ, &z.kontur};
    return QString::fromStdString(*texte[liste]);
}

}  // namespace

WerkZeugeForm::WerkZeugeForm(Befehlskontext& k, QWidget* hauptfenster, QWidget* eltern)
    : Auftragsfenster(k, hauptfenster, eltern) {
    setObjectName("WerkZeugeForm");
    setWindowTitle("Zuweisung der Werkzeuge");
    label1_ = new QLabel(this);
    label1_->setObjectName("Label1");
    label9_ = new QLabel(this);
    label9_->setObjectName("Label9");

    // opjekt2_ takes column 0. List i of listen_ takes column i + 1, with its header above it
    // aligned to the bottom.
    auto* listen = new QGridLayout;
    auto* objektKopf = new QLabel("Objekt", this);
    opjekt2_ = new QListWidget(this);
    opjekt2_->setObjectName("opjekt2");
    opjekt2_->setMaximumWidth(SpaltenBreite);
    listen->addWidget(objektKopf, 0, 0);
    listen->addWidget(opjekt2_, 1, 0);
    for (size_t i = 0; i < listen_.size(); ++i) {
        auto* liste = new QListWidget(this);
        liste->setObjectName(QString::fromUtf8(Listen[i].name));
        // Nur opjekt2 ist bedienbar; die anderen folgen seiner Auswahl
        liste->setEnabled(false);
        listen_[i] = liste;
        // Kontur01 stays out of the layout, but listenZeigen still fills and selects it like the
        // others.
        if (i + 1 == listen_.size()) {
            liste->hide();  // Kontur01 ist unsichtbar
            continue;
        }
        auto* kopf = new QLabel(QString::fromUtf8(Listen[i].kopf), this);
        kopf->setWordWrap(true);
        kopf->setMaximumWidth(SpaltenBreite);
        liste->setMaximumWidth(SpaltenBreite);
        listen->addWidget(kopf, 0, static_cast<int>(i) + 1, Qt::AlignBottom);
        listen->addWidget(liste, 1, static_cast<int>(i) + 1);
    }

    auto* felder = new QHBoxLayout;
    // Text1 gets no ZahlenFeld, so it takes any text. On every change, each field writes its own
    // WerkzeugFeld into the current row through eintragen.
    for (size_t i = 0; i < texte_.size(); ++i) {
        auto* feld = new QLineEdit(this);
        feld->setObjectName(QString("Text%1").arg(i + 1));
        if (i > 0) ZahlenFeld::installieren(feld);
        feld->installEventFilter(this);
        const WerkzeugFeld art = TextFelder[i];
        connect(feld, &QLineEdit::textChanged, this,
                [this, art](const QString& text) { eintragen(art, text.toStdString()); });
        felder->addWidget(feld);
        texte_[i] = feld;
    }
    // Das Werkzeugfeld nimmt jede Taste, markiert aber beim Betreten wie die Zahlenfelder
    auto* konturKopf = new QLabel("Kontur :", this);
    konturKopf->setObjectName("Label8");
    // The group keeps one option checked. Only a click writes the kontur. setChecked in fuellen
    // and gewaehlt emits no clicked, so gewaehlt writes the kontur itself.
    auto* gruppe = new QButtonGroup(this);
    const char* optionTexte[3] = {"rechts", "keine", "links"};
    auto* optionen = new QHBoxLayout;
    optionen->addWidget(konturKopf);
    for (size_t i = 0; i < optionen_.size(); ++i) {
        auto* o = new QRadioButton(optionTexte[i], this);
        o->setObjectName(QString("Option%1").arg(i + 1));
        o->installEventFilter(this);
        gruppe->addButton(o);
        const int seite = OptionSeite[i];
        connect(o, &QRadioButton::clicked, this,
                [this, seite] { eintragen(WerkzeugFeld::Kontur, KonturText(seite)); });
        optionen->addWidget(o);
        optionen_[i] = o;
    }
    check1_ = new QCheckBox("gleiche Höhen =  gleiche Werkzeuge  ", this);
    check1_->setObjectName("Check1");
    check1_->installEventFilter(this);
    ok_ = new QPushButton("Ok", this);
    ok_->setObjectName("Command1");
    auto* abbrechen = new QPushButton("Abbrechen", this);
    abbrechen->setObjectName("Command2");

    auto* anordnung = new QVBoxLayout(this);
    anordnung->addWidget(label1_);
    anordnung->addLayout(listen);
    anordnung->addLayout(felder);
    anordnung->addLayout(optionen);
    anordnung->addWidget(check1_);
    anordnung->addWidget(label9_);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(ok_);
    knoepfe->addWidget(abbrechen);
    anordnung->addLayout(knoepfe);

    opjekt2_->installEventFilter(this);
    connect(opjekt2_, &QListWidget::currentRowChanged, this, &WerkZeugeForm::gewaehlt);
    // Only Ok writes zeilen_. Abbrechen just closes, and the next fuellen reloads the rows.
    connect(ok_, &QPushButton::clicked, this, [this] {
        WerkzeugeUebernehmen(k_, zeilen_);
        close();
    });
    connect(abbrechen, &QPushButton::clicked, this, &QWidget::close);
}

// Returns nullptr for a side that no option has.
QRadioButton* WerkZeugeForm::option(int seite) const {
    for (size_t i = 0; i < optionen_.size(); ++i)
        if (OptionSeite[i] == seite) return optionen_[i];
    return nullptr;
}

// opjekt2_ stays blocked to the end, so clearing, filling and preselecting it never call gewaehlt.
// Each field is blocked only while it is cleared. option(0) is "keine", and setChecked emits no
// clicked, so nothing is written here.
void WerkZeugeForm::fuellen() {
    WerkzeugAnfang a = WerkzeugeOeffnen(k_.z, k_.ui);
    zeilen_ = std::move(a.zeilen);
    ok_->setEnabled(a.okFrei);
    label1_->setText(QString::fromStdString(a.label1));
    label9_->setText(QString::fromStdString(a.label9));
    const QSignalBlocker sperre(opjekt2_);
    check1_->setChecked(false);
    for (QLineEdit* feld : texte_) {
        const QSignalBlocker s(feld);
        feld->clear();
    }
    option(0)->setChecked(true);
    opjekt2_->clear();
    for (const WerkzeugZeile& z : zeilen_) opjekt2_->addItem(QString::fromStdString(z.objekt));
    listenZeigen();
    opjekt2_->setCurrentRow(-1);
    // gewaehlt is called by hand because of the blocker. It enters the row's values again, and
    // since check1_ was just cleared, that touches only this row.
    if (a.gewaehlt) {
        opjekt2_->setCurrentRow(*a.gewaehlt);
        gewaehlt(*a.gewaehlt);
    }
}

// Rebuilds all seven lists from zeilen_ and selects opjekt2_'s row in each. clear() resets a
// list's row, so the row is taken from opjekt2_, not from the list.
void WerkZeugeForm::listenZeigen() {
    for (size_t i = 0; i < listen_.size(); ++i) {
        QListWidget* liste = listen_[i];
        const int zeile = opjekt2_->currentRow();
        liste->clear();
        for (const WerkzeugZeile& z : zeilen_) liste->addItem(Listentext(z, i));
        liste->setCurrentRow(zeile);
    }
}

// Each field is blocked while its text is set, and eintragen is called once by hand instead. The
// kontur changes only if KonturSeite finds a side in the row; otherwise the previous option stays.
void WerkZeugeForm::gewaehlt(int zeile) {
    for (QListWidget* liste : listen_) liste->setCurrentRow(zeile);
    if (zeile < 0 || zeile >= static_cast<int>(zeilen_.size())) return;
    // Das Füllen zählt als Eingabe: mit "gleiche Höhen" bekommen alle Objekte dieser Höhe die
    // Werte des gewählten. Eine Kopie, weil jedes Feld die Zeile ändern kann.
    const WerkzeugZeile werte = zeilen_[static_cast<size_t>(zeile)];
    for (size_t i = 0; i < texte_.size(); ++i) {
        const QSignalBlocker sperre(texte_[i]);
        texte_[i]->setText(QString::fromStdString(werte.feld(TextFelder[i])));
        eintragen(TextFelder[i], werte.feld(TextFelder[i]));
    }
    if (std::optional<int> seite = KonturSeite(werte.kontur)) {
        QRadioButton* o = option(*seite);
        // Wie ein Klick, wenn die Option dadurch angeht
        if (!o->isChecked()) {
            o->setChecked(true);
            eintragen(WerkzeugFeld::Kontur, KonturText(*seite));
        }
    }
}

// With no selected row, nothing is written. check1_ is passed on as the "gleiche Höhen" flag.
void WerkZeugeForm::eintragen(WerkzeugFeld feld, const std::string& wert) {
    const int zeile = opjekt2_->currentRow();
    if (zeile < 0) return;
    WerkzeugWertEintragen(zeilen_, zeile, feld, wert, check1_->isChecked());
    listenZeigen();
}

// Of the watched widgets, only the texte_ entries are QLineEdits, so the search finds the field.
// An emptied field gets the default of its WerkzeugFeld when it loses focus.
bool WerkZeugeForm::eventFilter(QObject* objekt, QEvent* ereignis) {
    auto* feld = qobject_cast<QLineEdit*>(objekt);
    if (feld && ereignis->type() == QEvent::FocusOut && feld->text().isEmpty()) {
        size_t i = 0;
        while (texte_[i] != feld) ++i;
        feld->setText(QString::fromStdString(WerkzeugVorgabe(TextFelder[i])));
    }
    // Queued so that selectAll runs after the focus event has been handled.
    if (feld == texte_[0] && ereignis->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(feld, "selectAll", Qt::QueuedConnection);
    if (ereignis->type() != QEvent::KeyPress) return false;
    auto* taste = static_cast<QKeyEvent*>(ereignis);
    if (feld == texte_[0] && taste->text() == ",") {
        // Im Werkzeugtext wird ',' zu '.'
        texte_[0]->insert(".");
        return true;
    }
    // On check1_, any key with text other than space or Enter moves focus to opjekt2_. Space still
    // toggles the box, and keys without text pass through.
    if (objekt == check1_ && !IstEnter(ereignis)) {
        if (taste->text().isEmpty() || taste->key() == Qt::Key_Space) return false;
        opjekt2_->setFocus(Qt::TabFocusReason);
        return true;
    }
    // The Enter chain runs opjekt2_ to Text1, then Text1 to Text5 one by one, Text5 to the checked
    // option, and an option back to opjekt2_. check1_ goes to Text1 when checked, otherwise to
    // opjekt2_. For example, Enter in Text3 (i = 2) gives Text4. With no target, the key passes
    // on.
    if (!IstEnter(ereignis)) return false;
    QWidget* ziel = nullptr;
    if (objekt == opjekt2_) ziel = texte_[0];
    // Stops at i = 3, so Text5 has no next field here; the next check sends it to the checked
    // option.
    for (size_t i = 0; i + 1 < texte_.size(); ++i)
        if (feld == texte_[i]) ziel = texte_[i + 1];
    if (feld == texte_[4])
        for (QRadioButton* o : optionen_)
            if (o->isChecked()) ziel = o;
    for (QRadioButton* o : optionen_)
        if (objekt == o) ziel = opjekt2_;
    if (objekt == check1_)
        ziel = check1_->isChecked() ? static_cast<QWidget*>(texte_[0]) : opjekt2_;
    if (!ziel) return false;
    ziel->setFocus(Qt::TabFocusReason);
    return true;
}

}  // namespace kelvano
