#pragma once

#include "engine/reflection/TypeDesc.h"

#include <any>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Engine {

class TypeRegistry;
struct SerializedFields;
template <class T> class ClassBuilder;
template <class E> class EnumBuilder;

// Typed attachments of a class or a field. The registry keeps them and never looks at them; their
// meaning belongs to whoever attached them. A class may carry several of one type.
class AttributeBag {
public:
    template <class A> void Add(A value) { items_.emplace_back(std::move(value)); }
    template <class A> const A* Get() const {
        for (const auto& item : items_)
            if (const A* a = std::any_cast<A>(&item)) return a;
        return nullptr;
    }
    template <class A> std::vector<const A*> GetAll() const {
        std::vector<const A*> out;
        for (const auto& item : items_)
            if (const A* a = std::any_cast<A>(&item)) out.push_back(a);
        return out;
    }
    template <class A> bool Has() const { return Get<A>() != nullptr; }
    // For callers that hold attribute types as values (lists of excluded markers).
    bool Has(std::type_index type) const {
        for (const auto& item : items_)
            if (std::type_index(item.type()) == type) return true;
        return false;
    }
    bool empty() const { return items_.empty(); }

private:
    std::vector<std::any> items_;
};

// A field as its class declared it.
class FieldInfo {
public:
    const std::string& name() const { return name_; }
    FieldFlags flags() const { return flags_; }
    const TypeDesc& type() const { return *type_; }
    // The class that declared the field; Address() wants an instance of that class.
    std::type_index owner() const { return owner_; }
    const AttributeBag& attributes() const { return attributes_; }
    template <class A> const A* GetAttribute() const { return attributes_.Get<A>(); }

    bool isPublic() const { return HasFlag(flags_, FieldFlags::Public); }
    bool isStatic() const { return HasFlag(flags_, FieldFlags::Static); }
    // What content files, copies and JSON of fields hold: instance fields that are public and not
    // NotSerialized, or marked Serialized.
    bool isSerializable() const {
        return !isStatic() && ((isPublic() && !HasFlag(flags_, FieldFlags::NotSerialized)) ||
                               HasFlag(flags_, FieldFlags::Serialized));
    }

    // The field inside an object of the owner class (ignored for a static field).
    void* Address(void* ownerInstance) const { return address_(ownerInstance); }
    const void* Address(const void* ownerInstance) const {
        return address_(const_cast<void*>(ownerInstance));
    }

private:
    template <class T> friend class ClassBuilder;
    FieldInfo(std::string name, FieldFlags flags, const TypeDesc& type, std::type_index owner,
              std::function<void*(void*)> address)
        : name_(std::move(name)), flags_(flags), type_(&type), owner_(owner), address_(std::move(address)) {}

    std::string name_;
    FieldFlags flags_;
    const TypeDesc* type_;
    std::type_index owner_;
    std::function<void*(void*)> address_;
    AttributeBag attributes_;
};

// A declared base class or implemented interface, with the pointer adjustment to reach it.
struct BaseLink {
    std::type_index type;
    void* (*upcast)(void*);
    bool isInterface;
};

// A registered class or struct. "Instance" addresses below are the address of a complete object of
// this class (a T* as void*).
class ClassInfo {
public:
    const std::string& fullName() const { return fullName_; }
    const std::vector<std::string>& formerNames() const { return formerNames_; }
    std::type_index type() const { return type_; }
    // Position in registration order.
    size_t index() const { return index_; }

    bool isAbstract() const { return isAbstract_; }
    bool isInterface() const { return isInterface_; }
    bool isObject() const { return asObject_ != nullptr; }
    bool isComponent() const { return asComponent_ != nullptr; }
    bool isTransform() const { return isTransform_; }
    bool isAsset() const { return isAsset_; }
    // Concrete and default-constructible.
    bool canCreate() const { return createRaw_ != nullptr && !isAbstract_ && !isInterface_; }

