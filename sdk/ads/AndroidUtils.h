#pragma once

#include "platform/native/JObject.h"

#include <any>
#include <string>
#include <utility>
#include <vector>

namespace Quarlo::VarozIrivez {

// Named values handed to the platform; keys keep their order.
using Dictionary = std::vector<std::pair<std::string, std::any>>;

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

    // A "java.util.HashMap" / "android.os.Bundle" of the dictionary: integers, longs, floats, doubles,
    // booleans and texts keep their type, any other value goes in as its text.
    static Platform::Native::JObject CreateJavaMapFromDictionary(const Dictionary& dictionary);
    static Platform::Native::JObject CreateAndroidBundleFromDictionary(const Dictionary& dictionary);

    static void ResetForTests();
};

} // namespace Quarlo::VarozIrivez
