/*
 * Builds cultures from locale names and applies their casing rules to UTF-8 text. Names are split
 * and checked against the ISO tables, so a culture made from a name carries only known, normalised
 * codes. The case conversions share one helper that goes through UTF-16 and ICU, while the
 * invariant lower-casing and the comparison take a shorter path for pure ASCII.
 */
#include "sdk/services/globalization/CultureInfo.h"

#include "sdk/services/globalization/IsoCodes.h"

#include "engine/text/Utf.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

namespace Velmora::Globalization {

// The name is derived once, from the already normalised parts: "de" and "AT" give "de-AT", "de"
// with no country gives "de". Equality compares this name alone. Members are initialised in
// declaration order, so name_ must stay declared after the other two, which it reads.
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
    // With no country the name becomes "de-", whose empty country part is rejected, so control
    // falls through to the language alone.
    if (auto culture = GetCultureInfo(language + "-" + country)) return *culture;
    if (auto culture = GetCultureInfo(language); culture && !language.empty()) return *culture;
    return InvariantCulture();
}

std::optional<CultureInfo> CultureInfo::GetCultureInfo(std::string_view name) {
    if (name.empty()) return InvariantCulture();
    const size_t separator = name.find_first_of("_-");
    std::string language, country;
    // Without a separator the count is npos and the whole name is taken as the language.
    // Everything after the first separator must be one country code, so "de_at" gives "de" and
    // "AT", but "sr-Latn-RS" is refused because "Latn-RS" is not a country.
    if (!Detail::IsKnownLanguage(name.substr(0, separator), language)) return std::nullopt;
    if (separator != std::string_view::npos && !Detail::IsKnownCountry(name.substr(separator + 1), country))
        return std::nullopt;
    return CultureInfo(std::move(language), std::move(country));
}

CultureInfo CultureInfo::GetCultureOrInvariant(std::string_view name) {
    if (auto culture = GetCultureInfo(name)) return *culture;
    return InvariantCulture();
}

namespace {

enum class Mapping { Upper, Lower, Title };

// Case mapping can change the length of a text, so the result goes to a separate buffer with eight
// spare units and at most one retry. Ten "ß" in upper case need 20 units: the first attempt has 18
// and overflows, the second has exactly 20. If ICU reports another failure, the text comes back
// unchanged.
std::string Map(std::string_view text, const std::string& locale, Mapping mapping) {
    if (text.empty()) return {};
    const std::u16string source = Engine::Text::Utf8ToUtf16(text);
    const auto* src = reinterpret_cast<const UChar*>(source.data());
    const auto length = static_cast<int32_t>(source.size());
    std::u16string out(source.size() + 8, u'\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        UErrorCode status = U_ZERO_ERROR;
        auto* dest = reinterpret_cast<UChar*>(out.data());
        const auto capacity = static_cast<int32_t>(out.size());
        int32_t n = 0;
        switch (mapping) {
        case Mapping::Upper:
            n = u_strToUpper(dest, capacity, src, length, locale.c_str(), &status);
            break;
        case Mapping::Lower:
            n = u_strToLower(dest, capacity, src, length, locale.c_str(), &status);
            break;
        case Mapping::Title:
            n = u_strToTitle(dest, capacity, src, length, nullptr, locale.c_str(), &status);
            break;
        }
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            // On overflow ICU returns the full length needed, so the second attempt gets a buffer
            // of exactly that size. A missing terminator is only a warning to ICU, and the length
            // is taken from n.
            out.assign(static_cast<size_t>(n), u'\0');
            continue;
        }
        if (U_FAILURE(status)) return std::string(text);
        out.resize(static_cast<size_t>(n));
        return Engine::Text::Utf16ToUtf8(out);
    }
    return std::string(text);
}

} // namespace

std::string CultureInfo::ToUpper(std::string_view text) const {
    return Map(text, language_, Mapping::Upper);
}

std::string CultureInfo::ToLower(std::string_view text) const {
    return Map(text, language_, Mapping::Lower);
}

std::string CultureInfo::ToTitleCase(std::string_view text) const {
    return Map(text, language_, Mapping::Title);
}

std::string CultureInfo::ToLowerInvariant(std::string_view text) {
    // ASCII needs no table; it is the common case (language names, keys).
    bool ascii = true;
    for (char c : text)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (!ascii) return Map(text, "", Mapping::Lower);
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Two ASCII texts are compared byte by byte and must have equal sizes. That size test would be
// wrong for other texts, because full case folding can change the length: "straße" equals
// "STRASSE". One non-ASCII text is enough to send both through ICU, where a failure counts as not
// equal.
bool CultureInfo::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    auto isAscii = [](std::string_view t) {
        for (char c : t)
            if (static_cast<unsigned char>(c) >= 0x80) return false;
        return true;
    };
    if (isAscii(a) && isAscii(b)) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            char x = a[i], y = b[i];
            if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
            if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
            if (x != y) return false;
        }
        return true;
    }
    const std::u16string x = Engine::Text::Utf8ToUtf16(a), y = Engine::Text::Utf8ToUtf16(b);
    UErrorCode status = U_ZERO_ERROR;
    return u_strCaseCompare(reinterpret_cast<const UChar*>(x.data()), static_cast<int32_t>(x.size()),
                            reinterpret_cast<const UChar*>(y.data()), static_cast<int32_t>(y.size()),
                            U_FOLD_CASE_DEFAULT, &status) == 0 &&
           U_SUCCESS(status);
}

std::string CultureInfo::TwoLetterISOLanguageName() const {
    return language_.empty() ? "iv" : language_;
}

} // namespace Velmora::Globalization
