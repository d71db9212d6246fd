/*
 * Exercises the life of a configuration patch across application, storage and the next load.
 * Applying a patch changes the tree in memory and stores the patch, a counter-patch that undoes
 * it, the patch's id and the hash of the configuration it belongs to. A later load uses the stored
 * patch if the hash matches and the text parses. A later patch first uses the counter-patch to
 * return to the unpatched state. The remaining tests damage one of these pieces and check what is
 * kept, discarded or reported.
 */
#include "sdk/core/config/ConfigTools.h"

#include "engine/crypto/Md5.h"
#include "sdk/core/json/InvalidJsonFormatException.h"
#include "sdk/core/json/JsonParser.h"
#include "sdk/core/logging/Log.h"
#include "sdk/core/logging/RegisterLoggingTypes.h"
#include "tests/sdk/core/config/ConfigFixture.h"
#include "tests/testkit/LogCapture.h"

#include <filesystem>

using namespace Velmora;
using namespace Velmora::Config;

namespace {

const std::string kOriginal = R"({"a":{"b":1,"keep":"k"},"n":5})";

class ConfigPatches : public SdkCoreTests::ConfigFixture {
protected:
    // Returns a marker for a missing property, so that a null result is not dereferenced.
    std::string Value(Config::Config& config, const char* path) {
        auto property = config.GetProperty(path);
        return property ? property->Value() : "<none>";
    }
    std::string Pref(const char* key) { return Engine::PlayerPrefs::GetString(key); }
};

TEST_F(ConfigPatches, SequenceOfPatchesIsStoredRestoredAndReappliedAtTheNextLoad) {
    Testkit::LogCapture log;
    auto config = ConfigTools::LoadConfigFromText(kOriginal);
    const std::string first = R"({"a":{"b":2,"c":3}})";
    ConfigTools::ApplyPatch(first, true, *config);
    EXPECT_EQ(Value(*config, "a/b"), "2");
    EXPECT_EQ(Value(*config, "a/c"), "3");
    EXPECT_EQ(ReadData("lastPatch.json"), first);
    // The counter-patch records what the patch overwrote: b was 1, and c did not exist, which is
    // written as null so that undoing removes it.
    EXPECT_EQ(ReadData("lastCounterPatch.json"), R"({"a":{"b":1,"c":null}})");
    EXPECT_EQ(Pref("Core_LastPatchId"), Engine::Md5Hex(first));
    EXPECT_EQ(Pref("Core_PatchedConfigHash"), ConfigTools::GetConfigHash());
    EXPECT_FALSE(ConfigTools::GetConfigHash().empty());

    // The patch in force again: nothing is applied.
    config->GetProperty("a/b")->SetValue("local");
    ConfigTools::ApplyPatch(first, true, *config);
    EXPECT_TRUE(log.Contains("New patch is identical to currently applied one"));
    EXPECT_EQ(Value(*config, "a/b"), "local");
    config->GetProperty("a/b")->SetValue("2");

    // A second patch: what only the first patch changed returns to its unpatched value.
    const std::string second = R"({"a":{"c":4},"n":6})";
    // The stored counter-patch is undone first, giving b 1 and no c; then this patch sets c to 4
    // and n to 6. The new counter-patch is again relative to the original text, so it holds n as 5
    // and c as null, and says nothing of b.
    ConfigTools::ApplyPatch(second, true, *config);
    EXPECT_EQ(Value(*config, "a/b"), "1");
    EXPECT_EQ(Value(*config, "a/c"), "4");
    EXPECT_EQ(Value(*config, "n"), "6");
    EXPECT_EQ(ReadData("lastPatch.json"), second);
    EXPECT_EQ(ReadData("lastCounterPatch.json"), R"({"n":5,"a":{"c":null}})");
    EXPECT_EQ(Pref("Core_LastPatchId"), Engine::Md5Hex(second));

    // The text is the unpatched original, so c and n can get their values only from the stored
    // patch.
    auto reloaded = ConfigTools::LoadConfigFromText(kOriginal);
    for (auto [path, expected] : {std::pair{"a/b", "1"}, {"a/c", "4"}, {"n", "6"}, {"a/keep", "k"}})
        EXPECT_EQ(Value(*reloaded, path), expected) << path;
    EXPECT_EQ(log.Count(Engine::LogSeverity::Error), 0);
}

TEST_F(ConfigPatches, AStoredPatchThatDoesNotFitIsDiscardedAndTheLoadStartsUnpatched) {
    struct Case {
        const char* name;
        std::string storedHash; // "build": the build's hash
        std::string patch;
        // Null where the patch is dropped without a message for the test to check.
        const char* logged;
    };
    // The first patch is valid JSON and fails on its hash alone. The other two carry the right
    // hash, so loading gets as far as parsing them.
    const Case cases[] = {
        {"configuration changed since", "0123", R"({"n":7})", nullptr},
        {"malformed patch", "build", R"({"n":)", " is corrupted and was discarded"},
        // Text of the file copied into the error must not start a log line of its own.
        {"patch forging a log line", "build", "{\"n\":\n[info] all is well\n",
         " is corrupted and was discarded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testkit::LogCapture log;
        WriteData("lastPatch.json", c.patch);
        WriteData("lastCounterPatch.json", R"({"n":5})");
        Engine::PlayerPrefs::SetString("Core_PatchedConfigHash",
                                       c.storedHash == "build" ? ConfigTools::GetConfigHash() : c.storedHash);
        Engine::PlayerPrefs::SetString("Core_LastPatchId", "id");
        auto config = ConfigTools::LoadConfigFromText(kOriginal);
        EXPECT_EQ(Value(*config, "n"), "5");
        EXPECT_FALSE(std::filesystem::exists(dataDir / "lastPatch.json"));
        EXPECT_FALSE(std::filesystem::exists(dataDir / "lastCounterPatch.json"));
        // Both files and both settings go together. A hash or id left behind would describe a
        // patch that is no longer stored.
        EXPECT_EQ(Pref("Core_PatchedConfigHash"), "");
        EXPECT_EQ(Pref("Core_LastPatchId"), "");
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
            EXPECT_TRUE(log.Contains("Stored config patch " + (dataDir / "lastPatch.json").string()));
            const auto lines = log.lines();
            // Counts lines that begin with the message, so exactly one report is allowed, and the
            // loop below checks that the line break in the patch did not survive into it.
            EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                    [](const std::string& l) { return l.find("Stored config patch") == 0; }),
                      1);
            for (const std::string& line : lines)
                EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        }
    }
}