    const std::vector<BaseLink>& bases() const { return bases_; }
    // Fields declared by this class itself, in declaration order (see TypeRegistry::AllFields).
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const FieldInfo* FindField(std::string_view name) const;
    const AttributeBag& attributes() const { return attributes_; }
    template <class A> const A* GetAttribute() const { return attributes_.Get<A>(); }

    // Factories and casts in terms of instance addresses (null when the class has none).
    void* CreateRaw() const { return createRaw_ ? createRaw_() : nullptr; }
    void DestroyRaw(void* instance) const { destroyRaw_(instance); }
    std::shared_ptr<void> CreateShared() const { return createShared_ ? createShared_() : nullptr; }
    Object* AsObject(void* instance) const { return asObject_ ? asObject_(instance) : nullptr; }
    Component* AsComponent(void* instance) const { return asComponent_ ? asComponent_(instance) : nullptr; }
    // Transform classes: a new game object whose transform is of this class.
    GameObject* CreateObjectWithTransform(std::string name, Scene* scene) const {
        return createObject_ ? &createObject_(std::move(name), scene) : nullptr;
    }

private:
    friend class TypeRegistry;
    template <class T> friend class ClassBuilder;
    ClassInfo(std::string fullName, std::type_index type, size_t index)
        : fullName_(std::move(fullName)), type_(type), index_(index) {}

    std::string fullName_;
    std::vector<std::string> formerNames_;
    std::type_index type_;
    size_t index_;
    bool isAbstract_ = false;
    bool isInterface_ = false;
    bool isTransform_ = false;
    bool isAsset_ = false;
    std::vector<BaseLink> bases_;
    std::vector<FieldInfo> fields_;
    mutable std::atomic<const SerializedFields*> serializedFields_{nullptr};
    AttributeBag attributes_;
    void* (*createRaw_)() = nullptr;
    void (*destroyRaw_)(void*) = nullptr;
    std::shared_ptr<void> (*createShared_)() = nullptr;
    Object* (*asObject_)(void*) = nullptr;
    Component* (*asComponent_)(void*) = nullptr;
    GameObject& (*createObject_)(std::string, Scene*) = nullptr;
};

// A registered enum: names and values in declaration order.
class EnumInfo {
public:
    const std::string& fullName() const { return fullName_; }
    std::type_index type() const { return type_; }
    bool isFlags() const { return isFlags_; }
    const std::vector<std::pair<std::string, int64_t>>& values() const { return values_; }

    const std::string* NameOf(int64_t value) const;
    std::optional<int64_t> ValueOf(std::string_view name) const;
    // A declared value; for a flags enum, any combination of declared bits.
    bool IsDefined(int64_t value) const;

private:
    friend class TypeRegistry;
    template <class E> friend class EnumBuilder;
    EnumInfo(std::string fullName, std::type_index type) : fullName_(std::move(fullName)), type_(type) {}

    std::string fullName_;
    std::type_index type_;
    bool isFlags_ = false;
    std::vector<std::pair<std::string, int64_t>> values_;
};

// The classes the engine knows by name: dotted full names (and former names) to factories, declared
// bases and interfaces, declared fields and attributes. Registration is explicit code run in a fixed
// order at start-up, before any lookup; lookups are then safe from any thread. Mistakes in
// registration (a name or type twice, a field without access flags) throw std::logic_error.
// A serializable field of a class as the JSON of fields sees it, found once per class.
struct SerializedField {
    const FieldInfo* field;
    const TypeDesc* type;
    // Casts from the class to the base that declares the field, in order.
    std::vector<void* (*)(void*)> upcasts;
    // The registered struct the value holds directly or as its list or map element; null if none.
    const ClassInfo* structClass = nullptr;
    // "name": as the JSON of fields writes the key, when the name needs no escape; else empty.
    std::string jsonKey;

    void* Address(void* instance) const {
        for (auto up : upcasts)
            instance = up(instance);
        return field->Address(instance);
    }
    const void* Address(const void* instance) const { return Address(const_cast<void*>(instance)); }
};

struct SerializedFields {
    uint64_t generation = 0;
    // Bases first, in declaration order; a name declared again (in a derived class) keeps the first
    // place and takes the last declaration.
    std::vector<SerializedField> fields;
};

