// Operationen der Punkttabelle: Speicher der Zeilen, Lesarten der Zellen, Bereich suchen, auf Null
// schieben, nummerieren, Objekt suchen, Zeilen kopieren.
#include "core/Punkttabelle.h"

#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

#include "core/Laufzeitfehler.h"
#include "core/Zahlen.h"

namespace kelvano {

// Keeps the point table as rows of encoded cells, numbered from 1, in fixed-size blocks, with
// texts held in a counted pool (vorrat_). SpaltenKoepfe gives each column its heading and width.
// Every structural change keeps room for one row beyond anzahl_, so the end row can be appended
// without new memory. Number readers try an inline number cell first, then a form cell, then parse
// the pooled text. The free functions walk rows 2 to anzahl()-1, between the head row and the end
// row.
const std::array<SpaltenKopf, SpaltenAnzahl> SpaltenKoepfe = {{
    {"Objekt", 700},     {"Pen", 600},        {"Farbe", 500},        {"XPos", 800},
    {"YPos", 800},       {"ZPos", 700},       {"Korektur", 700},     {"XYmin", 700},
    {"Zmin", 700},       {"Z_Max_Zu", 700},   {"Werkzeug_Art", 700}, {"Durchmesser", 700},
    {"Winkel", 900},     {"XKorektur", 800},  {"YKorektur", 800},    {"XStepDaten", 700},
    {"YStepDaten", 700}, {"ZStepDaten", 700}, {"NR", 300},
}};

namespace {

[[noreturn]] void ZuVieleZeilen() {
    throw Laufzeitfehler(Fehler::NichtGenugSpeicher,
                         "Nicht genügend Speicher: die Zeichnung hätte mehr als 20000000 Punkte");
}

}  // namespace

// ---------------------------------------------------------------- Speicher

Punkttabelle::Punkttabelle() = default;
Punkttabelle::~Punkttabelle() = default;

// Copies the pool whole, then each row's cells unchanged; there is no belegen, because the cells
// point into the copied pool. The last platzFuerEine restores the spare row.
Punkttabelle::Punkttabelle(const Punkttabelle& andere) : vorrat_(andere.vorrat_) {
    for (int i = 1; i <= andere.anzahl(); ++i) {
        platzFuerEine();
        zeileRoh(static_cast<int>(anzahl_) + 1) = andere.zeileRoh(i);
        ++anzahl_;
    }
    platzFuerEine();
}

// The copy is built first, so if building it throws, *this keeps its old rows.
Punkttabelle& Punkttabelle::operator=(const Punkttabelle& andere) {
    if (this != &andere) {
        Punkttabelle kopie(andere);
        *this = std::move(kopie);
    }
    return *this;
}

namespace {

// 2 << 20 bytes, that is 2 MiB, the alignment used for large blocks.
constexpr size_t GrosseSeite = size_t{2} << 20;

}  // namespace

// A block must be freed the way NeuerBlock got it: a mapped block is unmapped with the same
// length, any other block goes to delete[].
void Punkttabelle::BlockFreigabe::operator()(Zellen* block) const noexcept {
    if (abgebildet)
        ::munmap(block, BlockZeilen * sizeof(Zellen));
    else
        delete[] block;
}

Punkttabelle::Block Punkttabelle::NeuerBlock(bool gross) {
    // Ohne Nullen vorab: jede Zeile wird beim Anlegen beschrieben. Ein großer Block liegt auf
    // einer Grenze großer Speicherseiten und bittet um sie: das erste Berühren frischer 4-KB-Seiten
    // kostet auf manchen Rechnern mehr als das Füllen der Tabelle selbst. Der erste Block bleibt
    // gewöhnlich, damit kleine Tabellen klein bleiben.
    const size_t bytes = BlockZeilen * sizeof(Zellen);
    if (gross) {
        // One extra GrosseSeite is mapped so that an aligned start with a full block behind it
        // always fits; the unused head and tail are then unmapped.
        void* roh = ::mmap(nullptr, bytes + GrosseSeite, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (roh != MAP_FAILED) {
            const auto anfang = reinterpret_cast<uintptr_t>(roh);
            // Rounds up to the next multiple of 2 MiB: a start at 3 MiB + 4 KiB becomes 4 MiB, and
            // a start that is already aligned stays.
            const uintptr_t ausgerichtet = (anfang + GrosseSeite - 1) & ~(GrosseSeite - 1);
            if (ausgerichtet > anfang) ::munmap(roh, ausgerichtet - anfang);
            const uintptr_t ende = anfang + bytes + GrosseSeite;
            if (ende > ausgerichtet + bytes)
                ::munmap(reinterpret_cast<void*>(ausgerichtet + bytes),
                         ende - (ausgerichtet + bytes));
            ::madvise(reinterpret_cast<void*>(ausgerichtet), bytes, MADV_HUGEPAGE);
            return Block(reinterpret_cast<Zellen*>(ausgerichtet), BlockFreigabe{true});
        }
    }
    // Used for the first block and whenever mmap fails; new throws on lack of memory rather than
    // returning null.
    return Block(new Zellen[BlockZeilen], BlockFreigabe{false});
}

void Punkttabelle::platz(size_t zeilen) {
    // Adds blocks until blocks × BlockZeilen covers zeilen. Capacity is reserved at double plus 16
    // ahead of push_back, so push_back never has to reallocate.
    while (bloecke_.size() * BlockZeilen < zeilen) {
        if (bloecke_.size() == bloecke_.capacity()) bloecke_.reserve(bloecke_.size() * 2 + 16);
        bloecke_.push_back(NeuerBlock(!bloecke_.empty()));
    }
}

void Punkttabelle::platzFuerEine() {
    // Es gibt immer Platz für eine Zeile mehr, als die Tabelle hat: so braucht das Ergänzen der
    // Endezeile nach einem Speichermangel keinen neuen Speicher
    platz(anzahl_ + 1);
}

// Opens an empty row at nr by moving rows nr..anzahl_ one place back. With vorhalten, the row
// limit is checked first and the spare row is restored afterwards. If that restore fails, the move
// is undone and the error passes on, so the table is as it was.
void Punkttabelle::luecke(int nr, bool vorhalten) {
    if (vorhalten && anzahl_ >= static_cast<size_t>(HoechsteZeilenzahl)) ZuVieleZeilen();
    platz(anzahl_ + 1);
    // Zeilen nr .. Ende eine nach hinten; die Bezüge wandern mit
    for (int i = static_cast<int>(anzahl_); i >= nr; --i) zeileRoh(i + 1) = zeileRoh(i);
    ++anzahl_;
    zeileRoh(nr).fill(NullZelle);
    // Without vorhalten, as when appending the end row, neither the limit nor the spare row is
    // kept.
    if (!vorhalten) return;
    try {
        platzFuerEine();
    } catch (...) {
        // Zurück zum alten Stand, damit der Platz für eine Zeile mehr bleibt
        for (int i = nr; i < static_cast<int>(anzahl_); ++i) zeileRoh(i) = zeileRoh(i + 1);
        --anzahl_;
        throw;
    }
}

// Fills the spare row; every cell stays NullZelle except Pen, which marks the end.
void Punkttabelle::endeAnhaengen() {
    luecke(static_cast<int>(anzahl_) + 1, false);
    zeileRoh(static_cast<int>(anzahl_))[Pen] = Textvorrat::PenEndeZelle;
}

Punkttabelle::Zellen Punkttabelle::kodierteZeile(const Punktzeile& z) {
    Zellen zellen;
    // Pre-filled with NullZelle so that on failure freigeben sees the entries made so far and null
    // cells for the rest.
    zellen.fill(NullZelle);
    try {
        for (size_t s = 0; s < zellen.size(); ++s) zellen[s] = vorrat_.eintragen(z.zellen[s]);
    } catch (...) {
        vorrat_.freigeben(zellen.data(), zellen.size());
        throw;
    }
    return zellen;
}

// At HoechsteZeilenzahl the fast path is skipped, and luecke throws ZuVieleZeilen.
void Punkttabelle::anhaengen(const Zellen& z) {
    // Der häufige Fall der Importe: Platz für diese und die nächste Zeile ist schon da
    if (anzahl_ + 2 <= bloecke_.size() * BlockZeilen &&
        anzahl_ < static_cast<size_t>(HoechsteZeilenzahl)) {
        zeileRoh(static_cast<int>(anzahl_) + 1) = z;
        ++anzahl_;
        zeileBelegen(z);
        return;
    }
    luecke(static_cast<int>(anzahl_) + 1);
    zeileRoh(static_cast<int>(anzahl_)) = z;
    zeileBelegen(z);
}

void Punkttabelle::anhaengen(const Punktzeile& z) {
    einfuegen(static_cast<int>(anzahl_) + 1, z);
}

void Punkttabelle::einfuegen(int nr, const Punktzeile& z) {
    // Encoding comes first, so a pool failure leaves the rows untouched, and a failed luecke hands
    // the new entries back.
    Zellen zellen = kodierteZeile(z);
    try {
        luecke(nr);
    } catch (...) {
        vorrat_.freigeben(zellen.data(), zellen.size());
        throw;
    }
    zeileRoh(nr) = zellen;
}

void Punkttabelle::kopieEinfuegen(int nr, int quelle) {
    // Copied before luecke because the shift moves the source: with nr ≤ quelle, the source sits
    // at quelle + 1 afterwards.
    Zellen zellen = zeileRoh(quelle);
    luecke(nr);
    zeileRoh(nr) = zellen;
    zeileBelegen(zellen);
}

void Punkttabelle::kopieAnhaengen(int quelle) {
    kopieEinfuegen(static_cast<int>(anzahl_) + 1, quelle);
}

void Punkttabelle::letzteErsetzen(const Zellen& z) {
    // Nur geänderte Zellen zählen um (beim Löschen doppelter Punkte ändern sich meist nur die
    // Lagen); erst alle neuen belegen, dann alle alten freigeben, damit kein Text dazwischen fällt
    Zellen& ziel = zeileRoh(static_cast<int>(anzahl_));
    for (size_t k = 0; k < z.size(); ++k)
        if (z[k] != ziel[k]) vorrat_.belegen(z[k]);
    for (size_t k = 0; k < z.size(); ++k)
        if (z[k] != ziel[k]) vorrat_.freigeben(ziel[k]);
    ziel = z;
}

void Punkttabelle::entfernen(int nr, int anzahl) {
    // Example: with 10 rows, entfernen(3, 2) releases rows 3 and 4, moves rows 5..10 to 3..8 and
    // leaves 8 rows.
    if (anzahl <= 0) return;
    for (int i = nr; i < nr + anzahl; ++i) zeileFreigeben(zeileRoh(i));
    for (int i = nr + anzahl; i <= static_cast<int>(anzahl_); ++i)
        zeileRoh(i - anzahl) = zeileRoh(i);
    anzahl_ -= static_cast<size_t>(anzahl);
}

void Punkttabelle::zeilenVerschieben(int von, int anzahl, int ziel) {
    // ziel is a row number before the move, and the block lands in front of old row ziel; a ziel
    // inside von..von+anzahl would change nothing. Example: von 5, anzahl 2, ziel 2 shifts rows
    // 2..4 to 4..6 and puts the block at 2 and 3.
    if (anzahl <= 0 || (ziel >= von && ziel <= von + anzahl)) return;
    // Die bewegten Zeilen zwischenlagern, die übersprungenen rücken nach, dann zurückschreiben
    std::vector<Zellen> bewegt(static_cast<size_t>(anzahl));
    for (int k = 0; k < anzahl; ++k) bewegt[static_cast<size_t>(k)] = zeileRoh(von + k);
    int start;
    if (ziel < von) {
        for (int i = von - 1; i >= ziel; --i) zeileRoh(i + anzahl) = zeileRoh(i);
        start = ziel;
    } else {
        for (int i = von + anzahl; i < ziel; ++i) zeileRoh(i - anzahl) = zeileRoh(i);
        // Moving down, the skipped rows have closed up by anzahl: von 2, anzahl 2, ziel 6 puts the
        // block at rows 4 and 5.
        start = ziel - anzahl;
    }
    for (int k = 0; k < anzahl; ++k) zeileRoh(start + k) = bewegt[static_cast<size_t>(k)];
}

// Row k takes column s from old row quellen[k-1]. The old column is saved first, so sources that
// are already overwritten still read correctly. Rows past quellen.size() keep their cell, and no
// reference is recounted.
void Punkttabelle::spalteUmordnen(Spalte s, const std::vector<int>& quellen) {
    std::vector<Zelle> alt(anzahl_);
    for (size_t k = 0; k < anzahl_; ++k) alt[k] = zelle(static_cast<int>(k) + 1, s);
    for (size_t k = 0; k < anzahl_ && k < quellen.size(); ++k)
        zeileRoh(static_cast<int>(k) + 1)[static_cast<size_t>(s)] =
            alt[static_cast<size_t>(quellen[k] - 1)];
}

void Punkttabelle::zelleKopieren(int nr, Spalte von, Spalte nach) {
    Zellen& z = zeileRoh(nr);
    // belegen runs before freigeben, so when both cells hold the same entry its count never drops
    // to zero in between.
    vorrat_.belegen(z[static_cast<size_t>(von)]);
    vorrat_.freigeben(z[static_cast<size_t>(nach)]);
    z[static_cast<size_t>(nach)] = z[static_cast<size_t>(von)];
}

// Compacts the table in one pass: weg[k] drops row k+1 and releases its cells, and the remaining
// rows move up; rows beyond weg.size() are kept.
void Punkttabelle::zeilenEntfernen(const std::vector<bool>& weg) {
    size_t ziel = 0;
    for (size_t k = 0; k < anzahl_; ++k) {
        const int nr = static_cast<int>(k) + 1;
        if (k < weg.size() && weg[k]) {
            zeileFreigeben(zeileRoh(nr));
            continue;
        }
        if (ziel != k) zeileRoh(static_cast<int>(ziel) + 1) = zeileRoh(nr);
        ++ziel;
    }
    anzahl_ = ziel;
}

void Punkttabelle::umordnen(const std::vector<int>& quellen) {
    // Neue Blöcke aufbauen, dann tauschen: die Bezüge bleiben, weil jede Zeile genau einmal wandert
    std::vector<Block> neu;
    neu.reserve(bloecke_.size());
    for (size_t b = 0; b < bloecke_.size(); ++b) neu.push_back(NeuerBlock(b > 0));
    // New row k+1 gets old row quellen[k]; k >> BlockBits picks the block and the low bits pick
    // the row inside it.
    for (size_t k = 0; k < quellen.size() && k < anzahl_; ++k)
        neu[k >> BlockBits][k & (BlockZeilen - 1)] = zeileRoh(quellen[k]);
    bloecke_.swap(neu);
}

void Punkttabelle::leeren() {
    // Drops every block and the whole pool; platzFuerEine then creates a fresh ordinary first
    // block, so the spare row exists again.
    bloecke_.clear();
    bloecke_.shrink_to_fit();
    anzahl_ = 0;
    vorrat_.leeren();
    platzFuerEine();
}

size_t Punkttabelle::speicherBytes() const {
    // Counts whole blocks and the vector's reserved slots, not just the rows in use, plus the
    // pool.
    return bloecke_.size() * BlockZeilen * sizeof(Zellen) +
           bloecke_.capacity() * sizeof(bloecke_[0]) + vorrat_.speicherBytes();
}

// ---------------------------------------------------------------- Zellen

double Punkttabelle::zahl(int nr, Spalte s) const {
    return kodierteZahl(zelle(nr, s));
}

double Punkttabelle::kodierteZahl(Zelle z) const {
    // Order: inline number first, then a form cell of nonzero art, otherwise the pooled text read
    // by GebietsZahl.
    if (IstZahlzelle(z)) return ZellenZahl(z);
    if (IstFormzelle(z) && FormArt(z) != 0) return FormZahl(z);
    Zellpuffer puffer;
    return GebietsZahl(vorrat_.ansicht(z, puffer));
}

double Punkttabelle::fuehrendeZahl(int nr, Spalte s) const {
    // Has no form-cell branch: anything other than an inline number is viewed as text, and its
    // leading number is taken.
    Zelle z = zelle(nr, s);
    if (IstZahlzelle(z)) return ZellenZahl(z);
    Zellpuffer puffer;
    return FuehrendeZahl(vorrat_.ansicht(z, puffer));
}

std::optional<double> Punkttabelle::zahlOptional(int nr, Spalte s) const {
    Zelle z = zelle(nr, s);
    if (IstZahlzelle(z)) return ZellenZahl(z);
    if (IstFormzelle(z) && FormArt(z) != 0) return FormZahl(z);
    Zellpuffer puffer;
    return GebietsZahlOptional(vorrat_.ansicht(z, puffer));
}

// Never throws: a text that is no number, or any exception while reading, gives 0.
double Punkttabelle::zahlOderNull(int nr, Spalte s) const noexcept {
    Zelle z = zelle(nr, s);
    if (IstZahlzelle(z)) return ZellenZahl(z);
    if (IstFormzelle(z) && FormArt(z) != 0) return FormZahl(z);
    try {
        Zellpuffer puffer;
        return GebietsZahlOptional(vorrat_.ansicht(z, puffer)).value_or(0);
    } catch (...) {
        return 0;
    }
}

// Numbers and form cells become Genau directly; texts are read from their digits, not through a
// double.
Genau Punkttabelle::genau(int nr, Spalte s) const {
    Zelle z = zelle(nr, s);
    if (IstZahlzelle(z)) return Genau(ZellenZahl(z));
    if (IstFormzelle(z) && FormArt(z) != 0) return Genau::Dezimal(FormWert(z), FormArt(z));
    Zellpuffer puffer;
    return Genau::AusText(vorrat_.ansicht(z, puffer));
}

void Punkttabelle::setzeText(int nr, Spalte s, std::string_view text) {
    // The new entry is made before the old one is released, so an exception leaves the cell as it
    // was, and setting the same text again keeps its entry alive.
    Zelle neu = vorrat_.eintragen(text);
    Zelle& ziel = zeileRoh(nr)[static_cast<size_t>(s)];
    vorrat_.freigeben(ziel);
    ziel = neu;
}

void Punkttabelle::setzeZahl(int nr, Spalte s, int64_t wert) {
    // Values in ZellZahlMin..ZellZahlMax are stored inline; any other value is stored as its
    // integer text in the pool.
    if (wert >= ZellZahlMin && wert <= ZellZahlMax) {
        Zelle& ziel = zeileRoh(nr)[static_cast<size_t>(s)];
        vorrat_.freigeben(ziel);
        ziel = ZahlZelle(wert);
    } else {
        setzeText(nr, s, GanzText(wert));
    }
}

void Punkttabelle::setzeZahlText(int nr, Spalte s, double wert) {
    Zelle z;
    // When ZahlTextZelle cannot encode the value, its ZahlText is stored as pooled text.
    if (!ZahlTextZelle(wert, z)) return setzeText(nr, s, ZahlText(wert));
    Zelle& ziel = zeileRoh(nr)[static_cast<size_t>(s)];
    vorrat_.freigeben(ziel);
    ziel = z;
}

Punktzeile Punkttabelle::zeileHolen(int nr) const {
    Punktzeile z;
    const Zellen& zellen = zeileRoh(nr);
    for (size_t s = 0; s < zellen.size(); ++s) z.zellen[s] = vorrat_.text(zellen[s]);
    return z;
}

void Punkttabelle::zellenKopieren(int a, int b) {
    if (a == b) return;
    Zellen& ziel = zeileRoh(b);
    const Zellen& quelle = zeileRoh(a);
    // Starts at column 1, so the first column (Objekt) of row b keeps its value.
    for (size_t s = 1; s < ziel.size(); ++s) {
        vorrat_.belegen(quelle[s]);
        vorrat_.freigeben(ziel[s]);
        ziel[s] = quelle[s];
    }
}

// ---------------------------------------------------------------- Operationen

namespace {

Bereich BereichSuchen(const Punkttabelle& t, Spalte s) {
    // With fewer than three rows the loop never runs, and b keeps its starting limits.
    Bereich b;
    for (int i = 2; i <= t.anzahl() - 1; ++i) {
        double wert = t.zahl(i, s);
        if (wert < b.BereichMin) b.BereichMin = wert;
        if (wert > b.BereichMax) b.BereichMax = wert;
    }
    return b;
}

void AufNullSchieben(Punkttabelle& t, Spalte s, double bereichMin) {
    for (int i = 2; i <= t.anzahl() - 1; ++i) {
        // Ganze Zahlen minus ganzer Zahl bleiben ganz: ohne Umweg über den Text
        if (auto ganz = t.ganzzahl(i, s); ganz && bereichMin == std::trunc(bereichMin)) {
            t.setzeZahl(i, s, static_cast<int64_t>(*ganz - static_cast<int64_t>(bereichMin)));
            continue;
        }
        // Sonst genau: Fix(Wert − Minimum) des Zelltextes, nicht seines nächsten double
        t.setzeText(i, s,
                    ZahlText((t.genau(i, s) - Genau::Ganzzahlig(bereichMin)).abgeschnitten()));
    }
}

}  // namespace

Bereich XBereichSuchen(const Punkttabelle& t) {
    return BereichSuchen(t, XPos);
}
Bereich YBereichSuchen(const Punkttabelle& t) {
    return BereichSuchen(t, YPos);
}
void XAufNullSchieben(Punkttabelle& t, double bereichMin) {
    AufNullSchieben(t, XPos, bereichMin);
}
void YAufNullSchieben(Punkttabelle& t, double bereichMin) {
    AufNullSchieben(t, YPos, bereichMin);
}

void ZeichnungAufNullSchieben(Punkttabelle& t) {
    // Each axis is shifted by its own minimum, which is found before the shift.
    XAufNullSchieben(t, XBereichSuchen(t).BereichMin);
    YAufNullSchieben(t, YBereichSuchen(t).BereichMin);
}

int ObjekteZaehlen(const Punkttabelle& t) {
    int zaehler = 0;
    for (int i = 1; i <= t.anzahl() - 1; ++i)
        if (t.penIst(i, PenEilgang) || t.penIst(i, PenEnde)) ++zaehler;
    return zaehler;
}

void ObjekteNummerieren(Punkttabelle& t, Auswahl& auswahl) {
    // Each row gets the count so far. Example: head, rapid, cut, rapid, cut, end gives NR 0, 1, 1,
    // 2, 2, 3 and sets ObjektAnzahl to 2.
    int zaehler = 0;
    for (int i = 1; i <= t.anzahl() - 1; ++i) {
        if (t.penIst(i, PenEilgang) || t.penIst(i, PenEnde)) ++zaehler;
        t.setzeZahl(i, NR, zaehler);
    }
    if (!t.leer()) t.setzeZahl(t.anzahl(), NR, zaehler + 1);
    auswahl.ObjektAnzahl = zaehler;
    auswahl.AktuellesObjekt = zaehler;
}

ObjektZeilen ObjektZeilenSuchen(const Punkttabelle& t, int nr, int letzteObjektZeile, int start) {
    ObjektZeilen z;
    z.LetzteObjektZeile = letzteObjektZeile;
    // If no row matches, LetzteObjektZeile keeps the value passed in.
    if (start < 1) start = 1;
    for (int i = start; i <= t.anzahl() - 1; ++i) {
        if (t.objektNummer(i) == nr) {
            ++z.anzahl;
            z.LetzteObjektZeile = i;
        }
    }
    return z;
}

bool ZeichnungsformPruefen(const Punkttabelle& t) {
    const int n = t.anzahl();
    // Between the head row and the end row, only rapid or cut rows with a numeric NR are allowed.
    // Example: NR 1, 1, 2 over rapid, cut, rapid passes; a cut that changes the number fails.
    if (n < 2 || !t.penIst(1, PenKopf) || !t.penIst(n, PenEnde)) return false;
    std::optional<double> vorige;
    for (int i = 2; i <= n - 1; ++i) {
        const bool eilgang = t.penIst(i, PenEilgang);
        if (!eilgang && !t.penIst(i, PenSchnitt)) return false;
        auto nr = t.zahlOptional(i, NR);
        if (!nr) return false;
        // Ein Objekt beginnt mit G00 und trägt eine neue Nummer; G01 bleibt im Objekt
        if (eilgang ? (vorige && *nr == *vorige) : (!vorige || *nr != *vorige)) return false;
        vorige = nr;
    }
    return true;
}

void EndezeileErgaenzen(Punkttabelle& t, Auswahl& auswahl) {
    // A one-row table gets an end row even when its single row is already an end.
    if (t.leer() || (t.anzahl() > 1 && t.penIst(t.anzahl(), PenEnde))) return;
    t.endeAnhaengen();
    // Unvollständige Zeilen bekommen eine Nummer, damit die Objekte wieder zusammenpassen
    ObjekteNummerieren(t, auswahl);
    // After numbering, the Objekt cell of the end row takes that row's object number.
    t.setzeZahl(t.anzahl(), Objekt, static_cast<int64_t>(t.objektNummer(t.anzahl())));
    auswahl.AktuelleZeile = 1;
}

void ZeileKopieren(Punkttabelle& t, int k) {
    t.kopieAnhaengen(k);
    // The copy's Objekt cell gets the source row's NR text.
    t.setzeText(t.anzahl(), Objekt, t.text(k, NR));
}

void ZeileVerdoppeln(Punkttabelle& t, int k) {
    // Inserted at k, so the copy takes row k and the original moves to k + 1.
    t.kopieEinfuegen(k, k);
}

void ZellenKopieren(Punkttabelle& t, int a, int b) {
    t.zellenKopieren(a, b);
}

}  // namespace kelvano
