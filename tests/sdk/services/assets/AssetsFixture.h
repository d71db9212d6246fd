/*
 * Gives the assets tests a started service, a local server and helpers that plant files in the
 * cache layout. A test first writes files and prepares replies, then calls StartWith, which writes
 * the configuration, starts the locator and fetches the service; files needed at the start must
 * exist before that call. RestartWith repeats this over the same files, so a test can check what
 * survives on disk.
 */
#pragma once

#include "engine/content/ResourceArchive.h"
#include "sdk/core/host/Application.h"
#include "sdk/core/locator/Exceptions.h"
#include "sdk/services/assets/AssetsService.h"
#include "sdk/services/assets/Cache.h"
#include "tests/sdk/services/ServicesFixture.h"
#include "tests/testkit/ImageFixtures.h"
#include "tests/testkit/LoopbackServer.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace AssetsTests {

namespace fs = std::filesystem;
using namespace Velmora::Assets;

// The service core with the assets service started from a "CoreAssets" node the test writes, a
// loopback asset server and the data directory of the fixture.
class AssetsFixture : public ServicesTests::ServicesFixture {
protected:
    // The width serves as a mark: tests give each image its own and read it back to tell which
    // file was loaded.
    static std::string Png(uint32_t width = 4) {
        const std::vector<uint8_t> bytes =
            Testkit::EncodePng(width, 2, 6, 8, false, [](uint32_t x, uint32_t) { return x == 0 ? 0xFF0000FFu : 0x0000FFFFu; });
        return {bytes.begin(), bytes.end()};
    }
    static std::string Archive(const std::string& name) {
        Engine::ResourceArchiveWriter writer(name);
        writer.Add("hello.txt", "hello");
        return writer.Build();
    }

    AssetsFixture() { Velmora::Host::Application::ResetForTests(); }
    ~AssetsFixture() override {
        // This body runs before the base destructor and clears process-wide state, so archives and
        // time sources do not reach the next test.
        AssetsService::SetTimeSourcesForTests({}, {});
        Engine::ResourceArchive::UnloadAllForTests();
        Velmora::Host::Application::ResetForTests();
    }

    void StartWith(const std::string& node) {
        WriteConfig(R"("CoreAssets": )" + node);
        // A failed assertion only leaves this function; the caller goes on with a null service
        // unless it checks.
        ASSERT_TRUE(Start()) << LogText();
        assets = Velmora::Core::GetService<IAssetsService>();
        ASSERT_TRUE(assets);
        ASSERT_TRUE(assets->IsInitialized());
    }
    // A fresh service core over the same data directory.
    void RestartWith(const std::string& node) {
        // Drop the old service first, so the fixture does not keep it alive past its core.
        assets.reset();
        Velmora::Core::ResetForTests();
        StartWith(node);
    }
    std::string LogText() const {
        std::string all;
        for (const auto& line : log.lines())
            all += line + "\n";
        return all;
    }

    fs::path Data() const { return root / "data"; }
    fs::path Streaming() const { return root / "content/streaming"; }
    void Write(const fs::path& path, const std::string& bytes) const {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A cached file as a download leaves it: the file with its extension, the record under the bare name.
    void Cached(const std::string& bare, uint32_t version, const std::string& extension,
                const std::string& body = Png()) const {
        // For example, "AssetBundles/ui/sd" with ".png" gives ui/sd.png and ui/sd.meta.
        Write(Data() / (bare + extension), body);
        Write(Data() / (bare + ".meta"), Cache::SerializeMeta({version, std::string("image/png"), extension}));
    }
    // Looks at the entry itself without following links, so a link whose target is gone still
    // counts as existing.
    bool Exists(const std::string& relative) const { return fs::exists(fs::symlink_status(Data() / relative)); }

    template <class R> bool Wait(const std::shared_ptr<R>& request) {
        // True means the request ended, not that it succeeded.
        return Pump([&] { return request->IsDone(); });
    }

    Testkit::LoopbackServer server;
    std::shared_ptr<IAssetsService> assets;
};

} // namespace AssetsTests
