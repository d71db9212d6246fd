#include "framework/ui/GameplayScreenUI.h"

#include "engine/core/World.h"

void GameplayScreenUI::Start() {
    inputJoystick = Engine::Ref<Engine::FloatingJoystick>(Engine::FindObjectOfType<Engine::FloatingJoystick>());
}

