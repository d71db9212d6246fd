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

    // The culture by identifier, the invariant culture for one the platform rejects.
    static CultureInfo GetCultureOrInvariant(std::string_view name);

    // The culture's full case mappings (Turkish and Azeri dotted and dotless i, "ß" to "SS"); title
    // case upper-cases the first letter of each word and lower-cases the rest.
    std::string ToUpper(std::string_view text) const;
    std::string ToLower(std::string_view text) const;
    std::string ToTitleCase(std::string_view text) const;

    // Lower case by the invariant rules, whatever the process's culture.
    static std::string ToLowerInvariant(std::string_view text);
    // Ordinal comparison ignoring case, by Unicode case folding.
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);

private:
    CultureInfo() = default;
    CultureInfo(std::string language, std::string country);

    std::string language_;
    std::string country_;
    std::string name_;
};

} // namespace Velmora::Globalization
