#pragma once

namespace Platform {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// How the device reaches the internet now. Any thread.
class INetworkReachability {
public:
    virtual ~INetworkReachability() = default;

    virtual NetworkReachability InternetReachability() const = 0;
};

} // namespace Platform
