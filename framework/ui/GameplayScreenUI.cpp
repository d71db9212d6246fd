#include "framework/ui/GameplayScreenUI.h"

#include "engine/core/World.h"

void GameplayScreenUI::Start() {
    // The screen's own stick; its content is usually still hidden when the screen starts.
    inputJoystick = Engine::Ref<Engine::FloatingJoystick>(GetComponentInChildren<Engine::FloatingJoystick>(true));
}

