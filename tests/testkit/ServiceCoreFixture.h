#pragma once

#include "platform/native/NativeRegistry.h"
#include "tests/testkit/AnalyticsCapture.h"
#include "tests/testkit/LogCapture.h"
#include "tests/testkit/ScriptedRemoteConfig.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestWorld.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace Testkit {

// A test world with the service core started as the program starts it: every layer's types
// (RegisterLayerTypes), the default plug-ins in a native registry of its own running on the world's
// clock, the remote configuration scripted by the test (remoteConfig), the analytics events captured
// (analytics), and a content and data directory of its own holding the configuration. Start loads an
// empty scene, from whose hook the service core starts, and runs half a second of frames
// (settleSeconds), so the plug-ins' answers to the start are in. One at a time per process (the service core
// is static).
class ServiceCore {
public:
    ServiceCore();
    virtual ~ServiceCore();
    ServiceCore(const ServiceCore&) = delete;
    ServiceCore& operator=(const ServiceCore&) = delete;

    // False when the service core did not start (the log says why).
    bool Start();

    // Types of the test, registered after every layer's.
    virtual void RegisterTestTypes(Engine::TypeRegistry& registry) { (void)registry; }
    // The configuration text the service core reads; by default the shipped one.
    virtual std::string Configuration() const { return ShippedConfiguration(); }
    std::string ShippedConfiguration() const;

    // The player's privacy and analytics consent is stored before the start, so no popup asks.
    bool grantConsent = true;
    // Unscaled seconds Start runs after the service core started.
    double settleSeconds = 0.5;
    // The shipped content directory; scenes load from there, the configuration from root.
    const std::filesystem::path shippedContent;
    TempDir root{"bankfloor-servicecore"};
    LogCapture log;
    TestWorld world;
    Platform::Native::NativeRegistry natives;
    std::shared_ptr<ScriptedRemoteConfig> remoteConfig = std::make_shared<ScriptedRemoteConfig>();
    AnalyticsCapture analytics{root.path() / "data"};
};

// The same as a test fixture: SetUp starts it with consent given.
class ServiceCoreFixture : public ::testing::Test, public ServiceCore {
protected:
    void SetUp() override { ASSERT_TRUE(Start()) << "the service core did not start; see the log"; }
};

} // namespace Testkit
