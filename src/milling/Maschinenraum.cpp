// Maschinenraum: Arbeiten einreihen, im Maschinenfaden ausführen, Abschlüsse im Fensterfaden.
#include "milling/Maschinenraum.h"

#include <cstdio>
#include <cstdlib>

#include "core/Fehlermeldung.h"

namespace kelvano {

const char* const FahrtOhneMaschinendatenText =
    "Die Maschinendaten sind nicht vollständig gelesen worden.\n"
    "Damit die Maschine nicht um falsche Schrittzahlen fährt, bleibt sie stehen.\n"
    "Bitte unter \"Maschinen Daten\" alle Werte prüfen und mit \"OK\" bestätigen.";

void Lauf::auftrag(Arbeit arbeit, Abschluss abschluss) {
    if (!aktiv()) return;  // ein beendeter Lauf bewegt nichts mehr
    // Only the first order of a run passes true, which makes ausfuehren take over the settings
    // before that order's work.
    raum_->auftrag(std::move(arbeit), std::move(abschluss), erster_);
    erster_ = false;
}

Maschinenraum::Maschinenraum(Befehlskontext& k, Maschinenanschluss a)
    : k_(k), a_(std::move(a)), daten_(k.z.daten), positionen_(k.z.positionen) {
    // This Laufoberflaeche posts to the real window ui; its halt word is attached below, once
    // bewegung_ exists.
    ui_ = std::make_unique<Laufoberflaeche>(k_.ui, a_.post);
    Fahrhilfen hilfen;
    hilfen.positionenSpeichern = [this] {
        if (a_.positionenSpeichern) a_.positionenSpeichern(positionen_, *ui_);
    };
    hilfen.mausFreigeben = [this] {
        if (a_.mausFreigeben) a_.post(a_.mausFreigeben);
    };
    hilfen.anzeigeGeaendert = [this] {
        if (a_.anzeigeGeaendert) a_.post(a_.anzeigeGeaendert);
    };
    bewegung_ = std::make_unique<Bewegung>(daten_, positionen_, a_.port, a_.uhr, *ui_, hilfen);
    // From here on, pauses in the machine thread end as soon as Abbruch is set.
    ui_->haltSetzen(bewegung_->zustand.Abbruch);
    // Without a serial port, NcPilot gets the member keinPort_ instead.
    SeriellerPort& seriell = a_.seriell ? *a_.seriell : keinPort_;
    nc_ = std::make_unique<NcPilot>(seriell, daten_, positionen_, *bewegung_, *ui_, a_.uhr);
    txtEmpfangen_ = [this](const std::string& text) {
        // The callback and the text are copied into the posted task, so the window thread can show
        // the text after this call has returned.
        if (a_.txtEmpfangen) a_.post([zeigen = a_.txtEmpfangen, text] { zeigen(text); });
    };
    // Directions and the running display are derived from the loaded positions before any order
    // runs.
    bewegung_->richtungenAusPositionen(positionen_);
    bewegung_->abbild.positionenLaufend(positionen_);
}

Maschinenraum::~Maschinenraum() {
    schliessen();
}

std::optional<Lauf> Maschinenraum::laufBeginnen(bool bewegt) {
    // One run at a time: a closed room or an occupied guard yields no run.
    if (geschlossen_ || k_.wache.belegt()) return std::nullopt;
    // Only runs that move need complete machine settings; other runs start without them.
    if (bewegt && k_.z.EinstellungenFehlen) {
        k_.ui.meldung(FahrtOhneMaschinendatenText, "Maschinendaten fehlen", Symbol::Information);
        return std::nullopt;
    }
    return Lauf(*this, Befehlswache::Belegung(k_.wache, k_.bedienung));
}

bool Maschinenraum::befehl(bool bewegt, Arbeit arbeit, Abschluss abschluss) {
    std::optional<Lauf> lauf = laufBeginnen(bewegt);
    if (!lauf) return false;
    auto a = std::make_shared<Auftrag>();
    a->arbeit = std::move(arbeit);
    a->abschluss = std::move(abschluss);
    // A snapshot of the settings at queue time; ausfuehren moves it into daten_ in the machine
    // thread.
    a->daten = k_.z.daten;
    // befehl always starts a new run, so the settings are taken over before its work.
    a->laufBeginn = true;
    a->lauf.emplace(std::move(*lauf));
    einreihen(std::move(a));
    return true;
}

void Maschinenraum::auftrag(Arbeit arbeit, Abschluss abschluss, bool laufBeginn) {
    auto a = std::make_shared<Auftrag>();
    a->arbeit = std::move(arbeit);
    a->abschluss = std::move(abschluss);
    a->daten = k_.z.daten;
    a->laufBeginn = laufBeginn;
    einreihen(std::move(a));
}

void Maschinenraum::einreihen(std::shared_ptr<Auftrag> a) {
    if (geschlossen_) return;
    // offen_ counts each order until abschluesseAbholen picks it up in the window thread.
    ++offen_;
    arbeiter_.einreihen([this, a = std::move(a)]() mutable {
        ausfuehren(*a);
        {
            // Der Auftrag wandert ganz in die Liste: zerstört wird er erst im Fensterfaden, der
            // mit ihm auch die Wache eines Laufs freigibt
            std::lock_guard<std::mutex> sperre(fertigSperre_);
            fertig_.push_back(std::move(a));
        }
        // Each order posts one pickup, but a pickup drains the whole list, so a later pickup may
        // find it empty.
        a_.post([this] { abschluesseAbholen(); });
    });
}

void Maschinenraum::ausfuehren(Auftrag& a) {
    // daten_ belongs to the machine thread; each order brings its own copy of the settings.
    daten_ = std::move(a.daten);
    if (a.laufBeginn) bewegung_->einstellungenUebernehmen();
    Maschine m{daten_,  positionen_, *bewegung_,       *ui_, bewegung_->abbild,
               a_.port, a_.uhr,      nc_->link.port(), *nc_, txtEmpfangen_};
    // A Laufzeitfehler is stored in the order's end result instead of escaping the machine thread.
    Abgefangen([&] { a.arbeit(m); }, [&](const Laufzeitfehler& f) { a.ende.fehler = f; });
    a.arbeit = nullptr;  // was die Arbeit festhält, endet hier im Maschinenfaden
    a.ende.positionen = positionen_;
    // Positions and halt state are captured right after the work, while still in the machine
    // thread.
    a.ende.angehalten = bewegung_->zustand.abgebrochen();
}

void Maschinenraum::abschluesseAbholen() {
    for (;;) {
        std::shared_ptr<Auftrag> a;
        {
            std::lock_guard<std::mutex> sperre(fertigSperre_);
            if (fertig_.empty()) return;
            a = std::move(fertig_.front());
            fertig_.pop_front();
        }
        --offen_;
        // The window's copy of the positions is updated from the order before its completion runs.
        k_.z.positionen = a->ende.positionen;
        // Erst die Wache frei, damit der Abschluss schon den nächsten Befehl beginnen kann
        if (a->lauf) a->lauf->beenden();
        // An error from the work is reported before the completion handler receives the same end
        // result.
        if (a->ende.fehler) FehlerMelden(k_.ui, *a->ende.fehler);
        if (a->abschluss)
            Abgefangen([&] { a->abschluss(a->ende); },
                       [&](const Laufzeitfehler& f) { FehlerMelden(k_.ui, f); });
    }
}

void Maschinenraum::anhalten() {
    bewegung_->zustand.BenutzerHalt = true;
    // BenutzerHalt is marked first and the halt word is set next, which also wakes pauses in the
    // machine thread.
    halt().setzen();
    // Die Lampe "NA" zeigt den Halt, bis er zurückgesetzt wird
    bewegung_->abbild.aendern([](Anzeigewerte& w) { w.lampen[4] = true; });
    if (a_.anzeigeGeaendert) a_.post(a_.anzeigeGeaendert);
}

void Maschinenraum::schliessen(std::chrono::milliseconds grenze) {
    // A second call, for example from the destructor after an explicit close, does nothing.
    if (geschlossen_) return;
    geschlossen_ = true;
    bewegung_->zustand.BenutzerHalt = true;
    halt().setzen();
    // Open questions now count as no, so the machine thread cannot stay waiting on the window.
    ui_->schliessen();
    // Queued orders are dropped, and this waits at most grenze for the running order to end.
    if (!arbeiter_.beenden(grenze)) {
        // Ein Faden, der nach dem Halt nicht endet, hängt in einem Port oder einer Schnittstelle;
        // was er benutzt, darf nicht zerstört werden, solange er läuft
        std::fputs("Der Maschinenfaden endet nicht; das Programm wird beendet.\n", stderr);
        std::_Exit(1);
    }
    // The final positions are copied back only after the thread has ended.
    k_.z.positionen = positionen_;
}

}  // namespace kelvano
