/*
 * Copies object hierarchies in two passes. Clone first lists the sources parents before children
 * and checks every class it will have to create. It then builds the copies while the world defers
 * creation, recording each original and its copy in the result's map. Fields are copied only after
 * all copies exist, because CopyFields assigns each value and Remap then uses the map to redirect
 * references; the two recurse into each other for objects held by shared_ptr. A failure after the
 * checks destroys what was made and rethrows.
 */
#include "engine/content/ObjectCloner.h"

#include "engine/content/ContentError.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace Engine {

namespace {

// Parents before children, siblings in order; a stack of its own, as hierarchies from files may be
// deeper than the call stack.
void CollectSubtree(const GameObject& root, std::vector<const GameObject*>& out) {
    std::vector<const GameObject*> pending{&root};
    while (!pending.empty()) {
        const GameObject* go = pending.back();
        pending.pop_back();
        // Skipping here drops the whole subtree, as the children of an object being destroyed are
        // never pushed.
        if (go->destroying_) continue;
        out.push_back(go);
        // Pushed last to first so that they pop in sibling order: with children B and C of A, and
        // D under B, the output is A, B, D, C.
        const auto& children = go->transform().children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.push_back(&(*it)->gameObject());
    }
}

// The address of the complete object, which is what the registry's field accessors take.
void* Whole(Component* c) {
    // A Component base may lie at an offset inside the complete object, and the offsets of fields
    // would then be counted from the wrong start.
    return dynamic_cast<void*>(c);
}
const void* Whole(const Component* c) {
    return dynamic_cast<const void*>(c);
}

} // namespace

ObjectCloner::Result ObjectCloner::Clone(const std::vector<const GameObject*>& roots, Scene& scene,
                                         Transform* parent) const {
    std::vector<const GameObject*> sources;
    std::vector<size_t> rootIndex;
    for (const GameObject* root : roots) {
        if (root->destroying_) continue;
        // The root's own index, taken before its subtree is appended. Roots being destroyed are
        // left out, so the result can hold fewer roots than were given.
        rootIndex.push_back(sources.size());
        CollectSubtree(*root, sources);
    }
    std::vector<bool> isRoot(sources.size(), false);
    for (size_t index : rootIndex)
        isRoot[index] = true;

    // Everything that could refuse is checked before the first object exists.
    for (const GameObject* go : sources) {
        const Transform& t = go->transform();
        // A plain Transform needs no registration, since Clone lets GameObject::Create make it;
        // only derived classes must be creatable through the registry.
        if (typeid(t) != typeid(Transform)) {
            const ClassInfo* cls = registry_.Find(std::type_index(typeid(t)));
            if (!cls || !cls->canCreate())
                throw ContentError({}, "cannot copy object '" + go->name() + "': its transform class '" +
                                           registry_.NameOf(typeid(t)) + "' is not registered as creatable");
        }
        // Starts at 1 here and in the copying loop below, because the transform is handled apart
        // from the other components.
        for (size_t i = 1; i < go->components().size(); ++i) {
            const Component& c = *go->components()[i];
            if (c.destroying_) continue;
            const ClassInfo* cls = registry_.Find(std::type_index(typeid(c)));
            if (!cls || !cls->canCreate() || !cls->isComponent())
                throw ContentError({}, "cannot copy object '" + go->name() + "': component class '" +
                                           registry_.NameOf(typeid(c)) + "' is not registered as creatable");
        }
    }

    World& world = scene.world();
    Result result;
    // An upper bound for the map: one entry per object plus one per component. Components being
    // destroyed are counted but never mapped.
    size_t mapped = 0;
    for (const GameObject* go : sources)
        mapped += 1 + go->components().size();
    result.map.reserve(mapped);
    result.created.reserve(sources.size());
    // Handles for the rollback, which skips an object when its handle no longer yields one.
    std::vector<Ref<GameObject>> made;
    // Must be matched by one EndDeferredCreation on either way out, with the new objects on
    // success and an empty list after a rollback.
    world.BeginDeferredCreation();
    try {
        struct Pending {
            const Component* from;
            std::unique_ptr<Component> to;
            const ClassInfo* cls;
        };
        // Owns the new components until they are attached. It lives inside the try block, so on an
        // exception the unattached ones are freed before the handler destroys the objects.
        std::vector<std::vector<Pending>> components(sources.size());
        for (size_t i = 0; i < sources.size(); ++i) {
            const GameObject& src = *sources[i];
            const Transform& st = src.transform();
            // The registry lookup is used without a null test because the checking pass has
            // already refused unregistered transform classes.
            GameObject* copy = typeid(st) == typeid(Transform)
                                   ? &GameObject::Create(src.name(), &scene)
                                   : registry_.Find(std::type_index(typeid(st)))
                                         ->CreateObjectWithTransform(src.name(), &scene);
            made.emplace_back(copy);
            result.created.push_back(copy);
            result.map[&src] = copy;
            result.map[&st] = &copy->transform();
            // Placed while it has no children and is the newest root: then neither the move nor the
            // local values cost anything proportional to the size or depth of the hierarchy.
            Transform& t = copy->transform();
            if (!isRoot[i]) {
                // The lookup finds the parent's copy because sources lists parents first; another
                // order would make at() throw.
                t.SetParent(&static_cast<GameObject*>(result.map.at(src.parentObject()))->transform(), false);
            } else if (parent) {
                t.SetParent(parent, false);
            }
            t.SetLocalPosition(st.localPosition());
            t.SetLocalRotation(st.localRotation());
            t.SetLocalScale(st.localScale());
            copy->SetTag(src.tag());
            copy->SetLayer(src.layer());
            copy->SetActive(src.activeSelf());
            for (size_t k = 1; k < src.components().size(); ++k) {
                const Component& c = *src.components()[k];
                if (c.destroying_) continue;
                const ClassInfo* cls = registry_.Find(std::type_index(typeid(c)));
                std::unique_ptr<Component> nc(cls->AsComponent(cls->CreateRaw()));
                nc->SetEnabled(c.enabled());
                // The address stays valid when the unique_ptr moves into the list and later into
                // the object, as only ownership changes hands.
                result.map[&c] = nc.get();
                components[i].push_back({&c, std::move(nc), cls});
            }
        }

        // Fields last: references among the copies need every copy to exist.
        for (size_t i = 0; i < sources.size(); ++i) {
            const Transform& st = sources[i]->transform();
            // An unregistered class is no error here: it can only be the plain Transform, whose
            // local values were set above.
            if (const ClassInfo* tcls = registry_.Find(std::type_index(typeid(st))))
                CopyFields(*tcls, Whole(&st), Whole(&result.created[i]->transform()), result.map);
        }
        for (auto& list : components)
            for (Pending& p : list)
                CopyFields(*p.cls, Whole(p.from), Whole(p.to.get()), result.map);
        // Attached only when all fields are filled and remapped, in the order of the source's
        // components.
        for (size_t i = 0; i < sources.size(); ++i)
            for (Pending& p : components[i])
                result.created[i]->AttachComponent(std::move(p.to));
        for (size_t index : rootIndex)
            result.roots.push_back(result.created[index]);
    } catch (...) {
        // Newest first, so descendants go before their ancestors.
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            if (GameObject* go = it->Get()) world.DestroyImmediate(*go);
        world.EndDeferredCreation({});
        throw;
    }
    world.EndDeferredCreation(result.created);
    return result;
}

