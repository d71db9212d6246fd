/*
 * Runs the active language: picks it at start, answers text lookups through the controller, tells
 * observers about changes and checks whether a font covers a language's texts. OnInitialize has to
 * run before lookups, since it loads the controller. All the SetActiveLanguage overloads end in
 * the one taking a pointer, which checks the language, stores it and then notifies. The observer
 * list is guarded by observersLock, which is released before an observer is called. The free
 * functions at the end let observers register without holding the service.
 */
#include "sdk/services/localization/LocalizationService.h"

#include "engine/io/Application.h"
#include "engine/text/Utf.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/locator/Core.h"
#include "sdk/core/locator/Exceptions.h"
#include "sdk/core/logging/Log.h"
#include "sdk/services/localization/BidiReordering.h"
#include "sdk/services/text/FontUtility.h"

#include <algorithm>
#include <stdexcept>

namespace Velmora::Localization {

using Configuration::LocalizationConfigNode;
using Globalization::CultureInfo;

namespace {
constexpr const char* kLanguageToSetIsNull =
    "Language to set is null, or the used language identifier is incorrect and the language is not defined in Config";

bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}
} // namespace

void LocalizationService::OnInitialize(std::function<void(bool)> onDone) {
    Internal::BidiReordering::Setup();

    std::shared_ptr<::Velmora::Config::Config> config = Core::Config();
    if (config) ConfigNode = config->GetConfigNode<LocalizationConfigNode>();
    // Guarantees a node with default settings, so the code below can read ConfigNode without a
    // null check.
    if (!ConfigNode) ConfigNode = std::make_shared<LocalizationConfigNode>();
    // Passing false keeps unsupported languages out of the cache, so the fallback below cannot
    // pick one.
    controller.Load(config, false);

    if (!ConfigNode->languages.empty()) {
        const bool inEditor = Engine::Application::isEditor();
        // The system language is used unless the default is forced or the editor runs without
        // system detection. With no forcing, a player on a French system starts from "French".
        const std::string initial =
            ConfigNode->forceDefaultLanguage || (inEditor && !ConfigNode->useSystemLanguageDetectionInEditor)
                ? ConfigNode->defaultLanguage
                : Engine::SystemLanguageName(Engine::Application::systemLanguageValue());
        Log::InfoFormat("Resolved initial language identifier: '{0}'.", initial);

        // Without a data service the choice is not stored: the language is detected anew at every start.
        dataContainerKey.clear();
        activeLanguageProperty = std::make_shared<SmartProperty<std::string>>(initial);
        Log::InfoFormat("Language identifier after save: '{0}'.", activeLanguageProperty->Value());

        // Fallback order: the default language, the first cached language whose name contains
        // "english" in any case, the first cached language, then an empty name. If the default
        // does not resolve and the cache holds "French" and "English (UK)", the result is "English
        // (UK)".
        if (!GetLanguage(activeLanguageProperty->Value())) {
            std::string fallback = ConfigNode->defaultLanguage;
            if (!GetLanguage(fallback)) {
                const std::vector<LanguagePtr>& cache = controller.GetAllLanguages();
                auto english = std::find_if(cache.begin(), cache.end(), [](const LanguagePtr& l) {
                    return CultureInfo::ToLowerInvariant(l->Name()).find("english") != std::string::npos;
                });
                fallback = english != cache.end() ? (*english)->Name() : cache.empty() ? std::string() : cache.front()->Name();
            }
            activeLanguageProperty->SetValue(fallback);
        }
        Log::InfoFormat("Language identifier after fallback: '{0}'.", activeLanguageProperty->Value());

        // A forced editor language decides only what is started; activeLanguageProperty keeps the
        // name chosen above, and SetActiveLanguage leaves it alone in that case too.
        const std::string startName = inEditor && ConfigNode->forceEditorLanguage ? ConfigNode->activeEditorLanguage
                                                                                  : activeLanguageProperty->Value();
        Log::InfoFormat("Starting localization with language identifier '{0}'.", startName);
        if (LanguagePtr language = GetLanguage(startName)) {
            SetActiveLanguage(language);
        } else {
            Log::Error(kLanguageToSetIsNull);
        }
    }
    // Reports true even when no language could be started; the failure is then visible only in the
    // log.
    onDone(true);
}

