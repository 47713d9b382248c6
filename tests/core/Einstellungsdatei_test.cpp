// Einstellungsdatei: Bytes der Vorgabedatei, Lesen jeder Gruppe, Fehler und Neuanlegen.
#include "core/Einstellungsdatei.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/Laufzeitfehler.h"
#include "core/Programmordner.h"
#include "core/Textdatei.h"
#include "core/Zahlen.h"
#include "support/Fakes.h"
#include "support/Fehlernummer.h"
#include "support/TempOrdner.h"

namespace kelvano {
namespace {

using test::BytesLesen;
using test::FakeOberflaeche;
using test::TempOrdner;

using test::FehlerNummer;

// Die von Hand erzeugte Vorgabedatei (Windows-1252) mit dem Programmordner in den Pfadzeilen
std::string VorgabeBytes(const std::string& ordner) {
    // KELVANO_TESTDATEN is the test data folder. The file is read as raw bytes, so its
    // Windows-1252 encoding stays intact.
    std::string bytes = BytesLesen(std::string(KELVANO_TESTDATEN) + "/einstellungen/standard.INI");
    const std::string platzhalter = "@PROGRAMMORDNER@";
    // Every occurrence is replaced, since more than one path entry carries the placeholder. Each
    // round searches again from the start.
    for (size_t p; (p = bytes.find(platzhalter)) != std::string::npos;)
        bytes.replace(p, platzhalter.size(), ordner);
    return bytes;
}

// Ersetzt das erste Vorkommen; der Test bricht ab, wenn es fehlt
std::string Ersetzt(std::string text, const std::string& alt, const std::string& neu) {
    // On a miss the failure is recorded with the missing text, and the text comes back unchanged.
    size_t p = text.find(alt);
    EXPECT_NE(p, std::string::npos) << alt;
    if (p != std::string::npos) text.replace(p, alt.size(), neu);
    return text;
}

// Fixed start of every message about unreadable settings. The tests append the specific
// description to it.
const std::string Meldungsanfang = "Maschinendaten fehlen \n Bitte neu einstellen\n";

// Gives each case its own empty temporary folder, the settings path inside it, a fake interface
// and a target data set.
struct Lesen {
    TempOrdner ordner;
    std::string pfad = ordner.datei(EinstellungsDateiName);
    FakeOberflaeche ui;
    Maschinen_Daten d;
    // Set by EinstellungenLesen when the file was missing or not fully read.
    bool fehlen = false;
    // Counts calls of the last argument of EinstellungenLesen. The tests expect one call after a
    // clean read and none after a missing or damaged file.
    int nullgesetzt = 0;

