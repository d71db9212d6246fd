#pragma once

#include "platform/device/INetworkReachability.h"

#include <atomic>

namespace Platform {

// A desktop on a local network, unless told otherwise. Offline (the program's --offline) wins over the
// scripted reachability and gives it back when switched off. Any thread.
class SimulatedReachability final : public INetworkReachability {
public:
    NetworkReachability InternetReachability() const override {
        return offline_ ? NetworkReachability::NotReachable : reachability_.load();
    }

    void SetOffline(bool offline) { offline_ = offline; }
    bool IsOffline() const { return offline_; }
    void SetReachability(NetworkReachability reachability) { reachability_ = reachability; }

private:
    std::atomic<bool> offline_{false};
    std::atomic<NetworkReachability> reachability_{NetworkReachability::ReachableViaLocalAreaNetwork};
};

} // namespace Platform