void LocalizationService::OnDeinitialize(std::function<void()> onDone) {
    // Works on a copy because each call removes entries from the list. Observers still get their
    // OnUnregisteredFromLanguageChanges call this way.
    for (const Observer& entry : CopyObservers())
        UnregisterILanguageChangeObserver(entry.observer);
    onDone();
}

LanguagePtr LocalizationService::GetLanguage(std::string_view languageName) {
    return controller.GetLanguage(languageName);
}

std::string LocalizationService::GetString(std::string_view key) {
    return controller.GetString(key, activeLanguage);
}

std::string LocalizationService::GetString(std::string_view key, std::string_view languageName) {
    // A name that does not resolve arrives as a null language, for which the controller returns
    // the key as the text.
    return controller.GetString(key, GetLanguage(languageName));
}

std::string LocalizationService::GetString(std::string_view key, const LanguagePtr& language) {
    return controller.GetString(key, language);
}

std::string LocalizationService::GetStringFormat(std::string_view key, const std::vector<std::string>& values) {
    return controller.GetStringFormat(key, activeLanguage, values);
}

bool LocalizationService::TryGetString(std::string_view key, std::string& text) {
    return controller.TryGetString(key, activeLanguage, text);
}

bool LocalizationService::TryGetString(std::string_view key, std::string_view languageName, std::string& text) {
    return controller.TryGetString(key, GetLanguage(languageName), text);
}

bool LocalizationService::TryGetString(std::string_view key, const LanguagePtr& language, std::string& text) {
    return controller.TryGetString(key, language, text);
}

bool LocalizationService::TryGetStringFormat(std::string_view key, std::string& text,
                                             const std::vector<std::string>& values) {
    return controller.TryGetStringFormat(key, activeLanguage, text, values);
}

std::string LocalizationService::ApplyBiDi(std::string_view text) {
    return Internal::BidiReordering::Apply(text);
}

void LocalizationService::SetActiveLanguage(Engine::SystemLanguage language) {
    SetActiveLanguage(std::string_view(Engine::SystemLanguageName(language)));
}

void LocalizationService::SetActiveLanguage(std::string_view languageName) {
    SetActiveLanguage(GetLanguage(languageName));
}

// Takes effect only for a language object that is in the controller's cache and whose name is in
// the node. The new language is stored before anyone is notified, so an observer that fetches
// texts in its callback already gets the new ones.
void LocalizationService::SetActiveLanguage(const LanguagePtr& language) {
    if (!language) {
        Exceptions::Throw(ArgumentNullException("language", kLanguageToSetIsNull));
        // Keeps the null pointer from being used below should Throw come back.
        return;
    }
    // Compares pointers: setting the same object again notifies nobody.
    if (language == activeLanguage) return;
    const std::vector<LanguagePtr>& cache = controller.GetAllLanguages();
    // Also by pointer, so a Language built elsewhere is refused even if its name is configured.
    const bool cached = std::find(cache.begin(), cache.end(), language) != cache.end();
    const bool configured =
        ConfigNode && std::any_of(ConfigNode->languages.begin(), ConfigNode->languages.end(), [&](const auto& l) {
            return l && CultureInfo::EqualsIgnoreCase(l->name, language->Name());
        });
    if (!cached || !configured) {
        Log::ErrorFormat("Attempting to set language '{0}' but it is not defined in Config", language->Name());
        return;
    }
    activeLanguage = language;
    // While the editor language is forced, the property keeps the name it had instead of taking
    // the forced one.
    if (!(Engine::Application::isEditor() && ConfigNode->forceEditorLanguage)) {
        if (!activeLanguageProperty) activeLanguageProperty = std::make_shared<SmartProperty<std::string>>();
        activeLanguageProperty->SetValue(language->Name());
    }
    // Called outside the lock, so an observer may register or unregister; one unregistered meanwhile
    // is skipped, one registered meanwhile hears from the next change on.
    const LanguagePtr changed = activeLanguage;
    // Each observer in this round receives the same language, even if one of them sets another
    // from its callback.
    for (const Observer& entry : CopyObservers())
        if (IsRegistered(entry)) entry.observer->OnLanguageChanged(changed);
    // The lookup by name is made only when the event has a subscriber.
    if (languageChanged.Count() > 0) languageChanged.Raise(GetLanguage(activeLanguage->Name()));
}