class TypeRegistry {
public:
    TypeRegistry();
    ~TypeRegistry();
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // The program's registry. Tests make their own.
    static TypeRegistry& Default();

    template <class T> ClassBuilder<T> Class(std::string fullName);
    template <class E> EnumBuilder<E> Enum(std::string fullName);

    // Lookups; null when not registered.
    const ClassInfo* Find(std::string_view fullName) const;
    // By full name, else by a former name.
    const ClassInfo* FindIncludingFormerNames(std::string_view name) const;
    const ClassInfo* Find(std::type_index type) const;
    template <class T> const ClassInfo* Find() const { return Find(std::type_index(typeid(T))); }
    const EnumInfo* FindEnum(std::type_index type) const;
    const EnumInfo* FindEnum(std::string_view fullName) const;
    // Every class in registration order.
    const std::vector<const ClassInfo*>& Types() const { return order_; }

    // True when the class is `base`, or derives from or implements it through declared bases and
    // interfaces (transitively).
    bool IsAssignable(const ClassInfo& cls, std::type_index base) const;
    template <class B> bool IsAssignable(const ClassInfo& cls) const {
        return IsAssignable(cls, std::type_index(typeid(B)));
    }
    // The registered classes assignable to `base`, the base itself excluded, in registration order.
    std::vector<const ClassInfo*> FindAssignable(std::type_index base, bool includeAbstract = false,
                                                 bool includeInterfaces = false) const;
    template <class B>
    std::vector<const ClassInfo*> FindAssignable(bool includeAbstract = false,
                                                 bool includeInterfaces = false) const {
        return FindAssignable(std::type_index(typeid(B)), includeAbstract, includeInterfaces);
    }
    // The instance seen as `base`; null when the class is not assignable to it.
    void* Upcast(const ClassInfo& cls, std::type_index base, void* instance) const;
    const void* Upcast(const ClassInfo& cls, std::type_index base, const void* instance) const {
        return Upcast(cls, base, const_cast<void*>(instance));
    }

    // Declared fields of the class and of its registered bases. BaseFirst: each base's (recursively)
    // before the class's own, as objects are laid out; DerivedFirst: the class's own, then each base's.
    enum class FieldOrder { BaseFirst, DerivedFirst };
    std::vector<const FieldInfo*> AllFields(const ClassInfo& cls,
                                            FieldOrder order = FieldOrder::BaseFirst) const;
    // A field (of the class or of a base) inside an instance of the class.
    void* FieldAddress(const ClassInfo& cls, void* instance, const FieldInfo& field) const;
    // The serializable fields of a class, built on first use and again after registrations change;
    // safe from any thread.
    const SerializedFields& SerializedFieldsOf(const ClassInfo& cls) const;
    const void* FieldAddress(const ClassInfo& cls, const void* instance, const FieldInfo& field) const {
        return FieldAddress(cls, const_cast<void*>(instance), field);
    }

    // A new object of the named class (full or former name) as a B. Refused (null, and the reason in
    // `error`) when the name is unknown, the class is not a B, or it is abstract, an interface or
    // not default-constructible.
    template <class B> std::shared_ptr<B> Create(std::string_view name, std::string* error = nullptr) const;
    // A new, unattached component of the named class; transforms are refused (they come with their
    // game object).
    std::unique_ptr<Component> CreateComponent(std::string_view name, std::string* error = nullptr) const;
    // The untyped form of Create: the object (owning the complete object) and its address as `base`.
    std::shared_ptr<void> CreateShared(const ClassInfo& cls, std::type_index base, void** asBase,
                                       std::string* error = nullptr) const;

    // The registered full name of a class or enum, else the C++ name.
    std::string NameOf(std::type_index type) const;

private:
    template <class T> friend class ClassBuilder;
    template <class E> friend class EnumBuilder;
    ClassInfo& AddClass(std::string fullName, std::type_index type);
    void AddFormerName(ClassInfo& cls, std::string name);
    void CheckNameFree(const std::string& name) const;

