#pragma once

#include <string>
#include <string_view>

namespace Engine {

// The engine's key-value store for saved settings. Values are typed: reading a key as another type
// than it was written with gives the default, as does reading a missing key. Implementations are
// thread-safe.
class ISettingsStore {
public:
    virtual ~ISettingsStore() = default;

    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    // A stored value that is not finite reads as the default.
    virtual float GetFloat(std::string_view key, float defaultValue = 0.f) const = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Every Set is already stored when it returns; Save only gives the store a chance to tidy up.
    virtual void Save() = 0;
};

} // namespace Engine
