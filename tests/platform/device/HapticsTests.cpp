/*
 * Checks which haptic plays are counted or recorded, and which object answers once one is
 * installed through Device. The first test plays through Device::Haptics() and reads the results
 * from the recorder that Emplace returned, so both must name one object. The second drives a
 * SimulatedHaptics directly. Device keeps its services between tests, so the fixture resets it
 * after each one.
 */
#include "platform/device/Device.h"
#include "platform/device/RecordingHaptics.h"
#include "platform/device/SimulatedHaptics.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace Platform;

class HapticsTest : public ::testing::Test {
protected:
    void TearDown() override { Device::ResetForTests(); }
};

TEST_F(HapticsTest, InstalledRecorderKeepsTheSequenceGameCodePlays) {
    auto& recorder = Device::Emplace<RecordingHaptics>();
    for (HapticType t :
         {HapticType::SoftImpact, HapticType::Success, HapticType::SoftImpact, HapticType::Failure})
        Device::Haptics().Play(t);
    Device::Haptics().Vibrate();
    EXPECT_EQ(recorder.Played(), (std::vector<HapticType>{HapticType::SoftImpact, HapticType::Success,
                                                          HapticType::SoftImpact, HapticType::Failure}));
    EXPECT_EQ(recorder.VibrationCount(), 1);

    recorder.SetSupported(false);
    EXPECT_FALSE(Device::Haptics().IsSupported());

    // The reset drops the recorder, so its reference is not used after this line.
    Device::ResetForTests();
    EXPECT_EQ(dynamic_cast<RecordingHaptics*>(&Device::Haptics()), nullptr);
    EXPECT_NE(dynamic_cast<SimulatedHaptics*>(&Device::Haptics()), nullptr);
}

TEST_F(HapticsTest, SimulatedHapticsCountEveryKindAndIgnoreNone) {
    SimulatedHaptics haptics;
    EXPECT_TRUE(haptics.IsSupported());
    // Kind k is played k + 1 times: kind 0 once, kind 1 twice. Different totals expose a count
    // booked under the wrong kind.
    for (int kind = 0; kind <= static_cast<int>(HapticType::None); ++kind)
        for (int n = 0; n <= kind; ++n)
            haptics.Play(static_cast<HapticType>(kind));
    haptics.Play(static_cast<HapticType>(42)); // out of range: nothing, no crash
    haptics.Vibrate();
    for (int kind = 0; kind < static_cast<int>(HapticType::None); ++kind)
        EXPECT_EQ(haptics.Count(static_cast<HapticType>(kind)), kind + 1) << "kind " << kind;
    EXPECT_EQ(haptics.Count(HapticType::None), 0);
    EXPECT_EQ(haptics.VibrationCount(), 1);
}

} // namespace
