/*
 * Builds archives with the writer, loads them from disk in steps on the main-thread queue and
 * checks what can be read back. A load advances only when the queue is drained, so the tests
 * decide how far it gets and can look at it half way. Loaded archives are registered under the
 * name stored in them, a state shared by the whole process that the fixture clears after each
 * test. Damaged or missing files must finish the load without an archive and leave a reason in the
 * log.
 */
#include "engine/content/ResourceArchive.h"

#include "engine/io/FileSystem.h"
#include "engine/threads/MainThread.h"
#include "tests/testkit/ImageFixtures.h"
#include "tests/testkit/LogCapture.h"
#include "tests/testkit/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Engine::ResourceArchive;
using Engine::ResourceArchiveWriter;

class ResourceArchiveTest : public ::testing::Test {
protected:
    // Loaded archives and the main-thread queue outlive a fixture object, so leftovers would reach
    // the next test. This body runs before the members are destroyed, so the temporary directory
    // still exists while archives are unloaded.
    ~ResourceArchiveTest() override {
        ResourceArchive::UnloadAllForTests();
        Engine::MainThread::ResetForTests();
    }

    std::string Write(const std::string& file, const ResourceArchiveWriter& writer) {
        const std::string path = (dir / file).string();
        EXPECT_TRUE(writer.WriteToFile(path));
        return path;
    }
    // Drains the main-thread queue until the load is done; the progress seen on the way.
    std::vector<float> Finish(const std::shared_ptr<ResourceArchive::LoadOperation>& load) {
        std::vector<float> seen;
        // The limit turns a load that never finishes into a failed expectation instead of a
        // hanging test.
        for (int i = 0; i < 1000 && !load->isDone(); ++i) {
            Engine::MainThread::Drain();
            // Recorded after the drain, so the first value already includes one step of work and
            // the last one belongs to the finished load.
            seen.push_back(load->progress());
        }
        EXPECT_TRUE(load->isDone());
        return seen;
    }

    Testkit::LogCapture log;
    Testkit::TempDir dir{"bankfloor-archive"};
};

// The first column differs from the other two, so a pixel read back can show that the image was
// really decoded.
std::string Png() {
    const std::vector<uint8_t> png = Testkit::EncodePng(3, 2, 6, 8, false, [](uint32_t x, uint32_t) {
        return x == 0 ? 0xFF0000FFu : 0x00FF00FFu;
    });
    return {png.begin(), png.end()};
}

TEST_F(ResourceArchiveTest, LoadsWithRisingProgressAndServesItsEntries) {
    ResourceArchiveWriter writer("ui");
    writer.Add("texts/hello.txt", "hello");
    writer.Add("icons/logo.png", Png());
    // Three full verification steps and five bytes more: the load needs several drains, which
    // makes intermediate progress visible, and the last step is a partial one.
    writer.Add("big.bin", std::string(3 * ResourceArchive::VerifyStepBytes + 5, 'x'));
    const auto load = ResourceArchive::LoadFromFileAsync(Write("ui.bfra", writer));
    EXPECT_FALSE(load->isDone()) << "nothing happens before the first frame";
    const std::vector<float> seen = Finish(load);
    // The checks below index the first two values and the last but one, so fewer entries would
    // make them meaningless or out of range.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_GT(seen[1], seen[0]);
    EXPECT_LT(seen[seen.size() - 2], 1.f);
    EXPECT_EQ(seen.back(), 1.f);

    const auto archive = load->archive();
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->name(), "ui");
    EXPECT_EQ(ResourceArchive::GetAllLoadedArchiveNames(), std::vector<std::string>{"ui"});
    EXPECT_EQ(archive->LoadText("texts/hello.txt"), "hello");
    EXPECT_EQ(archive->LoadBytes("big.bin")->size(), 3 * ResourceArchive::VerifyStepBytes + 5);
    EXPECT_EQ(archive->LoadText("missing"), std::nullopt);
    // The entry exists but holds text, which is answered with null just like an image that cannot
    // be had.
    EXPECT_EQ(archive->LoadTexture("texts/hello.txt"), nullptr);

    const auto texture = archive->LoadTexture("icons/logo.png");
    ASSERT_TRUE(texture);
    EXPECT_TRUE(archive->Unload(false));
    // A second unload finds nothing to do and reports that by returning false.
    EXPECT_FALSE(archive->Unload(false));
    EXPECT_TRUE(ResourceArchive::GetAllLoadedArchiveNames().empty());
    EXPECT_EQ(texture->width(), 3u) << "what was taken from the archive stays valid";
    EXPECT_EQ(texture->GetPixel(0, 0), 0xFF0000FFu);
}

