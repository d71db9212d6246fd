#include "game/bank/VictimComponent.h"

#include "game/bank/ClientComponent.h"

void VictimComponent::Awake() {}
void VictimComponent::Escape(float waitTime) { (void)waitTime; }
void VictimComponent::ForceRunning() {}
Engine::Routine VictimComponent::EscapeRoutine(float waitTime) {
    (void)waitTime;
    co_return;
}
