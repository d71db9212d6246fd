/*
 * Runs the logger together with the configuration system: a config.json is written to a temporary
 * content directory, a loader turns its "logger" node into an output configuration, and the logger
 * filters by it. The tests cover a full node with a later patch, a configuration without the node,
 * and lines logged while the configuration is still being loaded. Configuration cache, loader,
 * settings store and type registry are static state, so the fixture sets them up and resets them
 * around each test.
 */
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/PlayerPrefs.h"
#include "sdk/core/config/ConfigTools.h"
#include "sdk/core/config/RegisterConfigTypes.h"
#include "sdk/core/locator/ReflectionUtility.h"
#include "sdk/core/locator/RegisterCoreTypes.h"
#include "sdk/core/logging/Log.h"
#include "sdk/core/logging/Logger.h"
#include "sdk/core/logging/LoggerConfiguratorOutputLoader.h"
#include "sdk/core/logging/LoggerConfiguratorService.h"
#include "sdk/core/logging/RegisterLoggingTypes.h"
#include "tests/testkit/LogCapture.h"
#include "tests/testkit/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using namespace Velmora::FilteredLoggerConfigurator;
using Velmora::FilteredLogger::Logger;
using Velmora::FilteredLogger::Severity;

// The shipped configuration as a content directory of its own, with the service core's types.
class LoggerConfiguratorTest : public ::testing::Test {
protected:
    // The registry is filled before it is handed over, and the caches are reset after the
    // directories are set, so the next load reads from this test's own root.
    void SetUp() override {
        Velmora::RegisterCoreTypes(registry);
        Velmora::Config::RegisterConfigTypes(registry);
        Velmora::FilteredLogger::RegisterLoggingTypes(registry);
        Velmora::Utility::ReflectionUtility::SetRegistry(&registry);
        // Settings such as the stored patch hash stay in memory and go away with the fixture.
        Engine::PlayerPrefs::SetStore(settings);
        Engine::FileSystem::EnsureDirectory(root / "content/resources/Core");
        Engine::Application::Configure({root / "content", root / "data"});
        Velmora::Config::ConfigTools::ResetConfigCache();
        LoggerConfiguratorOutputLoader::ResetForTests();
    }
    // Undoes the setup roughly backwards: loader and configuration cache go first, while registry
    // and settings still exist, and the static pointers are cleared before the members behind them
    // are destroyed.
    void TearDown() override {
        LoggerConfiguratorOutputLoader::ResetForTests();
        Velmora::Config::ConfigTools::ResetConfigCache();
        Engine::Application::Configure({});
        Engine::PlayerPrefs::SetStore(nullptr);
        Velmora::Utility::ReflectionUtility::SetRegistry(nullptr);
    }
    // A failed ASSERT_TRUE returns from this helper only; the calling test is marked as failed but
    // carries on without the file.
    void WriteConfig(const std::string& text) {
        ASSERT_TRUE(Engine::FileSystem::WriteFileAtomic(root / "content/resources/Core/config.json", text));
    }

    Engine::TypeRegistry registry;
    std::shared_ptr<Engine::MemorySettingsStore> settings = std::make_shared<Engine::MemorySettingsStore>();
    Testkit::TempDir root;
    Testkit::LogCapture log;
};

