/*
 * Checks how configuration text becomes typed nodes and how later patches reach them. Text is
 * parsed into a property tree, and a request for a node deserializes the matching sub-tree and
 * shares the result while somebody holds it. Updates change the tree and, if the node agrees, the
 * live node as well. Several tests keep a node alive on purpose, because sharing, replacement and
 * in-place patching can be seen only against an existing object.
 */
#include "sdk/core/config/Config.h"

#include "engine/io/Resources.h"
#include "sdk/core/config/ConfigTools.h"
#include "sdk/core/config/DiagnosticsConfig.h"
#include "sdk/core/json/Json.h"
#include "sdk/core/config/ServicesFacadeConfigNode.h"
#include "tests/sdk/core/config/ConfigFixture.h"
#include "tests/testkit/LogCapture.h"

using namespace Velmora;
using namespace Velmora::Config;
using SdkCoreTests::OtherNode;
using SdkCoreTests::TestNode;

namespace {

class ConfigNodes : public SdkCoreTests::ConfigFixture {
protected:
    // Loading also looks for a stored patch in the data directory. The fixture's directory starts
    // empty, so the tree holds just the given text.
    std::shared_ptr<Config::Config> Load(const std::string& text) {
        return ConfigTools::LoadConfigFromText(text);
    }
};

TEST_F(ConfigNodes, AMissingKeyGivesOneSharedDefaultWhileItIsHeld) {
    Testkit::LogCapture log;
    auto config = Load("{}");
    auto first = config->GetConfigNode<TestNode>();
    auto second = config->GetConfigNode<TestNode>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->level, 3);
    // Two requests gave one message, so the second was served with the node already made.
    EXPECT_EQ(log.Count(Engine::LogSeverity::Info), 1);
    EXPECT_TRUE(log.Contains("Could not find property tree data under test. Defaulting values!"));
    // Both holders must go before the default is freed. The cache does not keep it alive, so the
    // next request builds a new one and logs a second time.
    first.reset();
    second.reset();
    EXPECT_NE(config->GetConfigNode<TestNode>(), nullptr);
    EXPECT_EQ(log.Count(Engine::LogSeverity::Info), 2);
}

TEST_F(ConfigNodes, ASubTreeGivesOneSharedNodeUntilItIsFreedOrAskedForAsAnotherType) {
    Testkit::LogCapture log;
    // The part lists s alone, so a keeps its default of 1 beside the new "y".
    auto config = Load(R"({"test":{"level":7,"part":{"s":"y"}}})");
    auto node = config->GetConfigNode<TestNode>();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->level, 7);
    EXPECT_EQ(node->part.a, 1);
    EXPECT_EQ(node->part.s, "y");
    EXPECT_EQ(config->GetDeserializedPropertyTree<TestNode>("test"), node);

    auto other = config->GetDeserializedPropertyTree<OtherNode>("test");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->level, 7);
    EXPECT_TRUE(
        log.Contains("Requested property tree as type 'Test.OtherNode' is incompatible with instance cache "
                     "(type 'Test.TestNode')"));
    // The other type took the cache entry; the first node is no longer handed out.
    EXPECT_EQ(config->GetDeserializedPropertyTree<OtherNode>("test"), other);
}

TEST_F(ConfigNodes, AReplacedSubTreeIsReadAfreshEvenWhileTheOldNodeLives) {
    auto config = Load(R"({"test":{"level":7}})");
    auto node = config->GetConfigNode<TestNode>();
    // Repetition gives a new tree the chance to land at the address of a freed one, where a cache
    // that compared addresses alone would return a stale node.
    for (int round = 0; round < 20; ++round) {
        config->RemovePropertyTree("test");
        auto fresh = std::make_shared<PropertyTree>();
        // Property values are kept as text and converted when the node is read.
        fresh->AddProperty("level", std::to_string(round));
        config->AddPropertyTree("test", fresh);
        auto again = config->GetConfigNode<TestNode>();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->level, round);
    }
    EXPECT_EQ(node->level, 7);
}

