/*
 * Finds languages and their texts in a loaded configuration. Load must run first: it keeps the
 * node, the list of usable languages and a weak link to the configuration. Every text lookup then
 * goes through Lookup, which finds the language's subtree and, on failure, still fills in a text
 * that can be shown.
 */
#include "sdk/services/localization/LocalizationConfigNodeController.h"

#include "sdk/core/logging/Log.h"
#include "sdk/services/globalization/CompositeFormat.h"

namespace Velmora::Localization::Configuration {

using Globalization::CultureInfo;

// A null configuration changes nothing, so earlier loaded state stays in place. A configuration
// without the node still empties languagesCache.
void LocalizationConfigNodeController::Load(const std::shared_ptr<::Velmora::Config::Config>& config, bool useUnsupportedLanguages) {
    if (!config) return;
    // Held weakly, so the controller does not keep the configuration alive.
    config_ = config;
    if (auto node = config->GetPropertyTree(LocalizationConfigNode::ConfigKey))
        localizationPropertyTree = node->GetPropertyTree("languageTranslationsCollection");
    configNode = config->GetConfigNode<LocalizationConfigNode>();
    languagesCache.clear();
    if (!configNode) return;
    for (const std::shared_ptr<Language>& language : configNode->languages)
        if (language && (language->isSupported || useUnsupportedLanguages)) languagesCache.push_back(language);
}

LanguagePtr LocalizationConfigNodeController::GetLanguage(std::string_view name) const {
    // Searches the node's full list, not languagesCache, so that an unsupported language can be
    // told from an unknown one in the log. The first match decides: a supported duplicate after an
    // unsupported entry is not reached.
    if (configNode)
        for (const std::shared_ptr<Language>& language : configNode->languages) {
            if (!language || !CultureInfo::EqualsIgnoreCase(language->name, name)) continue;
            if (language->isSupported) return language;
            Log::WarningFormat("Language `{0}` is in config, but is unsupported.", language->name);
            return nullptr;
        }
    Log::ErrorFormat("There's no language with identifier: '{0}' in the Localization Config Node.", name);
    return nullptr;
}

std::shared_ptr<PropertyTree> LocalizationConfigNodeController::LanguageTree(const LanguagePtr& language) const {
    // Looked up in the live tree, so a configuration patch is seen by the next lookup.
    std::shared_ptr<PropertyTree> texts = localizationPropertyTree;
    // The tree kept by Load serves only when the configuration is gone or no longer has the node.
    if (auto config = config_.lock())
        if (auto node = config->GetPropertyTree(LocalizationConfigNode::ConfigKey))
            texts = node->GetPropertyTree("languageTranslationsCollection");
    if (!texts) return nullptr;
    // Must lower-case the name the same way as ConvertLanguageToConfigString, which produced the
    // member names; otherwise no text would be found.
    return texts->GetPropertyTree(CultureInfo::ToLowerInvariant(language->Name()));
}

// Sets text on every path. With the key "menu.play" missing in English, text becomes "menu.play",
// or "key not found in lang English / menu.play" when debug information is on. The caller argument
// is used only in the warning about a null language.
bool LocalizationConfigNodeController::Lookup(std::string_view key, const LanguagePtr& language, std::string& text,
                                              const char* caller) const {
    const bool debug = configNode && configNode->returnDebugInfoInLocalizedStrings;
    if (key.empty()) {
        text = debug ? "key is empty" : "";
        return false;
    }
    if (!language) {
        Log::Warning(std::string("Language passed to '") + caller + "' is null.");
        text = debug ? "language is null / " + std::string(key) : std::string(key);
        return false;
    }
    if (auto tree = LanguageTree(language))
        if (auto property = tree->GetProperty(key)) {
            text = property->Value();
            return true;
        }
    Log::WarningFormat("Key '{0}' not found in localization data for '{1}'", key, language->Name());
    text = debug ? "key not found in lang " + language->Name() + " / " + std::string(key) : std::string(key);
    return false;
}

bool LocalizationConfigNodeController::TryGetString(std::string_view key, const LanguagePtr& language,
                                                    std::string& text) const {
    return Lookup(key, language, text, "TryGetString");
}

std::string LocalizationConfigNodeController::GetString(std::string_view key, const LanguagePtr& language) const {
    std::string text;
    // The result can be ignored because text holds the fallback on failure.
    TryGetString(key, language, text);
    return text;
}

bool LocalizationConfigNodeController::TryGetStringFormat(std::string_view key, const LanguagePtr& language,
                                                          std::string& text,
                                                          const std::vector<std::string>& values) const {
    // A fallback text is returned unformatted, so braces in a key are not taken for placeholders.
    if (!Lookup(key, language, text, "TryGetStringFormat")) return false;
    text = Globalization::FormatTexts(text, values);
    return true;
}

std::string LocalizationConfigNodeController::GetStringFormat(std::string_view key, const LanguagePtr& language,
                                                              const std::vector<std::string>& values) const {
    std::string text;
    TryGetStringFormat(key, language, text, values);
    return text;
}

// Returns an empty list for a null language or one without a subtree.
std::vector<std::string> LocalizationConfigNodeController::GetAllStrings(const LanguagePtr& language) const {
    std::vector<std::string> texts;
    if (!language) return texts;
    if (auto tree = LanguageTree(language)) {
        texts.reserve(tree->Properties().size());
        for (const auto& [key, property] : tree->Properties())
            texts.push_back(property->Value());
    }
    return texts;
}

} // namespace Velmora::Localization::Configuration
