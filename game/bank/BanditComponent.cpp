#include "game/bank/BanditComponent.h"

void BanditComponent::Awake() {}
void BanditComponent::OnTriggerEnter(Engine::Collider& other) { (void)other; }
Engine::Routine BanditComponent::SetDelayedDestination(Engine::Vector3 position) {
    (void)position;
    co_return;
}
