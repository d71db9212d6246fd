/*
 * Declares a core service that answers text look-ups in the active language and reports language
 * changes to registered observers and through an event. The language list comes straight from the
 * config node controller, while the active language is kept here. Text can be asked for in the
 * active language, by language name or by language object. Results of font checks are kept per
 * font, so that a language need not be tested against the same font again.
 */
#pragma once

#include "sdk/core/json/SmartProperty.h"
#include "sdk/core/locator/AsyncCoreService.h"
#include "sdk/services/localization/ILocalizationService.h"
#include "sdk/services/localization/LocalizationConfigNodeController.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Velmora::Localization {

// Which languages a font was checked for, and which of them it can draw.
struct FontValidationData {
    std::vector<std::string> supportedLanguage;
    // A language listed here but not in supportedLanguage was checked and cannot be drawn. With
    // checked {en, ja} and supported {en}, Japanese is known to fail, while a language in neither
    // list is still unknown.
    std::vector<std::string> checkedLanguages;
};

// The localisation service. The language is chosen anew at every start (no data service stores it
// here): the device's language when configured and supported, else the fallback chain.
class LocalizationService : public AsyncCoreService, public virtual ILocaleService, public virtual LocaleService {
public:
    LanguagePtr ActiveLanguage() const override { return activeLanguage; }
    LanguagePtr GetLanguage(std::string_view languageName) override;

    std::string GetString(std::string_view key) override;
    std::string GetString(std::string_view key, std::string_view languageName) override;
    std::string GetString(std::string_view key, const LanguagePtr& language) override;
    // Callers must expect a FormatException when the values do not fit the placeholders: the label
    // controller and LocalizedText both catch it and fall back to GetString.
    std::string GetStringFormat(std::string_view key, const std::vector<std::string>& values) override;
    // LocalizedEntry::Value ignores the result and returns what was written to the text, so a
    // failed look-up must still leave something to display there.
    bool TryGetString(std::string_view key, std::string& text) override;
    bool TryGetString(std::string_view key, std::string_view languageName, std::string& text) override;
    bool TryGetString(std::string_view key, const LanguagePtr& language, std::string& text) override;
    bool TryGetStringFormat(std::string_view key, std::string& text, const std::vector<std::string>& values) override;

    std::string ApplyBiDi(std::string_view text) override;
    // The language is ignored, so the result does not depend on it.
    std::string ApplyBiDi(std::string_view text, const LanguagePtr&) override { return ApplyBiDi(text); }

    void SetActiveLanguage(Engine::SystemLanguage language) override;
    void SetActiveLanguage(std::string_view languageName) override;
    void SetActiveLanguage(const LanguagePtr& language) override;

    std::vector<std::string> GetAllLanguageNames() override;
    const std::vector<LanguagePtr>& GetAllLanguages() override { return controller.GetAllLanguages(); }
    std::vector<std::string> GetAllLocales(std::string_view languageName) override;
    std::vector<std::string> GetAllLocales() override { return GetAllStrings(); }
    std::vector<std::string> GetAllStrings(const LanguagePtr& language) override;
    std::vector<std::string> GetAllStrings() override;

    bool ValidateFont(const Engine::FontPtr& font, std::string_view languageName) override;
    bool FontSupportsLanguage(const Engine::FontPtr& font, const LanguagePtr& language) override;
    Engine::FontPtr ValidateFontForCurrentLanguage(const Engine::FontPtr& font) override;

    void RegisterILanguageChangeObserver(ILanguageChangeObserver* observer) override;
    void UnregisterILanguageChangeObserver(ILanguageChangeObserver* observer) override;

    Engine::Event<const LanguagePtr&>& LanguageChanged() override { return languageChanged; }

    std::shared_ptr<Configuration::LocalizationConfigNode> ConfigNode;

protected:
    void OnInitialize(std::function<void(bool)> onDone) override;
    void OnDeinitialize(std::function<void()> onDone) override;

private:
    // The pointer is not owned: an observer has to unregister before it is destroyed, as the label
    // controller does in its destructor.
    struct Observer {
        ILanguageChangeObserver* observer;
        uint64_t serial; // tells a re-registration at the same address from the one walked
    };
    // Returned by value, so a walk over the copy is not disturbed when an observer registers or
    // unregisters during it.
    std::vector<Observer> CopyObservers();
    bool IsRegistered(const Observer& entry);
    bool ScanTexts(const Engine::Font& font, const LanguagePtr& language);

    // Keyed by the font's id, which is never reused.
    std::map<uint64_t, FontValidationData> fontSupport;
    std::vector<Observer> languageChangeObservers;
    uint64_t nextObserverSerial = 1;
    Configuration::LocalizationConfigNodeController controller;
    std::shared_ptr<SmartProperty<std::string>> activeLanguageProperty;
    std::string dataContainerKey;
    std::mutex observersLock;
    // Null until a language is set, so readers have to check it, as the label controller does.
    LanguagePtr activeLanguage;
    Engine::Event<const LanguagePtr&> languageChanged;
};

} // namespace Velmora::Localization
