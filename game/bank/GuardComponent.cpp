#include "game/bank/GuardComponent.h"

void GuardComponent::Awake() {}
void GuardComponent::Backup() {}
void GuardComponent::SadEmote() {}
void GuardComponent::ShockEmote() {}
void GuardComponent::AngryEmote() {}
void GuardComponent::HappyEmote() {}
void GuardComponent::Play(ReactionType type) { (void)type; }
