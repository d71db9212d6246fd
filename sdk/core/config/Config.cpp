/*
 * Turns configuration sub-trees into typed objects and keeps those objects in step with later
 * patches. A request finds the sub-tree, then returns the live object cached for it or
 * deserializes a new one; a missing or unreadable sub-tree leads to a default object instead. Both
 * caches hold weak references, so the callers decide how long an object lives. Update merges a
 * patch into the tree first and then has Patcher walk the live objects by reflection, changing
 * fields in place so that every holder sees the new values.
 */
#include "sdk/core/config/Config.h"

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "sdk/core/config/IExternalUpdateController.h"
#include "sdk/core/config/IExternalUpdateNotifier.h"
#include "sdk/core/config/IPropertyTreeUpdateWatcher.h"
#include "sdk/core/json/JsonDeserializer.h"
#include "sdk/core/json/JsonParser.h"

#include <charconv>

namespace Velmora::Config {

using Engine::TypeKind;
using Serialization::Json::DeserializationArgs;
using Serialization::Json::JsonDeserializer;

namespace {

// A patch may grow a list up to this size; larger indexes come from a broken or hostile patch.
constexpr size_t kMaxPatchedListSize = 65536;

Engine::TypeRegistry& Registry() {
    return Utility::ReflectionUtility::Registry();
}

// A held pointer is enough for plain classes. An engine object can be destroyed while shared
// pointers to it remain, so it must also report itself alive before a cache may hand it out.
bool Alive(const std::shared_ptr<void>& object, const Engine::ClassInfo* type) {
    if (!object || !type) return false;
    if (!type->isObject()) return true;
    const Engine::Object* engineObject = type->AsObject(object.get());
    return engineObject && engineObject->IsAlive();
}

// Keeps what follows the last dot, so "Velmora.ActivityConfig" becomes "ActivityConfig"; a name
// without a dot is returned whole.
std::string ShortName(const Engine::ClassInfo& type) {
    const std::string& full = type.fullName();
    size_t dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

// Kinds that have no empty state. For these a "null" text cannot clear the field, which is why
// PatchObject looks up a default value and PatchLeaf does not call SetNone.
bool IsValueKind(TypeKind kind) {
    switch (kind) {
    case TypeKind::Bool:
    case TypeKind::Int32:
    case TypeKind::Int64:
    case TypeKind::UInt32:
    case TypeKind::UInt64:
    case TypeKind::Float:
    case TypeKind::Double:
    case TypeKind::Enum:
    case TypeKind::Vector2:
    case TypeKind::Vector3:
    case TypeKind::Vector4:
    case TypeKind::Quaternion:
    case TypeKind::Color:
    case TypeKind::Rect:
        return true;
    default:
        return false;
    }
}

// Setting bit 0x20 lowers ASCII capitals, so "NULL" and "Null" match too. The length test comes
// first and keeps the loop inside the text.
bool IsNullText(std::string_view text) {
    if (text.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i)
        if (static_cast<char>(text[i] | 0x20) != "null"[i]) return false;
    return true;
}

// The named float of a math value; null when the value has no such component.
float* Component(TypeKind kind, void* value, std::string_view name) {
    // A name that matches no component gives null, and PatchValue then skips that key without a
    // message.
    auto pick = [&](std::initializer_list<std::pair<const char*, float*>> members) -> float* {
        for (const auto& [n, p] : members)
            if (name == n) return p;
        return nullptr;
    };
    switch (kind) {
    case TypeKind::Vector2: {
        auto* v = static_cast<Engine::Vector2*>(value);
        return pick({{"x", &v->x}, {"y", &v->y}});
    }
    case TypeKind::Vector3: {
        auto* v = static_cast<Engine::Vector3*>(value);
        return pick({{"x", &v->x}, {"y", &v->y}, {"z", &v->z}});
    }
    case TypeKind::Vector4: {
        auto* v = static_cast<Engine::Vector4*>(value);
        return pick({{"x", &v->x}, {"y", &v->y}, {"z", &v->z}, {"w", &v->w}});
    }
    case TypeKind::Quaternion: {
        auto* q = static_cast<Engine::Quaternion*>(value);
        return pick({{"x", &q->x}, {"y", &q->y}, {"z", &q->z}, {"w", &q->w}});
    }
    case TypeKind::Color: {
        auto* c = static_cast<Engine::Color*>(value);
        return pick({{"r", &c->r}, {"g", &c->g}, {"b", &c->b}, {"a", &c->a}});
    }
    case TypeKind::Rect: {
        auto* r = static_cast<Engine::Rect*>(value);
        return pick({{"x", &r->x}, {"y", &r->y}, {"width", &r->width}, {"height", &r->height}});
    }
    default:
        return nullptr;
    }
}

// Applies one patch to one live object, recursing through nested objects, lists and maps.
// Sub-trees of the patch go to PatchValue and leaves to PatchLeaf. The fields are written through
// raw addresses, so the caller must keep the object alive for the whole call.
class Patcher {
public:
    void PatchObject(void* object, const Engine::ClassInfo& type, const PropertyTree& patch) {
        Engine::TypeRegistry& registry = Registry();
        // An object that declines external updates is left before any field is touched, and it
        // gets no UpdatedExternally call either. Nested objects are asked separately when the
        // recursion reaches them.
        if (auto* controller = static_cast<IExternalUpdateController*>(
                registry.Upcast(type, typeid(IExternalUpdateController), object));
            controller && !controller->WantsExternalUpdates())
            return;
        for (const auto& [key, sub] : patch.PropertyTrees()) {
            const Engine::FieldInfo* field = Field(type, key);
            if (void* address = field ? registry.FieldAddress(type, object, *field) : nullptr)
                PatchValue(field->type(), address, sub, key);
        }
        // Created at the first "null" leaf that needs it and reused for the others in this call,
        // so a patch without such leaves never constructs a spare object.
        std::shared_ptr<void> defaults;
        for (const auto& [key, leaf] : patch.Properties()) {
            const Engine::FieldInfo* field = Field(type, key);
            void* address = field ? registry.FieldAddress(type, object, *field) : nullptr;
            if (!address) continue;
            // "null" stands for a key the unpatched configuration did not have (counter-patches
            // write it): a value field then takes the value a new object of the class has.
            if (IsNullText(leaf->Value()) && IsValueKind(field->type().kind) && field->type().assign) {
                void* self = nullptr;
                if (!defaults) defaults = registry.CreateShared(type, type.type(), &self);
                if (const void* fresh =
                        defaults ? registry.FieldAddress(type, defaults.get(), *field) : nullptr) {
                    field->type().assign(address, fresh);
                    continue;
                }
            }
            PatchLeaf(field->type(), address, leaf->Value(), key);
        }
        // Comes last, so the object sees all its patched fields together. Nested objects have been
        // notified by then, since their sub-trees were handled first.
        if (auto* notifier = static_cast<IExternalUpdateNotifier*>(
                registry.Upcast(type, typeid(IExternalUpdateNotifier), object)))
            notifier->UpdatedExternally();
    }

private:
    // An unknown key is logged and gives null; the callers skip it and carry on with the remaining
    // keys.
    const Engine::FieldInfo* Field(const Engine::ClassInfo& type, const std::string& key) {
        const Engine::FieldInfo* field = JsonDeserializer::FindField(type, key, args);
        if (!field)
            Internal::LogError("Could not find field `" + key + "` for object of type <" + ShortName(type) +
                               ">");
        return field;
    }

    // Clears fields that can be empty when the text is "null" and converts the text in all other
    // cases. A list or map element of a value kind therefore goes to ConvertText even for "null",
    // as the default lookup exists only for object fields.
    void PatchLeaf(const Engine::TypeDesc& type, void* value, const std::string& text,
                   std::string_view name) {
        if (IsNullText(text) && !IsValueKind(type.kind)) {
            JsonDeserializer::SetNone(type, value);
        } else {
            JsonDeserializer::ConvertText(type, value, text, name);
        }
    }

    void PatchValue(const Engine::TypeDesc& type, void* value, const std::shared_ptr<PropertyTree>& patch,
                    std::string_view name) {
        Engine::TypeRegistry& registry = Registry();
        switch (type.kind) {
        case TypeKind::Struct:
            if (const Engine::ClassInfo* cls = registry.Find(type.target))
                return PatchObject(value, *cls, *patch);
            break;
        case TypeKind::SharedPtr: {
            // A field that is itself a property tree is merged as a tree, not patched through
            // reflection, because its keys are data and not registered fields.
            if (type.type == typeid(std::shared_ptr<PropertyTree>)) {
                auto& tree = *static_cast<std::shared_ptr<PropertyTree>*>(value);
                if (tree) {
                    tree->Update(*patch);
                } else {
                    tree = patch;
                }
                return;
            }
            // The object's actual class is looked up, not the declared one, so a patch can also
            // reach fields that only a derived class has.
            std::type_index dynamicType = type.target;
            if (void* object = type.getShared(value, &dynamicType)) {
                if (const Engine::ClassInfo* cls = registry.Find(dynamicType))
                    return PatchObject(object, *cls, *patch);
                break;
            }
            // An empty field gets a new object read from the patch.
            return JsonDeserializer::ReadTree(type, value, patch, name, args);
        }
        case TypeKind::List:
            return PatchList(type, value, *patch, name);
        case TypeKind::Map:
            for (const auto& [key, sub] : patch->PropertyTrees())
                PatchValue(*type.element, type.entry(value, key), sub, name);
            for (const auto& [key, leaf] : patch->Properties())
                PatchLeaf(*type.element, type.entry(value, key), leaf->Value(), name);
            return;
        case TypeKind::Vector2:
        case TypeKind::Vector3:
        case TypeKind::Vector4:
        case TypeKind::Quaternion:
        case TypeKind::Color:
        case TypeKind::Rect:
            // Components named by the patch change; the others keep their values.
            for (const auto& [key, leaf] : patch->Properties())
                if (float* component = Component(type.kind, value, key))
                    JsonDeserializer::ConvertText(Engine::Describe<float>(), component, leaf->Value(), name);
            return;
        default:
            break;
        }
        // Reached when a sub-tree is aimed at a kind that takes plain text, such as an integer, or
        // when the class of a struct or pointed-to object is not registered. The field keeps its
        // value.
        Internal::LogError("Can't parse and match type for field: " + std::string(name) + " with value '" +
                           Serialization::Json::JsonParser::GetJsonFromPropertyTree(*patch) + "'");
    }

    // Treats the patch keys as list indexes and works in two passes: the first finds the size
    // needed, the second writes the elements. A list of 3 patched at "5" needs 5 + 1 = 6 entries,
    // so it grows to 6 and index 5 is written. Lists never shrink here.
    void PatchList(const Engine::TypeDesc& type, void* list, const PropertyTree& patch,
                   std::string_view name) {
        auto indexOf = [&](const std::string& key, size_t& index) {
            auto result = std::from_chars(key.data(), key.data() + key.size(), index);
            // The end pointer is compared as well because from_chars stops at the first character
            // that is no digit: "1a" would otherwise pass as index 1.
            if (result.ec == std::errc() && result.ptr == key.data() + key.size()) return true;
            Internal::LogError("Can't parse target sequential object to IList! (index '" + key +
                               "' of field " + std::string(name) + ")");
            return false;
        };
        size_t needed = type.size(list);
        size_t index = 0;
        for (const auto& entry : patch.Properties())
            if (indexOf(entry.first, index)) needed = std::max(needed, index + 1);
        for (const auto& entry : patch.PropertyTrees())
            if (indexOf(entry.first, index)) needed = std::max(needed, index + 1);
        if (needed > kMaxPatchedListSize) {
            Internal::LogError("A patch index of field " + std::string(name) +
                               " lies beyond the largest list size " + std::to_string(kMaxPatchedListSize) +
                               ". The list will not be updated!");
            return;
        }
        // Growing once, before any element address is taken, matters because a resize may move the
        // elements.
        if (needed > type.size(list)) type.resize(list, needed);
        for (const auto& [key, sub] : patch.PropertyTrees())
            if (indexOf(key, index)) PatchValue(*type.element, type.at(list, index), sub, name);
        for (const auto& [key, leaf] : patch.Properties())
            if (indexOf(key, index)) PatchLeaf(*type.element, type.at(list, index), leaf->Value(), name);
    }

    DeserializationArgs args;
};

} // namespace

Config::Config() = default;

Config::Config(PropertyTree& tree) {
    TakeContents(tree);
}

Config::~Config() = default;

// Any standard exception from the lookup or the reading is logged and answered with defaults, so a
// malformed entry does not stop the caller. The returned object can still be empty if the default
// cannot be created.
Config::Typed Config::GetDeserializedPropertyTree(const Engine::ClassInfo* type, std::string_view key) {
    try {
        if (std::shared_ptr<PropertyTree> tree = GetPropertyTree(key)) return TypedObject(tree, type, key);
        return DefaultObject(type, key);
    } catch (const std::exception& e) {
        Internal::LogError("Error while deserializing config for key " + std::string(key) + ":\n" +
                           Utility::ReflectionUtility::FullName(typeid(e)) + "\n" + e.what() +
                           "\n. Defaulting values");
        return DefaultObject(type, key);
    }
}

// Readers of the same missing key share one default object while somebody holds it. If the cached
// one has expired or cannot serve as the requested type, a new one replaces it under that key. A
// null type gives an empty result.
Config::Typed Config::DefaultObject(const Engine::ClassInfo* type, std::string_view key) {
    if (!type) return {};
    auto it = defaultObjectsReferences.find(key);
    if (it != defaultObjectsReferences.end()) {
        std::shared_ptr<void> object = it->second.object.lock();
        if (Alive(object, it->second.type) && Registry().IsAssignable(*it->second.type, type->type()))
            return {std::move(object), it->second.type};
    }
    Internal::LogInfo("Could not find property tree data under " + std::string(key) + ". Defaulting values!");
    void* self = nullptr;
    std::string error;
    std::shared_ptr<void> object = Registry().CreateShared(*type, type->type(), &self, &error);
    if (!object) {
        Internal::LogError("Error while creating default config for key " + std::string(key) + ": " + error);
        return {};
    }
    DropExpired();
    defaultObjectsReferences[std::string(key)] = {object, type};
    return {std::move(object), type};
}

// Looks the object up by its sub-tree, not by key, so two paths leading to the same sub-tree share
// one object. A live object of an incompatible type is reported and dropped from the cache; its
// holders keep it, but later patches go to the replacement.
Config::Typed Config::TypedObject(const std::shared_ptr<PropertyTree>& tree, const Engine::ClassInfo* type,
                                  std::string_view key) {
    auto it = deserializedObjectsReferences.find(tree);
    if (it != deserializedObjectsReferences.end()) {
        std::shared_ptr<void> object = it->second.object.lock();
        if (Alive(object, it->second.type)) {
            if (type && Registry().IsAssignable(*it->second.type, type->type()))
                return {std::move(object), it->second.type};
            Internal::LogError(
                "Requested property tree as type '" + (type ? type->fullName() : std::string("null")) +
                "' is incompatible with instance cache (type '" +
                (it->second.type ? it->second.type->fullName() : std::string("null")) +
                "'). This error might be caused because an incorrect type or property tree key was "
                "selected for getting a deserialized property tree from Config.");
        }
        deserializedObjectsReferences.erase(it);
    }
    Typed made = MakeObject(tree, type, key);
    DropExpired();
    // A default returned by MakeObject is stored here too, so later patches to this sub-tree reach
    // it like any deserialized object.
    if (made.object) deserializedObjectsReferences[tree] = {made.object, made.type};
    return made;
}

// Reading problems are caught here, so an exception and an empty result end the same way, in the
// default for the key.
Config::Typed Config::MakeObject(const std::shared_ptr<PropertyTree>& tree, const Engine::ClassInfo* type,
                                 std::string_view key) {
    try {
        DeserializationArgs args;
        JsonDeserializer::Result result = JsonDeserializer::DeserializeFromPropertyTree(tree, type, args);
        if (result.object) return {std::move(result.object), result.type};
    } catch (const std::exception& e) {
        Internal::LogError(std::string("Json deserialization exception.\n") + e.what());
    }
    return DefaultObject(type, key);
}

// Only looks: it neither creates an object nor removes a dead entry, so Update and OnObjectChanged
// touch nothing that no reader has asked for.
Config::Typed Config::CachedFor(const std::shared_ptr<PropertyTree>& tree) const {
    auto it = deserializedObjectsReferences.find(tree);
    if (it == deserializedObjectsReferences.end()) return {};
    std::shared_ptr<void> object = it->second.object.lock();
    if (!Alive(object, it->second.type)) return {};
    return {std::move(object), it->second.type};
}

// Called whenever a new object is about to be cached, which keeps entries for released objects and
// freed sub-trees from piling up without a separate cleanup step.
void Config::DropExpired() {
    std::erase_if(deserializedObjectsReferences,
                  [](const auto& entry) { return entry.first.expired() || entry.second.object.expired(); });
    std::erase_if(defaultObjectsReferences, [](const auto& entry) { return entry.second.object.expired(); });
}

// The tree is merged first, so the lookup below also finds sub-trees the patch has just added, and
// objects made later start from the patched data. Leaves at the top level of the patch change the
// tree only.
void Config::Update(const PropertyTree& patch) {
    PropertyTree::Update(patch);
    for (const auto& [key, sub] : patch.PropertyTrees()) {
        const TreePtr* mine = PropertyTrees().Find(key);
        if (!mine) continue;
        Typed live = CachedFor(*mine);
        if (live.object) Patcher().PatchObject(live.object.get(), *live.type, *sub);
    }
}

// Tells the object made from this whole tree, if one is live, that its source changed. The lock
// yields null when no shared pointer owns the configuration, for example during construction, and
// only the base class step runs then. An object that implements both watcher interfaces gets both
// calls.
void Config::OnObjectChanged() {
    PropertyTree::OnObjectChanged();
    std::shared_ptr<PropertyTree> self = weak_from_this().lock();
    if (!self) return;
    Typed live = CachedFor(self);
    if (!live.object) return;
    Engine::TypeRegistry& registry = Registry();
    if (auto* watcher = static_cast<IContainerUpdateWatcher*>(
            registry.Upcast(*live.type, typeid(IContainerUpdateWatcher), live.object.get())))
        watcher->OwnerContainerUpdated();
    if (auto* watcher = static_cast<IPropertyTreeUpdateWatcher*>(
            registry.Upcast(*live.type, typeid(IPropertyTreeUpdateWatcher), live.object.get())))
        watcher->OwnerPropertyTreeUpdated();
}

// Objects already handed out stay valid for their holders, but they are cut off: the next request
// makes a new object, and patches no longer reach the old one.
void Config::ClearWeakReferences() {
    deserializedObjectsReferences.clear();
    defaultObjectsReferences.clear();
}

} // namespace Velmora::Config
