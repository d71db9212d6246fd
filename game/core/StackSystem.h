#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/GameSystemWithScreen.h"
#include "game/core/ItemsScreenUI.h"

class ItemComponent;
class StackComponent;

// The carried-count label above the player ("5/20", or "MAX") and the events about the player's
// stack that follow each of its changes.
class StackSystem : public Tavrin::GameSystemWithScreen<ItemsScreenUI>, public Tavrin::IIniting, public Tavrin::IUpdating {
public:
    // The label's object: a UI rectangle with a text.
    Engine::Ref<Engine::Transform> counterTrasform;
    // World offset of the label from the stack.
    Engine::Vector3 addPosition;

    Engine::Event<ItemComponent*> OnPlayerStackPicked;
    Engine::Event<> OnPlayerStackFilled;
    Engine::Event<> OnPlayerStackEmptied;
    Engine::Event<> OnPlayerStackUpdated;

    void OnEnable() override { Subscribe(true); }
    void OnDisable() override { Subscribe(false); }
    void OnInit() override;
    void OnUpdate() override;

    void UpdateInformation(StackComponent* stack);
    void UpdateStackCounter();
    void ShowStackCounter();
    void HideStackCounter();
    // Run by hand only: writes the player's carried items into the record and saves.
    void DebugStack();

    bool IsCounterEnabled() const { return isCounterEnabled; }
    float GetCurrentHeight() const { return curHeight; }
    Engine::RectTransform* GetCounterRect() const { return counterRect.Get(); }
    Engine::Text* GetCounterText() const { return counterText.Get(); }

private:
    void Subscribe(bool isSubbing);
    void OnCounterShown(bool shown);
    // The stack of the last change report, else the player's.
    StackComponent* ReportedStack() const;
    void SetCounterShown(bool shown);

    bool isCounterEnabled = true;
    float curHeight = 0;
    Engine::Ref<StackComponent> stackToTrack;
    Engine::Ref<StackComponent> playerStack;
    Engine::Ref<Engine::Camera> mainCamera;
    Engine::Ref<Engine::Text> counterText;
    Engine::Ref<Engine::RectTransform> counterRect;
};
