/*
 * Turns storage payments into floating texts. Each storage event takes an instance from the pool,
 * places it at the storage's screen position and starts its lifetime; the per-frame update then
 * lifts it, shrinks it once that lifetime is over and hands it back. The pooled texts find their
 * way into the update through the shared set in PopupTextUI, so no list is kept here.
 */
#include "game/core/PopupSystem.h"

#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "framework/data/GameData.h"
#include "framework/pooling/PoolingSystem.h"
#include "game/core/StorageComponent.h"

#include <string>

PopupSystem::~PopupSystem() {
    // Cleared only while it still points here, so an instance that has since taken over keeps its
    // place.
    if (i == this) i = nullptr;
}

void PopupSystem::OnInit() {
    i = this;
    mainCamera = Engine::Ref<Engine::Camera>(Engine::Camera::main());
    // Removing first keeps a repeated OnInit from attaching the handler twice.
    StorageComponent::OnStorageReceivedItem.Remove(this, &PopupSystem::CreateItemPopup);
    StorageComponent::OnStorageReceivedItem.Add(this, &PopupSystem::CreateItemPopup);
}

void PopupSystem::CreateItemPopup(ItemType, int itemAmount, Engine::Transform* itemTransform) {
    if (!popupPrefab || !mainCamera || !screen || !Engine::IsAlive(itemTransform)) return;
    Engine::Vector3 point = mainCamera->WorldToScreenPoint(itemTransform->position());
    Engine::GameObject& instance = Tavrin::Pooling::PoolingSystem::GetObject(*popupPrefab);
    PopupTextUI* popup = instance.GetComponent<PopupTextUI>();
    if (!popup) {
        Tavrin::Pooling::PoolingSystem::Pool(instance);
        return;
    }
    instance.transform().SetParent(&screen->transform());
    point.x += Engine::Random::Range(-32.f, 32.f);
    instance.transform().SetPosition(point);
    if (Engine::Text* label = popup->GetText()) {
        label->SetText("+" + std::to_string(itemAmount) + "#");
        bool boosted = game && game->IncomeModifier > 1;
        // Both colours are written because a reused label still carries the one from its previous
        // use.
        label->SetColor(boosted ? Engine::Color(0, 1, 0, 1) : Engine::Color(1, 1, 1, 1));
    }
    popup->SetLifetime(lifeTime);
    instance.transform().SetLocalScale(Engine::Vector3::one);
    Engine::Tweens::PunchScale(instance.transform(), {0.25f, 0.25f, 0.25f}, 0.35f, 4, 1);
}

void PopupSystem::OnUpdate() {
    for (PopupTextUI* popup : PopupTextUI::Hashset) {
        // The set also holds texts resting in the pool; moving or pooling those again would be
        // wrong.
        if (!popup->gameObject().activeSelf()) continue;
        if (Engine::RectTransform* rect = popup->GetRectTransform())
            rect->SetAnchoredPosition(rect->anchoredPosition() + Engine::Vector2(0, popupSpeed));
        if (popup->IsAlive()) continue;
        Engine::Transform& t = popup->transform();
        // From scale 1 at 0.9 per frame, 21 frames leave about 0.109 and the 22nd about 0.098,
        // which ends the text.
        t.SetLocalScale(t.localScale() * scaleSpeed);
        if (t.localScale().x > 0.1f) continue;
        // Full size is restored before pooling, so the next user does not inherit the shrunken
        // scale.
        t.SetLocalScale(Engine::Vector3::one);
        Tavrin::Pooling::PoolingSystem::Pool(popup->gameObject());
    }
}
