#pragma once

#include "engine/reflection/TypeRegistry.h"

#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Velmora::Serialization::Json {

class JsonUtility {
public:
    // The fields JSON writes and reads: the class's own instance fields in declaration order, then
    // each base's. Public fields unless marked DontSerializeToJson, or NotSerialized without
    // SerializeToJson; non-public ones only when marked Serialized or SerializeToJson (and not
    // DontSerializeToJson). A field carrying any of `excludedAttributes` is left out.
    static std::vector<const Engine::FieldInfo*>
    GetSerializableFields(const Engine::ClassInfo& type,
                          const std::vector<std::type_index>& excludedAttributes = {});

    // The number grammar of RFC 8259; an empty text is no number.
    static bool IsValidJsonNumber(std::string_view text);

    // Compact JSON laid out with one tab per level; quoted texts are copied unchanged.
    static std::string PrettyPrintJson(std::string_view text);
};

} // namespace Velmora::Serialization::Json
