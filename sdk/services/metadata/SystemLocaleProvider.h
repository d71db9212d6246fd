#pragma once

#include "sdk/services/globalization/CultureInfo.h"
#include "sdk/services/globalization/RegionInfo.h"

namespace Velmora::Metadata {

// The device's culture and region, read once from the platform's default locale before the first
// scene; later changes of the device's language are not followed. Safe from any thread.
class SystemLocaleProvider {
public:
    SystemLocaleProvider() = delete;

    // The start hook: the program runs it once, after the platform classes are installed and before
    // the first scene loads.
    static void Initialize();

    // The invariant culture until Initialize has run.
    static Globalization::CultureInfo CultureInfo();
    static void SetCultureInfo(const Globalization::CultureInfo& culture);
    // The process's region until Initialize has run.
    static Globalization::RegionInfo RegionInfo();
    static void SetRegionInfo(const Globalization::RegionInfo& region);

    // The values before start-up again.
    static void ResetForTests();
};

} // namespace Velmora::Metadata
