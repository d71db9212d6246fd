#include "sdk/services/globalization/CultureInfo.h"

#include "sdk/services/globalization/IsoCodes.h"

namespace Velmora::Globalization {

CultureInfo::CultureInfo(std::string language, std::string country)
    : language_(std::move(language)), country_(std::move(country)),
      name_(country_.empty() ? language_ : language_ + "-" + country_) {}

const CultureInfo& CultureInfo::InvariantCulture() {
    static const CultureInfo invariant;
    return invariant;
}

CultureInfo CultureInfo::CurrentCulture() {
    std::string language, country;
    Detail::ProcessLocale(language, country);
    if (auto culture = GetCultureInfo(language + "-" + country)) return *culture;
    if (auto culture = GetCultureInfo(language); culture && !language.empty()) return *culture;
    return InvariantCulture();
}

std::optional<CultureInfo> CultureInfo::GetCultureInfo(std::string_view name) {
    if (name.empty()) return InvariantCulture();
    const size_t separator = name.find_first_of("_-");
    std::string language, country;
    if (!Detail::IsKnownLanguage(name.substr(0, separator), language)) return std::nullopt;
    if (separator != std::string_view::npos && !Detail::IsKnownCountry(name.substr(separator + 1), country))
        return std::nullopt;
    return CultureInfo(std::move(language), std::move(country));
}

std::string CultureInfo::TwoLetterISOLanguageName() const {
    return language_.empty() ? "iv" : language_;
}

} // namespace Velmora::Globalization
