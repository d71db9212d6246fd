/*
 * Holds one slot for each device service and fills an empty slot with a default when it is asked
 * for. The getters and Install overloads only name a slot; Get and Set do the work under one
 * shared mutex. That lock covers the slots, not the use of a returned reference, which dangles
 * once another service is installed in its place.
 */
#include "platform/device/Device.h"

#include "platform/device/DesktopUrlOpener.h"
#include "platform/device/SimulatedHaptics.h"
#include "platform/device/SimulatedReachability.h"
#include "platform/device/SimulatedReviewService.h"
#include "platform/device/StoredLocalNotifications.h"

#include <mutex>

namespace Platform {

namespace {

struct Services {
    std::mutex mutex;
    std::unique_ptr<IHaptics> haptics;
    std::unique_ptr<ILocalNotifications> notifications;
    std::unique_ptr<IReviewService> review;
    std::unique_ptr<INetworkReachability> reachability;
    std::unique_ptr<IUrlOpener> opener;
};

Services& TheServices() {
    // Built at first use, with concurrent first calls waiting for it, so it is ready even for
    // static initialisers in other places.
    static Services services;
    return services;
}

// The default is constructed with the mutex held, so its constructor must not ask Device for a
// service: one thread can't lock a std::mutex twice.
template <class I, class Default> I& Get(std::unique_ptr<I> Services::*slot) {
    Services& s = TheServices();
    std::lock_guard lock(s.mutex);
    auto& service = s.*slot;
    if (!service) service = std::make_unique<Default>();
    return *service;
}

template <class I> void Set(std::unique_ptr<I> Services::*slot, std::unique_ptr<I> service) {
    Services& s = TheServices();
    // Declared outside the locked block so that it outlives the lock; a destructor that calls
    // Device would otherwise block on it.
    std::unique_ptr<I> old;
    {
        std::lock_guard lock(s.mutex);
        old = std::exchange(s.*slot, std::move(service));
    }
    // The old one is destroyed outside the lock; a null slot is refilled with the default when next asked.
}

} // namespace

IHaptics& Device::Haptics() {
    return Get<IHaptics, SimulatedHaptics>(&Services::haptics);
}
ILocalNotifications& Device::Notifications() {
    return Get<ILocalNotifications, StoredLocalNotifications>(&Services::notifications);
}
IReviewService& Device::Review() {
    return Get<IReviewService, SimulatedReviewService>(&Services::review);
}
INetworkReachability& Device::Reachability() {
    return Get<INetworkReachability, SimulatedReachability>(&Services::reachability);
}
// The default reads its launch switch from the environment when it is built, so a later change of
// the variable counts only after the slot is refilled.
IUrlOpener& Device::UrlOpener() {
    return Get<IUrlOpener, DesktopUrlOpener>(&Services::opener);
}

void Device::Install(std::unique_ptr<IHaptics> haptics) {
    Set(&Services::haptics, std::move(haptics));
}
void Device::Install(std::unique_ptr<ILocalNotifications> notifications) {
    Set(&Services::notifications, std::move(notifications));
}
void Device::Install(std::unique_ptr<IReviewService> review) {
    Set(&Services::review, std::move(review));
}
void Device::Install(std::unique_ptr<INetworkReachability> reachability) {
    Set(&Services::reachability, std::move(reachability));
}
void Device::Install(std::unique_ptr<IUrlOpener> opener) {
    Set(&Services::opener, std::move(opener));
}

void Device::ResetForTests() {
    // The typed null picks the overload; a plain nullptr would fit all of them and not compile.
    Install(std::unique_ptr<IHaptics>());
    Install(std::unique_ptr<ILocalNotifications>());
    Install(std::unique_ptr<IReviewService>());
    Install(std::unique_ptr<INetworkReachability>());
    Install(std::unique_ptr<IUrlOpener>());
}

} // namespace Platform