    // Any registration may change what a class's serializable fields are.
    void Changed() { generation_.fetch_add(1, std::memory_order_acq_rel); }

    std::atomic<uint64_t> generation_{1};
    mutable std::mutex tablesMutex_;
    mutable std::vector<std::unique_ptr<SerializedFields>> tables_; // kept while readers may hold them
    std::vector<std::unique_ptr<ClassInfo>> classes_;
    std::vector<const ClassInfo*> order_;
    std::map<std::string, ClassInfo*, std::less<>> byName_;
    std::map<std::string, ClassInfo*, std::less<>> byFormerName_;
    std::map<std::type_index, ClassInfo*> byType_;
    std::vector<std::unique_ptr<EnumInfo>> enums_;
    std::map<std::string, EnumInfo*, std::less<>> enumsByName_;
    std::map<std::type_index, EnumInfo*> enumsByType_;
};

// Fluent registration of one class:
//   reg.Class<Mover>("Game.Mover").Base<Component>().FormerName("Old.Mover")
//      .Field("speed", &Mover::speed).Field("cache_", &Mover::cache_, FieldFlags::NonPublic)
//      .Attribute(ServiceKey{"mover"});
// Fields are listed in declaration order. Attribute() attaches to the class, FieldAttribute() to the
// field declared last.
template <class T> class ClassBuilder {
public:
    template <class B> ClassBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>(): T must derive from B");
        info_.bases_.push_back({std::type_index(typeid(B)), &Cast<B>, false});
        registry_.Changed();
        return *this;
    }
    template <class I> ClassBuilder& Interface() {
        static_assert(std::is_base_of_v<I, T> && !std::is_same_v<I, T>,
                      "Interface<I>(): T must derive from I");
        info_.bases_.push_back({std::type_index(typeid(I)), &Cast<I>, true});
        registry_.Changed();
        return *this;
    }
    ClassBuilder& FormerName(std::string name) {
        registry_.AddFormerName(info_, std::move(name));
        return *this;
    }
    // Marks the class as an interface / as abstract though C++ could construct it; neither is created.
    ClassBuilder& AsInterface() {
        info_.isInterface_ = true;
        return *this;
    }
    ClassBuilder& Abstract() {
        info_.isAbstract_ = true;
        return *this;
    }

    template <class M, class C>
    ClassBuilder& Field(std::string name, M C::*member, FieldFlags flags = FieldFlags::Public) {
        static_assert(std::is_base_of_v<C, T>, "Field(): the member must belong to T or a base of T");
        CheckFlags(name, flags);
        AddField(FieldInfo(std::move(name), flags, Describe<M>(), std::type_index(typeid(T)),
                           [member](void* p) -> void* { return &(static_cast<T*>(p)->*member); }));
        return *this;
    }
    template <class M>
    ClassBuilder& Field(std::string name, M* staticField, FieldFlags flags = FieldFlags::Public) {
        CheckFlags(name, flags);
        AddField(FieldInfo(std::move(name), flags | FieldFlags::Static, Describe<M>(),
                           std::type_index(typeid(T)),
                           [staticField](void*) -> void* { return staticField; }));
        return *this;
    }

    template <class A> ClassBuilder& Attribute(A value) {
        info_.attributes_.Add(std::move(value));
        return *this;
    }
    template <class A> ClassBuilder& FieldAttribute(A value) {
        if (info_.fields_.empty())
            throw std::logic_error("FieldAttribute() before any Field() in '" + info_.fullName_ + "'");
        info_.fields_.back().attributes_.Add(std::move(value));
        return *this;
    }

    const ClassInfo& info() const { return info_; }

