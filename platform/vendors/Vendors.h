#pragma once

#include "platform/vendors/AdMediationSdk.h"
#include "platform/vendors/AttributionSdk.h"
#include "platform/vendors/SocialSdk.h"

#include <memory>
#include <utility>

namespace Platform::Vendors {

// The vendor SDKs the advertising layer reaches: the installed implementation of each, or a simulated
// one made on first use. Install on the main thread while no caller holds a reference from before.
class Sdks {
public:
    static IAdMediationSdk& AdMediation();
    static IAttributionSdk& Attribution();
    static ISocialSdk& Social();

    static void Install(std::unique_ptr<IAdMediationSdk> sdk);
    static void Install(std::unique_ptr<IAttributionSdk> sdk);
    static void Install(std::unique_ptr<ISocialSdk> sdk);

    template <class T, class... Args> static T& Emplace(Args&&... args) {
        auto sdk = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *sdk;
        Install(std::move(sdk));
        return ref;
    }

    // Every SDK back to a fresh simulated one at its next use.
    static void ResetForTests();
};

} // namespace Platform::Vendors
