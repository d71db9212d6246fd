#pragma once

#include "platform/native/NativeClass.h"

#include <optional>
#include <string>

namespace Platform::Plugins {

using Native::JArgs;
using Native::JValue;

// "java.util.Locale": getDefault answers a locale object (getLanguage, getCountry, toString) made from
// the process locale (LC_ALL, LC_MESSAGES, LANG), or from the name a test gives ("de_AT", "fr").
// Languages come in lower case, countries in upper case; a part that is no ISO code is empty.
class LocaleClass final : public Native::NativeClass {
public:
    static constexpr const char* ClassPath = "java.util.Locale";

    explicit LocaleClass(std::optional<std::string> localeName = std::nullopt);

    JValue CallStatic(std::string_view method, const JArgs& args) override;

private:
    std::optional<std::string> localeName_;
};

} // namespace Platform::Plugins