private:
    friend class TypeRegistry;
    ClassBuilder(TypeRegistry& registry, ClassInfo& info) : registry_(registry), info_(info) {}
    template <class B> static void* Cast(void* p) { return static_cast<B*>(static_cast<T*>(p)); }
    void CheckFlags(const std::string& name, FieldFlags flags) const {
        bool pub = HasFlag(flags, FieldFlags::Public);
        bool nonPublic = HasFlag(flags, FieldFlags::NonPublic);
        if (pub == nonPublic)
            throw std::logic_error("field '" + name + "' of '" + info_.fullName_ +
                                   "': give exactly one of FieldFlags::Public and FieldFlags::NonPublic");
    }
    void AddField(FieldInfo field) {
        if (info_.FindField(field.name()))
            throw std::logic_error("field '" + field.name() + "' declared twice in '" + info_.fullName_ +
                                   "'");
        info_.fields_.push_back(std::move(field));
        registry_.Changed();
    }

    TypeRegistry& registry_;
    ClassInfo& info_;
};

// reg.Enum<EBoost>("Game.EBoost").Value("Null", EBoost::Null).Value("Income", EBoost::Income);
template <class E> class EnumBuilder {
public:
    EnumBuilder& Value(std::string name, E value) {
        if (info_.ValueOf(name))
            throw std::logic_error("enum value '" + name + "' declared twice in '" + info_.fullName_ + "'");
        info_.values_.emplace_back(std::move(name),
                                   static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(value)));
        return *this;
    }
    // A bit set: values combine, and the names of a combination are listed with ", ".
    EnumBuilder& Flags() {
        info_.isFlags_ = true;
        return *this;
    }
    const EnumInfo& info() const { return info_; }

private:
    friend class TypeRegistry;
    explicit EnumBuilder(EnumInfo& info) : info_(info) {}
    EnumInfo& info_;
};

template <class T> ClassBuilder<T> TypeRegistry::Class(std::string fullName) {
    ClassInfo& info = AddClass(std::move(fullName), std::type_index(typeid(T)));
    info.isAbstract_ = std::is_abstract_v<T>;
    info.isTransform_ = std::is_base_of_v<Transform, T>;
    info.isAsset_ = std::is_base_of_v<ScriptableObject, T>;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info.createRaw_ = []() -> void* {
            T* made = new T();
            if constexpr (std::is_base_of_v<Component, T>) MarkEmptyHooks(*made);
            return made;
        };
        info.destroyRaw_ = [](void* p) { delete static_cast<T*>(p); };
        info.createShared_ = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
        if constexpr (std::is_base_of_v<Transform, T>)
            info.createObject_ = [](std::string name, Scene* scene) -> GameObject& {
                return GameObject::CreateWith<T>(std::move(name), scene);
            };
    }
    if constexpr (std::is_base_of_v<Object, T>)
        info.asObject_ = [](void* p) -> Object* { return static_cast<T*>(p); };
    if constexpr (std::is_base_of_v<Component, T>)
        info.asComponent_ = [](void* p) -> Component* { return static_cast<T*>(p); };
    return ClassBuilder<T>(*this, info);
}

template <class E> EnumBuilder<E> TypeRegistry::Enum(std::string fullName) {
    static_assert(std::is_enum_v<E>, "Enum<E>(): E must be an enum");
    std::type_index type(typeid(E));
    CheckNameFree(fullName);
    if (enumsByType_.count(type))
        throw std::logic_error("enum '" + fullName + "': its type is registered already");
    enums_.push_back(std::unique_ptr<EnumInfo>(new EnumInfo(fullName, type)));
    EnumInfo& info = *enums_.back();
    enumsByName_[fullName] = &info;
    enumsByType_[type] = &info;
    return EnumBuilder<E>(info);
}

template <class B> std::shared_ptr<B> TypeRegistry::Create(std::string_view name, std::string* error) const {
    const ClassInfo* cls = FindIncludingFormerNames(name);
    if (!cls) {
        if (error) *error = "no type named '" + std::string(name) + "' is registered";
        return nullptr;
    }
    void* asBase = nullptr;
    std::shared_ptr<void> object = CreateShared(*cls, std::type_index(typeid(B)), &asBase, error);
    if (!object) return nullptr;
    return std::shared_ptr<B>(std::move(object), static_cast<B*>(asBase));
}

} // namespace Engine
