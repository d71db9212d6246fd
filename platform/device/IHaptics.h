#pragma once

namespace Platform {

// Feedback kinds of the phone's haptics library; the numbers are the ones game data stores.
enum class HapticType {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

// Tactile feedback. Main thread only.
class IHaptics {
public:
    virtual ~IHaptics() = default;

    // Whether the device can play the feedback kinds (plain vibration aside).
    virtual bool IsSupported() const = 0;
    // Plays one feedback kind; None plays nothing.
    virtual void Play(HapticType type) = 0;
    // The device's plain vibration.
    virtual void Vibrate() = 0;
};

} // namespace Platform
