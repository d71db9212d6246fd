#pragma once

#include <string>
#include <string_view>

namespace Velmora::Globalization::Detail {

// Lookups in the platform's ISO tables; the codes come back normalised (language lower, country upper).
bool IsKnownLanguage(std::string_view code, std::string& normalized);
bool IsKnownCountry(std::string_view code, std::string& normalized);
// The process locale as language and country (either may be empty).
void ProcessLocale(std::string& language, std::string& country);
// The country the platform finds most likely for a language, empty when none.
std::string LikelyCountry(const std::string& language);

} // namespace Velmora::Globalization::Detail
