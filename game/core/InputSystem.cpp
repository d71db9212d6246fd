/*
 * Reads the stick's axes each frame and raises them through one static event, which enabled
 * InputComponents pass to the MoveComponent beside them. Setup looks up the stick and the player
 * and shares the player through the game data. During an interaction the stick is hidden and zeros
 * are raised. A reset empties the saved progress and then restarts the game.
 */
#include "game/core/InputSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "framework/core/Bootstrap.h"
#include "framework/data/GameData.h"
#include "framework/data/PlayerData.h"
#include "game/core/ItemsSystem.h"
#include "game/core/LoadingSystems.h"
#include "game/core/MoveComponent.h"
#include "game/core/PlayerComponent.h"

void InputSystem::OnInit() {
    // The screen's own stick comes first; the scene is searched only when there is no screen or
    // its joystick is of another type.
    CustomJoystick* stick = screen ? dynamic_cast<CustomJoystick*>(screen->GetJoystick()) : nullptr;
    customJoystick = Engine::Ref<CustomJoystick>(stick ? stick : Engine::FindObjectOfType<CustomJoystick>());
    PlayerComponent* playerComponent = Engine::FindObjectOfType<PlayerComponent>();
    game->PlayerComponent = Engine::Ref<PlayerComponent>(playerComponent);
    game->PlayerTransform = Engine::Ref<Engine::Transform>(playerComponent ? &playerComponent->transform() : nullptr);
}

void InputSystem::OnUpdate() {
    BroadcastInput();
    if (testerKeys && Engine::Input::GetKeyDown(Engine::KeyCode::F1)) ResetProgress();
}

void InputSystem::BroadcastInput() {
    float h = 0;
    float v = 0;
    if (customJoystick) {
        h = customJoystick->Horizontal();
        v = customJoystick->Vertical();
    }
    if (game->IsInteracting) {
        if (customJoystick) customJoystick->SetAlpha(0);
        // The event is still raised during an interaction, so a listener is told 0, 0 instead of
        // being left with the axes of the frame before.
        h = 0;
        v = 0;
    } else if (customJoystick) {
        customJoystick->SetAlpha(1);
    }
    OnInputReceived.Raise(h, v);
}

void InputSystem::ResetInput() {
    if (customJoystick) customJoystick->ResetPointer();
}

void InputSystem::ResetProgress() {
    player->TutorialStage = 0;
    Tavrin::Bootstrap::SaveGame();
    if (ItemsSystem::i) ItemsSystem::i->SetItem(ItemType::Salary, 0, false);
    // The storage and upgrade restores pad these lists again when the scene starts; without their
    // loaders the lists are emptied here the same way.
    if (auto* storages = dynamic_cast<LoadingStoragesSystem*>(Tavrin::Bootstrap::systems.Find(typeid(LoadingStoragesSystem))))
        storages->ResetData();
    else
        EmptySlots(player->StorageData);
    if (auto* upgrades = dynamic_cast<LoadingUpgradesSystem*>(Tavrin::Bootstrap::systems.Find(typeid(LoadingUpgradesSystem))))
        upgrades->ResetData();
    else
        EmptySlots(player->UpgradeData);
    // The restart comes last, so the scene starts from the record that was just emptied and saved.
    Tavrin::Bootstrap::GameRestart(0);
}

void InputComponent::Awake() {
    moveComponent = Engine::Ref<MoveComponent>(GetComponent<MoveComponent>());
}

void InputComponent::OnEnable() {
    // Removing first keeps a repeated enable from registering the handler twice.
    InputSystem::OnInputReceived.Remove(this, &InputComponent::OnInputReceived);
    InputSystem::OnInputReceived.Add(this, &InputComponent::OnInputReceived);
}

void InputComponent::OnDisable() {
    InputSystem::OnInputReceived.Remove(this, &InputComponent::OnInputReceived);
}

void InputComponent::OnInputReceived(float h, float v) {
    if (moveComponent) moveComponent->SetMovement(h, v);
}
