#include "game/bank/BanditPointComponent.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/bank/BanditComponent.h"

void BanditPointComponent::OnTriggerEnter(Engine::Collider& other) {
    // The robber's trigger may sit on a part of its body.
    auto* bandit = other.GetComponentInParent<BanditComponent>();
    if (!bandit || !bandit->IsAiming() || bandit->IsSentAway()) return;
    // Another robbery's bandit walking past is not this point's.
    if (bandit != assignedBandit.Get()) return;
    OnBanditReady.Raise(bandit, &transform());
}

void BanditPointComponent::AssignBandit(BanditComponent* bandit) { assignedBandit = Engine::Ref<BanditComponent>(bandit); }
