/*
 * Holds one process-wide slot per vendor SDK. An accessor fills an empty slot with a simulated
 * SDK, while Install and ResetForTests destroy the previous occupant, which leaves references
 * obtained earlier dangling.
 */
#include "platform/vendors/Vendors.h"

namespace Platform::Vendors {

namespace {
// The slot is a function-local static, so it is constructed at first use and does not depend on
// initialisation order across source files.
std::unique_ptr<IAdMediationSdk>& Mediation() {
    static std::unique_ptr<IAdMediationSdk> sdk;
    return sdk;
}
std::unique_ptr<IAttributionSdk>& AttributionSlot() {
    static std::unique_ptr<IAttributionSdk> sdk;
    return sdk;
}
std::unique_ptr<ISocialSdk>& SocialSlot() {
    static std::unique_ptr<ISocialSdk> sdk;
    return sdk;
}
} // namespace

IAdMediationSdk& Sdks::AdMediation() {
    if (!Mediation()) Mediation() = std::make_unique<SimulatedAdMediationSdk>();
    return *Mediation();
}

IAttributionSdk& Sdks::Attribution() {
    if (!AttributionSlot()) AttributionSlot() = std::make_unique<SimulatedAttributionSdk>();
    return *AttributionSlot();
}

ISocialSdk& Sdks::Social() {
    if (!SocialSlot()) SocialSlot() = std::make_unique<SimulatedSocialSdk>();
    return *SocialSlot();
}

// Installing null empties the slot, so the next AdMediation call makes a simulated SDK again.
void Sdks::Install(std::unique_ptr<IAdMediationSdk> sdk) {
    Mediation() = std::move(sdk);
}

void Sdks::Install(std::unique_ptr<IAttributionSdk> sdk) {
    AttributionSlot() = std::move(sdk);
}

void Sdks::Install(std::unique_ptr<ISocialSdk> sdk) {
    SocialSlot() = std::move(sdk);
}

void Sdks::ResetForTests() {
    Mediation().reset();
    AttributionSlot().reset();
    SocialSlot().reset();
}

} // namespace Platform::Vendors
