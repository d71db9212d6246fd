#pragma once

#include "engine/store/ISettingsStore.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// Static access to the current settings store, the way game code expects it. Until a store is set
// (at start-up, or by a test) an in-memory store stands in. Thread-safe.
class PlayerPrefs {
public:
    // Null puts a fresh in-memory store in place.
    static void SetStore(std::shared_ptr<ISettingsStore> store);
    static std::shared_ptr<ISettingsStore> Store();

    static int GetInt(std::string_view key, int defaultValue = 0) {
        return Store()->GetInt(key, defaultValue);
    }
    static void SetInt(std::string_view key, int value) { Store()->SetInt(key, value); }
    static float GetFloat(std::string_view key, float defaultValue = 0.f) {
        return Store()->GetFloat(key, defaultValue);
    }
    static void SetFloat(std::string_view key, float value) { Store()->SetFloat(key, value); }
    static std::string GetString(std::string_view key, std::string_view defaultValue = "") {
        return Store()->GetString(key, defaultValue);
    }
    static void SetString(std::string_view key, std::string_view value) { Store()->SetString(key, value); }
    static bool HasKey(std::string_view key) { return Store()->HasKey(key); }
    static void DeleteKey(std::string_view key) { Store()->DeleteKey(key); }
    static void DeleteAll() { Store()->DeleteAll(); }
    static void Save() { Store()->Save(); }
};

} // namespace Engine
