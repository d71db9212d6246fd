/*
 * Turns property trees into objects of registered classes by working through the type registry's
 * descriptors. PopulateObject matches keys to fields with FindField, hands leaf text to
 * ConvertText and sub-trees to ReadTree, and ReadTree comes back to PopulateObject for nested
 * structs and shared objects, so the recursion follows the nesting of the tree. One
 * DeserializationArgs travels through the whole run and keeps the field list of each class met. A
 * value that does not fit is logged and replaced through SetNone, so one bad entry does not stop
 * the rest. A missing tree or type goes to Exceptions::Throw instead.
 */
#include "sdk/core/json/JsonDeserializer.h"

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "sdk/core/logging/CoreLog.h"
#include "sdk/core/locator/Exceptions.h"
#include "sdk/core/json/ICustomJsonSerialization.h"
#include "sdk/core/json/IDeserializationCallback.h"
#include "sdk/core/json/JsonAttributes.h"
#include "sdk/core/json/JsonParser.h"
#include "sdk/core/json/JsonSerializer.h"
#include "sdk/core/json/JsonUtility.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace Velmora::Serialization::Json {

using Engine::TypeKind;

namespace {

Engine::TypeRegistry& Registry() {
    return Utility::ReflectionUtility::Registry();
}

// The result is a view into the caller's buffer, so it must not outlive that text. Text made of
// whitespace alone comes back empty.
std::string_view Trim(std::string_view text) {
    // The range from tab to carriage return also takes in line feed, vertical tab and form feed.
    auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

// Folds the ASCII letters A to Z only, so the result does not depend on the locale; other bytes
// must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y) return false;
    }
    return true;
}

// Succeeds only when the whole trimmed text is one number that fits N, and writes `out` only then.
// For int32_t, " +42 " gives 42, while "1.5", "12abc" and "3000000000" are refused; an unsigned N
// refuses "-1".
template <class N> bool ParseNumber(std::string_view text, N& out) {
    text = Trim(text);
    // std::from_chars does not accept a leading plus sign, so it is taken off first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    N value{};
    std::from_chars_result result;
    if constexpr (std::is_floating_point_v<N>) {
        result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    } else {
        result = std::from_chars(text.data(), text.data() + text.size(), value);
    }
    // from_chars stops quietly at the first character it cannot use; comparing `ptr` with the end
    // is what refuses "12abc".
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
    if constexpr (std::is_floating_point_v<N>) {
        // from_chars also reads "inf" and "nan", which are kept out of fields here.
        if (!std::isfinite(value)) return false;
    }
    out = value;
    return true;
}

// Any number, or names (declared values) joined by commas, as the values' bitwise union.
bool ParseEnum(const Engine::TypeDesc& type, std::string_view text, int64_t& out) {
    // A number is taken as it is, without a check against the declared values. It also works for
    // an enumeration that is not registered, where names cannot be looked up.
    if (ParseNumber(text, out)) return true;
    const Engine::EnumInfo* info = Registry().FindEnum(type.type);
    if (!info) return false;
    int64_t value = 0;
    bool any = false;
    while (true) {
        size_t comma = text.find(',');
        std::string_view name = Trim(text.substr(0, comma));
        std::optional<int64_t> named = info->ValueOf(name);
        // One unknown name refuses the whole list, and `out` keeps its old value.
        if (!named) return false;
        // With declared values A = 1 and B = 4, the text "A, B" gives 1 | 4 = 5.
        value |= *named;
        any = true;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    out = value;
    return any;
}

// Reads the named leaves into float members given as member pointers. A component without a leaf
// keeps what `target` held on entry, so callers pass a freshly constructed value.
template <class V>
bool ReadFloats(const PropertyTree& tree, V& target,
                std::initializer_list<std::pair<const char*, float V::*>> members,
                std::string_view fieldName) {
    bool ok = true;
    for (const auto& [name, member] : members) {
        // The conversion stands to the left of `&& ok` so that it still runs after an earlier
        // component has failed; the other way round, the first failure would leave later
        // components unread.
        if (const PropertyTree::PropertyPtr* leaf = tree.Properties().Find(name))
            ok = JsonDeserializer::ConvertText(Engine::Describe<float>(), &(target.*member), (*leaf)->Value(),
                                               fieldName) &&
                 ok;
    }
    return ok;
}

// Only logs. The callers store the replacement value themselves, and reading goes on.
void Mismatch(std::string_view fieldName, std::string_view text) {
    Internal::LogError("Can't parse and match type for field: " + std::string(fieldName) + " with value '" +
                       std::string(text) + "'");
}

} // namespace

