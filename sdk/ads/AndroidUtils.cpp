#include "sdk/ads/AndroidUtils.h"

#include "engine/io/Application.h"
#include "engine/log/Log.h"
#include "platform/native/JClass.h"
#include "platform/native/JValue.h"
#include "platform/native/JavaException.h"
#include "sdk/ads/ZVSDK.h"

#include <cctype>
#include <optional>

namespace Quarlo::VarozIrivez {

namespace {
std::optional<bool>& HmsOnlyCache() {
    static std::optional<bool> cache;
    return cache;
}
} // namespace

Platform::Native::JObject AndroidUtils::NativeUtils() {
    return Platform::Native::JClass(NativeUtilsClass).CallStatic("getInstance").AsObject();
}

Storefront AndroidUtils::GetCurrentStorefront() {
    const std::string id = Engine::Application::identifier();
    const std::string suffix = ".huawei";
    bool huawei = id.size() >= suffix.size() && id.compare(id.size() - suffix.size(), suffix.size(), suffix) == 0;
    return huawei ? Storefront::HuaweiAppGallery : Storefront::GooglePlayStore;
}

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
    HmsOnlyCache() = hms || forced == "true";
    return *HmsOnlyCache();
}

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
