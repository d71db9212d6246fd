/*
 * Looks up registered classes and enums by name or C++ type, walks base links, gathers inherited
 * fields and creates instances. Registration puts each class in an owning list and points the
 * lookup maps at it. Walks look each base type up again, so they can reach an unregistered base
 * but not go beyond it. The table of serializable fields is cached on the class and rebuilt once
 * its generation differs from the registry's.
 */
#include "engine/reflection/TypeRegistry.h"

#include <algorithm>

#include "engine/core/TypeName.h"

#include <set>

namespace Engine {

const char* TypeKindName(TypeKind kind) {
    switch (kind) {
    case TypeKind::Bool:
        return "bool";
    case TypeKind::Int32:
        return "int32";
    case TypeKind::Int64:
        return "int64";
    case TypeKind::UInt32:
        return "uint32";
    case TypeKind::UInt64:
        return "uint64";
    case TypeKind::Float:
        return "float";
    case TypeKind::Double:
        return "double";
    case TypeKind::String:
        return "string";
    case TypeKind::Enum:
        return "enum";
    case TypeKind::Vector2:
        return "Vector2";
    case TypeKind::Vector3:
        return "Vector3";
    case TypeKind::Vector4:
        return "Vector4";
    case TypeKind::Quaternion:
        return "Quaternion";
    case TypeKind::Color:
        return "Color";
    case TypeKind::Rect:
        return "Rect";
    case TypeKind::ObjectRef:
        return "object reference";
    case TypeKind::AssetRef:
        return "asset reference";
    case TypeKind::NamedAsset:
        return "named asset";
    case TypeKind::List:
        return "list";
    case TypeKind::Map:
        return "map";
    case TypeKind::Struct:
        return "struct";
    case TypeKind::SharedPtr:
        return "shared object";
    }
    // Reached only by a number that is no enumerator. With no default label above, compilers can
    // warn when a new kind lacks its case.
    return "?";
}

// Searches only this class's own list; inherited fields are gathered by TypeRegistry::AllFields.
const FieldInfo* ClassInfo::FindField(std::string_view name) const {
    for (const FieldInfo& f : fields_)
        if (f.name() == name) return &f;
    return nullptr;
}

// When several names share a number, the first in the list is the one answered.
const std::string* EnumInfo::NameOf(int64_t value) const {
    for (const auto& [name, v] : values_)
        if (v == value) return &name;
    return nullptr;
}

std::optional<int64_t> EnumInfo::ValueOf(std::string_view name) const {
    for (const auto& [n, v] : values_)
        if (n == name) return v;
    return std::nullopt;
}

// A plain enum needs an exact match. For flags, a value counts as defined when it has no bit
// outside the union of the listed ones: with 1, 2 and 4 the union is 7, so 6 passes though it has
// no name, and 8 fails. Zero passes for flags even when no name stands for it.
bool EnumInfo::IsDefined(int64_t value) const {
    if (!isFlags_) return NameOf(value) != nullptr;
    uint64_t bits = 0;
    for (const auto& entry : values_)
        bits |= static_cast<uint64_t>(entry.second);
    return (static_cast<uint64_t>(value) & ~bits) == 0;
}

TypeRegistry::TypeRegistry() = default;
TypeRegistry::~TypeRegistry() = default;

TypeRegistry& TypeRegistry::Default() {
    static TypeRegistry registry;
    return registry;
}

// Classes, former names and enums share one set of names, so a name cannot come to mean two types.
// Callers run this before changing any map, so a throw leaves the registry as it was.
void TypeRegistry::CheckNameFree(const std::string& name) const {
    if (name.empty()) throw std::logic_error("a registered type needs a name");
    if (byName_.count(name) || byFormerName_.count(name) || enumsByName_.count(name))
        throw std::logic_error("type name '" + name + "' is registered already");
}

ClassInfo& TypeRegistry::AddClass(std::string fullName, std::type_index type) {
    CheckNameFree(fullName);
    if (byType_.count(type))
        throw std::logic_error("class '" + fullName + "': its type is registered already as '" +
                               byType_.at(type)->fullName() + "'");
    // Each ClassInfo has its own heap allocation, so the pointers kept in the maps and the
    // reference returned stay valid when the list grows. The size is read before the push, so the
    // first class gets 0.
    classes_.push_back(std::unique_ptr<ClassInfo>(new ClassInfo(fullName, type, classes_.size())));
    ClassInfo& info = *classes_.back();
    order_.push_back(&info);
    byName_[fullName] = &info;
    byType_[type] = &info;
    Changed();
    return info;
}

void TypeRegistry::AddFormerName(ClassInfo& cls, std::string name) {
    CheckNameFree(name);
    // Copies the name, since the next statement moves it into the map key.
    cls.formerNames_.push_back(name);
    byFormerName_[std::move(name)] = &cls;
}

const ClassInfo* TypeRegistry::Find(std::string_view fullName) const {
    auto it = byName_.find(fullName);
    return it == byName_.end() ? nullptr : it->second;
}

// Current names are tried first; a former name counts only when no class bears it now.
const ClassInfo* TypeRegistry::FindIncludingFormerNames(std::string_view name) const {
    if (const ClassInfo* c = Find(name)) return c;
    auto it = byFormerName_.find(name);
    return it == byFormerName_.end() ? nullptr : it->second;
}

const ClassInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
    auto it = enumsByType_.find(type);
    return it == enumsByType_.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::string_view fullName) const {
    auto it = enumsByName_.find(fullName);
    return it == enumsByName_.end() ? nullptr : it->second;
}

