#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIScreen.h"

// The gameplay screen: holds the scene's on-screen joystick.
class GameplayScreenUI : public Tavrin::UIScreen {
public:
    void Start() override;
    Engine::FloatingJoystick* GetJoystick() const { return inputJoystick.Get(); }

    Engine::Ref<Engine::FloatingJoystick> inputJoystick;
};

