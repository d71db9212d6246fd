/*
 * Switches a character into and out of hostage mode, changing its stack, speed and animator
 * together. Convert and Deconvert do nothing when the mode is already as asked, so callers may
 * repeat them. The player differs from workers in two ways: its agent is never taken, and its
 * movement blend value is saved and restored.
 */
#include "game/bank/HostageComponent.h"

#include "framework/core/Bootstrap.h"
#include "framework/data/GameData.h"
#include "game/bank/RobberySystem.h"
#include "game/core/MoveComponent.h"
#include "game/core/PlayerComponent.h"
#include "game/core/StackComponent.h"

namespace {

bool IsRobberyRunning() {
    // Looks the system up on each call; with no robbery system or game data the answer is false.
    const Tavrin::GameSystem* robbery = Tavrin::Bootstrap::systems.Find(typeid(RobberySystem));
    if (!robbery) return false;
    const auto& game = Tavrin::GameSystemAccess::Game(*robbery);
    return game && game->IsRobberyInProgress;
}

} // namespace

void HostageComponent::Awake() {
    playerComponent = Engine::Ref<PlayerComponent>(GetComponent<PlayerComponent>());
    // The player walks by the joystick; its agent is not the hostage's to stop.
    if (!playerComponent) navComponent = Engine::Ref<Engine::NavMeshAgent>(GetComponent<Engine::NavMeshAgent>());
    moveComponent = Engine::Ref<MoveComponent>(GetComponent<MoveComponent>());
    stackComponent = Engine::Ref<StackComponent>(GetComponent<StackComponent>());
    reactionComponent = Engine::Ref<ReactionComponent>(GetComponentInChildren<ReactionComponent>(true));
    OnSkinUpdated();
}

void HostageComponent::OnEnable() {
    if (isHostage && !IsRobberyRunning()) Deconvert();
}

void HostageComponent::Convert() {
    // Without this a second call would empty the stack again and overwrite the saved blend value.
    if (isHostage) return;
    if (StackComponent* stack = stackComponent.Get()) {
        stack->EmptyStack();
        stack->UpdateStack();
        stack->CooldownStacking(kStackingBlock);
    }
    isHostage = true;
    if (moveComponent) moveComponent->SetSpeed(hostageSpeed);
    Engine::Animator* animator = animatorComponent.Get();
    if (!animator) return;
    // Read before Rebind, while the flag and layer weight are set after it, so that the animator's
    // reset can't wipe them.
    if (playerComponent) blendAmount = animator->GetFloat(kBlendParameter);
    animator->Rebind();
    animator->SetBool(kHostageParameter, true);
    animator->SetLayerWeight(kUpperBodyLayer, 0);
}

void HostageComponent::Deconvert() {
    if (!isHostage) return;
    isHostage = false;
    if (moveComponent) moveComponent->SetSpeed(moveComponent->GetMaxSpeed());
    // A worker holding items drops its old path; an empty-handed one walks on.
    if (navComponent && stackComponent && stackComponent->GetCount() > 0) navComponent->ResetPath();
    Engine::Animator* animator = animatorComponent.Get();
    if (!animator) return;
    animator->SetBool(kHostageParameter, false);
    animator->SetLayerWeight(kUpperBodyLayer, 1);
    if (playerComponent) animator->SetFloat(kBlendParameter, blendAmount);
}

void HostageComponent::Button() {
    if (isHostage)
        Deconvert();
    else
        Convert();
}

void HostageComponent::OnSkinUpdated() {
    // A new skin brings another animator, so the reference is looked up again; Awake uses this for
    // the first one.
    animatorComponent = Engine::Ref<Engine::Animator>(GetComponentInChildren<Engine::Animator>(true));
}
