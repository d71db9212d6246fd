#pragma once

#include "platform/native/JObject.h"
#include "platform/native/JValue.h"

#include <string>
#include <string_view>

namespace Platform::Native {

// A platform class registered under its class path: static methods and fields and its constructors.
// The defaults raise NoSuchMethodError / NoSuchFieldError. Calls may come from any thread.
class NativeClass {
public:
    explicit NativeClass(std::string classPath);
    virtual ~NativeClass() = default;
    NativeClass(const NativeClass&) = delete;
    NativeClass& operator=(const NativeClass&) = delete;

    const std::string& classPath() const { return classPath_; }

    virtual JValue CallStatic(std::string_view method, const JArgs& args);
    virtual JValue GetStatic(std::string_view field);
    virtual void SetStatic(std::string_view field, const JValue& value);
    // The constructor taking these arguments; by default the class has none that is public.
    virtual JObject NewInstance(const JArgs& args);

    // Called when the class is uninstalled or its registry ends: stops and joins the class's threads.
    // Objects it handed out may still be called afterwards, but nothing is scheduled any more.
    virtual void Stop() {}

private:
    std::string classPath_;
};

} // namespace Platform::Native
