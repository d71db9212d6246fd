/*
 * Answers Locale.getDefault with a fresh object built from the configured name or, without one,
 * from the system locale name. The name is split and checked once, in the object's constructor,
 * and the getters then only hand out the two stored strings. Method names or argument lists not
 * handled here go on to the base classes.
 */
#include "platform/plugins/LocaleClass.h"

#include "engine/io/Application.h"
#include "platform/native/NativeInstance.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace Platform::Plugins {

namespace {

// True for an empty text as well, so callers check the length too. The cast matters because the
// ctype functions are undefined for negative char values.
bool All(std::string_view text, int (*test)(int)) {
    return std::all_of(text.begin(), text.end(),
                       [&](char c) { return test(static_cast<unsigned char>(c)) != 0; });
}

std::string Cased(std::string text, int (*change)(int)) {
    for (char& c : text)
        c = static_cast<char>(change(static_cast<unsigned char>(c)));
    return text;
}

class LocaleObject final : public Native::NativeInstance {
public:
    explicit LocaleObject(const std::string& name) : NativeInstance(LocaleClass::ClassPath) {
        // language[_Script][_COUNTRY]; '-' separates as well.
        std::vector<std::string> parts;
        size_t start = 0;
        // The <= lets an empty name or a trailing separator yield an empty last part: "de_" gives
        // "de" and "".
        while (start <= name.size()) {
            size_t end = name.find_first_of("_-", start);
            if (end == std::string::npos) end = name.size();
            parts.push_back(name.substr(start, end - start));
            start = end + 1;
        }
        if (!parts.empty() && parts[0].size() >= 2 && parts[0].size() <= 8 && All(parts[0], std::isalpha))
            language_ = Cased(parts[0], std::tolower);
        // Takes the first later part that looks like a country: two letters or three digits. In
        // "zh-Hant-TW" the four-letter "Hant" is passed over and "TW" is kept.
        for (size_t i = 1; i < parts.size() && country_.empty(); ++i) {
            const std::string& p = parts[i];
            if ((p.size() == 2 && All(p, std::isalpha)) || (p.size() == 3 && All(p, std::isdigit)))
                country_ = Cased(p, std::toupper);
        }
    }

    JValue Call(std::string_view method, const JArgs& args) override {
        if (args.empty()) {
            if (method == "getLanguage") return language_;
            if (method == "getCountry") return country_;
            if (method == "toString") return country_.empty() ? language_ : language_ + "_" + country_;
        }
        return NativeInstance::Call(method, args);
    }

private:
    std::string language_;
    std::string country_;
};

} // namespace

LocaleClass::LocaleClass(std::optional<std::string> localeName)
    : NativeClass(ClassPath), localeName_(std::move(localeName)) {}

JValue LocaleClass::CallStatic(std::string_view method, const JArgs& args) {
    if (method == "getDefault" && args.empty())
        return Native::JObject(std::make_shared<LocaleObject>(
            localeName_ ? *localeName_ : Engine::Application::systemLocaleName()));
    return NativeClass::CallStatic(method, args);
}

} // namespace Platform::Plugins
