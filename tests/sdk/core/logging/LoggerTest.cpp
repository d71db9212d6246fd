/*
 * Tests the filtering logger in isolation, with a fake loader, configuration and output in place
 * of the real ones. A loader supplies a configuration, the configuration names an output class and
 * rules, and a message reaches the output if the deepest rule matching its caller's category, or
 * else the type filter, lets it through. The caller's category is derived from the function name
 * in the source location, which is why helper functions sit in namespaces of their own. The later
 * tests go through the static facade and the message formatter; the facade keeps its logger
 * between tests and has to be reset.
 */
#include "sdk/core/logging/Logger.h"

#include "sdk/core/logging/Log.h"
#include "sdk/core/locator/ReflectionUtility.h"
#include "tests/testkit/LogCapture.h"

#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <source_location>
#include <string>
#include <vector>

namespace {

using namespace Velmora::FilteredLogger;
using Config::CategoryConfig;

// Owns a copy of the text, because the string_view passed to an output need not stay valid after
// the call.
struct Entry {
    std::string text;
    uint32_t priority;
    Severity severity;
};

// Collects what reaches it; every configuration naming it shares one instance, as the logger does.
class RecordingOutput : public Output::ILoggerOutput {
public:
    // Drops the context object and forwards, so both overloads are recorded in one place and a
    // message counts once.
    void Log(std::string_view message, uint32_t priority, Severity severity, const Engine::Object*) override {
        Log(message, priority, severity);
    }
    void Log(std::string_view message, uint32_t priority, Severity severity) override {
        std::lock_guard lock(mutex);
        entries.push_back({std::string(message), priority, severity});
    }
    // Hands over what has been recorded and leaves the list empty, so each call returns just the
    // messages since the previous one. Tests also call it to discard earlier messages.
    std::vector<Entry> Take() {
        std::lock_guard lock(mutex);
        return std::exchange(entries, {});
    }
    std::mutex mutex;
    std::vector<Entry> entries;
};

// The settings are public fields that a test may change at any time; to have a change processed,
// it raises the loader's event or adds the configuration again.
class TestConfig : public Config::ILoggerOutputConfig {
public:
    // With no value, Categories() returns null, which is a different answer from an empty list.
    std::optional<std::vector<CategoryConfig>> rules;
    Severity filter = EverySeverity;
    bool disablesBuiltIn = true;
    std::string outputName = "Test.RecordingOutput";
    std::shared_ptr<RecordingOutput> output = std::make_shared<RecordingOutput>();

    // The pointer leads into this object, so it holds only as long as the rules are neither reset
    // nor replaced.
    const std::vector<CategoryConfig>* Categories() override { return rules ? &*rules : nullptr; }
    Severity TypeFilter() override { return filter; }
    // The factory captures a shared pointer and returns the same output each time, so a test can
    // read through `output` what the logger wrote. An empty name gives an empty class, the case
    // the logger refuses.
    Config::OutputClass OutputProviderType() override {
        if (outputName.empty()) return {};
        return {outputName, [out = output] { return std::static_pointer_cast<Output::ILoggerOutput>(out); }};
    }
    bool DisableBuiltInOutput() override { return disablesBuiltIn; }
};

class TestLoader : public ILoggerOutputConfigLoader {
public:
    explicit TestLoader(ConfigPtr config = nullptr, bool autogenerate = true)
        : config(config), autogenerate(autogenerate) {}
    Engine::Event<ConfigPtr, ConfigPtr>& LoggerOutputConfigChangedFrom() override { return changed; }
    bool AutogenerateCategories() override { return autogenerate; }
    ConfigPtr Load() override { return config; }
    ConfigPtr config;
    bool autogenerate;
    // The first argument is the new configuration, the second the one it replaces.
    Engine::Event<ConfigPtr, ConfigPtr> changed;
};

LogMessage Text(const char* text) {
    return LogMessage::Text(text);
}
std::vector<Logger::LoaderPtr> NoLoaders() {
    return {};
}

} // namespace

