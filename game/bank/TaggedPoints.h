#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <vector>

// The transforms of the scene's objects that carry the tag, held weakly (a point may go with its bank).
inline std::vector<Engine::Ref<Engine::Transform>> TaggedPoints(const char* tag) {
    std::vector<Engine::Ref<Engine::Transform>> points;
    for (Engine::GameObject* go : Engine::GameObject::FindGameObjectsWithTag(tag)) points.emplace_back(&go->transform());
    return points;
}
