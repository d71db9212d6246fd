#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class World;

// A loaded scene: owns its game objects in creation order.
class Scene {
public:
    Scene(World& world, std::string name, std::string path = {});
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    World& world() const { return *world_; }
    bool isLoaded() const { return loaded_; }

    // Root objects in sibling order.
    const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
    // Every object of the scene in creation order (destroyed ones are gone at the end of their frame).
    std::vector<GameObject*> AllObjects() const;
    // The same objects without copying the list; the visitor must not create or destroy objects.
    template <class F> void ForEachObject(F&& visit) const {
        for (const auto& o : objects_)
            visit(*o);
    }
    size_t ObjectCount() const { return objects_.size(); }

private:
    friend class GameObject;
    friend class Transform;
    friend class World;
    GameObject& Adopt(std::unique_ptr<GameObject> go);
    std::unique_ptr<GameObject> Release(GameObject& go);
    void AddRoot(GameObject& go, int index = -1);
    void RemoveRoot(GameObject& go);
    // Moves an object and its descendants to another scene; the object becomes a root there.
    void MoveSubtree(GameObject& go, Scene& target);

    World* world_;
    std::string name_;
    std::string path_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
};

} // namespace Engine
