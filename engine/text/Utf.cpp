/*
 * Converts between UTF-8 and UTF-16 with ICU's macros, one code point at a time, and tests for
 * white space. Both directions to UTF-8 share Append, whose callers must replace surrogates first.
 */
#include "engine/text/Utf.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace Engine::Text {

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for the whole result, since no code point takes more UTF-16 units than UTF-8 bytes.
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) c = 0xFFFD;
        if (c <= 0xFFFF) {
            out.push_back(static_cast<char16_t>(c));
        } else {
            // Above U+FFFF a pair is needed: U+1F600 becomes D83D DE00.
            out.push_back(static_cast<char16_t>(U16_LEAD(c)));
            out.push_back(static_cast<char16_t>(U16_TRAIL(c)));
        }
    }
    return out;
}

namespace {
void Append(std::string& out, UChar32 c) {
    uint8_t buffer[4];
    int32_t n = 0;
    UBool error = false;
    U8_APPEND(buffer, n, 4, c, error);
    // A surrogate or a value above U+10FFFF adds nothing, so an unreplaced one would vanish
    // silently.
    if (error) return;
    out.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(n));
}
} // namespace

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    const int32_t length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U16_NEXT(text.data(), i, length, c);
        Append(out, U_IS_SURROGATE(c) ? 0xFFFD : c);
    }
    return out;
}

std::string Utf16UnitToUtf8(char16_t unit) {
    std::string out;
    // Units are judged alone, so the two halves of a pair passed separately give two U+FFFD.
    Append(out, IsSurrogate(unit) ? 0xFFFD : unit);
    return out;
}

bool IsWhiteSpace(char32_t c) {
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_WHITE_SPACE);
}

} // namespace Engine::Text
