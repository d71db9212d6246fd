#pragma once

#include "engine/core/Component.h"

#include <string>

namespace Velmora::Localization {

// The argument of the language commands in scene events: a language name.
class LanguageParam : public Engine::Component {
public:
    std::string language;
};

// Commands for scene events; nothing in code calls them.
class LocalizationCommands {
public:
    // SetActiveLanguage (name) on the running localisation service.
    static void SetActiveLanguage(LanguageParam& parameter);
};

// Older name; warns, then does the same.
class LocaleCommands {
public:
    static void SetActiveLanguage(LanguageParam& parameter);
};

} // namespace Velmora::Localization
