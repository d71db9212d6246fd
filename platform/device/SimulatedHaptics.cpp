/*
 * Counts plays per feedback kind in an array indexed by the enumerator's value.
 */
#include "platform/device/SimulatedHaptics.h"

#include <cstddef>

namespace Platform {

namespace {

// Keeps None and values cast from outside the enumeration from indexing past the nine counters.
bool Playable(HapticType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(HapticType::None);
}

} // namespace

void SimulatedHaptics::Play(HapticType type) {
    if (Playable(type)) ++counts_[static_cast<std::size_t>(type)];
}

int64_t SimulatedHaptics::Count(HapticType type) const {
    return Playable(type) ? counts_[static_cast<std::size_t>(type)] : 0;
}

} // namespace Platform
