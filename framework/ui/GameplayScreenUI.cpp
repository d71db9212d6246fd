#include "framework/ui/GameplayScreenUI.h"

#include "engine/core/World.h"

namespace Tavrin {

void GameplayScreenUI::Start() {
    inputJoystick = Engine::Ref<Engine::FloatingJoystick>(Engine::FindObjectOfType<Engine::FloatingJoystick>());
}

} // namespace Tavrin
