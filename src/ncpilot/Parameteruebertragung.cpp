// Parameterübertragung mit dem NC Pilot: Rahmen, Antworten, Grenzen des Wartens.
#include "ncpilot/Parameteruebertragung.h"

#include <algorithm>

namespace kelvano {

namespace {
constexpr int LeseStueckMs = 10;  // Warten auf einen Rahmen je Lesung
}

void Parameteruebertragung::rahmenSenden(const Senderahmen& r) {
    link_.RahmenLoeschen();
    link_.SendeRahmen = r;
    link_.RahmenSenden();
}

void Parameteruebertragung::Beginnen() {
    // The status is requested first; a full status frame is awaited up to AntwortWarteMs before
    // the transfer-begin frame is sent.
    link_.StatusAbfragen();
    link_.ui().pause(200);
    link_.port().wartenAuf(StatusRahmenLaenge, link_.grenzen.AntwortWarteMs);
    link_.StatusLesen();
    rahmenSenden(TransferRahmen(true));
    link_.ui().meldung(UebertragungEinstellenText, "Einstellungen", Symbol::Information);
}

void Parameteruebertragung::Beenden() {
    rahmenSenden(TransferRahmen(false));
    link_.ui().pause(100);
    link_.StatusAbfragen();
}

std::optional<ParameterBytes> Parameteruebertragung::hole(int gruppe, int index) {
    // The Wache limits the whole fetch, including every repeated question.
    AUSGABE_Pilotwerk::Wache wache(link_);
    for (;;) {
        // The counter is reset on each question. Once it passes 100, the question is sent again.
        link_.FehlZaehler = 0;
        link_.ParameterModus = false;
        rahmenSenden(ParameterAnfrageRahmen(gruppe, index));
        link_.ui().pause(200);
        for (;;) {
            if (link_.abgebrochen() || wache.abgelaufen()) return std::nullopt;
            if (link_.ParameterModus) {
                const Statusrahmen& s = link_.StatusRahmen;
                // Only a reply with the same group and index is taken. Its 16 value bytes start at
                // StatusWert.
                if (s[StatusGruppe] == gruppe && s[StatusIndex] == index) {
                    ParameterBytes b{};
                    std::copy(s.begin() + StatusWert, s.begin() + StatusWert + 16, b.begin());
                    return b;
                }
                // Ein Rahmen der Übertragung, aber nicht die Antwort auf diese Frage
                link_.ParameterModus = false;
            }
            if (link_.FehlZaehler > 100) break;  // neu fragen
            link_.port().wartenAuf(StatusRahmenLaenge, LeseStueckMs);
            link_.StatusLesen();
        }
    }
}

bool Parameteruebertragung::Bearbeiten(int gruppe, int index, const ParameterBytes& wert) {
    rahmenSenden(ParameterWertRahmen(gruppe, index, wert));
    if (link_.abgebrochen()) return false;
    link_.ParameterModus = false;
    link_.ui().pause(100);
    AUSGABE_Pilotwerk::Wache wache(link_);
    // The status is polled until the controller answers in parameter mode, or until an abort or
    // timeout.
    while (!link_.ParameterModus) {
        link_.StatusHolen();
        if (link_.ParameterModus) break;
        if (link_.abgebrochen() || wache.abgelaufen()) return false;
        link_.ui().pause(150);
    }
    // Bis der Puffer der Steuerung leer ist; gefragt wird dabei weiter, sonst änderte sich nichts
    while (link_.StatusRahmen[StatusFuellstand] != 0) {
        if (link_.abgebrochen() || wache.abgelaufen()) return false;
        link_.ui().pause(200);
        link_.StatusHolen();
    }
    return !link_.abgebrochen();
}

ParameterWerte Parameteruebertragung::AllesHolen() {
    ParameterWerte werte;
    for (const ParameterEintrag& p : ParameterListe()) {
        auto b = hole(p.gruppe, p.index);
        // The first failed fetch ends the run. The map holds only the parameters fetched before
        // it.
        if (!b) break;
        werte[{p.gruppe, p.index}] = *b;
    }
    return werte;
}

size_t Parameteruebertragung::AllesSenden(const std::vector<ParameterSendung>& sendungen) {
    size_t n = 0;
    for (const ParameterSendung& s : sendungen) {
        // A sending without an entry, or a failed write, stops the run. The count says how many
        // from the start were sent.
        if (!s.eintrag || !Bearbeiten(s.eintrag->gruppe, s.eintrag->index, s.bytes)) break;
        ++n;
    }
    return n;
}

}  // namespace kelvano
