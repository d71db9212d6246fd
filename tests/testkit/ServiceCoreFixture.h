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
// (RegisterLayerTypes), the default plug-ins in a native registry of the test running on the world's
// clock, the remote configuration scripted by the test (remoteConfig), the analytics events captured
// (analytics), the player's privacy and analytics consent already given, and a content and data
// directory of the test's own holding the configuration. SetUp loads an empty scene, from whose hook
// the service core starts, and runs one frame.
class ServiceCoreFixture : public ::testing::Test {
protected:
    ServiceCoreFixture();
    ~ServiceCoreFixture() override;

    void SetUp() override;

    // Types of the test, registered after every layer's.
    virtual void RegisterTestTypes(Engine::TypeRegistry& registry) { (void)registry; }
    // The configuration text the service core reads; by default the shipped one.
    virtual std::string Configuration() const { return ShippedConfiguration(); }
    std::string ShippedConfiguration() const;

    // The shipped content directory; scenes load from there, the configuration from root.
    const std::filesystem::path shippedContent;
    TempDir root{"bankfloor-servicecore"};
    LogCapture log;
    TestWorld world;
    Platform::Native::NativeRegistry natives;
    std::shared_ptr<ScriptedRemoteConfig> remoteConfig = std::make_shared<ScriptedRemoteConfig>();
    AnalyticsCapture analytics{root.path() / "data"};
};

} // namespace Testkit
