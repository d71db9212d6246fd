/*
 * Changes the case of text by culture and detects right-to-left characters. The ToCase overloads
 * lead to one switch, which hands the work to the culture or to the sentence and title helpers;
 * overloads without a culture use the current one. Direction tests come down to a binary search in
 * a sorted table of code point ranges. UTF-8 input is decoded one code point at a time, while
 * UTF-16 input has its surrogate pairs joined first.
 */
#include "sdk/services/text/TextUtility.h"

#include "engine/text/Utf.h"
#include "sdk/core/locator/Exceptions.h"
#include "sdk/core/logging/Log.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace Velmora::Utility {

namespace {

// Both ends are inclusive. The search needs the ranges sorted and free of overlap.
struct Range {
    char32_t first, last;
};

// The strong right-to-left code points (R and AL) up to U+10B7F, sorted.
constexpr Range kRightToLeft[] = {
    {0x05BE, 0x05BE},   {0x05C0, 0x05C0},   {0x05C3, 0x05C3},   {0x05C6, 0x05C6},   {0x05D0, 0x05EA},
    {0x05F0, 0x05F4},   {0x0608, 0x0608},   {0x060B, 0x060B},   {0x060D, 0x060D},   {0x061B, 0x061B},
    {0x061E, 0x064A},   {0x066D, 0x066F},   {0x0671, 0x06D5},   {0x06E5, 0x06E6},   {0x06EE, 0x06EF},
    {0x06FA, 0x070D},   {0x0710, 0x0710},   {0x0712, 0x072F},   {0x074D, 0x07A5},   {0x07B1, 0x07B1},
    {0x07C0, 0x07EA},   {0x07F4, 0x07F5},   {0x07FA, 0x07FA},   {0x0800, 0x0815},   {0x081A, 0x081A},
    {0x0824, 0x0824},   {0x0828, 0x0828},   {0x0830, 0x083E},   {0x0840, 0x0858},   {0x085E, 0x085E},
    {0x200F, 0x200F},   {0xFB1D, 0xFB1D},   {0xFB1F, 0xFB28},   {0xFB2A, 0xFB36},   {0xFB38, 0xFB3C},
    {0xFB3E, 0xFB3E},   {0xFB40, 0xFB41},   {0xFB43, 0xFB44},   {0xFB46, 0xFBC1},   {0xFBD3, 0xFD3D},
    {0xFD50, 0xFD8F},   {0xFD92, 0xFDC7},   {0xFDF0, 0xFDFC},   {0xFE70, 0xFE74},   {0xFE76, 0xFEFC},
    {0x10800, 0x10805}, {0x10808, 0x10808}, {0x1080A, 0x10835}, {0x10837, 0x10838}, {0x1083C, 0x1083C},
    {0x1083F, 0x10855}, {0x10857, 0x1085F}, {0x10900, 0x1091B}, {0x10920, 0x10939}, {0x1093F, 0x1093F},
    {0x10A00, 0x10A00}, {0x10A10, 0x10A13}, {0x10A15, 0x10A17}, {0x10A19, 0x10A33}, {0x10A40, 0x10A47},
    {0x10A50, 0x10A58}, {0x10A60, 0x10A7F}, {0x10B00, 0x10B35}, {0x10B40, 0x10B55}, {0x10B58, 0x10B72},
    {0x10B78, 0x10B7F},
};
// Guards against a lost or doubled row; adding a range means changing this count. A new lowest or
// highest range also means changing the bounds in IsCharacterRAndAlCat.
static_assert(std::size(kRightToLeft) == 66);

std::string HexDump(std::u16string_view text) {
    std::string out;
    char buffer[8];
    for (size_t i = 0; i < text.size(); ++i) {
        // Not padded with zeros: the units 0x41 and 0x05D0 give "41 5D0". Four digits and the
        // terminator fit the buffer.
        std::snprintf(buffer, sizeof buffer, "%X", static_cast<unsigned>(text[i]));
        if (i) out.push_back(' ');
        out += buffer;
    }
    return out;
}

// Decodes the UTF-8 code point at `i` and advances past it.
char32_t NextCodePoint(std::string_view text, size_t& i) {
    UChar32 c;
    int32_t at = static_cast<int32_t>(i);
    U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), at, static_cast<int32_t>(text.size()), c);
    i = static_cast<size_t>(at);
    // U8_NEXT gives a negative value for malformed bytes but still moves forward, so loops over
    // broken text come to an end.
    return c < 0 ? 0xFFFD : static_cast<char32_t>(c);
}

} // namespace

