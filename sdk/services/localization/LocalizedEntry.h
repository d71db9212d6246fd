#pragma once

#include <memory>
#include <string>

namespace Velmora::Localization {

// A text key looked up in the active language, or a raw text.
class LocalizedEntry {
public:
    LocalizedEntry() = default;
    explicit LocalizedEntry(std::string localizedStringKey) : localizedStringKey(std::move(localizedStringKey)) {}
    LocalizedEntry(std::string text, bool isValueLocalizedStringKey);
    virtual ~LocalizedEntry() = default;
    LocalizedEntry(const LocalizedEntry&) = default;
    LocalizedEntry& operator=(const LocalizedEntry&) = default;

    bool isValueLocalizedStringKey = true;
    std::string localizedStringKey;
    std::string rawString;

    // A key entry: what the running service's TryGetString writes (the translation, or the key or
    // diagnostic text of a failed lookup); without a service, the key. A raw entry: its text.
    std::string Value() const;
    std::string GetTranslatedString() const { return Value(); }

    // Older names.
    bool& isLocaleKey() { return isValueLocalizedStringKey; }
    std::string& localeKey() { return localizedStringKey; }

    virtual std::shared_ptr<LocalizedEntry> Clone() const { return std::make_shared<LocalizedEntry>(*this); }
};

} // namespace Velmora::Localization
