/*
 * Forwards trigger contacts to class-wide events that carry the zone's own upgrade, so one
 * listener serves all zones.
 */
#include "game/progression/UpgradezoneComponent.h"

#include "game/progression/UpgradeComponent.h"

void UpgradezoneComponent::OnTriggerEnter(Engine::Collider&) {
    UpgradeZoneEnter.Raise(upgradeComponent.Get());
}

void UpgradezoneComponent::OnTriggerExit(Engine::Collider&) {
    UpgradeZoneExit.Raise(upgradeComponent.Get());
}
