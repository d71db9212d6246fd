/*
 * Builds scene objects, attaches their components and keeps each object's active state in step
 * with its ancestors. Creation has two stages: a scene adopts the object and it is marked active,
 * then it is woken, which leaves room to swap the transform in between. Waking and active-state
 * changes go through the World and may run hooks that destroy things, so code that continues after
 * them checks Ref handles. The lookups walk the loaded scenes in order and skip objects that are
 * inactive or being destroyed.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace Engine {

GameObject::GameObject(std::string name, Scene& scene) : scene_(&scene) {
    Object::SetName(std::move(name));
    InstallTransform(std::make_unique<Transform>());
}

GameObject::~GameObject() {
    // However the object goes, no component of it may stay in the update loop.
    for (auto& c : components_) {
        c->destroying_ = true;
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            // world() reads scene_, so the scene must still be valid while an object with enabled
            // components is destroyed.
            world().DropBehaviour(*c);
        }
    }
}

GameObject& GameObject::CreateUnwoken(std::string name, Scene* scene) {
    Scene& target = scene ? *scene : World::Current().activeScene();
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name), target));
    GameObject& ref = target.Adopt(std::move(go));
    // Set directly, not through UpdateActiveInHierarchy, so that no activation hook runs before
    // WakeNew. True is the right value because a new object has no parent and starts with
    // activeSelf_ true.
    ref.activeInHierarchy_ = true;
    return ref;
}

void GameObject::WakeNew(GameObject& go) {
    // The transform wakes like any component (a UI transform lays itself out in OnEnable); during a
    // load or an Instantiate the whole object wakes at the end instead.
    World& w = go.world();
    if (w.isLoadingScene()) {
        w.DeferWake(go);
    } else {
        w.WakeObject(go);
    }
}

GameObject& GameObject::Create(std::string name, Scene* scene) {
    GameObject& go = CreateUnwoken(std::move(name), scene);
    WakeNew(go);
    return go;
}

void GameObject::InstallTransform(std::unique_ptr<Transform> t) {
    // Replacing a transform (a UI object) keeps the hierarchy and the local values.
    Transform* old = transform_;
    t->gameObject_ = this;
    if (old) {
        t->localPosition_ = old->localPosition_;
        t->localRotation_ = old->localRotation_;
        t->localScale_ = old->localScale_;
        t->parent_ = old->parent_;
        t->children_ = old->children_;
        // The children and the parent's list hold raw pointers to the old transform, so both are
        // redirected before the old one is freed. Reusing its slot in the parent's list also keeps
        // the sibling order.
        for (Transform* child : t->children_)
            child->parent_ = t.get();
        if (old->parent_)
            for (Transform*& sibling : old->parent_->children_)
                if (sibling == old) sibling = t.get();
        t->InvalidateWorld();
        // This assignment frees the old transform and empties t, so transform_ is read back from
        // the slot.
        components_[0] = std::move(t);
        transform_ = static_cast<Transform*>(components_[0].get());
    } else {
        // Taken before the move empties t. Inserting at the front keeps the transform at index 0,
        // which the replacement branch above relies on.
        transform_ = t.get();
        components_.insert(components_.begin(), std::move(t));
    }
}

World& GameObject::world() const {
    return scene_->world();
}

void GameObject::SetLayer(int layer) {
    if (layer_ == layer) return;
    layer_ = layer;
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    World& w = world();
    // The component is owned by now, but on an inactive object neither Awake nor OnEnable runs
    // here.
    if (!activeInHierarchy_ || destroying_) return c;
    if (w.isLoadingScene()) {
        w.DeferWake(*this);
        return c;
    }
    Ref<Component> alive(&c);
    if (!c.awoken_) {
        // Set before the call, so that a component destroyed from inside its own Awake still gets
        // OnDestroy.
        c.awoken_ = true;
        World::Guard(c, "Awake", [&] { c.Awake(); });
    }
    // Awake may have destroyed the component or hidden its object.
    if (alive && activeInHierarchy_ && c.enabled() && !c.enabledCalled_ && !c.destroying_)
        w.ComponentEnabled(c);
    return c;
}

GameObject* GameObject::parentObject() const {
    Transform* p = transform_->parent();
    return p ? &p->gameObject() : nullptr;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    GameObject* parent = parentObject();
    bool parentActive = parent ? parent->activeInHierarchy_ : true;
    UpdateActiveInHierarchy(parentActive);
}

// Recomputes the effective state and descends only when it changed. With a hidden parent,
// SetActive(true) on a child gives true && false = false, equal to the stored value, so no hook
// runs; the child shows later, when the parent's own change reaches it.
void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = activeSelf_ && parentActive;
    if (now == activeInHierarchy_) return;
    // Stored before the hooks run, so they see the new state and a nested SetActive compares
    // against it.
    activeInHierarchy_ = now;
    World& w = world();
    Ref<GameObject> alive(this);
    if (!now) {
        w.ObjectDeactivated(*this);
    } else if (w.isLoadingScene()) {
        w.DeferWake(*this);
    } else {
        w.ObjectActivated(*this);
    }
    // The hooks above may destroy this object or its children, or re-parent children: walk handles.
    if (!alive) return;
    std::vector<Ref<Transform>> children(transform_->children().begin(), transform_->children().end());
    for (Ref<Transform>& r : children) {
        if (!alive) return;
        Transform* child = r.Get();
        if (!child || child->parent() != transform_) continue;
        // Passes the field rather than the local value, since a hook may have toggled this object
        // again during the walk.
        child->gameObject().UpdateActiveInHierarchy(activeInHierarchy_);
    }
}

namespace {
// Matches the first segment against the roots and leaves the rest to Transform::Find: "A/B/C"
// splits into "A" and "B/C". If the rest is missing or inactive under one root, the next root of
// the same name is tried.
GameObject* FindByPath(const std::vector<GameObject*>& roots, std::string_view path) {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* root : roots) {
        if (root->destroying_ || !root->activeInHierarchy() || root->name() != first) continue;
        if (slash == std::string_view::npos) return root;
        if (Transform* t = root->transform().Find(path.substr(slash + 1)))
            if (t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
}
} // namespace

// "/A/B" is matched from scene roots only, "A/B" from the roots first and then from any object,
// and a plain "A" by name anywhere.
GameObject* GameObject::Find(std::string_view nameOrPath) {
    World& w = World::Current();
    if (nameOrPath.find('/') != std::string_view::npos) {
        bool rooted = nameOrPath.front() == '/';
        if (rooted) nameOrPath.remove_prefix(1);
        for (Scene* s : w.LoadedScenes())
            if (GameObject* go = FindByPath(s->GetRootGameObjects(), nameOrPath)) return go;
        if (rooted) return nullptr;
        // A relative path may start anywhere in the tree.
        for (Scene* s : w.LoadedScenes())
            for (GameObject* go : s->AllObjects()) {
                if (go->destroying_ || !go->activeInHierarchy()) continue;
                // Only paths without a leading slash get here, unchanged, so a slash is sure to be
                // found and slash + 1 is a valid start.
                size_t slash = nameOrPath.find('/');
                if (go->name() != nameOrPath.substr(0, slash)) continue;
                if (Transform* t = go->transform().Find(nameOrPath.substr(slash + 1)))
                    if (t->gameObject().activeInHierarchy()) return &t->gameObject();
            }
        return nullptr;
    }
    for (Scene* s : w.LoadedScenes())
        for (GameObject* go : s->AllObjects())
            if (!go->destroying_ && go->activeInHierarchy() && go->name() == nameOrPath) return go;
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (Scene* s : World::Current().LoadedScenes())
        for (GameObject* go : s->AllObjects())
            if (!go->destroying_ && go->activeInHierarchy() && go->tag_ == tag) return go;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (Scene* s : World::Current().LoadedScenes())
        for (GameObject* go : s->AllObjects())
            if (!go->destroying_ && go->activeInHierarchy() && go->tag_ == tag) out.push_back(go);
    return out;
}

bool GameObject::SendMessage(std::string_view method, std::string_view argument) {
    bool handled = false;
    // A handler may destroy a sibling or add components: walk the components as they were.
    std::vector<Ref<Component>> receivers;
    for (auto& c : components_)
        receivers.emplace_back(c.get());
    for (auto& r : receivers) {
        Component* c = r.Get();
        if (!c || c->destroying_) continue;
        // OnMessage stands left of ||, so it runs even after another component handled the
        // message; the other way round, short-circuiting would skip it.
        World::Guard(*c, "OnMessage", [&] { handled = c->OnMessage(method, argument) || handled; });
    }
    return handled;
}

// Shuts a component down in order: disable, stop its routines, OnDestroy. It stays in components_,
// so releasing the memory is left to the caller.
void GameObject::DestroyComponentNow(Component& c) {
    if (c.destroying_) return;
    // Set first, so a hook that asks for the same destruction again returns at once.
    c.destroying_ = true;
    World& w = world();
    if (c.enabledCalled_) w.ComponentDisabled(c);
    w.StopRoutinesOf(c);
    if (c.awoken_) World::Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
}

} // namespace Engine
