#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <type_traits>

namespace Engine {

// Copies of objects, as the game spawns them from prefab templates or from live objects: the object,
// its children and their components with every serializable field. References that point into the
// copied hierarchy point into the copy; all others keep their target. The copy goes to the scene of
// `parent`, else to the active scene; its root is named "<name>(Clone)". Its active objects get Awake
// and OnEnable once the whole copy exists, and Start before their first Update.
//
// Placement: without a parent the copy takes the original's world position and rotation; under a
// parent it keeps the original's local values; with a position and rotation those are the copy's
// world values. Uses the type registry of the world's content loader. Throws ContentError when a
// component class is not registered (nothing is created then).
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// Copies the component's object and answers the copy's counterpart of the component.
Component& InstantiateComponent(const Component& original, const Vector3* position,
                                const Quaternion* rotation, Transform* parent);

template <class T> T& Instantiate(const T& component, Transform* parent = nullptr) {
    static_assert(std::is_base_of_v<Component, T>, "Instantiate<T>: T is a component class");
    return dynamic_cast<T&>(InstantiateComponent(component, nullptr, nullptr, parent));
}
template <class T>
T& Instantiate(const T& component, const Vector3& position, const Quaternion& rotation,
               Transform* parent = nullptr) {
    static_assert(std::is_base_of_v<Component, T>, "Instantiate<T>: T is a component class");
    return dynamic_cast<T&>(InstantiateComponent(component, &position, &rotation, parent));
}

} // namespace Engine