TEST_F(LoggerConfiguratorTest, LoggerNodeFromTheConfigurationReplacesTheBuiltInOutputAndFollowsPatches) {
    // Severity filters are bit sets and may be given as a number or a name: 1 is Info, 2 Warning
    // and 4 Error, so the release value 6 means Warning and Error. The two build settings differ
    // on purpose, to show which one is applied.
    WriteConfig(R"({"logger": {
        "releaseBuildFilterSettings": {"outputType": "FilteredLogger.Output.EngineOutput", "typeFilter": 6,
                                       "autogenerateCategories": true},
        "devBuildFilterSettings": {"outputType": "Velmora.FilteredLogger.Output.ConsoleOutput", "typeFilter": 1},
        "predefinedCategories": {"name": "Predefined Categories", "categories": [{"category": "Velmora"}]},
        "customCategories": [{"category": "Game.Shop", "logTypeFilter": "Error"}],
        "groupedCategories": [{"name": "g", "categories": [{"category": "Velmora.Assets", "minimumPriority": 3}]}]
    }})");
    auto loader = std::make_shared<LoggerConfiguratorOutputLoader>();
    Logger logger({loader});

    std::shared_ptr<LoggerConfiguratorConfigNode> node = LoggerConfiguratorOutputLoader::LoadedNode();
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(logger.AutogenerateCategories());
    auto outputs = logger.OutputConfigurations();
    ASSERT_EQ(outputs.size(), 1u); // the node disables the built-in output
    // The same object is expected, not an equal copy, because a later patch alters this node in
    // place and the logger has to see it.
    EXPECT_EQ(outputs[0]->config, node);
    EXPECT_EQ(outputs[0]->typeFilter, Severity::Warning | Severity::Error);
    EXPECT_EQ(outputs[0]->outputClassName,
              "Velmora.FilteredLogger.Output.EngineOutput"); // found by its former name
    // Predefined, custom, then grouped; the logger puts the deepest first.
    std::vector<std::string> order;
    for (const auto& c : *node->Categories())
        order.push_back(c.category);
    EXPECT_EQ(order, (std::vector<std::string>{"Velmora", "Game.Shop", "Velmora.Assets"}));
    // "Game.Shop" and "Velmora.Assets" both have two parts and so come before "Velmora"; between
    // the two, the order of the list above is kept.
    EXPECT_EQ(outputs[0]->sortedCategories[0].category, "Game.Shop");
    EXPECT_EQ(outputs[0]->sortedCategories[0].logTypeFilter, Severity::Error);
    EXPECT_EQ(outputs[0]->sortedCategories[1].minimumPriority, 3u);
    // Only the release settings count on the device; missing settings keep their defaults.
    EXPECT_EQ(node->devBuildFilterSettings.typeFilter, Severity::Info);
    EXPECT_EQ(node->editorFilterSettings.outputType, "Velmora.FilteredLogger.Output.EngineOutput");
    EXPECT_TRUE(node->Validate());
    // The file gave this type by its former name, "FilteredLogger.Output.EngineOutput"; the node
    // itself now holds the current name, not just the logger's entry.
    EXPECT_EQ(node->releaseBuildFilterSettings.outputType, "Velmora.FilteredLogger.Output.EngineOutput");

    LoggerConfiguratorService service;
    EXPECT_EQ(service.LoggerOutputConfig(), node);
    bool started = false;
    // Subscribed before Initialize(), because the event is raised during that call; the flag is
    // checked right after it, with no waiting.
    service.InitializationSucceeded().Add([&] { started = true; });
    service.Initialize();
    EXPECT_TRUE(started);
    EXPECT_TRUE(service.IsInitialized());

    // A patch changes the node in place; the logger drops it and processes it again, rules included.
    Velmora::Config::ConfigTools::ApplyPatch(
        R"({"logger": {"releaseBuildFilterSettings": {"typeFilter": 4}, "customCategories": [{"logTypeFilter": 7}]}})",
        false, *Velmora::Config::ConfigTools::LoadConfig());
    // Fetched again, since the earlier list describes the configuration as it was processed before
    // the patch.
    outputs = logger.OutputConfigurations();
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(outputs[0]->config, node);
    EXPECT_EQ(outputs[0]->typeFilter, Severity::Error);
    // The patch entry names no category. It is merged into the first custom entry, so "Game.Shop"
    // keeps its name while its filter goes from Error to 7, which is all severities.
    EXPECT_EQ(outputs[0]->sortedCategories[0].category, "Game.Shop");
    EXPECT_EQ(outputs[0]->sortedCategories[0].logTypeFilter, Severity::All);
}

