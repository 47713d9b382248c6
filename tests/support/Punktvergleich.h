// Vergleich und Ausgabe von Testpunkten, damit Punktlisten in EXPECT_EQ lesbar erscheinen.
#pragma once

#include <ostream>

#include "support/Tabellen.h"

namespace kelvano::test {

inline bool operator==(const Punkt& a, const Punkt& b) {
    return a.x == b.x && a.y == b.y;
}
inline std::ostream& operator<<(std::ostream& aus, const Punkt& p) {
    return aus << "(" << p.x << ", " << p.y << ")";
}

}  // namespace kelvano::test
