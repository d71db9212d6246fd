#pragma once

#include <string>
#include <string_view>

namespace Engine::Text {

// UTF-8 to UTF-16; each malformed UTF-8 sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
// One UTF-16 unit as UTF-8 (a surrogate unit gives U+FFFD).
std::string Utf16UnitToUtf8(char16_t unit);

// Unicode's White_Space property.
bool IsWhiteSpace(char32_t c);

inline bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
inline bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

} // namespace Engine::Text
