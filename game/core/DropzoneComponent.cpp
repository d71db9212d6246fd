/*
 * Maps item types to storages and reports carriers entering and leaving through static events. The
 * trigger handlers don't change the stack list themselves; whoever listens calls AddStack and
 * RemoveStack. The list holds references that may die, so destroyed stacks are weeded out whenever
 * it is read or changed.
 */
#include "game/core/DropzoneComponent.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "game/core/GrabComponent.h"

#include <algorithm>

void DropzoneComponent::Awake() {
    canvas = Engine::Ref<Engine::Canvas>(GetComponentInChildren<Engine::Canvas>(true));
    if (canvas) canvas->SetWorldCamera(Engine::Camera::main());
    dictionary.clear();
    if (storageArray.empty()) Engine::Log::Error("Drop zone " + gameObject().name() + " has no storages");
    for (const auto& storage : storageArray) {
        if (!storage) continue;
        // emplace keeps the existing entry, so the first storage in the array wins and a later one
        // of the same type is reported and left out.
        if (dictionary.emplace(storage->GetItemType(), storage).second) continue;
        Engine::Log::Error("Drop zone " + gameObject().name() + " has two storages of item type " +
                           std::to_string(static_cast<int>(storage->GetItemType())) + "; " + storage->gameObject().name() +
                           " takes nothing here");
    }
}

StackComponent* DropzoneComponent::StackOf(Engine::Collider& other) const {
    auto* grab = other.gameObject().GetComponent<GrabComponent>();
    // Colliders without a grab box are ignored silently; only a grab box lacking a stack is an
    // error.
    if (!grab) return nullptr;
    StackComponent* stack = grab->GetStack();
    if (!stack) Engine::Log::Error("Grab box " + other.gameObject().name() + " has no stack; drop zone " + gameObject().name() + " ignores it");
    return stack;
}

void DropzoneComponent::OnTriggerEnter(Engine::Collider& other) {
    if (StackComponent* stack = StackOf(other)) OnZoneEnter.Raise(this, stack);
}

void DropzoneComponent::OnTriggerExit(Engine::Collider& other) {
    if (StackComponent* stack = StackOf(other)) OnZoneExit.Raise(this, stack);
}

const std::vector<Engine::Ref<StackComponent>>& DropzoneComponent::GetStacks() {
    std::erase_if(stacks, [](const Engine::Ref<StackComponent>& s) { return !s; });
    return stacks;
}

void DropzoneComponent::AddStack(StackComponent* stack) {
    if (!stack) return;
    // This refers to the member vector itself, already pruned. The search is over before
    // emplace_back can reallocate it.
    const auto& current = GetStacks();
    if (std::none_of(current.begin(), current.end(), [stack](const auto& s) { return s.Get() == stack; }))
        stacks.emplace_back(stack);
}

void DropzoneComponent::RemoveStack(StackComponent* stack) {
    // Removing a stack that isn't listed is harmless; dead entries go in the same pass.
    std::erase_if(stacks, [stack](const Engine::Ref<StackComponent>& s) { return !s || s.Get() == stack; });
}
