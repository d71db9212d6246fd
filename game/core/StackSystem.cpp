/*
 * Turns each change report of a StackComponent into events and a floating count label. A report
 * enters UpdateInformation, which remembers the stack and hands on to UpdateStackCounter for the
 * text, the height tween and the emptied or filled events. OnUpdate then places the label on
 * screen from the tweened height, so it does nothing until OnInit has found the stack, the camera
 * and the label. The count comes from the last reported stack, the position from stackToTrack.
 */
#include "game/core/StackSystem.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "framework/core/Bootstrap.h"
#include "framework/data/GameData.h"
#include "framework/data/PlayerData.h"
#include "game/core/ItemComponent.h"
#include "game/core/PlayerComponent.h"
#include "game/core/StackComponent.h"
#include "game/core/UiTweens.h"

#include <string>

void StackSystem::OnInit() {
    PlayerComponent* player = game ? game->PlayerComponent.Get() : nullptr;
    if (!player) {
        Engine::Transform* at = game ? game->PlayerTransform.Get() : nullptr;
        player = at ? at->GetComponent<PlayerComponent>() : nullptr;
    }
    StackComponent* tracked = player ? player->GetStack() : nullptr;
    // Before the input system has written the record: the enabled stack of the player.
    for (StackComponent* stack : StackComponent::Hashset)
        if (!tracked && stack->IsPlayerStack()) tracked = stack;
    stackToTrack = Engine::Ref<StackComponent>(tracked);
    mainCamera = Engine::Ref<Engine::Camera>(Engine::Camera::main());
    if (counterTrasform) {
        counterText = Engine::Ref<Engine::Text>(counterTrasform->GetComponentInChildren<Engine::Text>(true));
        counterRect = Engine::Ref<Engine::RectTransform>(counterTrasform->GetComponentInChildren<Engine::RectTransform>(true));
    }
    // The capacity boost hides the label for its length; kept for the life of the scene.
    PlayerComponent::OnStackCounterShown.Remove(this, &StackSystem::OnCounterShown);
    // Removed first, so a repeated OnInit does not leave the handler registered twice.
    PlayerComponent::OnStackCounterShown.Add(this, &StackSystem::OnCounterShown);
}

void StackSystem::Subscribe(bool isSubbing) {
    StackComponent::OnStackChanged.Remove(this, &StackSystem::UpdateInformation);
    if (isSubbing) StackComponent::OnStackChanged.Add(this, &StackSystem::UpdateInformation);
}

void StackSystem::OnCounterShown(bool shown) {
    if (shown)
        ShowStackCounter();
    else
        HideStackCounter();
}

StackComponent* StackSystem::ReportedStack() const {
    return playerStack ? playerStack.Get() : stackToTrack.Get();
}

void StackSystem::SetCounterShown(bool shown) {
    if (counterTrasform) counterTrasform->gameObject().SetActive(shown);
}

// A null or empty stack raises no picked event. After a null report ReportedStack falls back to
// stackToTrack, so the label still has a count to show.
void StackSystem::UpdateInformation(StackComponent* stack) {
    playerStack = Engine::Ref<StackComponent>(stack);
    if (stack && stack->GetCount() > 0) OnPlayerStackPicked.Raise(stack->GetTopItem());
    UpdateStackCounter();
}

void StackSystem::UpdateStackCounter() {
    StackComponent* stack = ReportedStack();
    // While the counter is switched off, the updated, emptied and filled events are not raised
    // either.
    if (!isCounterEnabled || !stack) return;
    if (stack->GetCount() == 0) {
        SetCounterShown(false);
        OnPlayerStackEmptied.Raise();
        OnPlayerStackUpdated.Raise();
        return;
    }
    OnPlayerStackUpdated.Raise();
    std::string text = std::to_string(stack->GetCount()) + "/" + std::to_string(stack->GetCapacity());
    SetCounterShown(true);
    // The running height tween ends before the next one starts; otherwise two tweens would write
    // curHeight in the same frames.
    Engine::Tweens::Kill(*this);
    Engine::Tweens::To([this] { return curHeight; }, [this](float h) { curHeight = h; }, stack->GetLastItemPos().y, 0.2f,
                       this);
    // The filled event comes with the text: 19 of 20 reads "19/20", 20 of 20 reads "MAX".
    if (stack->IsFull()) {
        text = "MAX";
        OnPlayerStackFilled.Raise();
    }
    if (counterText) counterText->SetText(text);
    if (counterRect) UiTweens::RewindAndPunchScale(*counterRect, 0.25f, 0.3f, 6, 2);
}

void StackSystem::OnUpdate() {
    if (!counterRect || !stackToTrack || !mainCamera) return;
    Engine::Vector3 at = stackToTrack->transform().position() + Engine::Vector3(0, curHeight, 0) + addPosition;
    const Engine::Vector3 screen = mainCamera->WorldToScreenPoint(at);
    // Only x and y come from the projection; the label keeps its own z.
    counterRect->SetPosition({screen.x, screen.y, counterRect->position().z});
}

void StackSystem::ShowStackCounter() {
    // The flag goes first because UpdateStackCounter returns at once without it. With an empty
    // stack that call hides the label again.
    isCounterEnabled = true;
    SetCounterShown(true);
    UpdateStackCounter();
}

void StackSystem::HideStackCounter() {
    isCounterEnabled = false;
    SetCounterShown(false);
}

void StackSystem::DebugStack() {
    if (!playerStack || !player) return;
    player->StackData.clear();
    for (const auto& item : playerStack->GetContents())
        player->StackData.emplace_back(item->GetScriptableItem());
    Tavrin::Bootstrap::SaveGame();
}
