/*
 * Copies a live object hierarchy by running an ObjectCloner inside a deferred-creation section of
 * the world, then naming and placing the copy before that section ends. The public functions are
 * thin wrappers over one helper and differ in the placement they pass and in what they return from
 * its result.
 */
#include "engine/content/Instantiate.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/ObjectCloner.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace Engine {

namespace {

// Position and rotation go together: both null, or both set, since only position is tested.
ObjectCloner::Result Copy(const GameObject& original, const Vector3* position, const Quaternion* rotation,
                          Transform* parent) {
    if (!original.IsAlive() || original.destroying_)
        throw ContentError({}, "cannot copy object '" + original.name() + "': it was destroyed");
    World& world = original.world();
    Scene& scene = parent ? parent->gameObject().scene() : world.activeScene();
    ObjectCloner cloner(ContentLoader::Of(world).registry());
    // Name and placement are part of the copy that Awake sees.
    world.BeginDeferredCreation();
    ObjectCloner::Result result;
    try {
        result = cloner.Clone({&original}, scene, parent);
    } catch (...) {
        // The section must be closed on failure too; the empty list reports no new objects.
        world.EndDeferredCreation({});
        throw;
    }
    GameObject& copy = *result.roots.front();
    copy.SetName(original.name() + "(Clone)");
    Transform& t = copy.transform();
    if (position) {
        t.SetPosition(*position);
        t.SetRotation(*rotation);
    } else if (!parent) {
        // With a parent this is skipped, leaving the cloned local values.
        t.SetPosition(original.transform().position());
        t.SetRotation(original.transform().rotation());
    }
    world.EndDeferredCreation(result.created);
    return result;
}

} // namespace

GameObject& Instantiate(const GameObject& original, Transform* parent) {
    return *Copy(original, nullptr, nullptr, parent).roots.front();
}

GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return *Copy(original, &position, &rotation, parent).roots.front();
}

Component& InstantiateComponent(const Component& original, const Vector3* position,
                                const Quaternion* rotation, Transform* parent) {
    ObjectCloner::Result result = Copy(original.gameObject(), position, rotation, parent);
    // The map leads from each original to its counterpart.
    return *static_cast<Component*>(result.map.at(&original));
}

} // namespace Engine
