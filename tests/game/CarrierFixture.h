#pragma once

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/GrabComponent.h"
#include "game/core/ItemComponent.h"
#include "game/core/MoveComponent.h"
#include "game/core/PlayerComponent.h"
#include "game/core/StackComponent.h"

#include <string>
#include <vector>

namespace GameTests {

// Carriers and items built in code: a carrier has movement, an audio source, a hold point, a grab
// box and, unless told otherwise, a model whose animator offers "IsCarrying" and "Breathing" on two
// layers.
struct Carriers {
    Engine::AnimatorController controller;

    Carriers() {
        Engine::AnimatorControllerParameter carrying;
        carrying.name = "IsCarrying";
        carrying.type = Engine::AnimatorControllerParameterType::Bool;
        controller.parameters = {carrying};
        controller.layers = {{"Base", {"Idle", "Breathing"}, "Idle"}, {"Arms", {"Hold", "Breathing"}, "Hold"}};
    }

    StackComponent& Make(const std::string& name, int capacity, bool animated = true, bool player = false, float speed = 6) {
        // Built inactive, so that its parts wake (and are found) once all of them exist.
        auto& go = Engine::GameObject::Create(name);
        go.SetActive(false);
        go.AddComponent<Engine::AudioSource>().playOnAwake = false;
        go.AddComponent<MoveComponent>().speed = speed;
        auto& stack = go.AddComponent<StackComponent>();
        if (player) go.AddComponent<PlayerComponent>();
        stack.capacity = capacity;
        Child(go, "Hold").AddComponent<HoldpointComponent>();
        Child(go, "Grab").AddComponent<Engine::BoxCollider>().isTrigger = true;
        go.transform().Find("Grab")->gameObject().AddComponent<GrabComponent>();
        if (animated) Child(go, "Model").AddComponent<Engine::Animator>().controller = Engine::Ref<Engine::AnimatorController>(&controller);
        go.SetActive(true);
        return stack;
    }

    static ItemComponent& Item(ItemType type = ItemType::Cash, const std::string& name = "Item") {
        auto& go = Engine::GameObject::Create(name);
        auto& item = go.AddComponent<ItemComponent>();
        item.itemType = type;
        item.takeSound = Engine::AudioClip("take", 0.2f);
        Child(go, "Model");
        return item;
    }

    static Engine::GameObject& Child(Engine::GameObject& parent, const std::string& name) {
        auto& go = Engine::GameObject::Create(name);
        go.transform().SetParent(&parent.transform(), false);
        return go;
    }

    // The plays of the world's audio journal after `from` entries.
    static std::vector<Engine::PlayedClip> Plays(size_t from = 0) {
        const auto& entries = Engine::AudioModule::Of(Engine::World::Current()).journal().entries();
        return {entries.begin() + static_cast<std::ptrdiff_t>(std::min(from, entries.size())), entries.end()};
    }
    static size_t PlayCount() { return Engine::AudioModule::Of(Engine::World::Current()).journal().entries().size(); }
};

} // namespace GameTests
