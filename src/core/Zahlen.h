// Alles Lesen und Schreiben von Zahlen: führende Zahl, deutsche Zahlen, Dateiformate, Runden.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvano {

// Liest die führende Zahl eines Textes: führende Leerzeichen/Tabs überspringen, Vorzeichen,
// Ziffern mit "." als einzigem Dezimalzeichen, Exponent ("1.5E-05"); hört beim ersten
// anderen Zeichen auf. Ein Text ohne Zahl ergibt 0. Überlauf: Laufzeitfehler 6.
double FuehrendeZahl(std::string_view text);

// Deutsche Zahl (Dezimalkomma, "." nur als Tausendergruppe "1.234,5"), Leerzeichen außen
// erlaubt. Kein Zahltext: Laufzeitfehler 13; Überlauf: 6.
double GebietsZahl(std::string_view text);
std::optional<double> GebietsZahlOptional(std::string_view text);
bool IstZahl(std::string_view text);

// Runden auf ganze Zahl, Hälften zur geraden Nachbarzahl
double GeradeRunden(double wert);
// Ganze 32-Bit-Zahl (gerundet, Hälften gerade); außerhalb des Bereichs Laufzeitfehler 6
int32_t Lang(double wert);
// Ganze 16-Bit-Zahl (gerundet, Hälften gerade); außerhalb des Bereichs Laufzeitfehler 6
int16_t Ganz(double wert);
// Abschneiden zur Null hin
double Fix(double wert);
// Abrunden (zur minus Unendlichkeit)
double Int(double wert);

// Zahltext der Oberfläche und der Tabellenzellen: kürzeste Form mit höchstens 15 gültigen
// Stellen, Dezimalkomma, Exponent ab 1E+15 und unter 1E-04 ("0,5", "1,5E-05", "-3").
std::string ZahlText(double wert);
// Dasselbe mit "." (Format D der Einstellungsdatei: "0.5", "40000")
std::string PunktText(double wert);
// Format S: Leerzeichen vor nicht negativen Zahlen, "." ohne Null davor (" .5", "-.5", " 2")
std::string StrText(double wert);
// Format I (Zahlenelement einer Datei): wie S, dazu ein Leerzeichen am Ende (" 100 ", "-1 ")
std::string DruckZahl(double wert);
// Zahlenelement einer ganzen Zahl mit allen Ziffern, auch jenseits von 1E+15 (" 100 ",
// "-1 ", " 2000999999999999959... "): liest sich ohne Exponent und Dezimalzeichen genau zurück
std::string GanzDruckZahl(double ganzeZahl);
// DruckZahl einer ganzen Zahl (" 100 ", "-1 ") ohne Umweg über einen String, in den Puffer
std::string_view DruckZahlGanz(int64_t wert, char (&puffer)[24]);
// Ganze Zahl als Text ohne Leerzeichen ("123", "-5")
std::string GanzText(long long wert);

// "##,##0.000" und "#,##0.000" mit deutschen Trennzeichen ("1.234,500"); Hälften weg von Null
std::string TausenderFormat(double wert);

// Ersetzt jedes "," durch "."
std::string KommaZuPunkt(std::string_view text);

}  // namespace kelvano