std::string TextUtility::ToCase(std::string_view item, TextCaseFormat format) {
    return ToCase(item, format, CultureInfo::CurrentCulture());
}

std::string TextUtility::ToCase(std::string_view item, TextCaseFormat format, const CultureInfo& culture) {
    switch (format) {
    case TextCaseFormat::Raw: return std::string(item);
    case TextCaseFormat::UpperCase: return culture.ToUpper(item);
    case TextCaseFormat::LowerCase: return culture.ToLower(item);
    case TextCaseFormat::SentenceCase: return ToSentenceCase(item, ".", culture);
    case TextCaseFormat::TitleCase: return ToTitleCase(item, culture);
    }
    // Reached by a value that matches none of the cases, such as a number cast to the enum.
    throw ArgumentOutOfRangeException("format", "Unsupported TextCaseFormat");
}

std::string TextUtility::ToTitleCase(std::string_view item, const CultureInfo& culture) {
    // Lower-cased first, so capitals in the source do not affect the title casing.
    return culture.ToTitleCase(culture.ToLower(item));
}

std::string TextUtility::ToTitleCase(std::string_view item) {
    return ToTitleCase(item, CultureInfo::CurrentCulture());
}

std::string TextUtility::ToSentenceCase(std::string_view item) {
    return ToSentenceCase(item, ".", CultureInfo::CurrentCulture());
}
std::string TextUtility::ToSentenceCase(std::string_view item, std::string_view delimiter) {
    return ToSentenceCase(item, delimiter, CultureInfo::CurrentCulture());
}
std::string TextUtility::ToSentenceCase(std::string_view item, const CultureInfo& culture) {
    return ToSentenceCase(item, ".", culture);
}