const std::vector<const Engine::FieldInfo*>& DeserializationArgs::FieldsOf(const Engine::ClassInfo& type) {
    // Keyed by the ClassInfo's address. A std::map does not move its elements, so a reference
    // handed out earlier stays valid while nested classes add their own lists.
    auto it = fieldCache.find(&type);
    if (it == fieldCache.end())
        it = fieldCache.emplace(&type, JsonUtility::GetSerializableFields(type)).first;
    return it->second;
}

const Engine::ClassInfo* JsonDeserializer::ResolveType(const PropertyTree& tree, std::type_index declared) {
    Engine::TypeRegistry& registry = Registry();
    if (const PropertyTree::PropertyPtr* tag = tree.Properties().Find(JsonSerializer::EncodedTypeKey)) {
        const std::string& name = (*tag)->Value();
        if (!name.empty()) {
            const Engine::ClassInfo* named = Utility::ReflectionUtility::GetTypeIncludingFormerNames(name);
            // A tag only narrows the declared type: text from outside must not pick an unrelated class.
            if (named && registry.IsAssignable(*named, declared)) return named;
            Internal::LogWarning("The type '" + name + "' named in JSON is not a " +
                                 registry.NameOf(declared) + "; it is read as " + registry.NameOf(declared) +
                                 ".");
        }
    }
    // Reached without a tag, with an empty one, or with one that was turned down. The result is
    // null for an unregistered class, so callers must test it.
    return registry.Find(declared);
}

JsonDeserializer::Result
JsonDeserializer::DeserializeFromPropertyTree(const std::shared_ptr<PropertyTree>& tree,
                                              const Engine::ClassInfo* type, DeserializationArgs& args) {
    if (!tree) {
        Exceptions::Throw(ArgumentException("Property tree cannot be null (Parameter 'propertyTree')"));
        return {};
    }
    // From here on `cls` may be a class derived from `type`. The Result carries it along, because
    // the caller needs the class actually created to cast the object back to the type asked for.
    const Engine::ClassInfo* cls = type ? ResolveType(*tree, type->type()) : nullptr;
    if (!cls) {
        Exceptions::Throw(
            ArgumentException("Type cannot be null when deserializing object (Parameter 'type')"));
        return {};
    }
    void* self = nullptr;
    std::string error;
    std::shared_ptr<void> object = Registry().CreateShared(*cls, cls->type(), &self, &error);
    if (!object) {
        Internal::LogError("Can't create an object to deserialize: " + error);
        return {};
    }
    // `cls` and the pointer must describe the same complete object, since field addresses are
    // worked out from the pair.
    PopulateObject(*tree, *cls, object.get(), args);
    return {std::move(object), cls};
}

void JsonDeserializer::PopulateObject(const PropertyTree& tree, const Engine::ClassInfo& type, void* instance,
                                      DeserializationArgs& args) {
    Engine::TypeRegistry& registry = Registry();
    // A class with its own reader gets the whole tree and does everything itself: neither the
    // field loops nor OnDeserialization below run for it.
    if (void* custom = registry.Upcast(type, typeid(ICustomJsonSerialization), instance)) {
        static_cast<ICustomJsonSerialization*>(custom)->Deserialize(tree);
        return;
    }
    for (const auto& [key, leaf] : tree.Properties()) {
        const Engine::FieldInfo* field = FindField(type, key, args);
        if (!field) continue;
        void* address = registry.FieldAddress(type, instance, *field);
        if (!address) continue;
        const std::string& text = leaf->Value();
        // Null is handled ahead of conversion, because ConvertText would store the four letters in
        // a string field and log a mismatch for a number.
        if (text == "null") {
            SetNone(field->type(), address);
        } else {
            ConvertText(field->type(), address, text, field->name());
        }
    }
    for (const auto& [key, sub] : tree.PropertyTrees()) {
        const Engine::FieldInfo* field = FindField(type, key, args);
        if (!field) continue;
        void* address = registry.FieldAddress(type, instance, *field);
        if (address) ReadTree(field->type(), address, sub, field->name(), args);
    }
    // Comes last so that the object sees all its fields filled, nested objects included.
    if (void* callback = registry.Upcast(type, typeid(IDeserializationCallback), instance))
        static_cast<IDeserializationCallback*>(callback)->OnDeserialization();
}

