/*
 * Resolves a configured language to a culture and converts the language to and from a property
 * tree. CultureInfo() computes the culture on first use and keeps it in culture_, and Deserialize
 * clears it so that the next call works from the newly read fields. Assigning name or
 * cultureInfoName directly after that first call leaves the kept culture as it was.
 */
#include "sdk/services/localization/Language.h"

#include "sdk/core/json/PropertyTree.h"

namespace Velmora::Localization {

using Globalization::CultureInfo;

Language::Language(std::string n, bool supported, std::string translated, bool rtl, std::optional<std::string> culture)
    : name(std::move(n)), isSupported(supported), translatedName(std::move(translated)), rightToLeft(rtl),
      cultureInfoName(std::move(culture)) {}

// Built on the first call and shared by all instances. Keys match by exact case.
const std::map<std::string, std::string, std::less<>>& Language::CultureInfos() {
    static const std::map<std::string, std::string, std::less<>> table = {
        {"English", "en-US"},    {"Arabic", "ar-SA"},     {"ChineseSimplified", "zh-CN"}, {"ChineseTraditional", "zh-HK"},
        {"Danish", "da-DK"},     {"Dutch", "nl-NL"},      {"Finnish", "fi-FI"},           {"French", "fr-FR"},
        {"Hindi", "hi-IN"},      {"Indonesian", "id-ID"}, {"Italian", "it-IT"},           {"Japanese", "ja-JP"},
        {"Korean", "ko-KR"},     {"Malay", "ms-MY"},      {"Norwegian", "nb-NO"},         {"German", "de-DE"},
        {"Polish", "pl-PL"},     {"Portuguese", "pt-PT"}, {"Russian", "ru-RU"},           {"Spanish", "es-ES"},
        {"Swedish", "sv-SE"},    {"Thai", "th-TH"},       {"Turkish", "tr-TR"},           {"Vietnamese", "vi-VN"},
    };
    return table;
}

std::string Language::CultureInfoName() const {
    return cultureInfoName ? *cultureInfoName : CultureInfo::CurrentCulture().Name();
}

// The reference points into culture_, so a later Deserialize on this object ends its validity.
const CultureInfo& Language::CultureInfo() const {
    if (!culture_) {
        const std::string identifier = CultureInfoName();
        if (identifier.empty()) {
            // With an empty identifier, "German" gives "de-DE", while "german" has no entry and
            // gives the invariant culture.
            auto it = CultureInfos().find(name);
            culture_ = it == CultureInfos().end() ? CultureInfo::InvariantCulture()
                                                  : CultureInfo::GetCultureOrInvariant(it->second);
        } else {
            culture_ = CultureInfo::GetCultureOrInvariant(identifier);
        }
    }
    return *culture_;
}

namespace {
// The value is compared without case, so "True" reads as true; "1" or "yes" gives the fallback,
// just as a missing property does.
bool ReadBool(const PropertyTree& tree, std::string_view key, bool fallback) {
    auto p = tree.GetProperty(key);
    if (!p) return fallback;
    std::string v = CultureInfo::ToLowerInvariant(p->Value());
    if (v == "true") return true;
    if (v == "false") return false;
    return fallback;
}
} // namespace

std::shared_ptr<PropertyTree> Language::Serialize() const {
    auto tree = std::make_shared<PropertyTree>();
    tree->AddProperty("name", name);
    tree->AddProperty("isSupported", isSupported ? "true" : "false");
    tree->AddProperty("translatedName", translatedName);
    tree->AddProperty("rightToLeft", rightToLeft ? "true" : "false");
    // Left out when absent, so that absent and empty stay distinct after a round trip.
    if (cultureInfoName) tree->AddProperty("cultureInfoName", *cultureInfoName);
    return tree;
}

// A missing name or translatedName keeps its present value, whereas missing flags go back to true
// and false and a missing culture name is cleared.
void Language::Deserialize(const PropertyTree& tree) {
    if (auto p = tree.GetProperty("name")) name = p->Value();
    isSupported = ReadBool(tree, "isSupported", true);
    if (auto p = tree.GetProperty("translatedName")) translatedName = p->Value();
    rightToLeft = ReadBool(tree, "rightToLeft", false);
    // A JSON null reads as absent.
    auto culture = tree.GetProperty("cultureInfoName");
    if (culture && culture->Value() != "null") {
        cultureInfoName = culture->Value();
    } else {
        cultureInfoName.reset();
    }
    culture_.reset();
}

} // namespace Velmora::Localization
