/*
 * Plants a symlink, a FIFO or a directory where PluginFiles::AppendLine would write, then checks
 * that two appends fail and change nothing. Each case gets two fresh temporary directories, one
 * serving as the data directory and one standing for the world outside it.
 */
#include "platform/plugins/PluginFiles.h"

#include "tests/platform/plugins/PluginFixture.h"
#include "tests/testkit/LogCapture.h"

#include <sys/stat.h>

namespace PlatformTests {
namespace {

namespace fs = std::filesystem;
using Platform::Plugins::PluginFiles;

class PluginFilesTest : public PluginFixture {};

// What the data directory may hold in place of an append-only file: each is refused with one warning
// naming it, that file gets nothing more for the run, and nothing is written anywhere.
TEST_F(PluginFilesTest, LinkOrSpecialFileIsRefusedOnceAndLeftAlone) {
    // put receives the path to occupy and the outside directory, so that a link can lead out of
    // the data directory.
    struct Case {
        const char* file;
        std::function<void(const fs::path& at, const Testkit::TempDir& outside)> put;
    };
    const Case cases[] = {
        {"crashes.log",
         [](const fs::path& at, const Testkit::TempDir& outside) {
             fs::create_symlink(outside.Write("passwd", "root:x:0:0\n"), at);
         }},
        {"analytics.jsonl",
         [](const fs::path& at, const Testkit::TempDir& outside) {
             // The target does not exist, so an append that created a file through the link would
             // show in the outside snapshot.
             fs::create_symlink(outside / "missing", at);
         }},
        {"analytics.jsonl",
         [](const fs::path& at, const Testkit::TempDir&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
        {"crashes.log", [](const fs::path& at, const Testkit::TempDir&) { fs::create_directory(at); }},
    };
    for (const Case& c : cases) {
        Testkit::TempDir data, outside;
        Engine::Application::Configure({{}, data.path()});
        const fs::path at = data / c.file;
        c.put(at, outside);
        SCOPED_TRACE(std::string(c.file) + " as " + data.Snapshot()[c.file]);
        const auto before = data.Snapshot(), outsideBefore = outside.Snapshot();
        Testkit::LogCapture log;
        EXPECT_FALSE(PluginFiles::AppendLine(c.file, "forged"));
        EXPECT_FALSE(PluginFiles::AppendLine(c.file, "again"));
        // The second refusal is silent. Since analytics.jsonl recurs in two cases that each expect
        // a warning, the once-only rule cannot rest on the bare file name.
        EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), 1);
        EXPECT_TRUE(log.Contains(at.string()));
        EXPECT_EQ(data.Snapshot(), before);
        EXPECT_EQ(outside.Snapshot(), outsideBefore);
    }
}

} // namespace
} // namespace PlatformTests
