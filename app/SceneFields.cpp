/*
 * Answers questions about scene components by class name and field name, through the type registry
 * instead of compile-time types. The field readers go through FieldAt, which finds the field and
 * gives its address; the reader then checks the declared kind before it casts, so a mismatch gives
 * an empty result and not a misread value. Is and FieldAt remember what they found, misses
 * included, per dynamic class. These caches are filled from const methods without a lock, so one
 * instance belongs to one thread at a time.
 */
#include "app/SceneFields.h"

#include "engine/core/World.h"
#include "engine/reflection/TypeRegistry.h"

#include <typeindex>

namespace bankfloor {

namespace {

// Reads the memory as the type the kind names, so value must be the address of a field of exactly
// this type. 64-bit integers above 2^53 may be rounded on the way to double.
std::optional<double> AsNumber(const Engine::TypeDesc& type, const void* value) {
    using Engine::TypeKind;
    switch (type.kind) {
    case TypeKind::Bool: return *static_cast<const bool*>(value) ? 1.0 : 0.0;
    case TypeKind::Int32: return *static_cast<const int32_t*>(value);
    case TypeKind::Int64: return static_cast<double>(*static_cast<const int64_t*>(value));
    case TypeKind::UInt32: return *static_cast<const uint32_t*>(value);
    case TypeKind::UInt64: return static_cast<double>(*static_cast<const uint64_t*>(value));
    case TypeKind::Float: return *static_cast<const float*>(value);
    case TypeKind::Double: return *static_cast<const double*>(value);
    case TypeKind::Enum: return static_cast<double>(type.getEnum(value));
    default: return std::nullopt;
    }
}

bool IsReference(const Engine::TypeDesc& type) {
    return type.kind == Engine::TypeKind::ObjectRef || type.kind == Engine::TypeKind::AssetRef;
}

} // namespace

bool SceneFields::Is(const Engine::Component& component, std::string_view className) const {
    const std::type_index type(typeid(component));
    std::vector<Answer>& answers = isCache_[&typeid(component)];
    for (const Answer& a : answers)
        if (a.name == className) return a.is;
    const Engine::ClassInfo* wanted = registry_.Find(className);
    const Engine::ClassInfo* cls = registry_.Find(type);
    // An unregistered name, or a component whose class is not registered, gives false, and that
    // answer is kept as well. Classes must therefore be registered before they are first asked
    // about.
    const bool is = wanted && cls && registry_.IsAssignable(*cls, wanted->type());
    answers.push_back({std::string(className), is});
    return is;
}

std::vector<Engine::Component*> SceneFields::FindAll(std::string_view className) const {
    std::vector<Engine::Component*> out;
    const Engine::ClassInfo* wanted = registry_.Find(className);
    if (!wanted) return out;
    for (Engine::Component* c : Engine::FindObjectsOfType<Engine::Component>(true)) {
        const Engine::ClassInfo* cls = registry_.Find(std::type_index(typeid(*c)));
        if (cls && registry_.IsAssignable(*cls, wanted->type())) out.push_back(c);
    }
    return out;
}

const void* SceneFields::FieldAt(const Engine::Component& component, std::string_view field,
                                 const Engine::FieldInfo** info) const {
    const std::type_index type(typeid(component));
    std::vector<Found>& known = fieldCache_[&typeid(component)];
    const Found* hit = nullptr;
    for (const Found& f : known)
        if (f.name == field) hit = &f;
    if (!hit) {
        Found found;
        found.name = std::string(field);
        found.cls = registry_.Find(type);
        // Derived classes come first, so a field declared again in a derived class wins over the
        // base's field of the same name. Static fields are passed over because the address is
        // worked out from an instance.
        if (found.cls)
            for (const Engine::FieldInfo* f : registry_.AllFields(*found.cls, Engine::TypeRegistry::FieldOrder::DerivedFirst))
                if (f->name() == field && !f->isStatic()) {
                    found.field = f;
                    break;
                }
        // A name that was not found is stored too, with a null field, so the registry walk is not
        // repeated. The pointer is taken after the push, as growth of the vector moves its
        // elements.
        known.push_back(std::move(found));
        hit = &known.back();
    }
    if (!hit->field) return nullptr;
    *info = hit->field;
    // The cast to void gives the start of the whole object. The Component part may lie at another
    // offset when a class has several bases.
    return registry_.FieldAddress(*hit->cls, dynamic_cast<const void*>(&component), *hit->field);
}

std::optional<double> SceneFields::Number(const Engine::Component& component, std::string_view field) const {
    const Engine::FieldInfo* info = nullptr;
    const void* value = FieldAt(component, field, &info);
    return value ? AsNumber(info->type(), value) : std::nullopt;
}

Engine::Object* SceneFields::Reference(const Engine::Component& component, std::string_view field) const {
    const Engine::FieldInfo* info = nullptr;
    const void* value = FieldAt(component, field, &info);
    if (!value || !IsReference(info->type())) return nullptr;
    return info->type().getRef(value);
}

std::string SceneFields::AssetName(const Engine::Component& component, std::string_view field) const {
    const Engine::FieldInfo* info = nullptr;
    const void* value = FieldAt(component, field, &info);
    if (!value || info->type().kind != Engine::TypeKind::NamedAsset) return {};
    return info->type().named(const_cast<void*>(value))->name;
}

std::string SceneFields::Text(const Engine::Component& component, std::string_view field) const {
    const Engine::FieldInfo* info = nullptr;
    const void* value = FieldAt(component, field, &info);
    if (!value || info->type().kind != Engine::TypeKind::String) return {};
    return *static_cast<const std::string*>(value);
}

std::vector<Engine::Object*> SceneFields::References(const Engine::Component& component,
                                                     std::string_view field) const {
    std::vector<Engine::Object*> out;
    const Engine::FieldInfo* info = nullptr;
    const void* list = FieldAt(component, field, &info);
    // The kind is tested before element is followed, since the element type is needed for lists
    // alone.
    if (!list || info->type().kind != Engine::TypeKind::List || !IsReference(*info->type().element)) return out;
    const Engine::TypeDesc& element = *info->type().element;
    for (size_t i = 0, n = info->type().size(list); i < n; ++i)
        if (Engine::Object* o = element.getRef(info->type().At(list, i))) out.push_back(o);
    return out;
}

} // namespace bankfloor