TEST_F(ConfigNodes, APatchChangesTheLiveNodeInPlaceAndTellsIt) {
    Testkit::LogCapture log;
    auto config = Load(R"({"test":{"level":7,"values":[1,2]}})");
    auto node = config->GetConfigNode<TestNode>();
    int raised = 0;
    node->UpdatedExternally.Add([&] { ++raised; });
    // Traced over the node: level goes from 7 to 8, and the null turns name into an empty string.
    // Index 3 stretches the list [1,2] to four entries, filling the gap with 0. Of the part, a
    // changes and s stays. The entry "nothing" matches no field and is logged.
    auto patch = Serialization::Json::Json::GetPropertyTreeFromJson(
        R"({"test":{"level":8,"name":null,"values":{"3":9},"part":{"a":5},"nothing":1}})");
    config->Update(*patch);
    EXPECT_EQ(node->level, 8);
    EXPECT_EQ(node->name, "");
    EXPECT_EQ(node->values, (std::vector<int>{1, 2, 0, 9}));
    EXPECT_EQ(node->part.a, 5);
    EXPECT_EQ(node->part.s, "x");
    // One notification covers the whole patch, however many fields it changed.
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(node->contentUpdates, 1);
    EXPECT_TRUE(log.Contains("Could not find field `nothing` for object of type <TestNode>"));
    EXPECT_EQ(config->GetProperty("test/level")->Value(), "8");
}

TEST_F(ConfigNodes, PatchesAreBoundedAndRespectTheNodesWish) {
    Testkit::LogCapture log;
    auto config = Load(R"({"test":{"level":7}})");
    auto node = config->GetConfigNode<TestNode>();
    config->Update(
        *Serialization::Json::Json::GetPropertyTreeFromJson(R"({"test":{"values":{"100000000":1}}})"));
    // Honouring that index would need more than a hundred million elements, so the list keeps its
    // default content.
    EXPECT_EQ(node->values, (std::vector<int>{1}));
    EXPECT_TRUE(log.Contains("The list will not be updated!"));

    // "null" on a value field, as counter-patches write it: the value a new node has.
    config->Update(*Serialization::Json::Json::GetPropertyTreeFromJson(R"({"test":{"level":null}})"));
    EXPECT_EQ(node->level, 3);

    node->wantsUpdates = false;
    config->Update(*Serialization::Json::Json::GetPropertyTreeFromJson(R"({"test":{"level":11}})"));
    EXPECT_EQ(node->level, 3);
    // The node refused the update and still has 3, yet the tree took 11. Tree and live node can
    // therefore differ once a node declines updates.
    EXPECT_EQ(config->GetProperty("test/level")->Value(), "11");
}

TEST_F(ConfigNodes, TheShippedConfigurationMatchesTheBuildHashAndReadsAsItsNodes) {
    Testkit::LogCapture log;
    std::optional<std::string> text = ConfigTools::LoadConfigText();
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text, Engine::Resources::LoadText("Core/config"));
    EXPECT_TRUE(ConfigTools::IsConfigFileUnchanged());
    EXPECT_EQ(ConfigTools::GetConfigHash().size(), 32u);
    // One added space is enough to fail, so the hash covers the exact text and not its meaning.
    EXPECT_FALSE(ConfigTools::ValidateHash(*text + " "));

    auto config = Load(*text);
    auto facade = config->GetConfigNode<ServicesFacadeConfigNode>();
    // A node built without any configuration is the yardstick, so a default changed in code
    // without the shipped file, or the other way round, fails here.
    auto defaults = std::make_shared<ServicesFacadeConfigNode>();
    ASSERT_NE(facade, nullptr);
    EXPECT_EQ(facade->initializeCoreAutomatically, defaults->initializeCoreAutomatically);
    EXPECT_EQ(facade->remoteConfigHandlerTypeName, defaults->remoteConfigHandlerTypeName);
    EXPECT_EQ(facade->waitForRemoteConfig, defaults->waitForRemoteConfig);
    EXPECT_TRUE(facade->ignoredInitializationFailureTypes.empty());
    EXPECT_EQ(config->GetProperty("servicesFacade/servicesConfig/loopHostServiceType")->Value(), "");
    EXPECT_TRUE(config->GetConfigNode<DiagnosticsConfig>()->throwExceptions);
    EXPECT_EQ(log.Count(Engine::LogSeverity::Error), 0);
    EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), 0);
}

} // namespace
