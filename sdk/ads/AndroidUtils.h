#pragma once

#include "platform/native/JObject.h"

#include <string>

namespace Quarlo::VarozIrivez {

enum class Storefront { GooglePlayStore = 0, HuaweiAppGallery = 1 };

// Storefront and device helpers over the native utility plug-in.
class AndroidUtils {
public:
    static constexpr const char* NativeUtilsClass = "com.quarlo.sdk.utils.NativeUtils";

    static Storefront GetCurrentStorefront();
    // The plug-in's answer or a local "FORCE_HMS" of "true", cached for the process.
    static bool IsHmsOnly();
    static std::string GetProp(const std::string& name);
    // The plug-in's singleton object.
    static Platform::Native::JObject NativeUtils();

    static void ResetForTests();
};

} // namespace Quarlo::VarozIrivez
