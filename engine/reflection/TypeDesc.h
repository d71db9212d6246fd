#pragma once

#include "engine/content/NamedAsset.h"
#include "engine/content/ScriptableObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Engine {

// How a declared field is seen. Public / NonPublic is the access the class gives it; Serialized
// stores a non-public field like a public one, NotSerialized keeps a public field out of content and
// JSON; Static fields belong to the class, not to an instance.
enum class FieldFlags : uint32_t {
    None = 0,
    Public = 1u << 0,
    NonPublic = 1u << 1,
    Static = 1u << 2,
    Serialized = 1u << 3,
    NotSerialized = 1u << 4,
};
constexpr FieldFlags operator|(FieldFlags a, FieldFlags b) {
    return static_cast<FieldFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr FieldFlags operator&(FieldFlags a, FieldFlags b) {
    return static_cast<FieldFlags>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool HasFlag(FieldFlags set, FieldFlags flag) {
    return (set & flag) != FieldFlags::None;
}

enum class TypeKind : uint8_t {
    Bool,
    Int32,
    Int64,
    UInt32,
    UInt64,
    Float,
    Double,
    String,
    Enum, // target: the enum type (names in the registry's EnumInfo)
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    Rect,
    ObjectRef,  // Ref<T> to a scene object; target: T
    AssetRef,   // Ref<T> with T a ScriptableObject; target: T
    NamedAsset, // NamedAsset or a type derived from it
    List,       // std::vector<E>; element: E
    Map,        // std::map<std::string, V>; element: V
    Struct,     // a registered class or struct held by value; target: its type
    SharedPtr,  // std::shared_ptr<T> to a registered class; target: T (the object may be derived)
};
const char* TypeKindName(TypeKind kind);

// What a value of a field is and how to reach into it without knowing its C++ type. Every operation
// takes the address of the value (of the field, the list element, the map entry). Descriptors are
// immutable and live for the program (see Describe<M>()).
struct TypeDesc {
    TypeDesc(TypeKind k, std::type_index t) : kind(k), type(t), target(t) {}

    TypeKind kind;
    std::type_index type;   // the C++ type of the value
    std::type_index target; // see TypeKind; else the type itself
    const TypeDesc* element = nullptr;

    // A default value on the heap, and copy assignment (null when the type has none).
    void* (*create)() = nullptr;
    void (*destroy)(void*) = nullptr;
    void (*assign)(void* dst, const void* src) = nullptr;

    // Enum: the value as a number.
    int64_t (*getEnum)(const void*) = nullptr;
    void (*setEnum)(void*, int64_t) = nullptr;

    // ObjectRef / AssetRef. setRef(null) clears. Given an object of another class, setRef takes what
    // the engine would assign: a game object's component of the target class, a component's game object;
    // it answers false (and leaves the value) when nothing fits.
    Object* (*getRef)(const void*) = nullptr;
    bool (*setRef)(void*, Object*) = nullptr;

    // NamedAsset.
    NamedAsset* (*named)(void*) = nullptr;

    // List and Map. `entry` finds or inserts the entry of a key; `clear` empties either.
    size_t (*size)(const void*) = nullptr;
    void (*resize)(void*, size_t) = nullptr;
    void* (*at)(void*, size_t) = nullptr;
    std::vector<std::string> (*keys)(const void*) = nullptr;
    void* (*entry)(void*, const std::string& key) = nullptr;
    const void* (*find)(const void*, const std::string& key) = nullptr;
    void (*clear)(void*) = nullptr;

    // SharedPtr. getShared answers the address of the whole (most derived) object and its class, null
    // when empty; setShared stores `object` as the field's pointer type, `asTarget` being its address
    // already cast to the target type.
    void* (*getShared)(const void*, std::type_index* dynamicType) = nullptr;
    void (*setShared)(void*, std::shared_ptr<void> object, void* asTarget) = nullptr;

    const void* At(const void* list, size_t i) const { return at(const_cast<void*>(list), i); }
};

namespace detail {

template <class T> struct RefTraits : std::false_type {};
template <class T> struct RefTraits<Ref<T>> : std::true_type { using Target = T; };
template <class T> struct VectorTraits : std::false_type {};
template <class E, class A> struct VectorTraits<std::vector<E, A>> : std::true_type { using Element = E; };
template <class T> struct MapTraits : std::false_type {};
template <class V, class C, class A> struct MapTraits<std::map<std::string, V, C, A>> : std::true_type {
    using Value = V;
};
template <class T> struct SharedTraits : std::false_type {};
template <class T> struct SharedTraits<std::shared_ptr<T>> : std::true_type { using Target = T; };
template <class> inline constexpr bool unsupportedField = false;

template <class T> bool SetRef(void* field, Object* candidate) {
    auto& ref = *static_cast<Ref<T>*>(field);
    if (!candidate) {
        ref.Reset();
        return true;
    }
    if (auto* t = dynamic_cast<T*>(candidate)) {
        ref.Reset(t);
        return true;
    }
    if constexpr (std::is_base_of_v<Component, T>) {
        if (auto* go = dynamic_cast<GameObject*>(candidate)) {
            if (T* t = go->GetComponent<T>()) {
                ref.Reset(t);
                return true;
            }
        }
    }
    if constexpr (std::is_base_of_v<T, GameObject>) {
        if (auto* c = dynamic_cast<Component*>(candidate)) {
            ref.Reset(&c->gameObject());
            return true;
        }
    }
    return false;
}

template <class M> TypeDesc MakeDesc();

template <class M> TypeKind KindOf() {
    if constexpr (std::is_same_v<M, bool>)
        return TypeKind::Bool;
    else if constexpr (std::is_same_v<M, int32_t>)
        return TypeKind::Int32;
    else if constexpr (std::is_same_v<M, int64_t>)
        return TypeKind::Int64;
    else if constexpr (std::is_same_v<M, uint32_t>)
        return TypeKind::UInt32;
    else if constexpr (std::is_same_v<M, uint64_t>)
        return TypeKind::UInt64;
    else if constexpr (std::is_same_v<M, float>)
        return TypeKind::Float;
    else if constexpr (std::is_same_v<M, double>)
        return TypeKind::Double;
    else if constexpr (std::is_same_v<M, std::string>)
        return TypeKind::String;
    else if constexpr (std::is_enum_v<M>)
        return TypeKind::Enum;
    else if constexpr (std::is_same_v<M, Vector2>)
        return TypeKind::Vector2;
    else if constexpr (std::is_same_v<M, Vector3>)
        return TypeKind::Vector3;
    else if constexpr (std::is_same_v<M, Vector4>)
        return TypeKind::Vector4;
    else if constexpr (std::is_same_v<M, Quaternion>)
        return TypeKind::Quaternion;
    else if constexpr (std::is_same_v<M, Color>)
        return TypeKind::Color;
    else if constexpr (std::is_same_v<M, Rect>)
        return TypeKind::Rect;
    else if constexpr (RefTraits<M>::value) {
        using T = typename RefTraits<M>::Target;
        return std::is_base_of_v<ScriptableObject, T> ? TypeKind::AssetRef : TypeKind::ObjectRef;
    } else if constexpr (std::is_base_of_v<NamedAsset, M>)
        return TypeKind::NamedAsset;
    else if constexpr (VectorTraits<M>::value)
        return TypeKind::List;
    else if constexpr (MapTraits<M>::value)
        return TypeKind::Map;
    else if constexpr (SharedTraits<M>::value)
        return TypeKind::SharedPtr;
    else if constexpr (std::is_class_v<M>) {
        static_assert(!std::is_base_of_v<Object, M>, "engine objects are held through Ref<T>, not by value");
        return TypeKind::Struct;
    } else {
        static_assert(unsupportedField<M>,
                      "unsupported field type: use bool, int32_t, int64_t, uint32_t, "
                      "uint64_t, float, double, std::string, an enum, a math type, Ref<T>, "
                      "a NamedAsset, std::vector, std::map<std::string, V>, "
                      "std::shared_ptr<T> or a registered struct");
        return TypeKind::Struct;
    }
}

} // namespace detail

// The descriptor of a field type, made on first use.
template <class M> const TypeDesc& Describe() {
    static const TypeDesc desc = detail::MakeDesc<M>();
    return desc;
}

namespace detail {

template <class M> TypeDesc MakeDesc() {
    TypeDesc d(KindOf<M>(), std::type_index(typeid(M)));
    if constexpr (std::is_default_constructible_v<M>) {
        d.create = []() -> void* { return new M(); };
        d.destroy = [](void* p) { delete static_cast<M*>(p); };
    }
    if constexpr (std::is_copy_assignable_v<M>)
        d.assign = [](void* dst, const void* src) { *static_cast<M*>(dst) = *static_cast<const M*>(src); };

    if constexpr (std::is_enum_v<M>) {
        using U = std::underlying_type_t<M>;
        d.getEnum = [](const void* p) {
            return static_cast<int64_t>(static_cast<U>(*static_cast<const M*>(p)));
        };
        d.setEnum = [](void* p, int64_t v) { *static_cast<M*>(p) = static_cast<M>(static_cast<U>(v)); };
    } else if constexpr (RefTraits<M>::value) {
        using T = typename RefTraits<M>::Target;
        d.target = std::type_index(typeid(T));
        d.getRef = [](const void* p) -> Object* { return static_cast<const Ref<T>*>(p)->Get(); };
        d.setRef = &SetRef<T>;
    } else if constexpr (std::is_base_of_v<NamedAsset, M>) {
        d.named = [](void* p) -> NamedAsset* { return static_cast<M*>(p); };
    } else if constexpr (VectorTraits<M>::value) {
        using E = typename VectorTraits<M>::Element;
        static_assert(!std::is_same_v<E, bool>, "std::vector<bool> has no element addresses");
        d.element = &Describe<E>();
        d.size = [](const void* p) { return static_cast<const M*>(p)->size(); };
        d.resize = [](void* p, size_t n) { static_cast<M*>(p)->resize(n); };
        d.at = [](void* p, size_t i) -> void* { return &(*static_cast<M*>(p))[i]; };
        d.clear = [](void* p) { static_cast<M*>(p)->clear(); };
    } else if constexpr (MapTraits<M>::value) {
        d.element = &Describe<typename MapTraits<M>::Value>();
        d.keys = [](const void* p) {
            std::vector<std::string> out;
            for (auto& kv : *static_cast<const M*>(p))
                out.push_back(kv.first);
            return out;
        };
        d.entry = [](void* p, const std::string& key) -> void* { return &(*static_cast<M*>(p))[key]; };
        d.find = [](const void* p, const std::string& key) -> const void* {
            const auto& m = *static_cast<const M*>(p);
            auto it = m.find(key);
            return it == m.end() ? nullptr : &it->second;
        };
        d.size = [](const void* p) { return static_cast<const M*>(p)->size(); };
        d.clear = [](void* p) { static_cast<M*>(p)->clear(); };
    } else if constexpr (SharedTraits<M>::value) {
        using T = typename SharedTraits<M>::Target;
        d.target = std::type_index(typeid(T));
        d.getShared = [](const void* p, std::type_index* dynamicType) -> void* {
            const auto& sp = *static_cast<const M*>(p);
            if (!sp) return nullptr;
            if constexpr (std::is_polymorphic_v<T>) {
                *dynamicType = std::type_index(typeid(*sp));
                return const_cast<void*>(dynamic_cast<const void*>(sp.get()));
            } else {
                *dynamicType = std::type_index(typeid(T));
                return const_cast<void*>(static_cast<const void*>(sp.get()));
            }
        };
        d.setShared = [](void* p, std::shared_ptr<void> object, void* asTarget) {
            *static_cast<M*>(p) = std::shared_ptr<T>(std::move(object), static_cast<T*>(asTarget));
        };
    }
    return d;
}

} // namespace detail

} // namespace Engine
