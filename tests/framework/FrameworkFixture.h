#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflection/TypeRegistry.h"
#include "framework/RegisterFrameworkTypes.h"
#include "framework/core/Bootstrap.h"
#include "framework/core/GameStateInstaller.h"
#include "framework/core/GameStateSetuper.h"
#include "framework/core/InjectionsInstaller.h"
#include "framework/data/PlayerDataInstaller.h"
#include "framework/ui/FadingScreenUI.h"
#include "framework/ui/UIManager.h"
#include "tests/testkit/LogCapture.h"
#include "tests/testkit/TestWorld.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace FrameworkTests {

using Tavrin::EGamestate;

// Every hook call of the test systems, in order: "Name.OnInit", "Name.OnUpdate" ...
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// A game system with every hook, recording its calls under its object's name.
class HookedSystem : public Tavrin::GameSystem,
                     public Tavrin::IIniting,
                     public Tavrin::IUpdating,
                     public Tavrin::IFixedUpdating,
                     public Tavrin::IDisposing {
public:
    void OnInit() override { Calls().push_back(gameObject().name() + ".OnInit"); }
    void OnUpdate() override {
        Calls().push_back(gameObject().name() + ".OnUpdate");
        if (onUpdate) onUpdate();
    }
    void OnFixedUpdate() override { Calls().push_back(gameObject().name() + ".OnFixedUpdate"); }
    void OnDispose() override { Calls().push_back(gameObject().name() + ".OnDispose"); }
    std::function<void()> onUpdate;
};
// Distinct classes, since a scene holds one system per class.
template <int N> class SystemN : public HookedSystem {};
class Hookless : public Tavrin::GameSystem {};

// Scene building and the framework's process-wide state, for fixtures of either test world.
struct FrameworkParts {
    static void Reset() {
        Tavrin::Bootstrap::ResetForTests();
        Tavrin::UIManager::ResetForTests();
        FadingScreenUI::i = nullptr;
        Calls().clear();
    }

    // The recorded calls of one hook since the last look, e.g. Take(".OnUpdate").
    static std::vector<std::string> Take(const std::string& hook) {
        std::vector<std::string> out, rest;
        for (auto& c : Calls())
            (c.size() >= hook.size() && c.compare(c.size() - hook.size(), hook.size(), hook) == 0 ? out : rest)
                .push_back(c);
        Calls() = rest;
        return out;
    }
    // Every recorded call but the fixed-step ones (whose count depends on the frame step).
    static std::vector<std::string> TakeCalls() {
        Take(".OnFixedUpdate");
        return std::exchange(Calls(), {});
    }

    template <class T> static void RegisterSystem(Engine::TypeRegistry& reg, const char* name) {
        reg.Class<T>(name).template Base<Tavrin::GameSystem>();
    }

    // A setuper with the given systems as children (one object each, named after the system).
    struct StateSetup {
        EGamestate type;
        std::vector<EGamestate> allowed;
        bool restarting = false;
        std::vector<EGamestate> begin = {};
        std::vector<EGamestate> end = {};
        std::vector<EGamestate> screens = {};
    };
    static Tavrin::GameStateSetuper& AddState(const StateSetup& setup) {
        Engine::GameObject& go = Engine::GameObject::Create("State " + Tavrin::ToString(setup.type));
        auto& s = go.AddComponent<Tavrin::GameStateSetuper>();
        s.type = setup.type;
        s.allowedTransitions = setup.allowed;
        s.isRestarting = setup.restarting;
        s.useAdditionalStates = !setup.begin.empty() || !setup.end.empty();
        s.additionalStatesInTheBegining = setup.begin;
        s.additionalStatesInTheEnd = setup.end;
        s.useAdditionalScreens = !setup.screens.empty();
        s.additionalScreens = setup.screens;
        return s;
    }
    template <class T> static T& AddSystem(Tavrin::GameStateSetuper& state, const std::string& name) {
        Engine::GameObject& go = Engine::GameObject::Create(name);
        go.transform().SetParent(&state.transform());
        return go.AddComponent<T>();
    }
    // Bootstrap and the installers; `order` is the start order.
    static Tavrin::GameStateInstaller& AddFramework(std::vector<EGamestate> order) {
        Engine::GameObject& go = Engine::GameObject::Create("Framework");
        auto& installer = go.AddComponent<Tavrin::GameStateInstaller>();
        installer.gameStatesOrder = std::move(order);
        go.AddComponent<Tavrin::PlayerDataInstaller>();
        go.AddComponent<Tavrin::InjectionsInstaller>();
        go.AddComponent<Tavrin::Bootstrap>();
        return installer;
    }

};

// A test world holding the framework's classes, with the framework's process-wide state reset.
class FrameworkFixture : public ::testing::Test, public FrameworkParts {
protected:
    FrameworkFixture() {
        Tavrin::RegisterFrameworkTypes(tw.registry());
        RegisterTestSystems(tw.registry());
        Reset();
    }
    ~FrameworkFixture() override { Reset(); }

    static void RegisterTestSystems(Engine::TypeRegistry& reg) {
        RegisterSystem<SystemN<1>>(reg, "Tests.System1");
        RegisterSystem<SystemN<2>>(reg, "Tests.System2");
        RegisterSystem<SystemN<3>>(reg, "Tests.System3");
        RegisterSystem<SystemN<4>>(reg, "Tests.System4");
        RegisterSystem<SystemN<5>>(reg, "Tests.System5");
        RegisterSystem<HookedSystem>(reg, "Tests.HookedSystem");
        RegisterSystem<Hookless>(reg, "Tests.Hookless");
    }

    Testkit::LogCapture log;
    Testkit::TestWorld tw;
};

} // namespace FrameworkTests