// Goes depth first through the bases and applies each link's cast on the way, because a base part
// may lie at another address than the whole object. Null means either a null instance or that no
// base of that type was reached.
void* TypeRegistry::Upcast(const ClassInfo& cls, std::type_index base, void* instance) const {
    if (!instance) return nullptr;
    if (cls.type() == base) return instance;
    for (const BaseLink& link : cls.bases()) {
        void* up = link.upcast(instance);
        // Compared before the lookup, so a direct base is found even when it is not registered
        // itself.
        if (link.type == base) return up;
        if (const ClassInfo* next = Find(link.type))
            if (void* found = Upcast(*next, base, up)) return found;
    }
    return nullptr;
}

// The same walk as Upcast, but without an instance, so it can be asked before an object exists.
bool TypeRegistry::IsAssignable(const ClassInfo& cls, std::type_index base) const {
    if (cls.type() == base) return true;
    for (const BaseLink& link : cls.bases()) {
        if (link.type == base) return true;
        if (const ClassInfo* next = Find(link.type); next && IsAssignable(*next, base)) return true;
    }
    return false;
}

std::vector<const ClassInfo*> TypeRegistry::FindAssignable(std::type_index base, bool includeAbstract,
                                                           bool includeInterfaces) const {
    std::vector<const ClassInfo*> out;
    for (const ClassInfo* c : order_) {
        if (c->type() == base || !IsAssignable(*c, base)) continue;
        // An interface is judged by includeInterfaces alone, even if it also counts as abstract;
        // includeAbstract decides only for the other classes.
        if (c->isInterface() ? !includeInterfaces : (c->isAbstract() && !includeAbstract)) continue;
        out.push_back(c);
    }
    return out;
}

namespace {
void CollectFields(const TypeRegistry& reg, const ClassInfo& cls, TypeRegistry::FieldOrder order,
                   std::set<const ClassInfo*>& seen, std::vector<const FieldInfo*>& out) {
    // A base reached along two paths gives its fields once. If D has bases B and C, which both
    // have base A, base-first order gives A, B, C, D and derived-first order gives D, B, A, C.
    if (!seen.insert(&cls).second) return;
    auto own = [&] {
        for (const FieldInfo& f : cls.fields())
            out.push_back(&f);
    };
    if (order == TypeRegistry::FieldOrder::DerivedFirst) own();
    for (const BaseLink& link : cls.bases())
        if (const ClassInfo* base = reg.Find(link.type)) CollectFields(reg, *base, order, seen, out);
    if (order == TypeRegistry::FieldOrder::BaseFirst) own();
}
} // namespace

std::vector<const FieldInfo*> TypeRegistry::AllFields(const ClassInfo& cls, FieldOrder order) const {
    std::vector<const FieldInfo*> out;
    std::set<const ClassInfo*> seen;
    CollectFields(*this, cls, order, seen, out);
    return out;
}

void* TypeRegistry::FieldAddress(const ClassInfo& cls, void* instance, const FieldInfo& field) const {
    // A static field belongs to no object, so the instance is not used and may be null.
    if (field.isStatic()) return field.Address(static_cast<void*>(nullptr));
    if (field.owner() == cls.type()) return field.Address(instance);
    // The field's address is worked out from the part of the object that declares it, so the
    // instance is first cast to that class; the result is null when that class is not among the
    // bases.
    void* owner = Upcast(cls, field.owner(), instance);
    return owner ? field.Address(owner) : nullptr;
}

namespace {

// The casts from `cls` down to its base `owner`, in order; false when `owner` is not a base.
bool UpcastPath(const TypeRegistry& reg, const ClassInfo& cls, std::type_index owner,
                std::vector<void* (*)(void*)>& path) {
    // No cast is needed here, so the path stays as it is.
    if (cls.type() == owner) return true;
    for (const BaseLink& link : cls.bases()) {
        path.push_back(link.upcast);
        if (link.type == owner) return true;
        if (const ClassInfo* next = reg.Find(link.type); next && UpcastPath(reg, *next, owner, path)) return true;
        // Takes back the cast of a branch that led nowhere, so that on success the path holds just
        // the casts of the branch that reached the owner.
        path.pop_back();
    }
    return false;
}

// Looks through nested lists and maps to the innermost value: a list of maps of a struct gives
// that struct's class. A shared object gives null, as its class can differ from one value to the
// next.
const ClassInfo* HeldStruct(const TypeRegistry& reg, const TypeDesc* type) {
    while (type->element)
        type = type->element;
    return type->kind == TypeKind::Struct ? reg.Find(type->target) : nullptr;
}

} // namespace

