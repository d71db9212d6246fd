#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Native {

class JValue;
class NativeInstance;
using JArgs = std::vector<JValue>;

// A handle of a platform object. Copies are further references to the same object, which lives while
// any handle (or the plug-in that made it) holds it. Release drops this handle's reference; a released
// or null handle raises a NullPointerException when used. Every use is journaled.
class JObject {
public:
    JObject() = default;
    explicit JObject(std::shared_ptr<NativeInstance> instance);

    JValue Call(std::string_view method, const JArgs& args = {}) const;
    JValue Get(std::string_view field) const;
    void Set(std::string_view field, const JValue& value) const;
    void Release();

    explicit operator bool() const { return instance_ != nullptr; }
    // Empty for a null handle.
    const std::string& classPath() const;
    uint64_t id() const;
    bool SameObject(const JObject& other) const { return instance_ == other.instance_; }

    // The object behind the handle, for plug-ins that take their own objects back as arguments.
    const std::shared_ptr<NativeInstance>& instance() const { return instance_; }
    template <class T> std::shared_ptr<T> As() const { return std::dynamic_pointer_cast<T>(instance_); }

private:
    std::shared_ptr<NativeInstance> instance_;
};

// A new object of the class at classPath, made by its constructor taking these arguments
// ("android.os.Bundle", "java.util.ArrayList" ...). Raises when the class or constructor is missing.
JObject NewObject(std::string_view classPath, const JArgs& args = {});

} // namespace Platform::Native
