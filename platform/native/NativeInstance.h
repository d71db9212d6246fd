#pragma once

#include "platform/native/JValue.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Platform::Native {

// An object living on the platform side: what a JObject handle refers to. Fake classes derive from
// it; the defaults raise NoSuchMethodError / NoSuchFieldError. Calls may come from any thread, so
// subclasses guard their own state.
class NativeInstance {
public:
    explicit NativeInstance(std::string classPath);
    virtual ~NativeInstance() = default;
    NativeInstance(const NativeInstance&) = delete;
    NativeInstance& operator=(const NativeInstance&) = delete;

    const std::string& classPath() const { return classPath_; }
    // Unique in the process, for telling objects apart in the journal.
    uint64_t id() const { return id_; }

    virtual JValue Call(std::string_view method, const JArgs& args);
    virtual JValue Get(std::string_view field);
    virtual void Set(std::string_view field, const JValue& value);
    // "classPath@id"; containers add their content.
    virtual std::string Describe() const;

private:
    std::string classPath_;
    uint64_t id_;
};

} // namespace Platform::Native
