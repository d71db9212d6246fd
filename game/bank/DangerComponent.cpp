#include "game/bank/DangerComponent.h"

#include "game/bank/BanditComponent.h"

void DangerComponent::Awake() {}
void DangerComponent::OnTriggerEnter(Engine::Collider& other) { (void)other; }
void DangerComponent::OnTriggerStay(Engine::Collider& other) { (void)other; }
void DangerComponent::OnTriggerExit(Engine::Collider& other) { (void)other; }