const Engine::FieldInfo* JsonDeserializer::FindField(const Engine::ClassInfo& type, std::string_view key,
                                                     DeserializationArgs& args) {
    const std::vector<const Engine::FieldInfo*>& fields = args.FieldsOf(type);
    for (const Engine::FieldInfo* field : fields)
        if (field->name() == key) return field;
    // Aliases get a second pass so that a real name wins whatever the field order. If field `a`
    // has the alias "b" and there is also a field `b`, the key "b" means field `b`.
    for (const Engine::FieldInfo* field : fields) {
        const auto* alias = field->GetAttribute<SerializeToJsonAsAttribute>();
        if (alias && alias->Alias == key) return field;
    }
    return nullptr;
}

bool JsonDeserializer::ConvertText(const Engine::TypeDesc& type, void* value, std::string_view text,
                                   std::string_view fieldName) {
    bool ok = false;
    switch (type.kind) {
    // Strings and asset names take any text, untrimmed, and so return without passing the failure
    // check at the end.
    case TypeKind::String:
        *static_cast<std::string*>(value) = std::string(text);
        return true;
    case TypeKind::NamedAsset:
        type.named(value)->name = std::string(text);
        return true;
    case TypeKind::Bool: {
        std::string_view trimmed = Trim(text);
        if (EqualsIgnoreCase(trimmed, "true")) {
            *static_cast<bool*>(value) = true;
            ok = true;
        } else if (EqualsIgnoreCase(trimmed, "false")) {
            *static_cast<bool*>(value) = false;
            ok = true;
        }
        break;
    }
    case TypeKind::Int32:
        ok = ParseNumber(text, *static_cast<int32_t*>(value));
        break;
    case TypeKind::Int64:
        ok = ParseNumber(text, *static_cast<int64_t*>(value));
        break;
    case TypeKind::UInt32:
        ok = ParseNumber(text, *static_cast<uint32_t*>(value));
        break;
    case TypeKind::UInt64:
        ok = ParseNumber(text, *static_cast<uint64_t*>(value));
        break;
    case TypeKind::Float:
        ok = ParseNumber(text, *static_cast<float*>(value));
        break;
    case TypeKind::Double:
        ok = ParseNumber(text, *static_cast<double*>(value));
        break;
    // The number goes through the descriptor's setEnum, which knows the enumeration's real type;
    // `value` is untyped here.
    case TypeKind::Enum: {
        int64_t number = 0;
        ok = ParseEnum(type, text, number);
        if (ok) type.setEnum(value, number);
        break;
    }
    // Kinds with no text form, such as lists and structs, end up here when the tree holds a plain
    // value for them, and count as a mismatch.
    default:
        break;
    }
    // ParseNumber leaves the target alone when it fails, so without SetNone the field would keep
    // its earlier value.
    if (!ok) {
        Mismatch(fieldName, text);
        SetNone(type, value);
    }
    return ok;
}

// Takes the first way the descriptor offers: clear, a null reference, or assignment from a newly
// created value. A type that offers none of them keeps its value.
void JsonDeserializer::SetNone(const Engine::TypeDesc& type, void* value) {
    if (type.clear) {
        type.clear(value);
    } else if (type.setRef) {
        type.setRef(value, nullptr);
    } else if (type.create && type.assign) {
        // The temporary belongs to this function and is destroyed once it has been assigned.
        void* fresh = type.create();
        type.assign(value, fresh);
        type.destroy(fresh);
    }
}

