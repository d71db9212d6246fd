#pragma once

#include "sdk/services/globalization/CultureInfo.h"

#include <memory>
#include <string>

namespace Velmora::Localization {

class ILanguage {
public:
    virtual ~ILanguage() = default;
    virtual const std::string& Name() const = 0;
    // The language's name written in that language, for language pickers.
    virtual const std::string& TranslatedName() const = 0;
    virtual bool RightToLeft() const = 0;
    // The culture used for case conversion and formatting.
    virtual const Globalization::CultureInfo& CultureInfo() const = 0;
};

using LanguagePtr = std::shared_ptr<ILanguage>;

// Told when the active language changes; registered with the localisation service.
class ILanguageChangeObserver {
public:
    virtual ~ILanguageChangeObserver() = default;
    virtual void OnRegisteredToLanguageChanges() = 0;
    virtual void OnUnregisteredFromLanguageChanges() = 0;
    virtual void OnLanguageChanged(const LanguagePtr& language) = 0;
    // Kept for older observers; the service never calls it.
    virtual void OnLanguageChanged(const std::string& languageName) = 0;
};

} // namespace Velmora::Localization
