/*
 * Enters each text in the shared set on Awake and stores its lifetime as an end time: 2 seconds
 * set at time 10 gives 12.
 */
#include "game/core/PopupTextUI.h"

#include "engine/core/Time.h"

void PopupTextUI::Awake() {
    rectTransform = Engine::Ref<Engine::RectTransform>(dynamic_cast<Engine::RectTransform*>(&transform()));
    Hashset.Add(this);
}

bool PopupTextUI::IsAlive() const {
    return Engine::Time::time() < lifeTime;
}

void PopupTextUI::SetLifetime(float seconds) {
    lifeTime = Engine::Time::time() + seconds;
}
