#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Velmora::Globalization {

// A culture: a language, optionally with a country, as the platform's locale data knows them.
class CultureInfo {
public:
    // The culture of no language.
    static const CultureInfo& InvariantCulture();
    // The process's culture, from its locale settings: language and country when both are known, else
    // the language alone, else the invariant culture.
    static CultureInfo CurrentCulture();
    // "de", "de-AT" or "de_at": an ISO 639 language code, then optionally an ISO 3166 country code, in
    // any letter case. None when a part is not a known code; the empty name is the invariant culture.
    static std::optional<CultureInfo> GetCultureInfo(std::string_view name);

    // "de-AT", "fr"; empty for the invariant culture.
    const std::string& Name() const { return name_; }
    // The language code in lower case; "iv" for the invariant culture, which no language uses.
    std::string TwoLetterISOLanguageName() const;
    // The country code in upper case, empty when the culture has none.
    const std::string& CountryCode() const { return country_; }

    bool operator==(const CultureInfo& other) const { return name_ == other.name_; }

private:
    CultureInfo() = default;
    CultureInfo(std::string language, std::string country);

    std::string language_;
    std::string country_;
    std::string name_;
};

} // namespace Velmora::Globalization
