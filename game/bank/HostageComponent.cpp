#include "game/bank/HostageComponent.h"

void HostageComponent::Awake() {}
void HostageComponent::OnEnable() {}
void HostageComponent::Convert() {}
void HostageComponent::Deconvert() {}
void HostageComponent::Button() {
    if (isHostage)
        Deconvert();
    else
        Convert();
}
void HostageComponent::OnSkinUpdated() {}
