/*
 * Assembles a complete bank scene in memory, so tests run the real framework without a scene file.
 * Build clears the framework's static state, then loads a scene holding the framework object, the
 * Gameplay state, the canvas and whatever the test's callback adds, and finally steps it. The raw
 * pointers kept here refer to objects in that scene and stay null until Build runs. A test must
 * also point probe at one of its systems before it reads the player or game records, because both
 * are reached through it.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/Bootstrap.h"
#include "framework/core/GameStateInstaller.h"
#include "framework/core/GameStateSetuper.h"
#include "framework/core/InjectionsInstaller.h"
#include "framework/data/GameConfig.h"
#include "framework/data/GameData.h"
#include "framework/data/PlayerData.h"
#include "framework/data/PlayerDataInstaller.h"
#include "framework/pooling/PoolingSystem.h"
#include "framework/ui/UIManager.h"
#include "game/core/ItemPanelUI.h"
#include "game/core/ItemsScreenUI.h"
#include "tests/testkit/ServiceCoreFixture.h"

#include <functional>
#include <string>

namespace GameTests {

// The service core (or a fixture built on it, such as the advertising layer's) and a bank scene
// built in code: the framework, one Gameplay state whose systems the test adds, a canvas with the
// items screen (panel template, holder, stack-full label).
template <class Base> class GameFixtureOn : public Base {
protected:
    // What derived fixtures call their base, whichever service fixture it stands on.
    using GameFixture = GameFixtureOn;

    // The body runs before any member or the base's world is destroyed, so the statics are reset
    // while the scene still exists.
    ~GameFixtureOn() override { ResetStatics(); }

    static void ResetStatics() {
        Tavrin::Bootstrap::ResetForTests();
        Tavrin::UIManager::ResetForTests();
        Tavrin::Pooling::PoolingSystem::ResetForTests();
    }

    // `populate` adds systems (AddSystem) and objects; the scene then starts and runs two frames.
    void Build(const std::function<void()>& populate) {
        // Resetting here as well as in the destructor gives the new scene fresh statics whatever
        // ran before it.
        ResetStatics();
        this->world.LoadScene([&](Engine::Scene&) {
            auto& go = Engine::GameObject::Create("Framework");
            go.AddComponent<Tavrin::GameStateInstaller>().gameStatesOrder = {Tavrin::EGamestate::Gameplay};
            go.AddComponent<Tavrin::PlayerDataInstaller>();
            go.AddComponent<Tavrin::InjectionsInstaller>();
            go.AddComponent<Tavrin::Bootstrap>().config = Engine::Ref<Tavrin::GameConfig>(&config);
            gameplay = &Engine::GameObject::Create("Gameplay").AddComponent<Tavrin::GameStateSetuper>();
            gameplay->type = Tavrin::EGamestate::Gameplay;
            // The canvas and the Gameplay state come before the callback, because callbacks look
            // the canvas up by name and AddSystem dereferences gameplay.
            BuildCanvas();
            if (populate) populate();
        }, "Bank");
        // Subscribing after the load means that saves raised while the scene is being built are
        // not counted.
        Tavrin::Bootstrap::OnSaveEvent.Add([this] { ++saves; });
        this->world.StepFrames(2);
    }

    // Call it from the populate callback or later, since gameplay is null before that. Systems
    // become children of the Gameplay object in call order, and that order matters to systems
    // whose delay depends on their sibling position.
    template <class T> T& AddSystem(const std::string& name) {
        auto& go = Engine::GameObject::Create(name);
        go.transform().SetParent(&gameplay->transform());
        return go.AddComponent<T>();
    }

    // An interface element under `parent`.
    static Engine::GameObject& AddUi(const std::string& name, Engine::Transform& parent) {
        auto& go = Engine::GameObject::CreateWith<Engine::RectTransform>(name);
        go.transform().SetParent(&parent);
        return go;
    }

    // Takes the parent first and the name second, the reverse of AddUi, and returns the text
    // component instead of its object.
    static Engine::Text& AddText(Engine::Transform& parent, const std::string& name) {
        auto& go = Engine::GameObject::CreateWith<Engine::RectTransform>(name);
        go.transform().SetParent(&parent);
        return go.AddComponent<Engine::Text>();
    }

    // Both accessors dereference without a check, so probe must be set and the scene built before
    // the first call.
    Tavrin::PlayerData& Player() { return *Tavrin::GameSystemAccess::Player(*probe); }
    Tavrin::GameData& Game() { return *Tavrin::GameSystemAccess::Game(*probe); }

    Tavrin::GameConfig config;
    Tavrin::GameStateSetuper* gameplay = nullptr;
    ItemsScreenUI* itemsScreen = nullptr;
    Engine::GameObject* panelTemplate = nullptr;
    // Any system of the scene, through which the tests read the injected records.
    Tavrin::GameSystem* probe = nullptr;
    // Runs on for the whole test; compare it with a value taken earlier to see whether one step
    // saved.
    int saves = 0;

private:
    void BuildCanvas() {
        auto& canvas = Engine::GameObject::CreateWith<Engine::RectTransform>("Canvas");
        canvas.AddComponent<Tavrin::UIManager>();
        auto& screenObject = Engine::GameObject::CreateWith<Engine::RectTransform>("ItemsScreen");
        screenObject.transform().SetParent(&canvas.transform());
        itemsScreen = &screenObject.AddComponent<ItemsScreenUI>();
        itemsScreen->type = Tavrin::EGamestate::ItemsShared;
        auto& content = Engine::GameObject::CreateWith<Engine::RectTransform>("Content");
        content.transform().SetParent(&screenObject.transform());
        auto& holder = Engine::GameObject::CreateWith<Engine::RectTransform>("Currencies");
        holder.transform().SetParent(&content.transform());
        itemsScreen->itemHolder = Engine::Ref<Engine::Transform>(&holder.transform());
        Engine::Text& label = AddText(content.transform(), "MaxStackText");
        itemsScreen->maxTextTransform = Engine::Ref<Engine::RectTransform>(label.rectTransform());

        auto& templates = Engine::GameObject::Create("Templates");
        // The parent is switched off before the template is attached, so the template keeps its
        // own active flag yet stays out of the running scene.
        templates.SetActive(false);
        panelTemplate = &Engine::GameObject::CreateWith<Engine::RectTransform>("ItemPanel");
        panelTemplate->transform().SetParent(&templates.transform());
        auto& panel = panelTemplate->AddComponent<ItemPanelUI>();
        panel.labelText = Engine::Ref<Engine::Text>(&AddText(panelTemplate->transform(), "Amount"));
        itemsScreen->itemPanelTemplate = Engine::Ref<Engine::GameObject>(panelTemplate);
    }
};

using GameFixture = GameFixtureOn<Testkit::ServiceCoreFixture>;

} // namespace GameTests
