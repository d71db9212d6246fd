/*
 * Checks that the offline switch hides the scripted network state without overwriting it. The
 * first test sets both on a local object and then clears the switch. The second goes through
 * Device, where the default answer is a local area network and an emplaced simulation takes over
 * until the reset.
 */
#include "platform/device/Device.h"
#include "platform/device/SimulatedReachability.h"

#include <gtest/gtest.h>

namespace {

using namespace Platform;
using R = NetworkReachability;

TEST(ReachabilityTest, OfflineWinsOverTheScriptedStateAndGivesItBack) {
    struct Case {
        R scripted;
        bool offline;
        R expected;
    };
    const Case cases[] = {
        {R::ReachableViaLocalAreaNetwork, false, R::ReachableViaLocalAreaNetwork},
        {R::ReachableViaCarrierDataNetwork, false, R::ReachableViaCarrierDataNetwork},
        {R::NotReachable, false, R::NotReachable},
        {R::ReachableViaLocalAreaNetwork, true, R::NotReachable},
        {R::ReachableViaCarrierDataNetwork, true, R::NotReachable},
    };
    for (const Case& c : cases) {
        SimulatedReachability reachability;
        reachability.SetReachability(c.scripted);
        reachability.SetOffline(c.offline);
        EXPECT_EQ(reachability.InternetReachability(), c.expected)
            << "scripted " << static_cast<int>(c.scripted) << " offline " << c.offline;
        // The scripted state is not set again, so getting it back proves that offline is stored
        // separately. For a carrier network the answers run NotReachable, then the carrier
        // network.
        reachability.SetOffline(false);
        EXPECT_EQ(reachability.InternetReachability(), c.scripted);
    }
}

TEST(ReachabilityTest, TheDefaultDeviceIsOnlineUntilTheProgramSaysOffline) {
    EXPECT_EQ(Device::Reachability().InternetReachability(), R::ReachableViaLocalAreaNetwork);
    Device::Emplace<SimulatedReachability>().SetOffline(true);
    EXPECT_EQ(Device::Reachability().InternetReachability(), R::NotReachable);
    // Needed as clean-up too: there is no fixture here, and later tests would otherwise find
    // Device offline.
    Device::ResetForTests();
    EXPECT_EQ(Device::Reachability().InternetReachability(), R::ReachableViaLocalAreaNetwork);
}

} // namespace
