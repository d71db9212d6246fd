#pragma once

#include "engine/io/Application.h"
#include "engine/threads/Task.h"
#include "platform/native/NativeRegistry.h"
#include "platform/plugins/DefaultPlugins.h"
#include "platform/plugins/FakePlugin.h"
#include "sdk/core/locator/Core.h"
#include "sdk/core/logging/Log.h"
#include "sdk/core/host/NativeProxyUtility.h"
#include "sdk/core/locator/ReflectionUtility.h"
#include "sdk/core/config/RegisterConfigTypes.h"
#include "sdk/core/locator/RegisterCoreTypes.h"
#include "sdk/core/host/RegisterHostTypes.h"
#include "sdk/core/host/ThreadUtility.h"
#include "sdk/services/RegisterServicesTypes.h"
#include "sdk/services/metadata/SystemLocaleProvider.h"
#include "sdk/services/text/FontUtility.h"
#include "tests/testkit/LogCapture.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestWorld.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <stdlib.h>
#include <string>
#include <thread>

namespace ServicesTests {

// A test world whose registry holds the service core, its loop host and the services layer; a content
// and data directory of its own for the configuration; a native registry current for the test, holding
// the default plug-ins. The
// locator starts only when a test calls Start, with the configuration the test wrote.
class ServicesFixture : public ::testing::Test {
protected:
    ServicesFixture() {
        std::filesystem::create_directories(root / "content/resources/Core");
        Engine::Application::Configure({root / "content", root / "data"});
        native.MakeCurrent();
        // Every plug-in the services reach, with its default behaviour; a test replaces the ones it scripts.
        Platform::Plugins::InstallDefaultPlugins(native);
        Velmora::Utility::ThreadUtility::ResetForTests();
        Velmora::Utility::ThreadUtility::SetMainThreadId();
        Velmora::Native::NativeProxyUtility::ResetForTests();
        Velmora::Metadata::SystemLocaleProvider::ResetForTests();
        Velmora::Core::ResetForTests();
    }
    ~ServicesFixture() override {
        native.Reset(); // joins the plug-ins' threads first
        Velmora::Core::ResetForTests();
        Velmora::Utility::ThreadUtility::ResetForTests();
        Velmora::Native::NativeProxyUtility::ResetForTests();
        Velmora::Metadata::SystemLocaleProvider::ResetForTests();
        Velmora::Utility::FontUtility::ResetForTests();
        Engine::Fonts::SetBuiltinResolverForTests(nullptr);
        Velmora::Log::ResetForTests();
        Velmora::Utility::ReflectionUtility::SetRegistry(nullptr);
        Engine::Application::Configure({});
    }

    // Types a test registers before the services layer's (so they are found first) and after it.
    virtual void RegisterEarlyTypes(Engine::TypeRegistry&) {}
    virtual void RegisterTestTypes(Engine::TypeRegistry&) {}

    void SetUp() override {
        Engine::TypeRegistry& registry = world.registry();
        Velmora::RegisterCoreTypes(registry);
        Velmora::Config::RegisterConfigTypes(registry);
        Velmora::Host::RegisterHostTypes(registry);
        RegisterEarlyTypes(registry);
        Velmora::RegisterServicesTypes(registry);
        RegisterTestTypes(registry);
        Velmora::Utility::ReflectionUtility::SetRegistry(&registry);
        // Without logging classes in the registry the log writes everything to the engine's log.
        Velmora::Log::ResetForTests();
    }

    // The configuration text; the locator never starts by itself.
    void WriteConfig(const std::string& nodes) {
        std::string text = R"({"servicesFacade": {"initializeCoreAutomatically": false)" + servicesFacadeExtra + "}";
        if (!nodes.empty()) text += ", " + nodes;
        std::ofstream(root / "content/resources/Core/config.json") << text << "}";
    }
    bool Start() {
        std::optional<bool> result;
        Velmora::Core::Initialize([&](bool ok) { result = ok; });
        return result.value_or(false);
    }
    // A fresh locator reading the configuration again.
    void Restart(const std::string& nodes) {
        Velmora::Core::ResetForTests();
        WriteConfig(nodes);
        ASSERT_TRUE(Start()) << [&] {
            std::string all;
            for (auto& l : log.lines())
                all += l + "\n";
            return all;
        }();
    }

    template <class T> std::shared_ptr<T> Install(Platform::Plugins::PluginScript script) {
        auto plugin = std::make_shared<T>();
        plugin->SetScript(script);
        native.Install(plugin);
        return plugin;
    }

    // Frames with real time passing, for replies that come from plug-in threads.
    bool Pump(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            world.StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    template <class T> bool Finish(const Engine::Task<T>& task) {
        return Pump([&] { return task.IsCompleted(); });
    }

    // More members of "servicesFacade", such as R"(, "servicesConfig": {...})".
    std::string servicesFacadeExtra;
    Testkit::TempDir root{"bankfloor-services"};
    Testkit::LogCapture log;
    Testkit::TestWorld world;
    Platform::Native::NativeRegistry native;
};

} // namespace ServicesTests
