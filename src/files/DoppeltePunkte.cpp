// Entfernt Punkte, die auf beiden Achsen näher als PunktAbstandLoeschen an ihrem Vorgänger liegen.
#include "files/DoppeltePunkte.h"

#include <cmath>
#include <utility>
#include <vector>

#include "core/Zahlen.h"

namespace kelvano {
namespace {

struct Lage {
    double x = 0;  // µm
    double y = 0;  // µm
};

// Ein Durchgang statt Zeile für Zeile zu löschen: die behaltenen Zeilen wandern in einen
// neuen Vektor. Zeile i ist immer die zuletzt behaltene, ihr Nachfolger die Zeile j der
// alten Tabelle (alles ab j ist noch unberührt). Zeilen hinter dem Ende gibt es nicht.
class Durchgang {
  public:
    // Reserviert vorab, damit danach kein Schritt mehr an Speicher scheitert
    Durchgang(std::vector<Punktzeile>& zeilen, double abstand) : alt_(zeilen), d_(abstand) {
        neu_.reserve(alt_.size());
    }

    void laufen() {
        // Zeile 1 und 2 (Zählung ab 1) stehen fest; Zeile 2 ist die erste Zeile i
        while (j_ <= 2) neu_.push_back(std::move(alt_[j_++ - 1]));
        for (;;) {
            const Punktzeile& zi = neu_.back();
            if (zi[Pen] == PenEnde) return;
            Lage ab = IstPunkt(zi[Pen]) ? Punkt(zi) : Lage{d_ + 1, d_ + 1};
            // Nachfolger vergleichen, solange er zu nah liegt und nicht der letzte seines
            // Objekts ist; gelöscht wird er, indem er nicht übernommen wird
            for (;;) {
                if (pen(j_) != PenSchnitt) break;
                Lage ce = Punkt(alt_[j_ - 1]);
                if (pen(j_ + 1) != PenSchnitt) break;
                if (!(std::abs(ab.x - ce.x) < d_ && std::abs(ab.y - ce.y) < d_)) break;
                ++j_;
            }
            if (pen(j_ + 1) == PenEnde) return;
            // Nächste Zeile i; fehlt sie, ist Schluss
            if (j_ > alt_.size()) return;
            neu_.push_back(std::move(alt_[j_ - 1]));
            ++j_;
        }
    }

    // Behaltene Zeilen und der unberührte Rest ab j bilden die neue Tabelle
    void abschliessen() {
        for (size_t k = j_; k <= alt_.size(); ++k) neu_.push_back(std::move(alt_[k - 1]));
        alt_ = std::move(neu_);
    }

  private:
    static bool IstPunkt(const std::string& pen) { return pen == PenEilgang || pen == PenSchnitt; }
    static Lage Punkt(const Punktzeile& z) {
        return {GeradeRunden(FuehrendeZahl(z[XPos])), GeradeRunden(FuehrendeZahl(z[YPos]))};
    }
    // Pen der alten Zeile nr (ab 1); hinter dem Ende leer
    std::string_view pen(size_t nr) const {
        return nr <= alt_.size() ? std::string_view(alt_[nr - 1][Pen]) : std::string_view();
    }

    std::vector<Punktzeile>& alt_;
    std::vector<Punktzeile> neu_;
    double d_;      // µm
    size_t j_ = 1;  // alte Zeilennummer des Nachfolgers von Zeile i (ab 1)
};

}  // namespace

void DoppeltePunkteLoeschen(Punkttabelle& tabelle, Maschinen_Daten& daten, Hauptfenster& fenster) {
    fenster.meldungsfeld("Doppelte Punkte werden gelöscht");
    if (daten.PunktAbstandLoeschen == 0) daten.PunktAbstandLoeschen = 20;
    double d = daten.PunktAbstandLoeschen;
    // Weniger als zwei Punktzeilen (Zeilen 2 .. Count−1): nichts zu vergleichen
    if (tabelle.anzahl() - 2 >= 2) {
        Durchgang durchgang(tabelle.zeilen(), d);
        try {
            durchgang.laufen();
        } catch (...) {
            // Überlauf beim Lesen einer Zahl: der Stand bis dahin bleibt, wie beim Löschen
            // Zeile für Zeile; die Meldung verschwindet trotzdem
            durchgang.abschliessen();
            fenster.meldungsfeld("");
            throw;
        }
        durchgang.abschliessen();
    }
    fenster.meldungsfeld("");
    fenster.neuZeichnen();
}

}  // namespace kelvano