std::vector<std::string> LocalizationService::GetAllLanguageNames() {
    std::vector<std::string> names;
    for (const LanguagePtr& language : GetAllLanguages())
        names.push_back(language->Name());
    return names;
}

std::vector<std::string> LocalizationService::GetAllLocales(std::string_view languageName) {
    return GetAllStrings(GetLanguage(languageName));
}

std::vector<std::string> LocalizationService::GetAllStrings(const LanguagePtr& language) {
    return controller.GetAllStrings(language);
}

std::vector<std::string> LocalizationService::GetAllStrings() {
    if (!activeLanguage) return {};
    return GetAllStrings(GetLanguage(activeLanguage->Name()));
}

bool LocalizationService::ValidateFont(const Engine::FontPtr& font, std::string_view languageName) {
    return FontSupportsLanguage(font, GetLanguage(languageName));
}

// Decides in order of cost: first the configured exclusions, then the remembered result, and only
// then a scan of all the language's texts.
bool LocalizationService::FontSupportsLanguage(const Engine::FontPtr& font, const LanguagePtr& language) {
    if (!language) {
        Exceptions::Throw(ArgumentNullException("language", "Language cannot be null"));
        return false;
    }
    if (!font) {
        Exceptions::Throw(ArgumentNullException("font", "Font to validate cannot be null"));
        return false;
    }
    // Only the first entry with the font's name counts. An entry that does not exclude the
    // language proves nothing by itself, so the check goes on to the texts.
    if (ConfigNode)
        for (const Configuration::FontConfiguration& entry : ConfigNode->fontsConfiguration)
            if (entry.fontName == font->name()) {
                if (Contains(entry.unsupportedLanguages, language->Name())) return false;
                break;
            }
    // Results are kept per font id. A language in checkedLanguages but not in supportedLanguage
    // has failed its scan. Texts that change after the first check do not cause another scan.
    FontValidationData& data = fontSupport[font->id()];
    if (Contains(data.checkedLanguages, language->Name())) return Contains(data.supportedLanguage, language->Name());
    // Recorded before the scan, so that a failure is remembered too and the texts are not scanned
    // again on the next call.
    data.checkedLanguages.push_back(language->Name());
    if (!ScanTexts(*font, language)) return false;
    fontSupport[font->id()].supportedLanguage.push_back(language->Name());
    return true;
}

// Checks each character that would be displayed and skips placeholders, whose contents are
// replaced by formatting. "Hi {0}!" checks "Hi " and "!", while "{{x}}" checks "{", "x" and "}". A
// language without texts passes.
bool LocalizationService::ScanTexts(const Engine::Font& font, const LanguagePtr& language) {
    for (const std::string& phrase : GetAllStrings(language)) {
        const std::u16string text = Engine::Text::Utf8ToUtf16(phrase);
        bool inPlaceholder = false;
        bool warned = false;
        // Warns at most once per phrase, however many braces are wrong. Bad braces alone do not
        // make the font fail.
        auto warn = [&] {
            if (warned) return;
            warned = true;
            Log::WarningFormat("Incorrect curly brackets sequence in phrase '{0}'", phrase);
        };
        for (size_t i = 0; i < text.size(); ++i) {
            const char16_t c = text[i];
            const bool doubled = i + 1 < text.size() && text[i + 1] == c && (c == u'{' || c == u'}');
            if (!inPlaceholder) {
                if (c == u'{' && !doubled) {
                    inPlaceholder = true;
                    continue;
                }
                // A lone closing brace outside a placeholder is reported and not looked up in the
                // font.
                if (c == u'}' && !doubled) {
                    warn();
                    continue;
                }
                if (doubled) ++i; // the pair stands for one brace, checked below
            } else {
                if (c == u'}' && !doubled) {
                    inPlaceholder = false;
                } else if (c == u'{' || c == u'}') {
                    // In "{0}}" the first closing brace counts as doubled and warns; the second,
                    // now on its own, closes the placeholder. Skipping both would leave it open.
                    warn(); // a doubled brace here advances by one character only
                }
                continue;
            }
            // The first missing character ends the scan for the whole language, so the log names
            // just that one.
            if (Utility::FontUtility::FontHasCharacter(font, c)) continue;
            Log::WarningFormat("Unsupported character '{0}' ({1}) in text \"{2}\"", Engine::Text::Utf16UnitToUtf8(c),
                               static_cast<int>(c), phrase);
            return false;
        }
    }
    return true;
}

