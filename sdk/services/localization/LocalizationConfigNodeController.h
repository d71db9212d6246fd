#pragma once

#include "sdk/core/config/Config.h"
#include "sdk/services/localization/LocalizationConfigNode.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora::Localization::Configuration {

// The languages and text lookups of one "localization" node.
class LocalizationConfigNodeController {
public:
    void Load(const std::shared_ptr<::Velmora::Config::Config>& config, bool useUnsupportedLanguages);

    // The first configured language of that name, ignoring case; none (and a log line) when it is
    // missing or unsupported.
    LanguagePtr GetLanguage(std::string_view name) const;
    const std::vector<LanguagePtr>& GetAllLanguages() const { return languagesCache; }

    bool TryGetString(std::string_view key, const LanguagePtr& language, std::string& text) const;
    std::string GetString(std::string_view key, const LanguagePtr& language) const;
    // A format failure throws Engine::FormatException.
    bool TryGetStringFormat(std::string_view key, const LanguagePtr& language, std::string& text,
                            const std::vector<std::string>& values) const;
    std::string GetStringFormat(std::string_view key, const LanguagePtr& language,
                                const std::vector<std::string>& values) const;
    // The texts stored directly under the language, in stored order.
    std::vector<std::string> GetAllStrings(const LanguagePtr& language) const;

    std::shared_ptr<LocalizationConfigNode> configNode;
    std::vector<LanguagePtr> languagesCache;
    std::shared_ptr<PropertyTree> localizationPropertyTree;

private:
    bool Lookup(std::string_view key, const LanguagePtr& language, std::string& text, const char* caller) const;
    std::shared_ptr<PropertyTree> LanguageTree(const LanguagePtr& language) const;

    std::weak_ptr<::Velmora::Config::Config> config_;
};

} // namespace Velmora::Localization::Configuration
