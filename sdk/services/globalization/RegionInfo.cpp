/*
 * Creates regions from country codes, accepting only those in the ISO table. The invariant region
 * skips that check, as it is built directly from its own code.
 */
#include "sdk/services/globalization/RegionInfo.h"

#include "sdk/services/globalization/IsoCodes.h"

namespace Velmora::Globalization {

const RegionInfo& RegionInfo::InvariantRegion() {
    static const RegionInfo invariant("IV");
    return invariant;
}

RegionInfo RegionInfo::CurrentRegion() {
    std::string language, country;
    Detail::ProcessLocale(language, country);
    if (auto region = GetRegionInfo(country)) return *region;
    // Reached when the locale has no known country: "de" alone leads to "DE".
    if (auto region = GetRegionInfo(Detail::LikelyCountry(language))) return *region;
    return InvariantRegion();
}

std::optional<RegionInfo> RegionInfo::GetRegionInfo(std::string_view code) {
    std::string normalized;
    if (!Detail::IsKnownCountry(code, normalized)) return std::nullopt;
    return RegionInfo(std::move(normalized));
}

} // namespace Velmora::Globalization