// Callers in namespaces of their own, so their messages carry those categories.
namespace Velmora::Assets {
struct AssetsService {
    static void Initialize(Logger& logger, Severity severity, uint32_t priority) {
        // current() is evaluated in this function, so the message gets the categories "Velmora",
        // "Velmora.Assets" and so on down to the function name. Log() takes the priority before
        // the severity, the reverse of this helper.
        logger.Log(LogMessage::Text("assets"), priority, severity, std::source_location::current());
    }
};
} // namespace Velmora::Assets
namespace Velmora::Localization {
struct LocalizationService {
    static void Load(Logger& logger, Severity severity, uint32_t priority) {
        logger.Log(LogMessage::Text("localization"), priority, severity, std::source_location::current());
    }
};
} // namespace Velmora::Localization
namespace Game::Shop {
struct Till {
    static void Buy(Logger& logger, Severity severity, uint32_t priority) {
        logger.Log(LogMessage::Text("shop"), priority, severity, std::source_location::current());
    }
    // Passes no location: the facade's defaulted source_location parameter is filled in at the
    // call site, so the category is this function and not the facade.
    static void Facade() { Velmora::Log::Warning("through the facade"); }
};
} // namespace Game::Shop

namespace {

class LoggerTest : public ::testing::Test {
protected:
    // The type filter takes Warning and Error and applies where no rule matches. The rules go one,
    // two and three names deep, so a caller can match several; the last one also demands a
    // priority of at least 5.
    std::shared_ptr<TestConfig> MakeConfig() {
        auto config = std::make_shared<TestConfig>();
        config->filter = Severity::Warning | Severity::Error;
        config->rules = std::vector<CategoryConfig>{
            {"Velmora", EverySeverity, 0, false},
            {"Velmora.Assets", Severity::Error, 0, false},
            {"Velmora.Localization.LocalizationService", EverySeverity, 5, false},
        };
        return config;
    }
    Testkit::LogCapture engineLog;
};

TEST_F(LoggerTest, AcceptanceFollowsTypeFilterDeepestCategoryAndPriority) {
    enum Caller { Assets, Localization, Shop };
    struct Row {
        Caller caller;
        Severity severity;
        uint32_t priority;
        bool accepted;
    };
    const Row rows[] = {
        {Assets, Severity::Warning, 0, false}, // Velmora.Assets (Error only) is deeper than Velmora
        {Assets, Severity::Error, 0, true},
        {Localization, Severity::Warning, 4, false}, // below the rule's minimum priority
        {Localization, Severity::Warning, 5, true},
        {Localization, Severity::Error, 9, true},
        {Shop, Severity::Warning, 0, true}, // no rule for the caller: the type filter decides
        {Shop, Severity::Info, 0, false},
        {Assets, Severity::Info, 7, false},
        {Shop, static_cast<Severity>(3), 0, true}, // shares the Warning bit
    };
    auto config = MakeConfig();
    Logger logger({std::make_shared<TestLoader>(config)});
    for (const Row& row : rows) {
        switch (row.caller) {
        case Assets:
            Velmora::Assets::AssetsService::Initialize(logger, row.severity, row.priority);
            break;
        case Localization:
            Velmora::Localization::LocalizationService::Load(logger, row.severity, row.priority);
            break;
        case Shop:
            Game::Shop::Till::Buy(logger, row.severity, row.priority);
            break;
        }
        // Take() empties the output after each row, so a row is judged by its own message alone.
        EXPECT_EQ(config->output->Take().size(), row.accepted ? 1u : 0u)
            << "caller " << row.caller << ", severity " << static_cast<int>(row.severity) << ", priority "
            << row.priority;
    }
    // The built-in output was replaced, so the engine log saw none of it.
    EXPECT_TRUE(engineLog.lines().empty());

    // Without generated categories the rules cannot match, and the type filter alone decides.
    logger.SetAutogenerateCategories(false);
    // The same call as in the first row, which was refused there. Now the rule for
    // "Velmora.Assets" is out of play and Warning is in the type filter.
    Velmora::Assets::AssetsService::Initialize(logger, Severity::Warning, 0);
    EXPECT_EQ(config->output->Take().size(), 1u);
}

TEST_F(LoggerTest, CategoriesComeFromTheCallersSignature) {
    struct Row {
        const char* signature;
        std::vector<std::string> categories;
    };
    // Categories are growing prefixes of the qualified name, joined with dots. Return type,
    // parameters, template arguments, trailing qualifiers and lambda parts are cut off first. A
    // name of just two parts gives the first alone ("Shop"), a free function gives nothing, and
    // neither do the logger's own functions, as they are not the real caller.
    const Row rows[] = {
        {"void Velmora::Assets::AssetsService::Initialize()",
         {"Velmora", "Velmora.Assets", "Velmora.Assets.AssetsService",
          "Velmora.Assets.AssetsService.Initialize"}},
        {"static void Shop::Buy(int, const std::string&)", {"Shop"}},
        {"int main()", {}},
        {"std::vector<std::__cxx11::basic_string<char> > Velmora::Utility::Lister<T>::List() const [with T = "
         "int]",
         {"Velmora", "Velmora.Utility", "Velmora.Utility.Lister", "Velmora.Utility.Lister.List"}},
        {"Velmora::Web::Request::Send(std::function<void()>)::<lambda(int)>",
         {"Velmora", "Velmora.Web", "Velmora.Web.Request", "Velmora.Web.Request.Send"}},
        {"static void Velmora::Log::Warning(const M&, std::source_location) [with M = char [5]]", {}},
        {"void Velmora::FilteredLogger::Logger::Warn(std::string)", {}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Logger::CategoriesOf(row.signature), row.categories) << row.signature;
}

TEST_F(LoggerTest, ConstructionWithoutLoadersOrConfigurations) {
    Logger none(NoLoaders());
    EXPECT_TRUE(none.AutogenerateCategories());
    ASSERT_EQ(none.OutputConfigurations().size(), 1u);
    EXPECT_EQ(none.OutputConfigurations()[0], none.BuiltInOutputConfiguration());
    // Null although the built-in output is in use: no configuration has been added to this logger
    // yet.
    EXPECT_EQ(none.DefaultOutputConfiguration(), nullptr);
    for (Severity s : {Severity::Info, Severity::Warning, Severity::Error})
        EXPECT_TRUE(none.CanDisplayLog(0, s, std::source_location::current()));

    // The loader asks for generated categories but has no configuration to offer, and the flag
    // ends up false; with no loaders at all it stays true, as above.
    Logger empty({std::make_shared<TestLoader>(nullptr, true)});
    EXPECT_FALSE(empty.AutogenerateCategories());
    EXPECT_TRUE(empty.CanDisplayLog(0, Severity::Info, std::source_location::current()));

    // The built-in engine output writes each message once, also when given an absent context.
    none.Log(Text("once"), 0, Severity::Warning, nullptr, std::source_location::current());
    // The value 3 combines Info and Warning. The built-in output writes nothing for such a mix, so
    // "once" remains the only line.
    none.Log(Text("combined"), 0, static_cast<Severity>(3), std::source_location::current());
    EXPECT_EQ(engineLog.lines(), std::vector<std::string>{"once"});
}

TEST_F(LoggerTest, AddingAndRemovingConfigurationsSwapsTheBuiltInOutput) {
    Logger logger(NoLoaders());
    auto config = MakeConfig();
    logger.AddConfig(config);
    ASSERT_EQ(logger.OutputConfigurations().size(), 1u);
    EXPECT_EQ(logger.OutputConfigurations()[0]->config, config);
    EXPECT_EQ(logger.DefaultOutputConfiguration()->config, config);
    EXPECT_FALSE(logger.CanDisplayLog(0, Severity::Info, std::source_location::current()));

    // Discards anything written so far, so that the next Take() holds just the warning about the
    // repeated configuration.
    config->output->Take();
    logger.AddConfig(config); // warned through the logger, whose output is now the configured one
    auto warned = config->output->Take();
    ASSERT_EQ(warned.size(), 1u);
    EXPECT_EQ(warned[0].text, "You are trying to load already loaded config.");
    EXPECT_EQ(logger.OutputConfigurations().size(), 1u);

    // A second configuration naming the same output class shares its instance.
    auto beside = std::make_shared<TestConfig>();
    beside->disablesBuiltIn = false;
    logger.AddConfig(beside);
    // Two, not three: the new configuration would tolerate the built-in output, but the first one
    // still disables it.
    ASSERT_EQ(logger.OutputConfigurations().size(), 2u);
    // `beside` brings a RecordingOutput of its own, yet the logger uses the one it already has for
    // the name "Test.RecordingOutput".
    EXPECT_EQ(logger.OutputConfigurations()[1]->output, logger.OutputConfigurations()[0]->output);

    logger.RemoveConfig(config);
    auto outputs = logger.OutputConfigurations();
    // Still two: `beside` stays, and the built-in output returns at the end of the list because
    // the configuration that disabled it is gone.
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_EQ(outputs[1], logger.BuiltInOutputConfiguration());
    // The default falls back to the built-in output, not to the remaining configuration.
    EXPECT_EQ(logger.DefaultOutputConfiguration(), logger.BuiltInOutputConfiguration());
    // Adding it again removes the built-in output once more, so the count stays at two with this
    // configuration last.
    logger.AddConfig(config);
    EXPECT_EQ(logger.OutputConfigurations().size(), 2u);
    EXPECT_EQ(logger.OutputConfigurations().back()->config, config);

    // A configuration without a usable output class is refused, and the engine log says so.
    auto orphan = std::make_shared<TestConfig>();
    orphan->outputName.clear();
    engineLog.Clear();
    logger.AddConfig(orphan);
    EXPECT_EQ(logger.OutputConfigurations().size(), 2u);
    EXPECT_EQ(engineLog.Count(Engine::LogSeverity::Warning), 1);
}

TEST_F(LoggerTest, DuplicateCategoriesKeepTheFirstAndWarn) {
    auto config = MakeConfig();
    // Both duplicates carry a different filter from the first rule of that name, so the checks
    // below can tell which one was kept.
    config->rules->push_back({"Velmora.Assets", EverySeverity, 0, false});
    config->rules->push_back({"Velmora", Severity::Error, 0, false});
    Logger logger(NoLoaders());
    logger.AddConfig(config);
    const auto& sorted = logger.OutputConfigurations()[0]->sortedCategories;
    // Five rules shrink to three, ordered by depth: three names, then two, then one.
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0].category, "Velmora.Localization.LocalizationService");
    EXPECT_EQ(sorted[1].category, "Velmora.Assets");
    EXPECT_EQ(sorted[1].logTypeFilter, Severity::Error);
    EXPECT_EQ(sorted[2].category, "Velmora");
    EXPECT_TRUE(engineLog.Contains(
        "contains duplicate categories:\nVelmora.Assets\nVelmora\nFirst found category will "
        "be used and duplicates will be removed."));
}

