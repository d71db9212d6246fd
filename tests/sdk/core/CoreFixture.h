/*
 * Builds and tears down the process-wide state that the service core depends on, so that tests do
 * not see each other's services, logger or thread settings. The constructor registers the core's
 * types in the test world's registry and points the reflection utility at it. Start then writes a
 * configuration file under the temporary root and initializes the core from it.
 */
#pragma once

#include "engine/io/Application.h"
#include "sdk/core/activity/RegisterActivityTypes.h"
#include "sdk/core/config/RegisterConfigTypes.h"
#include "sdk/core/host/RegisterHostTypes.h"
#include "sdk/core/host/ThreadUtility.h"
#include "sdk/core/input/RegisterInputTypes.h"
#include "sdk/core/locator/Core.h"
#include "sdk/core/locator/ReflectionUtility.h"
#include "sdk/core/locator/RegisterCoreTypes.h"
#include "sdk/core/logging/Log.h"
#include "tests/testkit/LogCapture.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestWorld.h"

#include <gtest/gtest.h>
#include <string>

namespace CoreTests {

using Velmora::Core;

// The service core with its loop host, input and activity services, started by Start with the
// configuration nodes a test gives.
class CoreFixture : public ::testing::Test {
protected:
    CoreFixture() {
        Engine::Application::Configure({root.path() / "content", root.path() / "data"});
        Velmora::Utility::ThreadUtility::ResetForTests();
        Velmora::Utility::ThreadUtility::SetMainThreadId();
        Core::ResetForTests();
        Engine::TypeRegistry& registry = world.registry();
        Velmora::RegisterCoreTypes(registry);
        Velmora::Config::RegisterConfigTypes(registry);
        Velmora::Host::RegisterHostTypes(registry);
        Velmora::Input::RegisterInputTypes(registry);
        Velmora::RegisterActivityTypes(registry);
        Velmora::Utility::ReflectionUtility::SetRegistry(&registry);
        Velmora::Log::ResetForTests();
    }
    // Runs before the members are destroyed, so the core is reset while the world and its registry
    // still exist, and the reflection utility lets go of the registry before it disappears.
    ~CoreFixture() override {
        Core::ResetForTests();
        Velmora::Utility::ThreadUtility::ResetForTests();
        Velmora::Log::ResetForTests();
        Velmora::Utility::ReflectionUtility::SetRegistry(nullptr);
        Engine::Application::Configure({});
    }
    // The text is pasted in after the servicesFacade node, so it must be empty or begin with a
    // comma, as in `, "inputConfig": {...}`.
    void Start(const std::string& nodes) {
        root.Write("content/resources/Core/config.json",
                   R"({"servicesFacade": {"initializeCoreAutomatically": false})" + nodes + "}");
        bool ok = false;
        // The result is checked without stepping a frame, so initialization has to report before
        // this call returns.
        Core::Initialize([&](bool result) { ok = result; });
        ASSERT_TRUE(ok);
    }

    Testkit::TempDir root;
    Testkit::LogCapture log;
    Testkit::TestWorld world;
};

} // namespace CoreTests
