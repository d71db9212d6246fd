/*
 * Bridges native values and device queries to the Java side: dictionaries become a HashMap or a
 * Bundle, and a native helper object answers questions about the device. Both conversions pass
 * their values through ValueOf, so they agree on how a type without a direct Java form is
 * represented. The two device queries turn a Java exception into a warning and a fallback result,
 * whereas the conversions do not catch it.
 */
#include "sdk/ads/AndroidUtils.h"

#include "engine/io/Application.h"
#include "engine/log/Log.h"
#include "platform/native/Bundle.h"
#include "platform/native/JClass.h"
#include "platform/native/JValue.h"
#include "platform/native/JavaException.h"
#include "sdk/ads/ZVSDK.h"

#include <cctype>
#include <cxxabi.h>
#include <memory>
#include <optional>

namespace Quarlo::VarozIrivez {

namespace {
// The optional tells "not asked yet" apart from a cached false.
std::optional<bool>& HmsOnlyCache() {
    static std::optional<bool> cache;
    return cache;
}
// The text of a value that has no typed form: other integers in decimal, a character as itself, and
// for anything else the name of its type (what an object without a text of its own answers).
std::string TextOf(const std::any& value) {
    const std::type_info& type = value.type();
    if (!value.has_value()) return "null";
    if (type == typeid(char)) return std::string(1, std::any_cast<char>(value));
    // The 8-bit types are converted as numbers, unlike char: an int8_t of 65 gives "65", while the
    // char 'A' gives "A".
    if (type == typeid(int8_t)) return std::to_string(std::any_cast<int8_t>(value));
    if (type == typeid(uint8_t)) return std::to_string(std::any_cast<uint8_t>(value));
    if (type == typeid(int16_t)) return std::to_string(std::any_cast<int16_t>(value));
    if (type == typeid(uint16_t)) return std::to_string(std::any_cast<uint16_t>(value));
    if (type == typeid(uint32_t)) return std::to_string(std::any_cast<uint32_t>(value));
    if (type == typeid(unsigned long)) return std::to_string(std::any_cast<unsigned long>(value));
    if (type == typeid(unsigned long long)) return std::to_string(std::any_cast<unsigned long long>(value));
    int status = 0;
    // __cxa_demangle returns a buffer allocated with malloc, hence std::free as the deleter. If
    // demangling fails, the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// A typed Java value is preferred; text is the fallback, so an unsupported type still produces an
// entry instead of being dropped.
Platform::Native::JValue ValueOf(const std::any& value) {
    if (auto typed = Platform::Native::JValue::FromAny(value)) return *typed;
    return Platform::Native::JValue(TextOf(value));
}

} // namespace

Platform::Native::JObject AndroidUtils::CreateJavaMapFromDictionary(const Dictionary& dictionary) {
    Platform::Native::JObject map = Platform::Native::NewObject("java.util.HashMap");
    for (const auto& [key, value] : dictionary) map.Call("put", {Platform::Native::JValue(key), ValueOf(value)});
    return map;
}

Platform::Native::JObject AndroidUtils::CreateAndroidBundleFromDictionary(const Dictionary& dictionary) {
    Platform::Native::JObject bundle = Platform::Native::NewObject("android.os.Bundle");
    for (const auto& [key, value] : dictionary) {
        Platform::Native::JValue converted = ValueOf(value);
        // The put method is chosen from the converted type, not the original one, so a value that
        // fell back to text is stored with the method for strings.
        bundle.Call(Platform::Native::BundlePutMethod(converted.type()), {Platform::Native::JValue(key), converted});
    }
    return bundle;
}

Platform::Native::JObject AndroidUtils::NativeUtils() {
    return Platform::Native::JClass(NativeUtilsClass).CallStatic("getInstance").AsObject();
}

Storefront AndroidUtils::GetCurrentStorefront() {
    const std::string id = Engine::Application::identifier();
    const std::string suffix = ".huawei";
    // The size check keeps the subtraction from wrapping around for an identifier shorter than the
    // suffix. "com.game.huawei" matches, "com.huawei.game" does not.
    bool huawei = id.size() >= suffix.size() && id.compare(id.size() - suffix.size(), suffix.size(), suffix) == 0;
    return huawei ? Storefront::HuaweiAppGallery : Storefront::GooglePlayStore;
}

// The answer is worked out once and kept until ResetForTests, including the false that follows a
// Java exception; a later change of FORCE_HMS has no effect before then.
bool AndroidUtils::IsHmsOnly() {
    if (HmsOnlyCache()) return *HmsOnlyCache();
    bool hms = false;
    try {
        hms = NativeUtils().Call("IsHmsOnly").AsBool();
    } catch (const Platform::Native::JavaException& e) {
        Engine::Log::Warning(std::string("AndroidUtils :: IsHmsOnly :: ") + e.what());
    }
    std::string forced = ZVSDK::GetLocalParameter("FORCE_HMS");
    for (char& c : forced)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The parameter can only switch the result on: "TRUE" forces it, but "false" does not override
    // a device that reports true.
    HmsOnlyCache() = hms || forced == "true";
    return *HmsOnlyCache();
}

// An empty result can mean that the lookup threw, so callers cannot tell a failure from an empty
// property by the return value alone.
std::string AndroidUtils::GetProp(const std::string& name) {
    try {
        return NativeUtils().Call("GetAndroidSystemProperty", {Platform::Native::JValue(name)}).AsString();
    } catch (const Platform::Native::JavaException& e) {
        Engine::Log::Warning(std::string("AndroidUtils :: GetProp :: ") + e.what());
        return {};
    }
}

void AndroidUtils::ResetForTests() {
    HmsOnlyCache().reset();
}

} // namespace Quarlo::VarozIrivez
