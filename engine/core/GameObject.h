#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Engine {

class Scene;

// dynamic_cast<T*> for component lookups. A cast compares class names along the hierarchy, so
// its answer is remembered for each concrete class: not a T, or where its T part lies from its
// Component part (the same in every object of the class). A lookup then costs a hash probe.
template <class T> T* ComponentCast(Component* c) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return c;
    } else {
        constexpr std::ptrdiff_t kNotT = PTRDIFF_MIN;
        static thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
        auto [it, fresh] = offsets.try_emplace(&typeid(*c), kNotT);
        if (fresh) {
            T* t = dynamic_cast<T*>(c);
            if (t) it->second = reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c);
            return t;
        }
        if (it->second == kNotT) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + it->second);
    }
}

// An object of the scene tree. It owns its components (the transform first) and is owned by its
// scene; children are owned by the scene too and linked through their transforms.
class GameObject final : public Object {
public:
    // Creates an object at the root of the world's active scene (or of `scene`).
    static GameObject& Create(std::string name = "GameObject", Scene* scene = nullptr);
    // Creates an object whose transform is of class T (a RectTransform for UI objects).
    template <class T> static GameObject& CreateWith(std::string name = "GameObject", Scene* scene = nullptr);

    ~GameObject() override;

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }
    World& world() const;

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    template <class T, class... A> T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto made = std::make_unique<T>(std::forward<A>(args)...);
        MarkEmptyHooks(*made);
        return static_cast<T&>(AttachComponent(std::move(made)));
    }
    // Attaches a component made elsewhere (scene loading); runs Awake/OnEnable when active.
    Component& AttachComponent(std::unique_ptr<Component> component);

    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->destroying_) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        ForEachComponent<T>([&](T& t) { out.push_back(&t); });
        return out;
    }
    // Each component of class T, in order, without building a list (per-frame engine passes). The
    // visitor must not add or remove components; one that returns bool stops the walk with false.
    template <class T, class F> void ForEachComponent(F&& visit) const {
        for (auto& c : components_) {
            auto* t = ComponentCast<T>(c.get());
            if (!t || c->destroying_) continue;
            if constexpr (std::is_same_v<decltype(visit(*t)), bool>) {
                if (!visit(*t)) return;
            } else {
                visit(*t);
            }
        }
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitHierarchy(includeInactive, [&](const GameObject& go) {
            found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitHierarchy(includeInactive, [&](const GameObject& go) {
            for (T* t : go.GetComponents<T>())
                out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T> T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* go = this; go; go = go->parentObject()) {
            if (!includeInactive && !go->activeInHierarchy()) continue;
            if (T* t = go->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    GameObject* parentObject() const;

    // Named lookups over the world's loaded scenes (active objects only, as engines do).
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Calls OnMessage(method, argument) on each component; true when one handled it.
    bool SendMessage(std::string_view method, std::string_view argument = {});

    // Depth-first over this object and its descendants in child order; the visitor returns false to
    // stop. Inactive subtrees are skipped unless includeInactive.
    template <class F> bool VisitHierarchy(bool includeInactive, F&& visit) const;

    // Engine internals.
    void DestroyComponentNow(Component& c);
    bool destroying_ = false;
    bool keepAcrossLoads_ = false;

private:
    friend class Scene;
    friend class World;
    friend class Transform;
    explicit GameObject(std::string name, Scene& scene);
    static GameObject& CreateUnwoken(std::string name, Scene* scene);
    static void WakeNew(GameObject& go);
    void InstallTransform(std::unique_ptr<Transform> t);
    void UpdateActiveInHierarchy(bool parentActive);

    Scene* scene_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    // Handles of the routines started by this object's components, in start order; handles of
    // finished ones are pruned as new ones come (see World::IndexRoutine).
    std::vector<uint64_t> routineIds_;
    size_t routinePruneAt_ = 8;
};

template <class F> bool GameObject::VisitHierarchy(bool includeInactive, F&& visit) const {
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!visit(*this)) return false;
    for (Transform* child : transform_->children())
        if (!child->gameObject().VisitHierarchy(includeInactive, visit)) return false;
    return true;
}

template <class T> GameObject& GameObject::CreateWith(std::string name, Scene* scene) {
    GameObject& go = CreateUnwoken(std::move(name), scene);
    go.InstallTransform(std::make_unique<T>());
    WakeNew(go);
    return go;
}

// Component lookups forward to the owning object.
template <class T> T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T> std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

} // namespace Engine
