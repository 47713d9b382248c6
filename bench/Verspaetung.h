// Auswertung gemessener Zeiten: Verspätungen der Taktflanken gegen den Plan und Anteile.
#pragma once

#include <algorithm>
#include <vector>

#include "motion/SimulierterPort.h"

namespace kelvano {

// Verspätungen (µs) gegen den bestmöglichen gemeinsamen Versatz (ist und soll in ms): so zählt
// nur das Zittern, nicht ein fester Abstand zum Plan. Aufsteigend sortiert.
inline std::vector<double> Verspaetungen(const std::vector<double>& ist,
                                         const std::vector<double>& soll) {
    double versatz = 1e300;
    for (size_t i = 0; i < ist.size(); ++i) versatz = std::min(versatz, ist[i] - soll[i]);
    std::vector<double> v;
    for (size_t i = 0; i < ist.size(); ++i) v.push_back((ist[i] - soll[i] - versatz) * 1e3);
    std::sort(v.begin(), v.end());
    return v;
}

// Verspätungen (µs) der steigenden Taktflanken (Bit 1 an Port 888) eines Portprotokolls mit
// Zeitstempeln in ns gegen einen Plan im Abstand periode (ms) ab der zweiten Flanke; die erste
// hat ihren eigenen Abstand
inline std::vector<double> TaktVerspaetungen(const std::vector<PortEintrag>& protokoll,
                                             double periode) {
    std::vector<double> ist, soll;
    for (const auto& e : protokoll)
        if (e.port == 888 && (e.wert & 2)) ist.push_back(static_cast<double>(e.zeit) / 1e6);
    if (ist.size() < 2) return {};
    ist.erase(ist.begin());
    for (size_t i = 0; i < ist.size(); ++i) soll.push_back(ist[0] + i * periode);
    return Verspaetungen(ist, soll);
}

// Der Wert beim Anteil p (0 … 1) einer sortierten Folge; 0 für eine leere
inline double Anteil(const std::vector<double>& sortiert, double p) {
    if (sortiert.empty()) return 0;
    return sortiert[std::min(sortiert.size() - 1, static_cast<size_t>(p * sortiert.size()))];
}

}  // namespace kelvano
