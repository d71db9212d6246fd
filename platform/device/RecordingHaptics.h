#pragma once

#include "platform/device/IHaptics.h"

#include <vector>

namespace Platform {

// Test double: keeps every call in order. Whether the device claims support is scriptable; the calls
// are recorded either way, since the caller decides what to do with the answer.
class RecordingHaptics final : public IHaptics {
public:
    bool IsSupported() const override { return supported_; }
    void Play(HapticType type) override { played_.push_back(type); }
    void Vibrate() override { ++vibrations_; }

    void SetSupported(bool supported) { supported_ = supported; }
    const std::vector<HapticType>& Played() const { return played_; }
    int VibrationCount() const { return vibrations_; }
    void Clear() {
        played_.clear();
        vibrations_ = 0;
    }

private:
    bool supported_ = true;
    std::vector<HapticType> played_;
    int vibrations_ = 0;
};

} // namespace Platform