TEST_F(LoggerTest, LoaderChangeReprocessesTheConfiguration) {
    auto config = MakeConfig();
    auto loader = std::make_shared<TestLoader>(config);
    Logger logger({loader});
    config->filter = Severity::Error;
    // Old and new are the same object, as after a change made in place; the event makes the logger
    // process it afresh and pick up the narrower filter.
    loader->changed.Raise(config, config);
    ASSERT_EQ(logger.OutputConfigurations().size(), 1u);
    // No rule matches this caller, so the type filter decides, and it now takes errors only.
    Game::Shop::Till::Buy(logger, Severity::Warning, 0);
    EXPECT_TRUE(config->output->Take().empty());
    loader->autogenerate = false;
    // Null as the new configuration removes the old one and brings the built-in output back. The
    // loader's autogenerate flag is read again at this point too.
    loader->changed.Raise(nullptr, config);
    EXPECT_EQ(logger.OutputConfigurations()[0], logger.BuiltInOutputConfiguration());
    EXPECT_FALSE(logger.AutogenerateCategories());
}

// The facade finds its loaders in the type registry when it first builds the logger.
class FacadeLoader : public TestLoader {
public:
    // The registry creates the loader through its default constructor, so the configuration has to
    // wait in a static, set before the facade builds its logger.
    static inline std::shared_ptr<TestConfig> config;
    FacadeLoader() : TestLoader(config) {}
};

