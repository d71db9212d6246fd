#include "game/bank/DangerSystem.h"

void DangerSystem::Subscribe(bool isSubbing) { (void)isSubbing; }
void DangerSystem::AngryBandit(DangerComponent* danger, Engine::Transform* other) { (void)danger, (void)other; }
void DangerSystem::AimBandit(DangerComponent* danger, Engine::Transform* other) { (void)danger, (void)other; }
void DangerSystem::RelaxBandit(DangerComponent* danger, Engine::Transform* other) { (void)danger, (void)other; }
