#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Engine {

Scene::Scene(World& world, std::string name, std::string path)
    : world_(&world), name_(std::move(name)), path_(std::move(path)) {}

Scene::~Scene() {
    // Children before parents is not needed: transforms only hold raw links among objects that die together.
    roots_.clear();
    objects_.clear();
}

std::vector<GameObject*> Scene::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& o : objects_) out.push_back(o.get());
    return out;
}

GameObject& Scene::Adopt(std::unique_ptr<GameObject> go) {
    GameObject& ref = *go;
    ref.scene_ = this;
    objects_.push_back(std::move(go));
    if (!ref.transform().parent()) roots_.push_back(&ref);
    return ref;
}

std::unique_ptr<GameObject> Scene::Release(GameObject& go) {
    RemoveRoot(go);
    // From the back: objects are destroyed newest first (children before parents).
    auto it = std::find_if(objects_.rbegin(), objects_.rend(), [&](auto& o) { return o.get() == &go; });
    if (it == objects_.rend()) return nullptr;
    auto owned = std::move(*it);
    objects_.erase(std::next(it).base());
    return owned;
}

void Scene::AddRoot(GameObject& go, int index) {
    RemoveRoot(go);
    if (index < 0 || index >= static_cast<int>(roots_.size())) {
        roots_.push_back(&go);
    } else {
        roots_.insert(roots_.begin() + index, &go);
    }
}

// From the back: an object made a moment ago is the last root, and is re-parented right away.
void Scene::RemoveRoot(GameObject& go) {
    if (auto it = std::find(roots_.rbegin(), roots_.rend(), &go); it != roots_.rend())
        roots_.erase(std::next(it).base());
}

void Scene::MoveSubtree(GameObject& go, Scene& target) {
    auto owned = Release(go);
    if (!owned) return;
    target.Adopt(std::move(owned));
    for (Transform* child : go.transform().children()) MoveSubtree(child->gameObject(), target);
}

} // namespace Engine
