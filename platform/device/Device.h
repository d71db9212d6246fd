#pragma once

#include "platform/device/IHaptics.h"
#include "platform/device/ILocalNotifications.h"
#include "platform/device/INetworkReachability.h"
#include "platform/device/IReviewService.h"
#include "platform/device/IUrlOpener.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace Platform {

// The device services game code reaches: the installed implementation of each, or the simulated one
// until something is installed. Install at start-up or in a test, on the main thread, while no caller
// holds a reference from before; installing null puts the simulated default back.
class Device {
public:
    static IHaptics& Haptics();
    static ILocalNotifications& Notifications();
    static IReviewService& Review();
    static INetworkReachability& Reachability();
    static IUrlOpener& UrlOpener();

    static void Install(std::unique_ptr<IHaptics> haptics);
    static void Install(std::unique_ptr<ILocalNotifications> notifications);
    static void Install(std::unique_ptr<IReviewService> review);
    static void Install(std::unique_ptr<INetworkReachability> reachability);
    static void Install(std::unique_ptr<IUrlOpener> opener);

    // Creates and installs a T, and gives it back for scripting: Device::Emplace<RecordingHaptics>().
    template <class T, class... Args> static T& Emplace(Args&&... args) {
        auto service = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *service;
        Install(std::move(service));
        return ref;
    }

    // Every service back to its simulated default.
    static void ResetForTests();
};

} // namespace Platform
