#pragma once

#include <string>
#include <string_view>

namespace Engine {

// The device's language as the engine names it; the value names double as language names.
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    ChineseSimplified,
    ChineseTraditional,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    Unknown,
};

// "English", "ChineseSimplified", ...; "Unknown" for a value outside the enumeration.
const char* SystemLanguageName(SystemLanguage language);
// The language of a locale name such as "de_DE", "zh_TW" or "pt"; Unknown when unmapped.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

} // namespace Engine
