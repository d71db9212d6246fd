#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Velmora::Globalization {

// A country or region known by its ISO 3166 code.
class RegionInfo {
public:
    // The region of no country ("IV").
    static const RegionInfo& InvariantRegion();
    // The process's region: the country of its locale settings, else the country most likely for their
    // language, else the invariant region.
    static RegionInfo CurrentRegion();
    // A two-letter ISO 3166 code in any letter case; none when the code is not known.
    static std::optional<RegionInfo> GetRegionInfo(std::string_view code);

    // "AT".
    const std::string& Name() const { return name_; }
    const std::string& TwoLetterISORegionName() const { return name_; }

    bool operator==(const RegionInfo&) const = default;

private:
    explicit RegionInfo(std::string name) : name_(std::move(name)) {}

    std::string name_;
};

} // namespace Velmora::Globalization