    void datei(const std::string& utf8) { TextDateiSchreiben(pfad, utf8); }
    void lesen() {
        // The temporary folder doubles as the program folder, which goes into the path entries of
        // the defaults.
        EinstellungenLesen(d, fehlen, pfad, ordner.pfad(), ui, [this] { ++nullgesetzt; });
    }
};

TEST(Einstellungsdatei, VorgabenSindByteFuerByteDieVorgabedatei) {
    TempOrdner ordner;
    Maschinen_Daten d;
    // The defaults take the program folder so that their path lines match the placeholders
    // replaced in VorgabeBytes.
    StandardwerteSetzen(d, ordner.pfad());
    FakeOberflaeche ui;
    EinstellungenSpeichern(d, ordner.datei("a.INI"), ui);
    EXPECT_EQ(BytesLesen(ordner.datei("a.INI")), VorgabeBytes(ordner.pfad()));
    // The fake records each pointer change: 11 while writing, then 0 restored afterwards.
    EXPECT_EQ(ui.zeiger, (std::vector<int>{11, 0}));
}

TEST(Einstellungsdatei, FehlendeDateiMeldetEinmalUndLegtDieVorgabenAn) {
    Lesen l;
    // 999 shows that a missing file resets the whole set to defaults instead of leaving old
    // values.
    l.d.StepsX = 999;  // Reste eines früheren Inhalts verschwinden
    l.lesen();
    EXPECT_TRUE(l.fehlen);
    ASSERT_EQ(l.ui.meldungen.size(), 1u);
    EXPECT_EQ(l.ui.meldungen[0].text, Meldungsanfang + "Datei nicht gefunden");
    EXPECT_EQ(l.ui.meldungen[0].titel, "Fehler");
    // The missing-file message carries no symbol and is not a question.
    EXPECT_EQ(l.ui.meldungen[0].symbol, Symbol::Keins);
    EXPECT_FALSE(l.ui.meldungen[0].frage);
    EXPECT_EQ(BytesLesen(l.pfad), VorgabeBytes(l.ordner.pfad()));
    // 200 is the default step count that the reference file holds for X.
    EXPECT_EQ(l.d.StepsX, 200);
    EXPECT_EQ(l.nullgesetzt, 0);
    EXPECT_EQ(l.ui.letzterZeiger(), 0);

    // Beim nächsten Start ist alles da: keine Meldung mehr
    Lesen zweiter;
    zweiter.pfad = l.pfad;
    // Uses the overload without a callback and reads the file that the first read wrote.
    EinstellungenLesen(zweiter.d, zweiter.fehlen, l.pfad, l.ordner.pfad(), zweiter.ui);
    EXPECT_FALSE(zweiter.fehlen);
    EXPECT_TRUE(zweiter.ui.meldungen.empty());
    // Comparing the written form checks every field at once.
    EXPECT_EQ(EinstellungenText(zweiter.d), EinstellungenText(l.d));
}

// Ein Satz, in dem jedes Feld von der Vorgabe abweicht
Maschinen_Daten Abweichend() {
    // Every field differs from its default, so any field lost on writing or reading shows up in
    // the round trip.
    Maschinen_Daten d;
    d.LinieZusammenfassen = 150;
    d.ToolTexteEin = -1;
    d.ComPortNcPilot = 7;
    d.AbstandEndschalter = 3500;
    d.HpglFaktorX = 40000.5;
    d.HpglFaktorY = 1016;
    d.KreisAufloesung = 5;
    d.PunktAbstandLoeschen = 20;
    // A comma and umlauts in the path exercise quoting and the Windows-1252 conversion.
    d.PfadLetzteDatei = "/home/fritz/Fräsen, alt/Gehäuse.KLW";
    d.PfadLetzterImport = "/home/fritz/Import/teil.dxf";
    d.ManuellXY = 300;
    d.ManuellZ = 120;
    d.ObjektWechselHoehe = 8;
    d.ReferenzNachObjekten = 3;
    d.RichtungX = -1, d.RichtungY = 1, d.RichtungZ = -1;
    d.StepsX = 400, d.StepsY = 1600, d.StepsZ = 800;
    d.SteigungX = GebietsZahl("1,5"), d.SteigungY = 4, d.SteigungZ = 0.75;
    d.SpielX = 3, d.SpielY = 0, d.SpielZ = 12;
    d.ArbeitsbereichX = 600, d.ArbeitsbereichY = 400, d.ArbeitsbereichZ = 80;
    d.LptAdresse = 956;
    d.Pcl839Adresse = 832;
    d.AusgabeForm = HBrueckeVoll;
    d.EilgangXY = 1200, d.EilgangZ = 300;
    d.GrundXY = 60, d.GrundZ = 25;
    d.EndschalterAuswerten = false;
    d.EndschalterForm = 1;
    d.EndschalterAus = 1;
    d.EndschalterRichtungX = 1, d.EndschalterRichtungY = 1;
    // Six pairs of two. The reading cases below show that row 1 belongs to X, and that rows 4 and
    // 5 are read in reversed element order.
    d.EndschalterTabelle = {{{0, 0}, {1, 0}, {0, 0}, {1, 1}, {1, 0}, {0, 1}}};
    d.WerkzeugschalterMerkerX = 1, d.WerkzeugschalterMerkerY = 0;
    d.WerkzeugschalterX = 12345, d.WerkzeugschalterY = -678;
    d.UAchseGleichX = 1;
    d.SteuerBitTabelle = {{{1, 0}, {0, 1}, {1, 0}, {1, 0}}};
    d.RampenForm = 1;
    d.RampenSteps = 90;
    // Fills RampenTabelle for RampenSteps; the round trip below expects 90 steps to give 91
    // values.
    RampeExp(d);
    return d;
}

TEST(Einstellungsdatei, GeschriebenGelesenGeschriebenIstGleich) {
    Lesen l;
    Maschinen_Daten d = Abweichend();
    EinstellungenSpeichern(d, l.pfad, l.ui);
    l.lesen();
    EXPECT_FALSE(l.fehlen);
    EXPECT_TRUE(l.ui.meldungen.empty());
    // The callback runs once because the read succeeded.
    EXPECT_EQ(l.nullgesetzt, 1);
    EXPECT_EQ(EinstellungenText(l.d), EinstellungenText(d));
    EXPECT_NE(EinstellungenText(l.d), EinstellungenText(Maschinen_Daten{}));
    EXPECT_EQ(l.d.PfadLetzteDatei, d.PfadLetzteDatei);  // Komma im Pfad übersteht das Lesen
    EXPECT_EQ(l.d.RampenTabelle.size(), 91u);

    // 1,5 mm Steigung steht mit Punkt in der Datei und kommt als 1,5 zurück
    std::string text = Utf8AusWindows1252(BytesLesen(l.pfad));
    // The decimal point is written as a point, and each line ends in CR LF.
    EXPECT_NE(text.find("Spindelsteigung   X:\r\n1.5\r\n"), std::string::npos);
    EXPECT_EQ(l.d.SteigungX, 1.5);
    // A false EndschalterAuswerten is written as 10. The reading cases show that 0 and -10 both
    // read back as true.
    EXPECT_NE(text.find("Finger wech von den Schaltern hier hiter\r\n 10 \r\n"), std::string::npos);
}

struct GruppenFall {
    const char* text;
    // Checks the fields that the snippet should have set; all other fields keep their defaults.
    std::function<void(const Maschinen_Daten&)> pruefen;
};

TEST(Einstellungsdatei, JedeLeseregel) {
    using D = const Maschinen_Daten&;
    const GruppenFall faelle[] = {
        // führende Zahl, gerundet mit Hälften zur geraden Zahl
        {"Linie zusammenfassen:\r\n 2.5mm\r\n", [](D d) { EXPECT_EQ(d.LinieZusammenfassen, 2); }},
        {"Punkt entfernug zum Löschen\r\n 3.5\r\n",
         [](D d) { EXPECT_EQ(d.PunktAbstandLoeschen, 4); }},
        {"ToolTexte ein/aus:\r\n-1 \r\n", [](D d) { EXPECT_EQ(d.ToolTexteEin, -1); }},
        {"Objekt wegsel höhe\r\n 12.5\r\n", [](D d) { EXPECT_EQ(d.ObjektWechselHoehe, 12); }},
        {"HPGL umrechnen Wert\r\n1016.5x\r\n 4E4\r\n",
         [](D d) {
             // The leading-number rule stops at the x, and the E exponent turns 4E4 into 40000.
             EXPECT_EQ(d.HpglFaktorX, 1016.5);
             EXPECT_EQ(d.HpglFaktorY, 40000);
         }},
        // Dezimalkomma, wo eine Zahl steht (ein Editor mit deutscher Einstellung schreibt es)
        {"Spindelsteigung   Z:\r\n1,5\r\n", [](D d) { EXPECT_EQ(d.SteigungZ, 1.5); }},
        {"Spindelsteigung   Y:\r\n 2,5 \r\n", [](D d) { EXPECT_EQ(d.SteigungY, 2.5); }},
        {"Manuell verfahren XY\r\n-,5\r\n", [](D d) { EXPECT_EQ(d.ManuellXY, 0); }},
        {"Motor VollSteps    X:\r\n 400,0 \r\n", [](D d) { EXPECT_EQ(d.StepsX, 400); }},
        {"Com Port für NC Pilot:\r\n 7 \r\n", [](D d) { EXPECT_EQ(d.ComPortNcPilot, 7); }},
        {"Fad der letzten Datei\r\n/home/a b/x.KLW\r\n",
         [](D d) { EXPECT_EQ(d.PfadLetzteDatei, "/home/a b/x.KLW"); }},
        // Ein Pfad behält sein Komma
        {"Import Fad der letzten Datei\r\n\"/home/a,b/x.plt\"\r\n",
         [](D d) { EXPECT_EQ(d.PfadLetzterImport, "/home/a,b/x.plt"); }},
        {"Fad der letzten Datei\r\n\"/home/teil,5\"\r\n",
         [](D d) { EXPECT_EQ(d.PfadLetzteDatei, "/home/teil,5"); }},
        // Ganze Zahlen der Zeilen 14 bis 47
        {"LPT x Adresse       :\r\n 632 \r\n 1000 \r\n",
         [](D d) {
             // One label carries two values, read in order.
             EXPECT_EQ(d.LptAdresse, 632);
             EXPECT_EQ(d.Pcl839Adresse, 1000);
         }},
        {"Spindel Spiel      Y:\r\n 2.5 \r\n", [](D d) { EXPECT_EQ(d.SpielY, 2); }},
        {"Finger wech von den Schaltern hier hiter\r\n 0 \r\n",
         [](D d) { EXPECT_TRUE(d.EndschalterAuswerten); }},
        {"Finger wech von den Schaltern hier hiter\r\n 10 \r\n",
         [](D d) { EXPECT_FALSE(d.EndschalterAuswerten); }},
        {"Finger wech von den Schaltern hier hiter\r\n-10 \r\n",
         [](D d) { EXPECT_TRUE(d.EndschalterAuswerten); }},
        {"Werkzeugschalter       :\r\n\r\nU Achse = X Achse\r\n 1 \r\n",
         [](D d) { EXPECT_EQ(d.UAchseGleichX, 1); }},
        {"X Endschalter:\r\n 1 \r\n 0 \r\n",
         [](D d) {
             // The X row is index 1, filled in file order.
             EXPECT_EQ(d.EndschalterTabelle[1][0], 1);
             EXPECT_EQ(d.EndschalterTabelle[1][1], 0);
         }},
        {"W Endschalter:\r\n 7 \r\n 8 \r\n",
         [](D d) {
             // For W the first value goes to index 1 and the second to index 0.
             EXPECT_EQ(d.EndschalterTabelle[4][1], 7);
             EXPECT_EQ(d.EndschalterTabelle[4][0], 8);
         }},
        {"NOT AUS      :\r\n 3 \r\n 4 \r\n",
         [](D d) {
             // NOT AUS uses the same reversed order as W, in row 5.
             EXPECT_EQ(d.EndschalterTabelle[5][1], 3);
             EXPECT_EQ(d.EndschalterTabelle[5][0], 4);
         }},
        {"Werkzeugschalter Position:\r\n-2 \r\n 100 \r\n-3 \r\n 200 \r\n",
         [](D d) {
             // Four lines in the order: marker X, position X, marker Y, position Y.
             EXPECT_EQ(d.WerkzeugschalterMerkerX, -2);
             EXPECT_EQ(d.WerkzeugschalterX, 100);
             EXPECT_EQ(d.WerkzeugschalterMerkerY, -3);
             EXPECT_EQ(d.WerkzeugschalterY, 200);
         }},
        {" LPT +2 Werte\r\n 1 \r\n 2 \r\n 3 \r\n 4 \r\n 5 \r\n 6 \r\n 7 \r\n 8 \r\n",
         [](D d) {
             // Eight values fill four rows of two. Shown are the first value in Boost2[0], the
             // fourth in Sleep2[1], the fifth in Boost1[0] and the eighth in Sleep1[1].
             EXPECT_EQ(d.SteuerBitTabelle[Boost2][0], 1);
             EXPECT_EQ(d.SteuerBitTabelle[Sleep2][1], 4);
             EXPECT_EQ(d.SteuerBitTabelle[Boost1][0], 5);
             EXPECT_EQ(d.SteuerBitTabelle[Sleep1][1], 8);
         }},
        {"Tabelle\r\n 2 \r\n 3 \r\n 0\r\n .5\r\n 1.87E-05\r\n 1\r\n",
         [](D d) {
             // Form, then step count, then steps plus one table values: 3 steps give the 4 values
             // 0, .5, 1.87E-05 and 1.
             EXPECT_EQ(d.RampenForm, 2);
             EXPECT_EQ(d.RampenSteps, 3);
             EXPECT_EQ(d.RampenTabelle, (std::vector<double>{0, 0.5, 1.87e-5, 1}));
         }},
        // Bezeichnungen gelten nur genau so; unbekannte Elemente werden einzeln übergangen
        {"linie zusammenfassen:\r\n 7 \r\nalte Zeile, 5\r\nKreis Bogen auflösung\r\n 4\r\n",
         [](D d) {
             // The lowercase label is not recognised, so 100 stays. Its value line and the unknown
             // line are skipped one at a time until the next known label.
             EXPECT_EQ(d.LinieZusammenfassen, 100);
             EXPECT_EQ(d.KreisAufloesung, 4);
         }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        Maschinen_Daten d;
        // Reads only the groups that are present, without demanding all the others.
        EinstellungenGruppenLesen(d, f.text);
        f.pruefen(d);
    }
}

// Bricht das Lesen ab und meldet "Maschinendaten fehlen ": was ist zu prüfen
struct Schaden {
    const char* name;
    // alt is replaced by neu in the reference text to cause the damage.
    std::string alt, neu;
    // Error number expected in the message.
    int nummer;
    std::string beschreibung;  // nach der Beschreibung der Nummer
};

TEST(Einstellungsdatei, NichtGanzGeleseneDateiWirdAufbewahrtNeuGeschriebenUndGemeldet) {
    // The "nicht wieder lesbar" value rounds, at the 15 digits used for writing, to a number above
    // the double range, so it counts as an overflow like 40000 in a 16-bit field.
    const Schaden faelle[] = {
        {"kein Zahlwert", "Motor VollSteps    Y:\r\n 200 ", "Motor VollSteps    Y:\r\nabc", 13,
         " bei \"Motor VollSteps    Y:\""},
        {"keine führende Zahl", "Manuell verfahren XY\r\n 250", "Manuell verfahren XY\r\nabc", 13,
         " bei \"Manuell verfahren XY\""},
        {"16 Bit übergelaufen", "Form der Endschalter abfrage\r\n-1 ",
         "Form der Endschalter abfrage\r\n 40000 ", 6, " bei \"Form der Endschalter abfrage\""},
        {"nicht wieder lesbar", "Spindelsteigung   X:\r\n2\r\n",
         "Spindelsteigung   X:\r\n1.7976931348623157e308\r\n", 6, " bei \"Spindelsteigung   X:\""},
        {"Byte übergelaufen", "U Achse = X Achse\r\n 0 ", "U Achse = X Achse\r\n 256 ", 6,
         " bei \"U Achse = X Achse\""},
        {"Rampe ohne Schritte", "Tabelle\r\n 0 \r\n 120 ", "Tabelle\r\n 0 \r\n 0 ", 13,
         " bei \"Tabelle\""},
        {"Rampe negativ", "Tabelle\r\n 0 \r\n 120 ", "Tabelle\r\n 0 \r\n-5 ", 13,
         " bei \"Tabelle\""},
        {"Rampe zu lang", "Tabelle\r\n 0 \r\n 120 ", "Tabelle\r\n 0 \r\n 5001 ", 13,
         " bei \"Tabelle\""},
        {"Dateiende in der Rampe", " .999695431473525\r\nPortzugriff:\r\n 0 \r\n", "", 62,
         " bei \"Tabelle\""},
        // Bezeichnung falsch geschrieben: der Wert fehlt, die Zeile danach ist unbekannt
        {"Bezeichnung fehlt", "Motor VollSteps    X:", "Motor Vollsteps    X:", 62,
         "Es fehlt der Eintrag \"Motor VollSteps    X:\""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Lesen l;
        std::string text = Utf8AusWindows1252(VorgabeBytes(l.ordner.pfad()));
        // 777 in the first group shows afterwards which values had been read before the damage.
        text = Ersetzt(text, "Linie zusammenfassen:\r\n 100 ", "Linie zusammenfassen:\r\n 777 ");
        text = Ersetzt(text, f.alt, f.neu);
        l.datei(text);
        // Kept so it can be compared with the backup copy.
        const std::string vorher = BytesLesen(l.pfad);
        l.lesen();

        EXPECT_TRUE(l.fehlen);
        const std::string kopie = l.ordner.datei("Kelvano XP Parameter (beschädigt).INI");
        ASSERT_EQ(l.ui.meldungen.size(), 1u);
        // For number 62, a description without a leading space is the whole text. Otherwise the
        // standard description of the number is followed by the " bei" suffix.
        const std::string beschreibung = f.nummer == 62 && f.beschreibung[0] != ' '
                                             ? f.beschreibung
                                             : FehlerBeschreibung(f.nummer) + f.beschreibung;
        EXPECT_EQ(
            l.ui.meldungen[0].text,
            Meldungsanfang + beschreibung + "\nDie bisherige Datei ist aufbewahrt als:\n" + kopie);
        // A failed read never calls the callback.
        EXPECT_EQ(l.nullgesetzt, 0);
        // The pointer is back at 0 even though reading failed.
        EXPECT_EQ(l.ui.letzterZeiger(), 0);
        // Die Werte des Benutzers stehen unverändert in der Kopie
        EXPECT_EQ(BytesLesen(kopie), vorher);
        // Das vor dem Fehler Gelesene bleibt, die Rampe passt immer zu ihrer Schrittzahl
        EXPECT_EQ(l.d.LinieZusammenfassen, 777);
        // Even when reading stops inside the ramp, the table length stays at steps plus one.
        EXPECT_EQ(l.d.RampenTabelle.size(), static_cast<size_t>(l.d.RampenSteps) + 1);
        // Die Datei ist neu geschrieben und liest sich wieder fehlerfrei
        EXPECT_EQ(Utf8AusWindows1252(BytesLesen(l.pfad)), EinstellungenText(l.d));
        Maschinen_Daten wieder;
        // FehlerNummer yields 0 when nothing is thrown, so the rewritten text reads without error.
        EXPECT_EQ(FehlerNummer([&] { EinstellungenAusText(wieder, EinstellungenText(l.d)); }), 0);
    }
}

TEST(Einstellungsdatei, FalscheBezeichnungKostetDenWertAlleAnderenWerdenGelesen) {
    Lesen l;
    std::string text = Utf8AusWindows1252(VorgabeBytes(l.ordner.pfad()));
    // The misspelled X label costs only that value: StepsX stays 200, while Y and the ramp form
    // after it are still read.
    text = Ersetzt(text, "Motor VollSteps    X:\r\n 200 ", "Motor Vollsteps    X:\r\n 400 ");
    text = Ersetzt(text, "Motor VollSteps    Y:\r\n 200 ", "Motor VollSteps    Y:\r\n 400 ");
    text = Ersetzt(text, "Tabelle\r\n 0 ", "Tabelle\r\n 2 ");
    l.datei(text);
    l.lesen();
    // A lost value still counts as not fully read.
    EXPECT_TRUE(l.fehlen);
    EXPECT_EQ(l.d.StepsX, 200);
    EXPECT_EQ(l.d.StepsY, 400);
    EXPECT_EQ(l.d.RampenForm, 2);  // alles danach wird weiter gelesen
    EXPECT_EQ(l.nullgesetzt, 0);
}

// These values parse fine but are rejected because the machine would move wrongly with them.
TEST(Einstellungsdatei, WerteDieFalschFahrenLiessenSindEinFehler) {
    const struct {
        const char* alt;
        const char* neu;
        const char* text;
    } faelle[] = {
        {"Motor VollSteps    X:\r\n 200 ", "Motor VollSteps    X:\r\n-200 ",
         "Die Schritte je Umdrehung müssen größer als 0 sein (X: -200)"},
        {"Motor VollSteps    Z:\r\n 200 ", "Motor VollSteps    Z:\r\n 0 ",
         "Die Schritte je Umdrehung müssen größer als 0 sein (Z: 0)"},
        {"Spindelsteigung   Y:\r\n2\r\n", "Spindelsteigung   Y:\r\n-2\r\n",
         "Die Spindelsteigung muss größer als 0 sein (Y: -2 mm)"},
        {"Spindelsteigung   X:\r\n2\r\n", "Spindelsteigung   X:\r\n0\r\n",
         "Die Spindelsteigung muss größer als 0 sein (X: 0 mm)"},
        {"Eilgang Geschwindigkeit      XY :\r\n 500 ", "Eilgang Geschwindigkeit      XY :\r\n-500 ",
         "Eine Geschwindigkeit darf nicht negativ sein (Eilgang XY: -500 mm/min)"},
        {"Manuell verfahren Z\r\n 250", "Manuell verfahren Z\r\n-1",
         "Eine Geschwindigkeit darf nicht negativ sein (Manuell verfahren Z: -1 mm/min)"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.neu);
        Lesen l;
        l.datei(Ersetzt(Utf8AusWindows1252(VorgabeBytes(l.ordner.pfad())), f.alt, f.neu));
        l.lesen();
        EXPECT_TRUE(l.fehlen);
        ASSERT_EQ(l.ui.meldungen.size(), 1u);
        // Only the start of the message is fixed; the backup note follows after the newline.
        EXPECT_EQ(l.ui.meldungen[0].text.find(Meldungsanfang + f.text + "\n"), 0u)
            << l.ui.meldungen[0].text;
        // Neu geschrieben steht dort die Vorgabe statt des Werts, der falsch führe: der nächste
        // Start liest die Datei, statt sie wieder als beschädigt beiseite zu legen
        const Maschinen_Daten vorgabe = [&] {
            Maschinen_Daten v;
            StandardwerteSetzen(v, l.ordner.pfad());
            return v;
        }();
        // The rejected value has been replaced by its default, for example -200 steps on X by 200.
        EXPECT_EQ(l.d.StepsX, vorgabe.StepsX);
        EXPECT_EQ(l.d.SteigungX, vorgabe.SteigungX);
        Lesen nochmal;
        nochmal.pfad = l.pfad;
        nochmal.lesen();
        // The second read must succeed, otherwise its first message explains why.
        EXPECT_FALSE(nochmal.fehlen) << nochmal.ui.meldungen.at(0).text;
    }
}

TEST(Einstellungsdatei, LeerZufallOderAbgeschnittenIstNichtGelesen) {
    Lesen vorlage;
    const std::string voll = Utf8AusWindows1252(VorgabeBytes(vorlage.ordner.pfad()));
    const std::string abgeschnitten =
        voll.substr(0, voll.find("Spindelsteigung   X:") + 22);  // mit CR LF
    std::string zufall;
    // Deterministic bytes from 1 to 251: the modulo gives 0 to 250 and the +1 avoids the zero
    // byte.
    for (int i = 0; i < 2000; ++i) zufall += static_cast<char>((i * 7919 + 13) % 251 + 1);
    const struct {
        const char* name;
        std::string text;
        std::string beschreibung;
    } faelle[] = {
        {"leer", "", "Es fehlt der Eintrag \"Linie zusammenfassen:\" und 48 weitere"},
        {"Zufall", zufall, "Es fehlt der Eintrag \"Linie zusammenfassen:\" und 48 weitere"},
        {"nur Unbekanntes", "irgendwas\r\n 5 \r\n",
         "Es fehlt der Eintrag \"Linie zusammenfassen:\" und 48 weitere"},
        {"nach einer Bezeichnung abgeschnitten", abgeschnitten,
         "Einlesen hinter Dateiende bei \"Spindelsteigung   X:\""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Maschinen_Daten d;
        try {
            EinstellungenAusText(d, f.text);
            // Reached only if no Laufzeitfehler was thrown.
            ADD_FAILURE() << "gelesen";
        } catch (const Laufzeitfehler& fehler) {
            EXPECT_EQ(fehler.beschreibung(), f.beschreibung);
        }
    }
    // Das Dateiende mitten in einer Gruppe, auch in einem Bruchstück
    for (const char* text : {"HPGL umrechnen Wert\r\n1016\r\n", "Tabelle\r\n 1 \r\n 3 \r\n 0\r\n",
                             "Werkzeugschalter       :\r\n"}) {
        Maschinen_Daten d;
        EXPECT_EQ(FehlerNummer([&] { EinstellungenGruppenLesen(d, text); }),
                  Fehler::HinterDateiende)
            << text;
    }
}

TEST(Einstellungsdatei, Utf8WieWindows1252UndZurueckIn1252) {
    Lesen ansi, utf8, bom;
    Maschinen_Daten d = Abweichend();
    d.PfadLetzteDatei = ansi.ordner.pfad();
    // Writes Windows-1252, the format that the other two readers are compared against.
    EinstellungenSpeichern(d, ansi.pfad, ansi.ui);
    const std::string text = EinstellungenText(d);
    // The ü makes the encoding matter.
    ASSERT_NE(text.find("Com Port für NC Pilot:"), std::string::npos);
    test::BytesSchreiben(utf8.pfad, text);
    // The same UTF-8 text once more, preceded by a byte order mark.
    test::BytesSchreiben(bom.pfad, "\xEF\xBB\xBF" + text);
    for (Lesen* l : {&ansi, &utf8, &bom}) {
        l->lesen();
        EXPECT_FALSE(l->fehlen);
        EXPECT_TRUE(l->ui.meldungen.empty());
        EXPECT_EQ(EinstellungenText(l->d), text);
    }
    // Zurückgeschrieben wird in Windows-1252
    EinstellungenSpeichern(utf8.d, utf8.pfad, utf8.ui);
    // Data read from UTF-8 is written back byte for byte like the Windows-1252 file.
    EXPECT_EQ(BytesLesen(utf8.pfad), BytesLesen(ansi.pfad));
    // In Windows-1252 the ü is the single byte 0xFC.
    EXPECT_NE(BytesLesen(utf8.pfad).find("f\xFCr"), std::string::npos);
}

TEST(Einstellungsdatei, JederSchadenBekommtSeineKopie) {
    Lesen l;
    l.datei("erster Schaden\r\n");
    l.lesen();
    l.datei("zweiter Schaden\r\n");
    // Reset so that the check below refers to the second read.
    l.fehlen = false;
    l.lesen();
    EXPECT_TRUE(l.fehlen);
    // The first copy is not overwritten; the second damage gets the numbered name "beschädigt 2".
    EXPECT_EQ(BytesLesen(l.ordner.datei("Kelvano XP Parameter (beschädigt).INI")),
              "erster Schaden\r\n");
    EXPECT_EQ(BytesLesen(l.ordner.datei("Kelvano XP Parameter (beschädigt 2).INI")),
              "zweiter Schaden\r\n");
    ASSERT_EQ(l.ui.meldungen.size(), 2u);
    EXPECT_NE(l.ui.meldungen[1].text.find("(beschädigt 2).INI"), std::string::npos);
}

TEST(Einstellungsdatei, WasNachDemFehlerKommtBleibtVorgabe) {
    Lesen l;
    std::string text = Utf8AusWindows1252(VorgabeBytes(l.ordner.pfad()));
    text = Ersetzt(text, "Motor VollSteps    X:\r\n 200 ", "Motor VollSteps    X:\r\n 400 ");
    text = Ersetzt(text, "Motor VollSteps    Y:\r\n 200 ", "Motor VollSteps    Y:\r\n 4x0 ");
    text = Ersetzt(text, "Motor VollSteps    Z:\r\n 200 ", "Motor VollSteps    Z:\r\n 400 ");
    l.datei(text);
    l.lesen();
    // Reading stops at the bad Y value: X keeps 400, while Y and the following Z stay at their
    // default of 200.
    EXPECT_EQ(l.d.StepsX, 400);
    EXPECT_EQ(l.d.StepsY, 200);
    EXPECT_EQ(l.d.StepsZ, 200);
}

TEST(Einstellungsdatei, NichtSchreibbarerOrdnerMeldetBeidesOhneAbsturz) {
    TempOrdner ordner;
    // The subfolder "fehlt" does not exist, so writing the defaults fails.
    std::string pfad = ordner.datei("fehlt/" + std::string(EinstellungsDateiName));
    FakeOberflaeche ui;
    Maschinen_Daten d;
    bool fehlen = false;
    EinstellungenLesen(d, fehlen, pfad, ordner.pfad(), ui);
    EXPECT_TRUE(fehlen);
    // Two messages: first the missing file, then the write error with its number.
    ASSERT_EQ(ui.meldungen.size(), 2u);
    EXPECT_EQ(ui.meldungen[0].text, Meldungsanfang + "Datei nicht gefunden");
    EXPECT_NE(ui.meldungen[1].text.find("Fehler # 76"), std::string::npos);
    EXPECT_EQ(ui.meldungen[1].titel, "Fehler");
    // The defaults stay in memory even though they could not be saved.
    EXPECT_EQ(d.StepsX, 200);
    EXPECT_EQ(ui.letzterZeiger(), 0);
}

TEST(Einstellungsdatei, SpeichernGibtDenSchreibfehlerWeiterUndSetztDenZeigerZurueck) {
    TempOrdner ordner;
    FakeOberflaeche ui;
    // The write error is passed on to the caller instead of being shown.
    EXPECT_EQ(FehlerNummer([&] {
                  EinstellungenSpeichern(Maschinen_Daten{}, ordner.datei("fehlt/a.INI"), ui);
              }),
              Fehler::PfadNichtGefunden);
    // Even on failure the pointer is reset to 0 after being set.
    EXPECT_EQ(ui.zeiger, (std::vector<int>{11, 0}));
}

TEST(ZahlAusElement, NurZahlenImFormatDerDatei) {
    const struct {
        const char* text;
        double wert;
    } gut[] = {{" 100 ", 100}, {"-1", -1}, {" .5", 0.5}, {"1.87E-05", 1.87e-5},
               {"+3", 3},      {"2.", 2},  {"1D2", 100}};
    // Accepted forms: surrounding spaces, a sign, a leading or trailing point, and E or D as
    // exponent, so 1D2 gives 100.
    for (const auto& f : gut) EXPECT_EQ(ZahlAusElement(f.text), f.wert) << f.text;
    // Rejected: a comma, trailing or inner text, a lone sign or point, and an exponent without
    // digits or without a mantissa.
    for (const char* text : {"", " ", "abc", "1,5", "12x", "-", ".", "1E", "1 2", "E5"})
        EXPECT_EQ(FehlerNummer([&] { ZahlAusElement(text); }), Fehler::TypenUnvertraeglich) << text;
    // Größer als mit 15 Stellen wieder lesbar, oder gar unendlich
    EXPECT_EQ(ZahlAusElement("-1.79769313486231E+308"), -1.79769313486231e308);
    for (const char* text : {"1.7976931348623157e308", "1e400"})
        EXPECT_EQ(FehlerNummer([&] { ZahlAusElement(text); }), Fehler::Ueberlauf) << text;
}

}  // namespace
}  // namespace kelvano
