#pragma once

#include "engine/log/Log.h"
#include "engine/reflection/JsonFields.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/core/FrameworkTypes.h"

#include <string>
#include <string_view>

namespace Tavrin {

// Marks a record field that is stored but never read back (its stored form means nothing in a
// later run).
struct WriteOnly {};

// Records in the settings store as the compact JSON of their registered fields.
class SaveExtension {
public:
    template <class T> static void Save(const T& value, std::string_view key) {
        Engine::PlayerPrefs::SetString(key, Text(value));
    }
    template <class T> static std::string Text(const T& value) { return Engine::ToJsonText(value, Options()); }

    // The value with its fields overwritten from the stored text; unchanged when the key is missing
    // or the text does not read cleanly (never half applied).
    template <class T> static T Override(std::string_view key, T value) {
        if (!Engine::PlayerPrefs::HasKey(key)) return value;
        std::string error;
        if (!TryOverride(Engine::PlayerPrefs::GetString(key), value, &error))
            Engine::Log::Error("Stored '" + std::string(key) + "' is unreadable: " + error);
        return value;
    }
    template <class T> static T Load(std::string_view key, T defaultValue) {
        if (!Engine::PlayerPrefs::HasKey(key)) return defaultValue;
        return Override(key, T{});
    }

    // Reads the text into a copy of the value and keeps it only when every key read cleanly. Keys
    // that name no field are ignored; WriteOnly fields keep their value.
    template <class T> static bool TryOverride(std::string_view text, T& value, std::string* error = nullptr) {
        T copy = value;
        if (!ReadInto(text, &copy, Types().template Find<T>(), error)) return false;
        value = std::move(copy);
        return true;
    }

private:
    static Engine::JsonFieldsOptions Options();
    static bool ReadInto(std::string_view text, void* instance, const Engine::ClassInfo* cls, std::string* error);
};

} // namespace Tavrin
