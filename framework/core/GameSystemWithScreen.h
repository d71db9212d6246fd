#pragma once

#include "engine/core/Ref.h"
#include "framework/core/GameSystem.h"
#include "framework/ui/UIManager.h"

namespace Tavrin {

// A game system bound to one screen class, found when the system starts (at its class's priority).
template <class T> class GameSystemWithScreen : public GameSystem {
public:
    void Start() override { screen = Engine::Ref<T>(&UIManager::GetUIScreen<T>()); }

protected:
    Engine::Ref<T> screen;
};

} // namespace Tavrin