// A null font or a missing active language goes through the argument errors of
// FontSupportsLanguage first.
Engine::FontPtr LocalizationService::ValidateFontForCurrentLanguage(const Engine::FontPtr& font) {
    return FontSupportsLanguage(font, activeLanguage) ? font : Utility::FontUtility::DefaultFont();
}

// Gives callers a snapshot to walk without holding the lock while observers run.
std::vector<LocalizationService::Observer> LocalizationService::CopyObservers() {
    std::lock_guard lock(observersLock);
    return languageChangeObservers;
}

// The serial tells registrations of the same observer apart. One that unregisters and registers
// again during a round gets a new serial, so its old entry in the snapshot no longer matches and
// it is not called for that change.
bool LocalizationService::IsRegistered(const Observer& entry) {
    std::lock_guard lock(observersLock);
    return std::any_of(languageChangeObservers.begin(), languageChangeObservers.end(), [&](const Observer& o) {
        return o.observer == entry.observer && o.serial == entry.serial;
    });
}

// The list holds plain pointers, so an observer has to unregister before it is destroyed.
// Registering twice adds no second entry and keeps the old serial, but the callback runs again.
void LocalizationService::RegisterILanguageChangeObserver(ILanguageChangeObserver* observer) {
    if (!observer) return;
    {
        std::lock_guard lock(observersLock);
        const bool present = std::any_of(languageChangeObservers.begin(), languageChangeObservers.end(),
                                         [&](const Observer& o) { return o.observer == observer; });
        if (!present) languageChangeObservers.push_back({observer, nextObserverSerial++});
    }
    // Runs after the lock is released, so the observer may call back into the service. Only
    // std::out_of_range is passed to Exceptions::Throw; other exceptions go on to the caller.
    try {
        observer->OnRegisteredToLanguageChanges();
    } catch (const std::out_of_range& e) {
        Exceptions::Throw(e);
    }
}

// Removes the entry before the callback. The callback runs even if the observer was not in the
// list.
void LocalizationService::UnregisterILanguageChangeObserver(ILanguageChangeObserver* observer) {
    if (!observer) return;
    {
        std::lock_guard lock(observersLock);
        std::erase_if(languageChangeObservers, [&](const Observer& o) { return o.observer == observer; });
    }
    observer->OnUnregisteredFromLanguageChanges();
}

} // namespace Velmora::Localization

namespace Velmora::Localization {
// Returns null for a service that exists but has not finished initialising, so callers need a
// single check.
std::shared_ptr<ILocalizationService> RunningLocalizationService() {
    auto service = Core::GetService<ILocalizationService>();
    return service && service->IsInitialized() ? service : nullptr;
}

// Takes the flag by value and leaves the caller's copy unchanged. Without a running service the
// call does nothing and can be repeated later.
void RegisterLanguageObserver(ILanguageChangeObserver& observer, bool registered) {
    if (registered) return;
    if (auto service = RunningLocalizationService()) service->RegisterILanguageChangeObserver(&observer);
}

void UnregisterLanguageObserver(ILanguageChangeObserver& observer, bool& registered) {
    if (!registered) return;
    // Asks for the service without requiring it to be initialised, so an observer can also leave
    // one that is not running.
    if (auto service = Core::GetService<ILocalizationService>()) service->UnregisterILanguageChangeObserver(&observer);
    // Cleared even when there is no service, otherwise a later RegisterLanguageObserver would
    // return at once.
    registered = false;
}
} // namespace Velmora::Localization
