#pragma once

#include "engine/reflection/TypeRegistry.h"

#include <unordered_map>
#include <vector>

namespace Engine {

// Deep copies of object hierarchies through the type registry: objects, children, components and
// their serializable fields. References that point into the copied hierarchies are pointed at the
// copies; all others keep their target. Objects held by shared_ptr fields are copied too.
class ObjectCloner {
public:
    using Map = std::unordered_map<const Object*, Object*>;

    struct Result {
        std::vector<GameObject*> roots;   // the copies of the given roots, in order
        std::vector<GameObject*> created; // every new object, each root followed by its descendants
        Map map;                          // original -> copy, for every object, transform and component
    };

    explicit ObjectCloner(const TypeRegistry& registry) : registry_(registry) {}

    // Copies the hierarchies into `scene`, the roots at its root or under `parent`; every object keeps
    // its local position, rotation and scale, name, tag, layer and active flag, every component its
    // enabled flag. Awake/OnEnable of the copies wait until all of them are complete (and until the
    // end of a scene load in progress). Throws ContentError, having created nothing, when a component
    // or transform class is not registered or cannot be created.
    Result Clone(const std::vector<const GameObject*>& roots, Scene& scene,
                 Transform* parent = nullptr) const;

    // Copies the serializable fields of `from` onto `to` (both instances of `cls`), then points
    // references found in `map` at their copies.
    void CopyFields(const ClassInfo& cls, const void* from, void* to, const Map& map) const;

private:
    void Remap(const TypeDesc& type, void* value, const Map& map) const;

    const TypeRegistry& registry_;
};

} // namespace Engine