TEST_F(LoggerTest, FacadeBuildsTheLoggerFromRegisteredLoaders) {
    Engine::TypeRegistry registry;
    registry.Class<ILoggerOutputConfigLoader>("Velmora.FilteredLogger.ILoggerOutputConfigLoader")
        .AsInterface();
    registry.Class<FacadeLoader>("Test.FacadeLoader").Interface<ILoggerOutputConfigLoader>();
    Velmora::Utility::ReflectionUtility::SetRegistry(&registry);
    FacadeLoader::config = MakeConfig();
    FacadeLoader::config->rules->push_back({"Game.Shop.Till.Facade", Severity::Info, 0, false});
    // Discards any logger left from earlier, so the next facade call builds one from the registry
    // and configuration just prepared.
    Velmora::Log::ResetForTests();

    // The type filter would take this warning, but the deepest matching rule is
    // "Game.Shop.Till.Facade", which allows Info alone, so nothing is recorded.
    Game::Shop::Till::Facade();                                     // its own rule takes infos only
    Velmora::Log::WarningFormat("{0} + {1} = {2}", 2, 2.5f, "4.5"); // this test's category: no rule
    auto entries = FacadeLoader::config->output->Take();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text, "2 + 2.5 = 4.5");
    EXPECT_TRUE(Velmora::Log::IsCreated());

    // The logger goes first, then the pointer to the local registry, and last the static
    // configuration, which would otherwise live on after the test.
    Velmora::Log::ResetForTests();
    Velmora::Utility::ReflectionUtility::SetRegistry(nullptr);
    FacadeLoader::config.reset();
}

