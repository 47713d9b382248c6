// Aufzeichnende Zeichenfläche und Bildumgebung für die Tests der Ansicht.
#pragma once

#include <string>
#include <vector>

#include "core/Programmzustand.h"
#include "support/Fakes.h"
#include "view/Bild.h"
#include "view/Maus.h"
#include "view/Zeichenflaeche.h"

namespace kelvano::test {

// Each value tags a recorded call by the drawing method that made it.
enum class Zug { Linie, Rechteck, Gefuellt, Text, UmkehrLinie, UmkehrRechteck };

// One recorded drawing call. The defaulted == lets a test compare a whole list of calls at once.
struct Strich {
    Zug zug;
    double x1, y1, x2, y2;
    int farbe = -1;
    Linienart art = Linienart::Durchgezogen;
    std::string text;
    bool operator==(const Strich&) const = default;
};

// beginnen empties striche, so after a redraw the list holds only that pass. Inverted lines drawn
// later by the mouse are appended without clearing, which lets tests clear the list by hand and
// see just those.
class AufzeichnendeFlaeche : public Zeichenflaeche {
  public:
    // verborgen counts the calls, so a test can tell a skipped redraw from one that hid the
    // surface.
    void verbergen() override {
        sichtbar = false;
        ++verborgen;
    }
    void beginnen(double b, double h, const Sichtfenster& f) override {
        breite = b;
        hoehe = h;
        fenster = f;
        striche.clear();
        ++begonnen;
    }
    void zeigen() override { sichtbar = true; }
    void linie(double x1, double y1, double x2, double y2, int farbe, Linienart art) override {
        striche.push_back({Zug::Linie, x1, y1, x2, y2, farbe, art, {}});
    }
    void rechteck(double x1, double y1, double x2, double y2, int farbe, Linienart art) override {
        striche.push_back({Zug::Rechteck, x1, y1, x2, y2, farbe, art, {}});
    }
    void gefuelltesRechteck(double x1, double y1, double x2, double y2, int farbe) override {
        striche.push_back({Zug::Gefuellt, x1, y1, x2, y2, farbe, Linienart::Durchgezogen, {}});
    }
    void text(double x, double y, const std::string& t, int farbe, int punkt) override {
        // A text call keeps the point size in y2 and puts 0 in x2, so tests compare it as an
        // ordinary Strich.
        striche.push_back({Zug::Text, x, y, 0, double(punkt), farbe, Linienart::Durchgezogen, t});
    }
    void umkehrLinie(double x1, double y1, double x2, double y2, Linienart art) override {
        // Inverted calls take no colour and record −1.
        striche.push_back({Zug::UmkehrLinie, x1, y1, x2, y2, -1, art, {}});
    }
    void umkehrRechteck(double x1, double y1, double x2, double y2, Linienart art) override {
        striche.push_back({Zug::UmkehrRechteck, x1, y1, x2, y2, -1, art, {}});
    }

    std::vector<Strich> striche;
    bool sichtbar = true;
    int verborgen = 0, begonnen = 0;
    double breite = 0, hoehe = 0;
    Sichtfenster fenster;
};

// Returns the fixed lage and records every pointer and tooltip call in order, so tests read the
// latest with back().
class FakeBildumgebung : public Bildumgebung {
  public:
    Fensterlage fensterlage() const override { return lage; }
    void rollbalkenZeigen(const Rollbalken& r) override {
        rollbalken = r;
        rollbalkenSichtbar = true;
    }
    void rollbalkenVerbergen() override { rollbalkenSichtbar = false; }
    void bildZeigerSetzen(BildZeiger z) override { zeiger.push_back(z); }
    void bildToolTipSetzen(const std::string& t) override { toolTips.push_back(t); }

    // 300 × 200 mm bei 45 Bildeinheiten je mm: Arbeitsbereich 13500 × 9000
    Fensterlage lage{13500 + 1695, 9000 + 1755 + 600, false};
    Rollbalken rollbalken;
    bool rollbalkenSichtbar = false;
    std::vector<BildZeiger> zeiger;
    std::vector<std::string> toolTips;
};

// Alles, was Ansicht und Maus brauchen, mit Fakes
struct Ansichtsumgebung {
    Programmzustand z;
    FakeOberflaeche ui;
    FakeHauptfenster hf;
    AufzeichnendeFlaeche flaeche;
    FakeBildumgebung umgebung;
    // Members are built in declaration order, so bild gets references to z, ui, hf, flaeche and
    // umgebung after they exist, and maus then takes the finished bild. Moving these two above the
    // others would hand over unbuilt objects.
    BildVerwaltung bild{z, ui, hf, flaeche, umgebung};
    Maus maus{bild};
};

}  // namespace kelvano::test
