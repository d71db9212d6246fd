/*
 * Passes trigger contacts on as shared events carrying this shop, not the collider.
 */
#include "game/progression/ShopComponent.h"

void ShopComponent::OnTriggerEnter(Engine::Collider&) {
    ZoneEnter.Raise(this);
}

void ShopComponent::OnTriggerExit(Engine::Collider&) {
    ZoneExit.Raise(this);
}