const SerializedFields& TypeRegistry::SerializedFieldsOf(const ClassInfo& cls) const {
    // Read before the table is built and stored in it as its stamp. If the generation moves on
    // during the build, the stamp is already old and the next call builds again.
    const uint64_t generation = generation_.load(std::memory_order_acquire);
    const SerializedFields* table = cls.serializedFields_.load(std::memory_order_acquire);
    if (table && table->generation == generation) return *table;

    std::lock_guard lock(tablesMutex_);
    auto built = std::make_unique<SerializedFields>();
    built->generation = generation;
    for (const FieldInfo* f : AllFields(cls)) {
        if (!f->isSerializable()) continue;
        SerializedField entry{f, &f->type(), {}, HeldStruct(*this, &f->type()), {}};
        // The quoted key is prepared only for names that JSON can take without escapes, so speed
        // becomes "speed": with its colon. For a name with a quote, a backslash, a control
        // character or a byte from 0x80 up, jsonKey stays empty.
        if (std::all_of(f->name().begin(), f->name().end(), [](char c) {
                const auto u = static_cast<unsigned char>(c);
                return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
            }))
            entry.jsonKey = "\"" + f->name() + "\":";
        if (!UpcastPath(*this, cls, f->owner(), entry.upcasts)) continue;
        // Names stay unique in the table: a later field takes over the slot of an earlier one with
        // the same name. For speed, hp and then another speed, the table holds the second speed
        // first and hp after it.
        auto same = std::find_if(built->fields.begin(), built->fields.end(),
                                 [&](const SerializedField& e) { return e.field->name() == f->name(); });
        if (same != built->fields.end())
            *same = std::move(entry);
        else
            built->fields.push_back(std::move(entry));
    }
    table = built.get();
    // Older tables are not dropped here, so references handed out before a rebuild still point at
    // live tables.
    tables_.push_back(std::move(built));
    // Release pairs with the acquire load at the top: a thread that sees this pointer also sees
    // the filled table, without taking the lock.
    cls.serializedFields_.store(table, std::memory_order_release);
    return *table;
}

// Returns the owner of the whole object and, through asBase, the address of its base part, the
// pair that TypeDesc::setShared takes. On a refusal asBase is not written, and the error text is
// optional.
std::shared_ptr<void> TypeRegistry::CreateShared(const ClassInfo& cls, std::type_index base, void** asBase,
                                                 std::string* error) const {
    auto fail = [&](const std::string& why) -> std::shared_ptr<void> {
        if (error) *error = "type '" + cls.fullName() + "' " + why;
        return nullptr;
    };
    // Has to hold before the object is made, since the cast below would otherwise give null for a
    // live object.
    if (!IsAssignable(cls, base)) return fail("is not a '" + NameOf(base) + "'");
    if (cls.isInterface()) return fail("is an interface and cannot be created");
    if (cls.isAbstract()) return fail("is abstract and cannot be created");
    if (!cls.canCreate()) return fail("cannot be created: it has no default constructor");
    std::shared_ptr<void> object = cls.CreateShared();
    *asBase = Upcast(cls, base, object.get());
    return object;
}

std::unique_ptr<Component> TypeRegistry::CreateComponent(std::string_view name, std::string* error) const {
    const ClassInfo* cls = FindIncludingFormerNames(name);
    auto fail = [&](const std::string& why) -> std::unique_ptr<Component> {
        if (error) *error = why;
        return nullptr;
    };
    if (!cls) return fail("no type named '" + std::string(name) + "' is registered");
    if (!cls->isComponent()) return fail("type '" + cls->fullName() + "' is not a component");
    if (cls->isTransform())
        return fail("type '" + cls->fullName() + "' is a transform; it comes with its object");
    if (cls->isInterface() || cls->isAbstract())
        return fail("type '" + cls->fullName() + "' is abstract and cannot be created");
    if (!cls->canCreate())
        return fail("type '" + cls->fullName() + "' cannot be created: it has no default constructor");
    // CreateRaw gives an untyped pointer; AsComponent turns it into the Component address that the
    // unique_ptr then owns. The component check above must therefore come first.
    return std::unique_ptr<Component>(cls->AsComponent(cls->CreateRaw()));
}

// Falls back to the C++ type's own name, so messages can also name types that were not registered.
std::string TypeRegistry::NameOf(std::type_index type) const {
    if (const ClassInfo* c = Find(type)) return c->fullName();
    if (const EnumInfo* e = FindEnum(type)) return e->fullName();
    return TypeName(type);
}

} // namespace Engine
