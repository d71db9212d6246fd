/*
 * Turns the zone's physics callbacks into static events carrying the zone and the other body's
 * transform, without filtering who entered, so listeners find the bandit through the zone.
 */
#include "game/bank/DangerComponent.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/bank/BanditComponent.h"

void DangerComponent::Awake() {
    banditComponent = Engine::Ref<BanditComponent>(GetComponentInParent<BanditComponent>(true));
}

void DangerComponent::OnTriggerEnter(Engine::Collider& other) { OnDangerEntered.Raise(this, &other.transform()); }
void DangerComponent::OnTriggerStay(Engine::Collider& other) { OnDangerStay.Raise(this, &other.transform()); }
void DangerComponent::OnTriggerExit(Engine::Collider& other) { OnDangerExited.Raise(this, &other.transform()); }
