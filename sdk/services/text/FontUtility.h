#pragma once

#include "engine/text/Font.h"

#include <string>
#include <string_view>

namespace Velmora::Utility {

// The fallback font and the coverage test of a font for a text.
class FontUtility {
public:
    // The fallback font; a read while it is empty loads the built-in "Arial.ttf", and stays empty
    // (answering null) while that resource is missing, so a later read tries again.
    static Engine::FontPtr DefaultFont();
    static void SetDefaultFont(Engine::FontPtr font);

    // Tab, line feed, carriage return, delete, no-break space and U+2019 always pass; every other
    // unit is the font's own answer.
    static bool FontHasCharacter(const Engine::Font& font, char16_t c);

    // The source font when it draws every unit of the text (surrogates are taken as drawable), else
    // the default font after one warning naming the first unit it lacks.
    static Engine::FontPtr ValidateText(const Engine::FontPtr& sourceFont, std::u16string_view text);
    static Engine::FontPtr ValidateText(const Engine::FontPtr& sourceFont, std::string_view text);

    static void ResetForTests() { SetDefaultFont(nullptr); }

private:
    static inline Engine::FontPtr defaultFont;
};

} // namespace Velmora::Utility
