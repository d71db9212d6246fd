#include "game/bank/ThiefComponent.h"

void ThiefComponent::Awake() {}
void ThiefComponent::OnDestroy() {}
void ThiefComponent::OnTriggerEnter(Engine::Collider& other) { (void)other; }
void ThiefComponent::AttemptToSteal() {}
bool ThiefComponent::RegistedDropzone(DropzoneComponent* dropzone) {
    (void)dropzone;
    return false;
}
void ThiefComponent::FinishStealing() {}
