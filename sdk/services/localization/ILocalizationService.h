#pragma once

#include "engine/events/Event.h"
#include "engine/io/SystemLanguage.h"
#include "engine/text/Font.h"
#include "sdk/core/locator/IAsyncCoreService.h"
#include "sdk/services/localization/ILanguage.h"

#include <string>
#include <string_view>
#include <vector>

namespace Velmora::Localization {

// Languages and texts of the "localization" node: lookups by key in the active or a given language,
// language changes with their observers, right-to-left reordering for display and the font check.
// Texts are UTF-8.
class ILocalizationService : public virtual IAsyncCoreService {
public:
    virtual LanguagePtr ActiveLanguage() const = 0;
    virtual LanguagePtr GetLanguage(std::string_view languageName) = 0;

    virtual std::string GetString(std::string_view key) = 0;
    virtual std::string GetString(std::string_view key, std::string_view languageName) = 0;
    virtual std::string GetString(std::string_view key, const LanguagePtr& language) = 0;
    virtual std::string GetStringFormat(std::string_view key, const std::vector<std::string>& values) = 0;
    virtual bool TryGetString(std::string_view key, std::string& text) = 0;
    virtual bool TryGetString(std::string_view key, std::string_view languageName, std::string& text) = 0;
    virtual bool TryGetString(std::string_view key, const LanguagePtr& language, std::string& text) = 0;
    // A format failure throws Engine::FormatException.
    virtual bool TryGetStringFormat(std::string_view key, std::string& text, const std::vector<std::string>& values) = 0;

    virtual std::string ApplyBiDi(std::string_view text) = 0;
    virtual std::string ApplyBiDi(std::string_view text, const LanguagePtr& language) = 0;

    virtual void SetActiveLanguage(Engine::SystemLanguage language) = 0;
    virtual void SetActiveLanguage(std::string_view languageName) = 0;
    virtual void SetActiveLanguage(const LanguagePtr& language) = 0;

    virtual std::vector<std::string> GetAllLanguageNames() = 0;
    virtual const std::vector<LanguagePtr>& GetAllLanguages() = 0;
    virtual std::vector<std::string> GetAllLocales(std::string_view languageName) = 0;
    virtual std::vector<std::string> GetAllLocales() = 0;
    virtual std::vector<std::string> GetAllStrings(const LanguagePtr& language) = 0;
    virtual std::vector<std::string> GetAllStrings() = 0;

    virtual bool ValidateFont(const Engine::FontPtr& font, std::string_view languageName) = 0;
    virtual bool FontSupportsLanguage(const Engine::FontPtr& font, const LanguagePtr& language) = 0;
    virtual Engine::FontPtr ValidateFontForCurrentLanguage(const Engine::FontPtr& font) = 0;

    // An observer is held by address: it unregisters before it is destroyed.
    virtual void RegisterILanguageChangeObserver(ILanguageChangeObserver* observer) = 0;
    virtual void UnregisterILanguageChangeObserver(ILanguageChangeObserver* observer) = 0;

    virtual Engine::Event<const LanguagePtr&>& LanguageChanged() = 0;
};

// Older names of the contract.
class ILocaleService : public virtual ILocalizationService {};
class ILocaleModule : public virtual ILocalizationService {};
class Locale : public virtual ILocalizationService {};
class LocaleService : public virtual ILocalizationService {};

} // namespace Velmora::Localization

namespace Velmora::Localization {
// The localisation service when one has started, else null.
std::shared_ptr<ILocalizationService> RunningLocalizationService();
// An observer's registration: made with the running service unless already made; undone (and
// `registered` cleared) only when made.
void RegisterLanguageObserver(ILanguageChangeObserver& observer, bool registered);
void UnregisterLanguageObserver(ILanguageChangeObserver& observer, bool& registered);
} // namespace Velmora::Localization
