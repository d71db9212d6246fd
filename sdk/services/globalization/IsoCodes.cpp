/*
 * Checks language and country codes against ICU's lists and splits the process locale into its
 * parts. Each list is copied into a sorted set on first use and kept for the life of the process.
 * The two checks share one lookup and differ only in table and letter case.
 */
#include "sdk/services/globalization/IsoCodes.h"

#include "engine/io/Application.h"

#include <cctype>
#include <set>
#include <unicode/uloc.h>

namespace Velmora::Globalization::Detail {

namespace {

// ICU ends its code lists with a null pointer, which stops the loop. A null list gives an empty
// table, and every lookup in it then fails.
std::set<std::string, std::less<>> Table(const char* const* codes) {
    std::set<std::string, std::less<>> table;
    for (; codes && *codes; ++codes)
        table.emplace(*codes);
    return table;
}

// Works on a copy and writes the output only on success, so a caller's string is untouched when
// the code is refused. Digits and separators are refused before the table is searched, which rules
// out numeric region codes such as "419".
bool Lookup(const std::set<std::string, std::less<>>& table, std::string_view code, bool upper,
            std::string& normalized) {
    std::string text(code);
    for (char& c : text) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
        c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                    : std::tolower(static_cast<unsigned char>(c)));
    }
    if (text.empty() || !table.count(text)) return false;
    normalized = std::move(text);
    return true;
}

} // namespace

bool IsKnownLanguage(std::string_view code, std::string& normalized) {
    static const auto table = Table(uloc_getISOLanguages());
    return Lookup(table, code, false, normalized);
}

bool IsKnownCountry(std::string_view code, std::string& normalized) {
    static const auto table = Table(uloc_getISOCountries());
    return Lookup(table, code, true, normalized);
}

// The parts are returned as found, neither checked nor normalised; callers pass them through the
// lookups.
void ProcessLocale(std::string& language, std::string& country) {
    const std::string name = Engine::Application::systemLocaleName();
    const size_t separator = name.find_first_of("_-");
    language = name.substr(0, separator);
    country = separator == std::string::npos ? std::string() : name.substr(separator + 1);
    // "sr_Latn_RS": the country is the last part.
    if (size_t last = country.find_last_of("_-"); last != std::string::npos)
        country = country.substr(last + 1);
}

// ICU first expands the language to its likeliest full locale, from which the country is read:
// "de" becomes "de_Latn_DE" and gives "DE".
std::string LikelyCountry(const std::string& language) {
    char maximized[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode error = U_ZERO_ERROR;
    uloc_addLikelySubtags(language.c_str(), maximized, sizeof maximized, &error);
    if (U_FAILURE(error)) return {};
    char country[ULOC_COUNTRY_CAPACITY] = {};
    error = U_ZERO_ERROR;
    uloc_getCountry(maximized, country, sizeof country, &error);
    return U_FAILURE(error) ? std::string() : std::string(country);
}

} // namespace Velmora::Globalization::Detail