// The assignment must come first, as Remap edits the copied value in place. Fields that are not
// serializable, or whose type has no assign, keep what the new object was created with.
void ObjectCloner::CopyFields(const ClassInfo& cls, const void* from, void* to, const Map& map) const {
    for (const FieldInfo* f : registry_.AllFields(cls)) {
        if (!f->isSerializable() || !f->type().assign) continue;
        void* dst = registry_.FieldAddress(cls, to, *f);
        f->type().assign(dst, registry_.FieldAddress(cls, from, *f));
        Remap(f->type(), dst, map);
    }
}

void ObjectCloner::Remap(const TypeDesc& type, void* value, const Map& map) const {
    switch (type.kind) {
    case TypeKind::ObjectRef:
    case TypeKind::AssetRef:
        // A null reference or a target outside the map stays as assigned. If A refers to its child
        // B and to an outside object X, the copy of A refers to the copy of B and still to X.
        if (Object* o = type.getRef(value))
            if (auto it = map.find(o); it != map.end()) type.setRef(value, it->second);
        return;
    case TypeKind::List: {
        size_t n = type.size(value);
        for (size_t i = 0; i < n; ++i)
            Remap(*type.element, type.at(value, i), map);
        return;
    }
    case TypeKind::Map:
        for (const std::string& key : type.keys(value))
            Remap(*type.element, type.entry(value, key), map);
        return;
    case TypeKind::Struct:
        // A struct type without registration keeps its assigned value, and references inside it
        // are not remapped.
        if (const ClassInfo* cls = registry_.Find(type.target))
            for (const FieldInfo* f : registry_.AllFields(*cls))
                if (f->isSerializable()) Remap(f->type(), registry_.FieldAddress(*cls, value, *f), map);
        return;
    // getShared may replace the declared type with the object's actual one, so an object of a
    // derived class is created and copied as that class. When its class cannot be created, the
    // field keeps the assigned pointer.
    case TypeKind::SharedPtr: {
        // The copy gets its own object, as it would from a file.
        std::type_index dynamicType = type.target;
        void* object = type.getShared(value, &dynamicType);
        if (!object) return;
        const ClassInfo* cls = registry_.Find(dynamicType);
        if (!cls || !cls->canCreate()) return;
        std::shared_ptr<void> copy = cls->CreateShared();
        CopyFields(*cls, object, copy.get(), map);
        // The new object is held by its complete address, while the field needs the address of its
        // declared type's part. Ownership moves into the field along with that address.
        void* asTarget = registry_.Upcast(*cls, type.target, copy.get());
        if (asTarget) type.setShared(value, std::move(copy), asTarget);
        return;
    }
    default:
        return;
    }
}

} // namespace Engine
