#pragma once

#include "engine/reflection/FieldJson.h"
#include "engine/reflection/TypeRegistry.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

struct JsonFieldsOptions {
    // TypeRegistry::Default() when null.
    const TypeRegistry* registry = nullptr;
    // Turns an asset path read from JSON into the asset (null and `error` set when it cannot); when
    // empty, the current world's content loader loads it.
    std::function<ScriptableObject*(const std::string& path, std::string& error)> resolveAsset;
};

struct JsonReadResult {
    // False when the text was not a JSON object; nothing was changed then.
    bool parsed = true;
    // One text per field that was refused ("field 'speed': expected a number, got \"fast\"").
    std::vector<std::string> errors;
    bool ok() const { return parsed && errors.empty(); }
};

// JSON of the public fields of registered records: one key per serializable field (public and not
// NotSerialized, or marked Serialized), named as the field, in declaration order, bases first. Values
// take the form of FieldJson; asset references are written as their asset path, other object
// references as {"instanceID": n} (not read back). Reading overwrites: a field named in the JSON
// takes its value whole or, when the value does not fit, keeps its own and the result lists the
// error; absent fields keep their value; unknown keys are ignored.
class JsonFields {
public:
    using Json = nlohmann::ordered_json;

    static Json ToJson(const ClassInfo& cls, const void* instance, const JsonFieldsOptions& options = {});
    // Compact text (no spaces, no line breaks), written straight from the fields.
    static std::string ToJsonText(const ClassInfo& cls, const void* instance, const JsonFieldsOptions& options = {});
    static JsonReadResult FromJsonOverwrite(const Json& json, const ClassInfo& cls, void* instance,
                                            const JsonFieldsOptions& options = {});
    static JsonReadResult FromJsonOverwrite(std::string_view text, const ClassInfo& cls, void* instance,
                                            const JsonFieldsOptions& options = {});

    // The registered class of a value and the address of the whole object (its dynamic class when
    // it is polymorphic). Throws std::logic_error for an unregistered class.
    template <class T>
    static std::pair<const ClassInfo*, const void*> Resolve(const T& value, const TypeRegistry& reg) {
        std::type_index type = typeid(T);
        const void* address = &value;
        if constexpr (std::is_polymorphic_v<T>) {
            type = typeid(value);
            address = dynamic_cast<const void*>(&value);
        }
        const ClassInfo* cls = reg.Find(type);
        if (!cls) throw std::logic_error("JSON of fields: type '" + reg.NameOf(type) + "' is not registered");
        return {cls, address};
    }
    static const TypeRegistry& RegistryOf(const JsonFieldsOptions& o) {
        return o.registry ? *o.registry : TypeRegistry::Default();
    }
};

template <class T> nlohmann::ordered_json ToJson(const T& value, const JsonFieldsOptions& options = {}) {
    auto [cls, address] = JsonFields::Resolve(value, JsonFields::RegistryOf(options));
    return JsonFields::ToJson(*cls, address, options);
}

// Compact text: no spaces, no line breaks.
template <class T> std::string ToJsonText(const T& value, const JsonFieldsOptions& options = {}) {
    auto [cls, address] = JsonFields::Resolve(value, JsonFields::RegistryOf(options));
    return JsonFields::ToJsonText(*cls, address, options);
}

template <class T>
JsonReadResult FromJsonOverwrite(const nlohmann::ordered_json& json, T& value,
                                 const JsonFieldsOptions& options = {}) {
    auto [cls, address] = JsonFields::Resolve(value, JsonFields::RegistryOf(options));
    return JsonFields::FromJsonOverwrite(json, *cls, const_cast<void*>(address), options);
}
template <class T>
JsonReadResult FromJsonOverwrite(std::string_view text, T& value, const JsonFieldsOptions& options = {}) {
    auto [cls, address] = JsonFields::Resolve(value, JsonFields::RegistryOf(options));
    return JsonFields::FromJsonOverwrite(text, *cls, const_cast<void*>(address), options);
}
template <class T>
JsonReadResult FromJsonOverwrite(const std::string& text, T& value, const JsonFieldsOptions& options = {}) {
    return FromJsonOverwrite(std::string_view(text), value, options);
}
template <class T>
JsonReadResult FromJsonOverwrite(const char* text, T& value, const JsonFieldsOptions& options = {}) {
    return FromJsonOverwrite(std::string_view(text), value, options);
}

} // namespace Engine
