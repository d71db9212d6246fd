#pragma once

#include "platform/native/NativeClass.h"
#include "platform/native/NativeInstance.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Platform::Native {

// "android.os.Bundle": typed key/value pairs. Keys keep the order of their first put, so what reads a
// bundle sees the parameters in the order they were added. A put of an existing key replaces its value.
class Bundle final : public NativeInstance {
public:
    static constexpr const char* ClassPath = "android.os.Bundle";

    Bundle();

    JValue Call(std::string_view method, const JArgs& args) override;
    std::string Describe() const override;

    // The pairs in key order, for plug-ins that read the bundle they were given.
    std::vector<std::pair<std::string, JValue>> Entries() const;

private:
    void Put(const std::string& key, JValue value);
    // The value under key when it has the type; otherwise the fallback (Bundle's lenient getters).
    JValue GetTyped(const JArgs& args, JType type, JValue fallback) const;

    mutable std::mutex mutex_;
    std::vector<std::pair<std::string, JValue>> entries_;
};

// The bundle's typed put for values of `type` ("putInt" ...); null for types a bundle does not put.
const char* BundlePutMethod(JType type);

class BundleClass final : public NativeClass {
public:
    BundleClass() : NativeClass(Bundle::ClassPath) {}
    JObject NewInstance(const JArgs& args) override;
};

} // namespace Platform::Native