// The name that counts is "shared", stored in the archive. The two file names differ, so they play
// no part in the clash.
TEST_F(ResourceArchiveTest, ANameLoadsOnce) {
    ResourceArchiveWriter writer("shared");
    writer.Add("a", "1");
    const std::string first = Write("one.bfra", writer);
    const std::string second = Write("two.bfra", writer);
    const auto a = ResourceArchive::LoadFromFileAsync(first);
    // Both loads are under way before either has finished. The one started first gets the name and
    // the other ends without an archive.
    const auto b = ResourceArchive::LoadFromFileAsync(second);
    Finish(a);
    Finish(b);
    EXPECT_TRUE(a->archive());
    EXPECT_FALSE(b->archive());
    EXPECT_TRUE(log.Contains("is loaded already"));
    a->archive()->Unload(false);
    const auto again = ResourceArchive::LoadFromFileAsync(second);
    Finish(again);
    EXPECT_TRUE(again->archive()) << "an unloaded name can be loaded again";
}

// Each damage is refused with its reason in the log; nothing is loaded.
TEST_F(ResourceArchiveTest, RefusesCorruptArchives) {
    // Returns the archive as bytes in memory so that they can be damaged before they are written.
    // The writer also builds archives with duplicate or unsuitable names, which leaves the loader
    // to refuse them.
    auto build = [](std::vector<std::pair<std::string, std::string>> entries) {
        ResourceArchiveWriter writer("bad");
        for (auto& [name, data] : entries)
            writer.Add(name, data);
        return writer.Build();
    };
    const std::string good = build({{"a.txt", "abcdef"}});
    // The entry table starts after magic, version, name length and "bad"; its first entry after the count.
    const size_t entry = 4 + 4 + 4 + 3 + 4;
    // Skips the entry's four-byte name length and the five letters of "a.txt": 19 + 9 = 28.
    const size_t offsetField = entry + 4 + 5;
    std::string badMagic = good;
    badMagic[0] = 'X';
    std::string badCrc = good;
    // One flipped bit leaves the layout and all lengths intact, so only the checksum can reveal
    // it.
    badCrc.back() ^= 1;
    std::string beyond = good;
    beyond[offsetField + 1] = 0x7F; // the offset points far past the end
    // Half of the six data bytes are cut off while the table still promises all of them, so the
    // entry reaches past the end.
    std::string truncated = good.substr(0, good.size() - 3);
    // Each row pairs a part of the expected log message with the damaged bytes. The name with a
    // NUL byte is given an explicit length of 3, since otherwise the string would end at "a". The
    // last row stops two letters into the first entry's name, so the table itself is cut short,
    // which is reported differently from missing data.
    const std::pair<const char*, std::string> rows[] = {
        {"no resource archive", badMagic},
        {"checksum", badCrc},
        {"outside the file", beyond},
        {"outside the file", truncated},
        {"occurs twice", build({{"a", "1"}, {"a", "2"}})},
        {"not a relative path", build({{"../escape", "1"}})},
        {"not a relative path", build({{"/abs", "1"}})},
        {"not a relative path", build({{"a//b", "1"}})},
        {"not a relative path", build({{std::string("a\0b", 3), "1"}})},
        {"truncated", good.substr(0, entry + 6)},
    };
    int i = 0;
    for (const auto& [reason, bytes] : rows) {
        SCOPED_TRACE(reason);
        const std::string path = (dir / ("bad" + std::to_string(i++))).string();
        ASSERT_TRUE(Engine::FileSystem::WriteFileAtomic(path, bytes));
        // Several rows expect the same reason, so a message left from an earlier row could satisfy
        // this one.
        log.Clear();
        const auto load = ResourceArchive::LoadFromFileAsync(path);
        // A refused load must still become done; Finish checks that, and only the absent archive
        // tells the failure from a success.
        Finish(load);
        EXPECT_FALSE(load->archive());
        EXPECT_TRUE(log.Contains(reason));
    }
    const auto missing = ResourceArchive::LoadFromFileAsync((dir / "none").string());
    Finish(missing);
    EXPECT_FALSE(missing->archive());
    EXPECT_TRUE(ResourceArchive::GetAllLoadedArchiveNames().empty());
}

TEST_F(ResourceArchiveTest, AnAbandonedLoadLeavesNothingLoaded) {
    ResourceArchiveWriter writer("late");
    // Four verification steps are too much for a single drain, which leaves the load unfinished at
    // the moment it is abandoned.
    writer.Add("big", std::string(4 * ResourceArchive::VerifyStepBytes, 'y'));
    const auto load = ResourceArchive::LoadFromFileAsync(Write("late.bfra", writer));
    Engine::MainThread::Drain();
    ASSERT_FALSE(load->isDone());
    load->Abandon();
    // An abandoned load still has to reach its end, so code waiting for it does not wait forever.
    Finish(load);
    EXPECT_FALSE(load->archive());
    EXPECT_TRUE(ResourceArchive::GetAllLoadedArchiveNames().empty());
}

} // namespace