std::string TextUtility::ToSentenceCase(std::string_view item, std::string_view delimiter, const CultureInfo& culture) {
    if (item.empty()) return std::string(item);
    // Trim white space (by code point) at both ends.
    size_t begin = 0, end = item.size();
    // Moves begin past each leading white space character. Text made only of white space leaves
    // begin at the size, and the result is empty.
    for (size_t i = 0; i < item.size();) {
        size_t at = i;
        if (!Engine::Text::IsWhiteSpace(NextCodePoint(item, i))) {
            begin = at;
            break;
        }
        begin = i;
    }
    // lastEnd follows the end of the latest visible character: in "  ab " begin is 2 and end
    // becomes 4, leaving "ab".
    for (size_t i = begin, lastEnd = begin; i < item.size();) {
        if (!Engine::Text::IsWhiteSpace(NextCodePoint(item, i))) lastEnd = i;
        end = lastEnd;
    }
    if (begin >= end) return {};
    const std::string_view trimmed = item.substr(begin, end - begin);
    // An empty delimiter would match everywhere and the split below would never advance.
    if (delimiter.empty()) delimiter = ".";

    std::vector<std::string_view> segments;
    // The segments are views into the caller's text and hold no delimiters; "a.b." gives "a", "b"
    // and an empty one.
    for (size_t at = 0;;) {
        size_t next = trimmed.find(delimiter, at);
        segments.push_back(trimmed.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
        if (next == std::string_view::npos) break;
        at = next + delimiter.size();
    }
    const bool endsWithDelimiter = trimmed.size() >= delimiter.size() &&
                                   trimmed.substr(trimmed.size() - delimiter.size()) == delimiter;
    // With "." as the delimiter, the segment dropped here is the empty one after the final full
    // stop.
    const size_t count = endsWithDelimiter ? segments.size() - 1 : segments.size();

    std::string out;
    out.reserve(trimmed.size() + 8);
    for (size_t s = 0; s < count; ++s) {
        const std::string_view segment = segments[s];
        for (size_t i = 0; i < segment.size();) {
            const size_t at = i;
            // Leading white space is skipped to find the first visible character, then copied
            // unchanged: "hello. wORLD" becomes "Hello. World".
            if (Engine::Text::IsWhiteSpace(NextCodePoint(segment, i))) continue;
            out.append(segment.substr(0, at));
            // The whole code point goes to the culture, so a letter of several bytes is not split,
            // and its upper case may differ in length.
            out += culture.ToUpper(segment.substr(at, i - at));
            out += culture.ToLower(segment.substr(i));
            break;
        }
        // Puts back what the split removed: "a.b" gets one delimiter and "a.b." gets two. A
        // segment of only white space adds nothing but its delimiter.
        if (endsWithDelimiter || s + 1 < segments.size()) out.append(delimiter);
    }
    return out;
}

std::string TextUtility::GetNonWrappedVisualStringFromBdiString(std::string_view text, bool,
                                                                  TextCaseFormat caseFormat) {
    // Only the case changes; the characters keep their logical order and the bool has no effect.
    return ToCase(text, caseFormat);
}

std::string TextUtility::GetNonWrappedVisualStringFromBdiString(std::string_view text, bool,
                                                                  TextCaseFormat caseFormat,
                                                                  const CultureInfo& culture) {
    return ToCase(text, caseFormat, culture);
}

bool TextUtility::IsCharacterRAndAlCat(char32_t c) {
    // These bounds are the two ends of the table, so plain Latin text is answered without a
    // search.
    if (c < 0x05BE || c > 0x10B7F) return false;
    // Finds the first range that starts after c, so the one before it is the only candidate. For
    // 0x05D1 that is 0x05D0 to 0x05EA, a match; 0x05EB reaches the same range but lies past its
    // end.
    auto it = std::upper_bound(std::begin(kRightToLeft), std::end(kRightToLeft), c,
                               [](char32_t value, const Range& r) { return value < r.first; });
    return it != std::begin(kRightToLeft) && c <= std::prev(it)->last;
}

bool TextUtility::IsCharacterRAndAlCat(std::u16string_view text, size_t position) {
    if (text.empty() || position >= text.size()) return false;
    const char16_t unit = text[position];
    // A pair is judged at its high half, so asking at the low half answers false.
    if (Engine::Text::IsLowSurrogate(unit)) return false;
    if (Engine::Text::IsHighSurrogate(unit)) {
        if (position + 1 >= text.size() || !Engine::Text::IsLowSurrogate(text[position + 1])) return false;
        // The pair D802 DC00 joins to 0x10800, which is in the table.
        return IsCharacterRAndAlCat(static_cast<char32_t>(U16_GET_SUPPLEMENTARY(unit, text[position + 1])));
    }
    return IsCharacterRAndAlCat(static_cast<char32_t>(unit));
}

bool TextUtility::IsAnyCharacterRightToLeft(std::u16string_view text) {
    if (text.empty()) return false;
    for (size_t i = 0; i < text.size();) {
        const char16_t unit = text[i];
        const bool pair = Engine::Text::IsHighSurrogate(unit) && i + 1 < text.size() &&
                          Engine::Text::IsLowSurrogate(text[i + 1]);
        // A lone surrogate ends the scan with false, even if right-to-left characters follow; one
        // found earlier has already returned true.
        if (Engine::Text::IsSurrogate(unit) && !pair) {
            Log::Error("Exception in Right-To-Left text validation.\nOriginal string:\n" +
                       Engine::Text::Utf16ToUtf8(text) + "\nHex string dump:\n" + HexDump(text) +
                       "\nInner exception:\nA lone surrogate at index " + std::to_string(i) +
                       " cannot be combined into a code point.");
            return false;
        }
        if (IsCharacterRAndAlCat(text, i)) return true;
        // Steps over both halves of a pair, otherwise the low half would be taken for a lone
        // surrogate.
        i += pair ? 2 : 1;
    }
    return false;
}

bool TextUtility::IsAnyCharacterRightToLeft(std::string_view text) {
    if (text.empty()) return false;
    // Malformed bytes decode to U+FFFD, which is not in the table, so the scan continues without a
    // log line, unlike the UTF-16 overload.
    for (size_t i = 0; i < text.size();)
        if (IsCharacterRAndAlCat(NextCodePoint(text, i))) return true;
    return false;
}

} // namespace Velmora::Utility
