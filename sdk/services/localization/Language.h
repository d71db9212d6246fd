#pragma once

#include "sdk/core/json/ICustomJsonSerialization.h"
#include "sdk/services/localization/ILanguage.h"

#include <map>
#include <optional>
#include <string>

namespace Velmora::Localization {

// A configured language. Read from its JSON object by hand, since an absent "cultureInfoName" (the
// process's culture) differs from an empty one (the built-in table).
class Language : public ILanguage, public Serialization::Json::ICustomJsonSerialization {
public:
    Language() = default;
    Language(std::string name, bool isSupported, std::string translatedName, bool rightToLeft,
             std::optional<std::string> cultureInfoName);

    std::string name;
    bool isSupported = true;
    std::string translatedName;
    bool rightToLeft = false;
    std::optional<std::string> cultureInfoName;

    const std::string& Name() const override { return name; }
    const std::string& TranslatedName() const override { return translatedName; }
    bool RightToLeft() const override { return rightToLeft; }
    // cultureInfoName, or the process's current culture name when it is absent.
    std::string CultureInfoName() const;
    // Resolved once: an empty name looks the language up in CultureInfos (no entry: invariant); any
    // other identifier is that culture, or the invariant culture when the platform rejects it.
    const Globalization::CultureInfo& CultureInfo() const override;

    // Language name to culture identifier.
    static const std::map<std::string, std::string, std::less<>>& CultureInfos();

    std::shared_ptr<PropertyTree> Serialize() const override;
    void Deserialize(const PropertyTree& tree) override;

private:
    mutable std::optional<Globalization::CultureInfo> culture_;
};

} // namespace Velmora::Localization
