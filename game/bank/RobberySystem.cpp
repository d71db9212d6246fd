#include "game/bank/RobberySystem.h"

void RobberySystem::OnInit() {}
void RobberySystem::OnUpdate() {}
void RobberySystem::Subscribe(bool) {}
void RobberySystem::AttemptRobbery(bool) {}
void RobberySystem::StartRobbery() {}
void RobberySystem::CooldownRobbery() {}
void RobberySystem::EndRobbery(bool) {}
void RobberySystem::CallPolice(bool) {}
void RobberySystem::CallPoliceButton() {}
void RobberySystem::RewardSuccess() {}
void RobberySystem::UpdatePositions() {}
int RobberySystem::GetStoragesResourcesCount() const { return 0; }