TEST(MessageArgsTest, CompositeFormatting) {
    struct Row {
        MessageArgs args;
        const char* expected;
    };
    // Four arguments are more than the three inline slots hold; UseParameters in place of a count
    // tells the formatter to read this array.
    const FormatArg many[] = {1, 2, 3, 4};
    // The number after the three slots says how many are in use. At 0 the text is not formatted at
    // all and "{0}" stays as written. "{0,4}" pads 7 on the left to four characters and "{1,-3}"
    // pads "x" on the right to three. In "{{{0}}}" the doubled braces become single ones around
    // the value, giving "{True}".
    const Row rows[] = {
        {{"a {0} b", 5, {}, {}, 1, {}}, "a 5 b"},
        {{"[{0,4}|{1,-3}]", 7, "x", {}, 2, {}}, "[   7|x  ]"},
        {{"{0:F2} {1:D3} {2:N0}", 3.14159, 7, 1234567, 3, {}}, "3.14 007 1,234,567"},
        {{"{{{0}}} {1}", true, 0.1f, {}, 2, {}}, "{True} 0.1"},
        {{"{0} untouched", 1, {}, {}, 0, {}}, "{0} untouched"},
        {{"{3}{2}{1}{0}", {}, {}, {}, MessageArgs::UseParameters, many}, "4321"},
        {{"{0:X4} {1}", 255, -2.5, {}, 2, {}}, "00FF -2.5"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.args.GetMessage(), row.expected) << row.args.format;
    // The engine's formatter: a bad placeholder is an error, not text.
    const MessageArgs beyond{"{0} {1}", 1, {}, {}, 1, {}};
    // With a count of 1 just "{0}" has an argument; the empty second slot does not count, so "{1}"
    // is out of range.
    EXPECT_THROW(beyond.GetMessage(), Engine::FormatException);
}

} // namespace
