/*
 * Walks objects through the type registry and appends compact JSON to one growing string,
 * args.builder. SerializeValue picks the written form by the kind of the value and hands structs
 * and shared objects to WriteObject, which loops over the class's fields and calls SerializeValue
 * again, so nesting is plain recursion. The same args travel through the whole run and carry the
 * output, the current path and the cached field lists. A value that cannot be written still
 * appends null, because the key or comma before it is already in the output.
 */
#include "sdk/core/json/JsonSerializer.h"

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "sdk/core/logging/CoreLog.h"
#include "sdk/core/json/ICustomJsonSerialization.h"
#include "sdk/core/json/Json.h"
#include "sdk/core/json/JsonAttributes.h"
#include "sdk/core/json/JsonUtility.h"

#include <charconv>
#include <cmath>

namespace Velmora::Serialization::Json {

using Engine::TypeKind;

namespace {

Engine::TypeRegistry& Registry() {
    return Utility::ReflectionUtility::Registry();
}

template <class N> void AppendNumber(std::string& out, N value) {
    if constexpr (std::is_floating_point_v<N>) {
        if (!std::isfinite(value)) {
            out += "null";
            return;
        }
    }
    // The shortest text that reads back as the same number, whatever the locale: 0.5 gives 0.5. A
    // 64-bit integer needs at most 20 characters and a double 24, so the buffer cannot run out and
    // the error code is not looked at.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// Numbers and booleans, in quotes when the field asks for texts.
template <class N> void AppendScalar(std::string& out, N value, bool quoted) {
    if constexpr (std::is_floating_point_v<N>) {
        // Tested before the opening quote is written, so a non-finite number in a quoted field
        // becomes a bare null and not the text "null".
        if (!std::isfinite(value)) {
            out += "null";
            return;
        }
    }
    if (quoted) out += '"';
    // to_chars does not take bool, so booleans are spelled out here.
    if constexpr (std::is_same_v<N, bool>) {
        out += value ? "true" : "false";
    } else {
        AppendNumber(out, value);
    }
    if (quoted) out += '"';
}

// Names go out unescaped and must therefore be plain literals. {x, 1} and {y, 0.5} give
// {"x":1,"y":0.5}; a non-finite member becomes null through AppendNumber.
void AppendFloats(std::string& out, std::initializer_list<std::pair<const char*, float>> members) {
    out += '{';
    bool first = true;
    for (const auto& [name, value] : members) {
        if (!first) out += ',';
        first = false;
        out += '"';
        out += name;
        out += "\":";
        AppendNumber(out, value);
    }
    out += '}';
}

// The attribute counts on the class itself or on a base class at any depth, found by recursion.
// Interfaces are passed over, so one that carries the attribute does not cause a tag, and a base
// that is not registered ends its branch.
bool ClassRequiresTag(const Engine::ClassInfo& type) {
    if (type.attributes().Has<EncodeInstanceTypeToJsonAttribute>()) return true;
    for (const Engine::BaseLink& link : type.bases()) {
        if (link.isInterface) continue;
        if (const Engine::ClassInfo* base = Registry().Find(link.type); base && ClassRequiresTag(*base))
            return true;
    }
    return false;
}

// A shared pointer declared as an abstract class or interface needs the tag, since the declared
// type alone does not tell a reader which class to create. An unregistered declared type asks for
// none.
bool FieldRequiresTag(const Engine::FieldInfo& field) {
    if (field.attributes().Has<EncodeInstanceTypeToJsonAttribute>()) return true;
    if (field.type().kind == TypeKind::SharedPtr) {
        const Engine::ClassInfo* declared = Registry().Find(field.type().target);
        return declared && (declared->isAbstract() || declared->isInterface());
    }
    return false;
}

// An exact name wins, so a named combination is written by its own name. Otherwise a flags value
// is split into members: with Read = 1 and Write = 2, 3 gives "Read, Write". What is left, such as
// an unnamed 0, becomes its decimal text.
std::string EnumName(const Engine::EnumInfo& info, int64_t value) {
    if (const std::string* name = info.NameOf(value)) return *name;
    if (info.isFlags() && value != 0 && info.IsDefined(value)) {
        std::string names;
        for (const auto& [name, bit] : info.values()) {
            // A zero member would match every value, so it is skipped. A member of several bits is
            // listed only when all its bits are set.
            if (bit == 0 || (value & bit) != bit) continue;
            if (!names.empty()) names += ", ";
            names += name;
        }
        return names;
    }
    return std::to_string(value);
}

} // namespace

// Built once per class and run, so a change to dontSerializeFieldAttributesTypes does not reach
// classes already cached. The returned reference stays valid while nested objects add more
// classes, because map entries do not move; WriteObject depends on that during its loop.
const std::vector<const Engine::FieldInfo*>& JsonSerializationArgs::FieldsOf(const Engine::ClassInfo& type) {
    auto it = fieldCache.find(&type);
    if (it == fieldCache.end())
        it = fieldCache
                 .emplace(&type, JsonUtility::GetSerializableFields(type, dontSerializeFieldAttributesTypes))
                 .first;
    return it->second;
}

void JsonSerializer::Unwritable(const std::string& typeName, const std::string& key,
                                JsonSerializationArgs& args) {
    Internal::LogError("Unable to parse object " + typeName + " of type " + typeName + " with key " + key);
    args.builder += "null";
}

namespace {

// The field is null for a top object and for list and map elements; there only the class itself
// can ask for the type tag.
void WriteObject(const Engine::ClassInfo& type, const void* instance, const Engine::FieldInfo* field,
                 JsonSerializationArgs& args) {
    Engine::TypeRegistry& registry = Registry();
    // A class with its own serialization decides the whole text, so neither the tag nor its
    // registered fields are added. Upcast returns the address of the interface part, which makes
    // the cast from void valid.
    if (const void* custom = registry.Upcast(type, typeid(ICustomJsonSerialization), instance)) {
        std::shared_ptr<PropertyTree> tree =
            static_cast<const ICustomJsonSerialization*>(custom)->Serialize();
        if (tree) {
            JsonParser::AppendJson(args.builder, *tree);
        } else {
            args.builder += "null";
        }
        return;
    }
    std::string& out = args.builder;
    out += '{';
    bool first = true;
    // The tag comes before the fields, and clearing `first` gives the first field its comma.
    if (ClassRequiresTag(type) || (field && FieldRequiresTag(*field))) {
        out += '"';
        out += JsonSerializer::EncodedTypeKey;
        out += "\":\"";
        Json::AppendEscaped(out, type.fullName());
        out += '"';
        first = false;
    }
    // The path is shared by the whole recursion, so each level cuts it back to its own length
    // after a field. Inside "player", the field "pos" makes it "player/pos", then it is "player"
    // again.
    const size_t pathLength = args.currentPath.size();
    for (const Engine::FieldInfo* member : args.FieldsOf(type)) {
        const void* address = registry.FieldAddress(type, instance, *member);
        // Skipped before the comma is written, so a field without an address leaves no trace in
        // the output.
        if (!address) continue;
        if (!first) out += ',';
        first = false;
        const auto* alias = member->GetAttribute<SerializeToJsonAsAttribute>();
        // An empty alias counts as none. The chosen key is also the one used in the path.
        const std::string& key = alias && !alias->Alias.empty() ? alias->Alias : member->name();
        out += '"';
        out += key;
        out += "\":";
        if (pathLength > 0) args.currentPath += '/';
        args.currentPath += key;
        JsonSerializer::SerializeValue(member->type(), address, member, args);
        args.currentPath.resize(pathLength);
    }
    out += '}';
}

} // namespace

void JsonSerializer::SerializeObject(const Engine::ClassInfo& type, const void* instance,
                                     JsonSerializationArgs& args) {
    WriteObject(type, instance, nullptr, args);
}

void JsonSerializer::SerializeValue(const Engine::TypeDesc& type, const void* value,
                                    const Engine::FieldInfo* field, JsonSerializationArgs& args) {
    std::string& out = args.builder;
    // The marker is read from the field alone. List and map elements are written with a null
    // field, so a marker on the container does not put its elements in quotes.
    const bool asString = field && field->attributes().Has<SerializeToJsonAsStringAttribute>();
    switch (type.kind) {
    case TypeKind::Bool:
        return AppendScalar(out, *static_cast<const bool*>(value), asString);
    case TypeKind::Int32:
        return AppendScalar(out, *static_cast<const int32_t*>(value), asString);
    case TypeKind::Int64:
        return AppendScalar(out, *static_cast<const int64_t*>(value), asString);
    case TypeKind::UInt32:
        return AppendScalar(out, *static_cast<const uint32_t*>(value), asString);
    case TypeKind::UInt64:
        return AppendScalar(out, *static_cast<const uint64_t*>(value), asString);
    case TypeKind::Float:
        return AppendScalar(out, *static_cast<const float*>(value), asString);
    case TypeKind::Double:
        return AppendScalar(out, *static_cast<const double*>(value), asString);
    case TypeKind::String:
        out += '"';
        Json::AppendEscaped(out, *static_cast<const std::string*>(value));
        out += '"';
        return;
    case TypeKind::NamedAsset:
        out += '"';
        Json::AppendEscaped(out, type.named(const_cast<void*>(value))->name);
        out += '"';
        return;
    case TypeKind::Enum: {
        int64_t number = type.getEnum(value);
        const Engine::EnumInfo* info = Registry().FindEnum(type.type);
        if (!asString) return AppendNumber(out, number);
        out += '"';
        // An enumeration that is not registered has no names, so its number is written in quotes
        // instead.
        Json::AppendEscaped(out, info ? EnumName(*info, number) : std::to_string(number));
        out += '"';
        return;
    }
    case TypeKind::Vector2: {
        const auto& v = *static_cast<const Engine::Vector2*>(value);
        return AppendFloats(out, {{"x", v.x}, {"y", v.y}});
    }
    case TypeKind::Vector3: {
        const auto& v = *static_cast<const Engine::Vector3*>(value);
        return AppendFloats(out, {{"x", v.x}, {"y", v.y}, {"z", v.z}});
    }
    case TypeKind::Vector4: {
        const auto& v = *static_cast<const Engine::Vector4*>(value);
        return AppendFloats(out, {{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}});
    }
    case TypeKind::Quaternion: {
        const auto& q = *static_cast<const Engine::Quaternion*>(value);
        return AppendFloats(out, {{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}});
    }
    case TypeKind::Color: {
        const auto& c = *static_cast<const Engine::Color*>(value);
        return AppendFloats(out, {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}});
    }
    case TypeKind::Rect: {
        const auto& r = *static_cast<const Engine::Rect*>(value);
        return AppendFloats(out, {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}});
    }
    case TypeKind::ObjectRef:
    case TypeKind::AssetRef:
        // Engine objects have no JSON form here.
        if (!type.getRef(value)) {
            out += "null";
            return;
        }
        return Unwritable(Utility::ReflectionUtility::FullName(type.target), args.currentPath, args);
    case TypeKind::List: {
        out += '[';
        const size_t count = type.size(value);
        for (size_t i = 0; i < count; ++i) {
            if (i > 0) out += ',';
            // The path gets no index, so an element that cannot be written is logged under the key
            // of the list.
            SerializeValue(*type.element, type.At(value, i), nullptr, args);
        }
        out += ']';
        return;
    }
    case TypeKind::Map: {
        out += '{';
        bool first = true;
        for (const std::string& key : type.keys(value)) {
            if (!first) out += ',';
            first = false;
            out += '"';
            Json::AppendEscaped(out, key);
            out += "\":";
            SerializeValue(*type.element, type.find(value, key), nullptr, args);
        }
        out += '}';
        return;
    }
    case TypeKind::Struct: {
        const Engine::ClassInfo* cls = Registry().Find(type.target);
        if (!cls)
            return Unwritable(Utility::ReflectionUtility::FullName(type.target), args.currentPath, args);
        return WriteObject(*cls, value, field, args);
    }
    case TypeKind::SharedPtr: {
        // Tested before the general case, so a property tree is written as the JSON it holds and
        // not as an object with registered fields.
        if (type.type == typeid(std::shared_ptr<PropertyTree>)) {
            const auto& tree = *static_cast<const std::shared_ptr<PropertyTree>*>(value);
            if (!tree) {
                out += "null";
            } else {
                JsonParser::AppendJson(out, *tree);
            }
            return;
        }
        // Starts as the declared type; getShared receives its address to report the class of the
        // object actually held.
        std::type_index dynamicType = type.target;
        const void* object = type.getShared(value, &dynamicType);
        if (!object) {
            out += "null";
            return;
        }
        // The address is the complete object's, so only its own (registered) class can walk it.
        const Engine::ClassInfo* cls = Registry().Find(dynamicType);
        if (!cls)
            return Unwritable(Utility::ReflectionUtility::FullName(dynamicType), args.currentPath, args);
        return WriteObject(*cls, object, field, args);
    }
    }
    // Each case above returns, so only a kind without a case gets here.
    Unwritable(Utility::ReflectionUtility::FullName(type.type), args.currentPath, args);
}

} // namespace Velmora::Serialization::Json
