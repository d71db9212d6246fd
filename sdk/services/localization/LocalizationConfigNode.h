#pragma once

#include "sdk/core/config/ConfigNode.h"
#include "sdk/core/json/ICustomJsonSerialization.h"
#include "sdk/services/localization/Language.h"

#include <memory>
#include <string>
#include <vector>

namespace Velmora::Localization::Configuration {

// Per-font settings of the label layout and the font check.
struct FontConfiguration {
    std::string fontName;
    float lineHeightOffset = 1.f;
    std::vector<std::string> unsupportedLanguages;
};

struct TranslationKeyValue {
    std::string key;
    std::string value;
};

struct LanguageTranslations {
    std::string languageName;
    std::vector<TranslationKeyValue> translationKeyValues;
};

// Writes the texts as {"<language lower-cased>": {"key": "text", ...}, ...}; reading does nothing,
// since lookups go to the configuration tree itself.
class LanguageTranslationsCollection : public Serialization::Json::ICustomJsonSerialization {
public:
    std::vector<LanguageTranslations> languageTranslations;

    // The member name of a language: its name lower-cased with invariant rules.
    static std::string ConvertLanguageToConfigString(std::string_view languageName);
    // Older spelling.
    static std::string ConverLanguageToConfigString(std::string_view languageName) {
        return ConvertLanguageToConfigString(languageName);
    }

    std::shared_ptr<PropertyTree> Serialize() const override;
    void Deserialize(const PropertyTree&) override {}
};

// Editor import source of texts; nothing at run time reads it.
struct TranslationsGoogleSheetCache {
    std::string translationsSheetUrl;
    std::string translationsSheetName;
    std::vector<LanguageTranslations> languages;
};

// "localization": the languages, their texts and the fonts' settings.
class LocalizationConfigNode : public ::Velmora::Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "localization";
    static constexpr const char* DefaultNodeFileName = "Localization Config Node";
    static constexpr const char* DefaultFileName = DefaultNodeFileName;

    LocalizationConfigNode();

    bool useSystemLanguageDetectionInEditor = false;
    // Editor import sources, never in the configuration file.
    std::string languagesSheetUrl;
    std::string languagesDocSheetName = "languages";
    std::vector<TranslationsGoogleSheetCache> translationsGoogleSheetCache;
    bool forceEditorLanguage = false;
    std::string activeEditorLanguage = "English";
    bool forceDefaultLanguage = false;
    std::string defaultLanguage = "English";
    bool returnDebugInfoInLocalizedStrings = false;
    std::vector<std::shared_ptr<Language>> languages;
    std::shared_ptr<LanguageTranslationsCollection> languageTranslationsCollection;
    std::vector<FontConfiguration> fontsConfiguration;

    std::string Key() const override { return ConfigKey; }
    bool SupportsGoogleSheets() const override { return false; }
    bool WantsExternalUpdates() const override { return false; }
};

} // namespace Velmora::Localization::Configuration

namespace Velmora::Localization::Config {
// Older name of the node.
class LocaleConfigNode : public Configuration::LocalizationConfigNode {};
} // namespace Velmora::Localization::Config

namespace Velmora::Localization::Configuration {
// Older names.
struct LocaleDoc : TranslationsGoogleSheetCache {};
struct LocaleLanguageData : LanguageTranslations {};
struct LocaleRecord : TranslationKeyValue {};
} // namespace Velmora::Localization::Configuration