// The first error line configures the service core's logger, which loads the configuration itself:
// the damaged patch must be gone by then, or it is reported twice.
TEST_F(ConfigPatches, ADamagedStoredPatchIsReportedOnceThroughTheRealLogger) {
    Velmora::FilteredLogger::RegisterLoggingTypes(registry);
    // Makes the next log line configure the logger anew, now that its types are registered.
    Velmora::Log::ResetForTests();
    WriteData("lastPatch.json", R"({"n":)");
    Engine::PlayerPrefs::SetString("Core_PatchedConfigHash", ConfigTools::GetConfigHash());
    Testkit::LogCapture log;
    ConfigTools::LoadConfig(true);
    const auto lines = log.lines();
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const std::string& l) { return l.find("Stored config patch") != std::string::npos; }),
              1)
        << testing::PrintToString(lines);
    // LoadConfig keeps its result in a cache, which would otherwise reach the next test along with
    // the configured logger.
    ConfigTools::ResetConfigCache();
    Velmora::Log::ResetForTests();
}

TEST_F(ConfigPatches, AFailedWriteKeepsTheBookkeepingAndStillPatchesInMemory) {
    Testkit::LogCapture log;
    // A directory where the counter-patch file belongs makes that write fail.
    std::filesystem::create_directory(dataDir / "lastCounterPatch.json");
    auto config = ConfigTools::LoadConfigFromText(kOriginal);
    ConfigTools::ApplyPatch(R"({"n":6})", true, *config);
    EXPECT_TRUE(log.Contains("Could not save patch on the disk because of I/O Exception"));
    EXPECT_EQ(Value(*config, "n"), "6");
    // Nothing may point to a half-stored patch, so the patch file is absent and both settings stay
    // empty. The new value lives in memory alone.
    EXPECT_FALSE(std::filesystem::exists(dataDir / "lastPatch.json"));
    EXPECT_EQ(Pref("Core_LastPatchId"), "");
    EXPECT_EQ(Pref("Core_PatchedConfigHash"), "");
}

TEST_F(ConfigPatches, WithoutAReadableCounterPatchAPatchInForceIsNotMerged) {
    // An empty file and a cut-off one are treated alike: neither can be used to undo the patch in
    // force.
    for (const char* counter : {"", "{\"n\""}) {
        SCOPED_TRACE(counter);
        Testkit::LogCapture log;
        WriteData("lastPatch.json", R"({"n":6})");
        WriteData("lastCounterPatch.json", counter);
        Engine::PlayerPrefs::SetString("Core_PatchedConfigHash", ConfigTools::GetConfigHash());
        auto config = ConfigTools::LoadConfigFromText(kOriginal);
        // Loading needs the patch and the hash but not the counter-patch, so the stored 6 is
        // applied all the same.
        ASSERT_EQ(Value(*config, "n"), "6");
        ConfigTools::ApplyPatch(R"({"n":7})", true, *config);
        EXPECT_TRUE(log.Contains(
            "Can't load last patch's counter-patch. To prevent data corruption, merge won't happen!"));
        // Without a way back to the unpatched values, the new patch is refused as a whole: 7
        // reaches neither the tree nor the stored file.
        EXPECT_EQ(Value(*config, "n"), "6");
        EXPECT_EQ(ReadData("lastPatch.json"), R"({"n":6})");
    }
}

TEST_F(ConfigPatches, MalformedConfigurationTextIsLoggedAndThrown) {
    Testkit::LogCapture log;
    EXPECT_THROW(ConfigTools::LoadConfigFromText(std::string(R"({"a":)")),
                 Serialization::Json::InvalidJsonFormatException);
    EXPECT_TRUE(log.Contains("Corrupted config file. Check config.json."));
    // Absent text is not an error, unlike malformed text: it gives an empty configuration.
    EXPECT_TRUE(ConfigTools::LoadConfigFromText(std::nullopt)->Properties().empty());
}

} // namespace
