/*
 * Plays a guard's emotes by pairing a reaction with an animator parameter; a guard without an
 * animator still gets the reaction.
 */
#include "game/bank/GuardComponent.h"

#include "engine/math/Random.h"
#include "game/bank/AgentParts.h"

void GuardComponent::Awake() {
    TakeAgentParts(*this, animatorComponent, navComponent, moveComponent, reactionComponent);
}

void GuardComponent::Backup() {
    // Clears the flag that ShockEmote sets; the other emotes leave it as it is, so the pose lasts
    // until this call.
    if (animatorComponent) animatorComponent->SetBool("IsHostage", false);
}

void GuardComponent::SadEmote() {
    Play(ReactionType::Sad);
    if (animatorComponent) animatorComponent->SetTrigger("sadTrigger");
}

void GuardComponent::ShockEmote() {
    Play(ReactionType::Shock);
    if (animatorComponent) animatorComponent->SetBool("IsHostage", true);
}

void GuardComponent::AngryEmote() {
    Play(ReactionType::Angry);
    if (animatorComponent) animatorComponent->SetTrigger("insultTrigger");
}

void GuardComponent::HappyEmote() {
    Play(ReactionType::Happy);
    if (!animatorComponent) return;
    // The variant is chosen before the trigger fires, so the transition sees the new value.
    animatorComponent->SetInteger("happyAnimation", Engine::Random::Range(0, 2));
    animatorComponent->SetTrigger("happyTrigger");
}

void GuardComponent::Play(ReactionType type) { PlayReactionOf(reactionComponent, type); }
