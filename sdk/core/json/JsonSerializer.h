#pragma once

#include "engine/reflection/TypeRegistry.h"
#include "sdk/core/json/JsonParser.h"
#include "sdk/core/json/PropertyTree.h"
#include "sdk/core/locator/ReflectionUtility.h"

#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Velmora::Serialization::Json {

// The state of one writing run.
struct JsonSerializationArgs {
    // A field carrying any of these attribute types is skipped.
    std::vector<std::type_index> dontSerializeFieldAttributesTypes;
    std::string builder;
    // The path of the field being written, for messages.
    std::string currentPath;

    const std::vector<const Engine::FieldInfo*>& FieldsOf(const Engine::ClassInfo& type);

private:
    std::map<const Engine::ClassInfo*, std::vector<const Engine::FieldInfo*>> fieldCache;
};

// Objects to compact JSON by their registered fields (JsonUtility::GetSerializableFields). Texts are
// escaped and quoted; numbers and booleans bare (quoted with SerializeToJsonAsString); enumeration
// values by number (by name with the marker); lists as arrays; maps as objects; objects as objects
// of their fields, led by the type tag when one is needed to read them back. Non-finite numbers and
// values that cannot be written are written as null (the latter logged).
class JsonSerializer {
public:
    static constexpr const char* EncodedTypeKey = "core_InstanceType";
    static constexpr const char* EncodedValueKey = "core_InstanceValue";

    // An object of a registered class; `instance` is the address of the complete object.
    static void SerializeObject(const Engine::ClassInfo& type, const void* instance,
                                JsonSerializationArgs& args);
    // A value of a field type; `field` is the field it came from (null for elements and the top).
    static void SerializeValue(const Engine::TypeDesc& type, const void* value,
                               const Engine::FieldInfo* field, JsonSerializationArgs& args);

    template <class T> static std::string Serialize(const T& value) {
        JsonSerializationArgs args;
        SerializeTop(value, args);
        return std::move(args.builder);
    }

    template <class T> static void SerializeTop(const T& value, JsonSerializationArgs& args) {
        if constexpr (std::is_base_of_v<PropertyTree, T>) {
            JsonParser::AppendJson(args.builder, value);
        } else if constexpr (Engine::detail::SharedTraits<T>::value) {
            if (!value) {
                args.builder += "null";
            } else {
                SerializeTop(*value, args);
            }
        } else if constexpr (std::is_polymorphic_v<T>) {
            // Written as its dynamic class.
            std::type_index type = typeid(value);
            const void* address = dynamic_cast<const void*>(&value);
            const Engine::ClassInfo* cls = Utility::ReflectionUtility::Registry().Find(type);
            if (!cls) return Unwritable(Utility::ReflectionUtility::FullName(type), "", args);
            SerializeObject(*cls, address, args);
        } else {
            SerializeValue(Engine::Describe<T>(), &value, nullptr, args);
        }
    }

private:
    static void Unwritable(const std::string& typeName, const std::string& key, JsonSerializationArgs& args);
};

} // namespace Velmora::Serialization::Json