TEST_F(LoggerConfiguratorTest, MissingNodeGivesTheReleaseDefaults) {
    // The configuration is present but has no "logger" entry; the loader must still supply one, so
    // the built-in output, which would let Info through, is not used.
    WriteConfig(R"({"diagnostics": {}})");
    Logger logger({std::make_shared<LoggerConfiguratorOutputLoader>()});
    auto outputs = logger.OutputConfigurations();
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(outputs[0]->typeFilter, Severity::Warning | Severity::Error);
    EXPECT_TRUE(outputs[0]->sortedCategories.empty());
    // Warnings and errors reach the engine log, information does not.
    log.Clear();
    for (Severity s : {Severity::Info, Severity::Warning, Severity::Error})
        logger.Log(Velmora::FilteredLogger::LogMessage::Text("m"), 0, s, std::source_location::current());
    EXPECT_EQ(log.Count(Engine::LogSeverity::Info), 0);
    EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), 1);
    EXPECT_EQ(log.Count(Engine::LogSeverity::Error), 1);
}

// A line logged by the first load of the configuration builds the logger only once the load is done:
// its loader then follows that same configuration, and the line is written once.
TEST_F(LoggerConfiguratorTest, ALineOfTheFirstLoadBuildsTheLoggerOnTheLoadedConfiguration) {
    // 2147483647 has every bit below the sign bit set, so no severity is filtered out, whichever
    // of the two build settings applies.
    const std::string logger = R"("logger": {
        "releaseBuildFilterSettings": {"outputType": "Velmora.FilteredLogger.Output.EngineOutput", "typeFilter": 2147483647},
        "devBuildFilterSettings": {"outputType": "Velmora.FilteredLogger.Output.EngineOutput", "typeFilter": 2147483647}})";
    struct Case {
        const char* name;
        bool config;
        const char* line;
    };
    const Case cases[] = {
        {"missing configuration", false, "Local config not found"},
        {"malformed stored patch", true, "Stored config patch is corrupted and was discarded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three keep static state. If one were left from the previous case, the load below
        // would no longer be a first load or would find a logger already built.
        Velmora::Config::ConfigTools::ResetConfigCache();
        LoggerConfiguratorOutputLoader::ResetForTests();
        Velmora::Log::ResetForTests();
        log.Clear();
        // Removing a file that does not exist is not an error, which the first case depends on.
        std::filesystem::remove(root / "content/resources/Core/config.json");
        if (c.config) {
            WriteConfig("{" + logger + "}");
            Engine::FileSystem::EnsureDirectory(root / "data");
            // The JSON breaks off after the colon, so parsing the stored patch must fail.
            ASSERT_TRUE(Engine::FileSystem::WriteFileAtomic(root / "data/lastPatch.json", R"({"n":)"));
            // The stored hash is taken after the configuration file has been written, so that it
            // matches this configuration and the broken patch is taken up rather than passed over
            // as belonging to another one.
            Engine::PlayerPrefs::SetString(Velmora::Config::ConfigTools::PatchedConfigHashKey,
                                           Velmora::Config::ConfigTools::GetConfigHash());
        }
        auto config = Velmora::Config::ConfigTools::LoadConfig();
        ASSERT_NE(config, nullptr);
        // The same object must come back: logging during the load must not have started a second
        // load that replaced it.
        EXPECT_EQ(Velmora::Config::ConfigTools::LoadConfig(), config);
        int written = 0;
        for (const std::string& line : log.lines())
            written += line.find(c.line) != std::string::npos ? 1 : 0;
        // Zero would mean that the line was lost while no logger existed yet, and two that it was
        // written once more after the load.
        EXPECT_EQ(written, 1);
        // Only this case has a "logger" node. Comparing the pointers shows that the loader follows
        // the node inside the returned configuration and not one from a separate load.
        if (c.config)
            EXPECT_EQ(LoggerConfiguratorOutputLoader::LoadedNode(),
                      config->GetDeserializedPropertyTree<LoggerConfiguratorConfigNode>(
                          LoggerConfiguratorConfigNode::ConfigKey));
    }
    // Drops the logger built in the last round before the fixture takes down the registry and
    // configuration it was built from.
    Velmora::Log::ResetForTests();
}

} // namespace
