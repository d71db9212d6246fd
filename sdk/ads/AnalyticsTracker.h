#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "sdk/ads/AdType.h"

#include <optional>
#include <string>

namespace Quarlo::VarozIrivez {

// Turns the facade's advert reports into analytics events.
class AnalyticsTracker : public Engine::Component {
public:
    // Local-configuration keys of the connectivity probe of TrackAdFail.
    static constexpr const char* ProbeUrlKey = "connectivity_probe_url";
    static constexpr const char* ProbeTimeoutKey = "connectivity_probe_timeout";

    void TrackDisplay(AdType type, const std::string& placement);
    void TrackFill(AdType type);
    void TrackAdFail(AdType type, const std::string& placement);
    void TrackNoTablet();
    bool IsLimitedAdTracking() const { return false; }

    // The screen diagonal in inches from the current activity's display metrics; none when they
    // cannot be read.
    static std::optional<double> ScreenDiagonalInches();

private:
    Engine::Routine AdFailRoutine(AdType type, std::string placement);
};

} // namespace Quarlo::VarozIrivez
