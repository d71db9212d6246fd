/*
 * Sets up the default languages and fonts of the node and turns the translation lists into one
 * subtree of texts per language.
 */
#include "sdk/services/localization/LocalizationConfigNode.h"

#include "sdk/core/json/PropertyTree.h"

namespace Velmora::Localization::Configuration {

LocalizationConfigNode::LocalizationConfigNode() {
    languages.push_back(std::make_shared<Language>("English", true, "English", false, "en-US"));
    fontsConfiguration.push_back({"Arial", 0.94873f, {}});
}

std::string LanguageTranslationsCollection::ConvertLanguageToConfigString(std::string_view languageName) {
    return Globalization::CultureInfo::ToLowerInvariant(languageName);
}

std::shared_ptr<PropertyTree> LanguageTranslationsCollection::Serialize() const {
    auto tree = std::make_shared<PropertyTree>();
    for (const LanguageTranslations& language : languageTranslations) {
        if (language.languageName.empty()) continue;
        const std::string member = ConvertLanguageToConfigString(language.languageName);
        // Names that differ only by case share a subtree: "English" and "ENGLISH" both write to
        // "english". For a key present in both, the later text replaces the earlier one.
        std::shared_ptr<PropertyTree> texts = tree->GetPropertyTree(member);
        if (!texts) {
            texts = std::make_shared<PropertyTree>();
            tree->AddPropertyTree(member, texts);
        }
        // Entries with an empty key are dropped, in line with lookups, which reject an empty key.
        for (const TranslationKeyValue& entry : language.translationKeyValues)
            if (!entry.key.empty()) texts->AddOrUpdateProperty(entry.key, entry.value);
    }
    return tree;
}

} // namespace Velmora::Localization::Configuration
