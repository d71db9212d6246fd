#include "game/bank/BanditPointComponent.h"

#include "game/bank/BanditComponent.h"

void BanditPointComponent::OnTriggerEnter(Engine::Collider& other) { (void)other; }
void BanditPointComponent::AssignBandit(BanditComponent* bandit) { assignedBandit = Engine::Ref<BanditComponent>(bandit); }
