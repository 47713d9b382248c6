// Die Uhr des Rechners.
#include "platform/SteadyUhr.h"

#include <chrono>
#include <thread>

namespace kelvano {

// Nanoseconds since steady_clock's epoch, matching frequenz() of 1e9: the difference of two
// readings divided by frequenz() gives seconds.
uint64_t SteadyUhr::zaehler() {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

// Zero or negative durations return at once without yielding.
void SteadyUhr::schlafen(int millisekunden) {
    if (millisekunden > 0) std::this_thread::sleep_for(std::chrono::milliseconds(millisekunden));
}

}  // namespace kelvano
