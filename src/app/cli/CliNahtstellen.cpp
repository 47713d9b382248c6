// Meldungen und Fortschritt der Kommandozeile.
#include "app/cli/CliNahtstellen.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>

namespace kelvano {

// The progress line is interrupted first so that the message starts on a clean line and does not
// run into it; an empty title leaves only the text.
void CliOberflaeche::meldung(const std::string& text, const std::string& titel, Symbol) {
    fortschritt_.unterbrechen();
    std::fprintf(stderr, "%s%s%s\n", titel.c_str(), titel.empty() ? "" : ": ", text.c_str());
}

void CliOberflaeche::pause(int millisekunden) {
    ::usleep(static_cast<useconds_t>(millisekunden) * 1000);
}

// An empty text closes the current step; any other text starts a step with that text.
void FortschrittsAnzeige::meldungsfeld(const std::string& text) {
    if (text.empty())
        zeile_.fertig();
    else
        zeile_.schritt(text);
}

void FortschrittsAnzeige::anzahlZeigen(const std::string& text) {
    long long n = 0;
    const char* ende = text.data() + text.size();
    // from_chars reads a leading number, so "12" shows 12 "Objekte"; text that does not start with
    // a digit or "-" shows nothing.
    if (std::from_chars(text.data(), ende, n).ec == std::errc()) zeile_.anzahl(n, "Objekte");
}

void FortschrittsAnzeige::auswahlZeigen(const std::string&) {
    // Counts only after objekteErwarten set a positive total, with each call adding one object.
    if (erwartet_ > 0) zeile_.anteil(++gezaehlt_, erwartet_);
}

}  // namespace kelvano
