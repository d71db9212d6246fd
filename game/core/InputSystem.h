#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "framework/core/GameSystemWithScreen.h"
#include "framework/ui/GameplayScreenUI.h"
#include "game/core/CustomJoystick.h"

class MoveComponent;

// Reads the on-screen stick every frame and hands its axes to whoever walks by them; in a tester's
// run it also offers the reset key.
class InputSystem : public Tavrin::GameSystemWithScreen<GameplayScreenUI>,
                    public Tavrin::IIniting,
                    public Tavrin::IUpdating {
public:
    // The axes of this frame: (horizontal, vertical).
    static inline Engine::Event<float, float> OnInputReceived;
    // The reset key wipes progress, so it answers only in a tester's run (the program's --tester).
    static inline bool testerKeys = false;

    void OnInit() override;
    void OnUpdate() override;
    void BroadcastInput();
    // The stick back at rest: axes 0, base hidden.
    void ResetInput();
    CustomJoystick* GetJoystick() const { return customJoystick.Get(); }

private:
    // Tutorial from the start, no money, no storages or upgrades, and the first scene again.
    void ResetProgress();

    Engine::Ref<CustomJoystick> customJoystick;
};

// On a character beside its MoveComponent: the broadcast axes become its movement.
class InputComponent : public Engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnInputReceived(float h, float v);

private:
    Engine::Ref<MoveComponent> moveComponent;
};
