#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/core/MoveComponent.h"
#include "game/core/ReactionComponent.h"

// The parts every walking character of a robbery takes at creation: the model's animation
// controller and the emoji emitter from the children, agent and movement from the object itself.
inline void TakeAgentParts(const Engine::Component& owner, Engine::Ref<Engine::Animator>& animator,
                           Engine::Ref<Engine::NavMeshAgent>& agent, Engine::Ref<MoveComponent>& move,
                           Engine::Ref<ReactionComponent>& reaction) {
    animator = Engine::Ref<Engine::Animator>(owner.GetComponentInChildren<Engine::Animator>(true));
    agent = Engine::Ref<Engine::NavMeshAgent>(owner.GetComponent<Engine::NavMeshAgent>());
    move = Engine::Ref<MoveComponent>(owner.GetComponent<MoveComponent>());
    reaction = Engine::Ref<ReactionComponent>(owner.GetComponentInChildren<ReactionComponent>(true));
}

inline void PlayReactionOf(const Engine::Ref<ReactionComponent>& reaction, ReactionType type) {
    if (reaction) reaction->Play(type);
}
