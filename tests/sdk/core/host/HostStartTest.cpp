#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/io/Application.h"
#include "sdk/core/config/RegisterConfigTypes.h"
#include "sdk/core/host/ILoopHostService.h"
#include "sdk/core/host/NativeProxyUtility.h"
#include "sdk/core/host/RegisterHostTypes.h"
#include "sdk/core/host/ThreadUtility.h"
#include "sdk/core/locator/Core.h"
#include "sdk/core/locator/CoreBootstrap.h"
#include "sdk/core/locator/ReflectionUtility.h"
#include "sdk/core/locator/RegisterCoreTypes.h"
#include "sdk/core/logging/ILoggerConfiguratorService.h"
#include "sdk/core/logging/RegisterLoggingTypes.h"
#include "tests/testkit/LogCapture.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestWorld.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

// The locator starts the real logger configurator and loop host from their registrations; stopping
// takes down the objects the service core made and nothing else the game keeps across loads.
TEST(HostStartTest, TheLocatorStartsTheLoggerConfiguratorThenTheLoopHostAndStopsOnlyWhatItMade) {
    Testkit::LogCapture log;
    const Testkit::TempDir root;
    // Every severity passes, so the start's own lines show the order.
    root.Write(
        "content/resources/Core/config.json",
        R"({"logger": {"releaseBuildFilterSettings": {"outputType": "Velmora.FilteredLogger.Output.EngineOutput",
                                                      "typeFilter": 2147483647},
                       "devBuildFilterSettings": {"outputType": "Velmora.FilteredLogger.Output.EngineOutput",
                                                  "typeFilter": 2147483647}}})");
    Engine::Application::Configure({root / "content", root / "data"});
    Velmora::Core::ResetForTests();
    Velmora::Utility::ThreadUtility::ResetForTests();
    {
        Testkit::TestWorld world;
        Engine::TypeRegistry registry;
        Velmora::RegisterCoreTypes(registry);
        Velmora::Config::RegisterConfigTypes(registry);
        Velmora::FilteredLogger::RegisterLoggingTypes(registry);
        Velmora::Host::RegisterHostTypes(registry);
        Velmora::Utility::ReflectionUtility::SetRegistry(&registry);

        Velmora::CoreBootstrap::Install(world.world());
        world.LoadScene([](Engine::Scene&) {});
        EXPECT_TRUE(Velmora::Core::IsInitialized());
        auto host = Velmora::Core::LoopHost();
        auto logger = Velmora::Core::LoggerConfigurator();
        ASSERT_NE(host, nullptr);
        ASSERT_NE(logger, nullptr);
        EXPECT_TRUE(host->IsInitialized());
        EXPECT_TRUE(logger->IsInitialized());
        EXPECT_EQ(Velmora::Core::GetService<Velmora::Host::ILoopHostService>(), host);
        const auto lines = log.lines();
        auto position = [&](const std::string& text) {
            return std::find_if(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.find(text) != std::string::npos; });
        };
        EXPECT_LT(position("LoggerConfiguratorService"), position("Velmora.Host.LoopHostService"));

        // The host object drains the service core's queue each frame.
        ASSERT_NE(Engine::GameObject::Find("LoopHost"), nullptr);
        bool ran = false;
        std::thread([&] {
            Velmora::Utility::ThreadUtility::ExecuteOnMainThread([&] { ran = true; });
        }).join();
        world.StepFrames(1);
        EXPECT_TRUE(ran);

        Engine::GameObject& kept = world.Create("KeptByTheGame");
        world.world().DontDestroyOnLoad(kept);
        Velmora::Native::NativeProxyUtility::NativeProxyParent();
        EXPECT_EQ(Engine::GameObject::Find("LoopHost")->transform().parent(),
                  &Velmora::Core::RootObject().transform());
        Velmora::Core::Deinitialize();
        world.StepFrames(1);
        EXPECT_NE(Engine::GameObject::Find("KeptByTheGame"), nullptr);
        for (const char* made : {"Core", "LoopHost", "NativeProxyParent"})
            EXPECT_EQ(Engine::GameObject::Find(made), nullptr) << made;
        Velmora::Native::NativeProxyUtility::ResetForTests();

        Velmora::Core::ResetForTests();
        Velmora::Utility::ReflectionUtility::SetRegistry(nullptr);
    }
    Velmora::Utility::ThreadUtility::ResetForTests();
    Engine::Application::Configure({});
}

} // namespace
