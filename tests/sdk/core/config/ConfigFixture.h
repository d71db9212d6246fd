/*
 * Supplies configuration tests with two node types and an isolated environment: a separate type
 * registry, settings held in memory and a temporary data directory. The constructor hands these to
 * global access points, and the destructor detaches them again. Tests go through those globals,
 * and use the file helpers to plant or inspect what the configuration code stores.
 */
#pragma once

#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/PlayerPrefs.h"
#include "sdk/core/config/ConfigNode.h"
#include "sdk/core/locator/ReflectionUtility.h"
#include "sdk/core/config/RegisterConfigTypes.h"
#include "tests/testkit/TempDir.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace SdkCoreTests {

// A nested object whose defaults matter: a configuration that sets just s must leave a at 1.
struct NodePart {
    int a = 1;
    std::string s = "x";
};

// A configuration node of the tests' own, under the key "test".
class TestNode : public Velmora::Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "test";

    int level = 3;
    std::string name = "n";
    std::vector<int> values{1};
    NodePart part;
    // Neither this nor contentUpdates is registered as a field, so configuration text and patches
    // cannot reach them; the tests set and read them directly.
    bool wantsUpdates = true;
    int contentUpdates = 0;

    std::string Key() const override { return ConfigKey; }
    bool WantsExternalUpdates() const override { return wantsUpdates; }
    void OnContentExternallyUpdated() override { ++contentUpdates; }
};

// Shares the field name level with TestNode but has another default, so a sub-tree read as this
// type shows whether its value really arrived. Having no ConfigKey, it is requested with an
// explicit path.
class OtherNode : public Velmora::Config::ConfigNode {
public:
    int level = 9;
    std::string Key() const override { return "other"; }
};

// The configuration's types and the tests' nodes in a registry of their own, an in-memory settings
// store and an empty data directory.
class ConfigFixture : public ::testing::Test {
protected:
    ConfigFixture() {
        Velmora::Config::RegisterConfigTypes(registry);
        registry.Class<NodePart>("Test.NodePart").Field("a", &NodePart::a).Field("s", &NodePart::s);
        registry.Class<TestNode>("Test.TestNode")
            .Base<Velmora::Config::ConfigNode>()
            .Field("level", &TestNode::level)
            .Field("name", &TestNode::name)
            .Field("values", &TestNode::values)
            .Field("part", &TestNode::part);
        registry.Class<OtherNode>("Test.OtherNode")
            .Base<Velmora::Config::ConfigNode>()
            .Field("level", &OtherNode::level);
        Velmora::Utility::ReflectionUtility::SetRegistry(&registry);
        Engine::PlayerPrefs::SetStore(settings);
        Engine::Application::Configure({{}, dataDir.path()});
    }
    // The globals are cleared here because the registry and the data directory are members and are
    // destroyed right after this body.
    ~ConfigFixture() override {
        Engine::Application::Configure({});
        Engine::PlayerPrefs::SetStore(nullptr);
        Velmora::Utility::ReflectionUtility::SetRegistry(nullptr);
    }

    std::string ReadData(const char* name) const {
        // The marker keeps a file that is absent apart from one that is empty.
        return Engine::FileSystem::ReadFile(dataDir / name).value_or("<missing>");
    }
    // A failed assertion leaves this helper but not the test that called it.
    void WriteData(const char* name, const std::string& text) const {
        ASSERT_TRUE(Engine::FileSystem::WriteFileAtomic(dataDir / name, text));
    }

    Engine::TypeRegistry registry;
    std::shared_ptr<Engine::MemorySettingsStore> settings = std::make_shared<Engine::MemorySettingsStore>();
    Testkit::TempDir dataDir;
};

} // namespace SdkCoreTests
