/*
 * Moves the item models of tall stacks towards a circling offset that widens with height. Only the
 * first child of an item's node is moved, so the node's own transform stays untouched.
 */
#include "game/core/SwaySystem.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "game/core/StackComponent.h"

#include <cmath>

void SwaySystem::OnUpdate() {
    const float time = Engine::Time::time();
    const float deltaTime = Engine::Time::deltaTime();
    for (StackComponent* stack : StackComponent::Hashset)
        if (stack->GetCount() > minStackHeight) Sway(*stack, time, deltaTime);
}

void SwaySystem::Sway(StackComponent& stack, float time, float deltaTime) const {
    const float m = stack.IsMoving() ? swaySpeedScale : 1.f;
    const float t = stack.GetSway() + time * swaySpeed;
    const auto& items = stack.GetContents();
    for (int index = static_cast<int>(items.size()) - 1; index >= 0; --index) {
        Engine::Transform& node = items[static_cast<size_t>(index)]->transform();
        // At 0.15 per item the tenth item gets 1.5, which with a strength of 2 circles 3 units out
        // while standing, before the shake.
        const float k = integrityPerItem * static_cast<float>(index + 1);
        const float jx = Engine::Random::Range(-swayShake, swayShake);
        const float jz = Engine::Random::Range(-swayShake, swayShake);
        const Engine::Vector3 target(m * (k * swayStrength * std::sin(t) + jx), 0, m * (k * swayStrength * std::cos(t) + jz));
        // The clamp keeps a long frame from carrying the model past its target.
        const float a = Engine::Mathf::Clamp(k * m * swayLerp * deltaTime, 0.f, 1.f);
        if (node.childCount() == 0) continue;
        Engine::Transform& model = *node.GetChild(0);
        model.SetLocalPosition(Engine::Vector3::Lerp(model.localPosition(), target, a));
    }
}
