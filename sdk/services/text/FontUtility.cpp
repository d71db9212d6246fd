/*
 * Picks a font that can draw a text, falling back to a shared default that is loaded on first use.
 * The UTF-8 check converts its text and uses the UTF-16 one.
 */
#include "sdk/services/text/FontUtility.h"

#include "engine/text/Utf.h"
#include "sdk/core/logging/Log.h"

namespace Velmora::Utility {

Engine::FontPtr FontUtility::DefaultFont() {
    if (!defaultFont) defaultFont = Engine::Fonts::GetBuiltinResource("Arial.ttf");
    return defaultFont;
}

void FontUtility::SetDefaultFont(Engine::FontPtr font) {
    defaultFont = std::move(font);
}

bool FontUtility::FontHasCharacter(const Engine::Font& font, char16_t c) {
    switch (c) {
    // These units pass without asking the font, so a font lacking them is not replaced.
    case u'\t':
    case u'\n':
    case u'\r':
    case u'\x7F':
    case u'\u00A0':
    case u'\u2019':
        return true;
    default:
        return font.HasCharacter(c);
    }
}

Engine::FontPtr FontUtility::ValidateText(const Engine::FontPtr& sourceFont, std::u16string_view text) {
    for (char16_t unit : text) {
        // Half of a pair cannot be looked up alone, so characters beyond U+FFFF are not checked.
        if (Engine::Text::IsSurrogate(unit)) continue;
        // A null source font fails at the first ordinary unit; with an empty text it is returned
        // as null.
        if (sourceFont && FontHasCharacter(*sourceFont, unit)) continue;
        Log::WarningFormat("Unsupported character {0} ({1}) in text \"{2}\"", Engine::Text::Utf16UnitToUtf8(unit),
                           static_cast<int>(unit), Engine::Text::Utf16ToUtf8(text));
        return DefaultFont();
    }
    return sourceFont;
}

Engine::FontPtr FontUtility::ValidateText(const Engine::FontPtr& sourceFont, std::string_view text) {
    return ValidateText(sourceFont, Engine::Text::Utf8ToUtf16(text));
}

} // namespace Velmora::Utility