void JsonDeserializer::ReadTree(const Engine::TypeDesc& type, void* value,
                                const std::shared_ptr<PropertyTree>& tree, std::string_view fieldName,
                                DeserializationArgs& args) {
    Engine::TypeRegistry& registry = Registry();
    // A case that stores or reports its own result returns; `break` leads to the mismatch handling
    // after the switch.
    switch (type.kind) {
    case TypeKind::Struct: {
        const Engine::ClassInfo* cls = registry.Find(type.target);
        if (!cls) break;
        // Without create and assign the struct is filled in place, so fields the tree does not
        // mention keep their present values.
        if (!type.create || !type.assign) {
            PopulateObject(*tree, *cls, value, args);
            return;
        }
        // A new value with its constructor's defaults, as for any object read from a tree.
        void* fresh = type.create();
        PopulateObject(*tree, *cls, fresh, args);
        type.assign(value, fresh);
        type.destroy(fresh);
        return;
    }
    case TypeKind::SharedPtr: {
        // A field that holds a tree shares the node itself, with no copy and no conversion. This
        // has to come before ResolveType, which would look for a class to create.
        if (type.type == typeid(std::shared_ptr<PropertyTree>)) {
            *static_cast<std::shared_ptr<PropertyTree>*>(value) = tree;
            return;
        }
        const Engine::ClassInfo* cls = ResolveType(*tree, type.target);
        if (!cls) break;
        void* asTarget = nullptr;
        std::string error;
        // Yields two views of one object: the owner of the complete object, which PopulateObject
        // needs together with `cls`, and `asTarget`, the same object seen as the field's declared
        // type. On failure the field is left as it was.
        std::shared_ptr<void> object = registry.CreateShared(*cls, type.target, &asTarget, &error);
        if (!object) {
            Internal::LogError("Can't create an object for field " + std::string(fieldName) + ": " + error);
            return;
        }
        PopulateObject(*tree, *cls, object.get(), args);
        type.setShared(value, std::move(object), asTarget);
        return;
    }
    case TypeKind::List: {
        // The old elements go first; the list then grows by one per entry, and the keys are not
        // used.
        type.clear(value);
        size_t count = 0;
        for (const auto& [key, leaf] : tree->Properties()) {
            type.resize(value, count + 1);
            // The element address is fetched after each resize, as growing may move the elements.
            // The first entry resizes to 1 and writes index 0.
            ConvertText(*type.element, type.at(value, count++), leaf->Value(), fieldName);
        }
        for (const auto& [key, sub] : tree->PropertyTrees()) {
            type.resize(value, count + 1);
            ReadTree(*type.element, type.at(value, count++), sub, fieldName, args);
        }
        return;
    }
    case TypeKind::Map: {
        // Each key gets its own entry. An array read into a map has the parser's index keys "0",
        // "1" and so on.
        type.clear(value);
        for (const auto& [key, leaf] : tree->Properties())
            ConvertText(*type.element, type.entry(value, key), leaf->Value(), fieldName);
        for (const auto& [key, sub] : tree->PropertyTrees())
            ReadTree(*type.element, type.entry(value, key), sub, fieldName, args);
        return;
    }
    case TypeKind::Vector2: {
        // Starts from the constructor's values, not the field's present ones. This holds for the
        // math types below too: a missing component takes its default.
        Engine::Vector2 v;
        ReadFloats(*tree, v, {{"x", &Engine::Vector2::x}, {"y", &Engine::Vector2::y}}, fieldName);
        *static_cast<Engine::Vector2*>(value) = v;
        return;
    }
    case TypeKind::Vector3: {
        Engine::Vector3 v;
        ReadFloats(*tree, v,
                   {{"x", &Engine::Vector3::x}, {"y", &Engine::Vector3::y}, {"z", &Engine::Vector3::z}},
                   fieldName);
        *static_cast<Engine::Vector3*>(value) = v;
        return;
    }
    case TypeKind::Vector4: {
        Engine::Vector4 v;
        ReadFloats(*tree, v,
                   {{"x", &Engine::Vector4::x},
                    {"y", &Engine::Vector4::y},
                    {"z", &Engine::Vector4::z},
                    {"w", &Engine::Vector4::w}},
                   fieldName);
        *static_cast<Engine::Vector4*>(value) = v;
        return;
    }
    case TypeKind::Quaternion: {
        Engine::Quaternion q;
        ReadFloats(*tree, q,
                   {{"x", &Engine::Quaternion::x},
                    {"y", &Engine::Quaternion::y},
                    {"z", &Engine::Quaternion::z},
                    {"w", &Engine::Quaternion::w}},
                   fieldName);
        *static_cast<Engine::Quaternion*>(value) = q;
        return;
    }
    case TypeKind::Color: {
        Engine::Color c;
        ReadFloats(*tree, c,
                   {{"r", &Engine::Color::r},
                    {"g", &Engine::Color::g},
                    {"b", &Engine::Color::b},
                    {"a", &Engine::Color::a}},
                   fieldName);
        *static_cast<Engine::Color*>(value) = c;
        return;
    }
    case TypeKind::Rect: {
        Engine::Rect r;
        ReadFloats(*tree, r,
                   {{"x", &Engine::Rect::x},
                    {"y", &Engine::Rect::y},
                    {"width", &Engine::Rect::width},
                    {"height", &Engine::Rect::height}},
                   fieldName);
        *static_cast<Engine::Rect*>(value) = r;
        return;
    }
    default:
        break;
    }
    // Reached for an unregistered class or a kind that cannot be read from a sub-tree. The
    // sub-tree is turned back into JSON for the log line.
    Mismatch(fieldName, JsonParser::GetJsonFromPropertyTree(*tree));
    SetNone(type, value);
}

} // namespace Velmora::Serialization::Json
