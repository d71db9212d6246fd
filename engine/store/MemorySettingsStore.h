/*
 * Declares a settings store whose values sit in a mutex-guarded map, where each value carries its
 * own type and Save has nothing to do.
 */
#pragma once

#include "engine/store/ISettingsStore.h"

#include <map>
#include <mutex>
#include <variant>

namespace Engine {

// A settings store that keeps nothing beyond the process: the default store and the tests' store.
class MemorySettingsStore final : public ISettingsStore {
public:
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetInt(std::string_view key, int value) override;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const override;
    void SetFloat(std::string_view key, float value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override {}

private:
    using Value = std::variant<int, float, std::string>;
    // Mutable so that the const getters can lock it too.
    mutable std::mutex mutex_;
    // The transparent std::less<> lets find take a string_view key directly, without building a
    // std::string for each lookup.
    std::map<std::string, Value, std::less<>> values_;
};

} // namespace Engine
