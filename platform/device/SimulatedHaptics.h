#pragma once

#include "platform/device/IHaptics.h"

#include <array>
#include <cstdint>

namespace Platform {

// The desktop's haptics: nothing to feel, so it only counts what was played (a long run plays
// thousands, so no history is kept).
class SimulatedHaptics final : public IHaptics {
public:
    bool IsSupported() const override { return true; }
    void Play(HapticType type) override;
    void Vibrate() override { ++vibrations_; }

    int64_t Count(HapticType type) const;
    int64_t VibrationCount() const { return vibrations_; }

private:
    std::array<int64_t, 9> counts_{}; // by kind, None excluded
    int64_t vibrations_ = 0;
};

} // namespace Platform
