// Rechte prüfen, auch wenn die Tests als root laufen: ein Kindprozess als Benutzer nobody.
#pragma once

#include <functional>

namespace kelvano::test {

// Läuft der Test als root, führt f in einem Kindprozess als nobody (65534) aus, sonst im Prozess
// selbst. Gibt zurück, was f zurückgibt (0 … 255); −1, wenn das Kind anders endete oder der
// Wechsel scheiterte. Was f anfasst, muss für nobody erreichbar sein. f darf keine
// GoogleTest-Prüfungen enthalten (sie liefen im Kind ins Leere).
int OhneRoot(const std::function<int()>& f);

}  // namespace kelvano::test
