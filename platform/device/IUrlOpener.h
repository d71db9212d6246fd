#pragma once

#include <string_view>

namespace Platform {

// Opening an address in the browser (or the app registered for it). Only http and https addresses are
// opened. Main thread only.
class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;

    // False when the address is refused or opening it failed.
    virtual bool OpenURL(std::string_view url) = 0;
};

} // namespace Platform
