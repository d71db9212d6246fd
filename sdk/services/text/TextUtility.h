#pragma once

#include "sdk/services/globalization/CultureInfo.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Velmora::Utility {

enum class TextCaseFormat { Raw = 0, UpperCase = 1, LowerCase = 2, SentenceCase = 3, TitleCase = 4 };

// Case conversion and right-to-left detection for the localisation module. Texts are UTF-8; the
// right-to-left tests also take UTF-16 text, whose positions are UTF-16 indexes. A missing culture
// means the process's current culture.
class TextUtility {
public:
    using CultureInfo = Globalization::CultureInfo;

    static std::string ToCase(std::string_view item, TextCaseFormat format);
    // An unknown format throws ArgumentOutOfRangeException ("format", "Unsupported TextCaseFormat").
    static std::string ToCase(std::string_view item, TextCaseFormat format, const CultureInfo& culture);

    // Lower case, then each word's first letter upper case, both with the given culture.
    static std::string ToTitleCase(std::string_view item, const CultureInfo& culture);
    static std::string ToTitleCase(std::string_view item);

    static std::string ToSentenceCase(std::string_view item);
    static std::string ToSentenceCase(std::string_view item, std::string_view delimiter);
    static std::string ToSentenceCase(std::string_view item, const CultureInfo& culture);
    static std::string ToSentenceCase(std::string_view item, std::string_view delimiter, const CultureInfo& culture);

    // The text in the case format; rightToLeft has no effect.
    static std::string GetNonWrappedVisualStringFromBdiString(std::string_view text, bool rightToLeft,
                                                              TextCaseFormat caseFormat);
    static std::string GetNonWrappedVisualStringFromBdiString(std::string_view text, bool rightToLeft,
                                                              TextCaseFormat caseFormat,
                                                              const CultureInfo& culture);

    // Whether some code point is a strong right-to-left character. A lone surrogate logs the
    // diagnostic error (text and its UTF-16 dump) and answers false.
    static bool IsAnyCharacterRightToLeft(std::u16string_view text);
    static bool IsAnyCharacterRightToLeft(std::string_view text);
    // Whether the code point at the UTF-16 position is in the table; a low surrogate or a lone high
    // surrogate there answers false.
    static bool IsCharacterRAndAlCat(std::u16string_view text, size_t positionInText);
    static bool IsCharacterRAndAlCat(char32_t codePoint);
};

} // namespace Velmora::Utility
