/*
 * Seeds a data directory with damaged cache entries, starts the service core over it, and checks
 * that the assets service comes up with the damage cleared away. The files have to be on disk
 * before Start, because the checks concern what the start does with entries it finds. Afterwards a
 * scan of Temp must list nothing, named or unnamed.
 */
#include "sdk/core/locator/Core.h"
#include "sdk/services/assets/AssetFileDownloadRequest.h"
#include "sdk/services/assets/Cache.h"
#include "sdk/services/assets/IAssetsService.h"
#include "tests/testkit/ServiceCoreFixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

namespace fs = std::filesystem;
using Velmora::Assets::Cache;

// A damaged cache never keeps the service core from starting with the shipped configuration.
TEST(AssetsStartTest, TheShippedConfigurationStartsOverADamagedCache) {
    Testkit::ServiceCore core;
    const fs::path data = core.root.path() / "data";
    auto write = [&](const std::string& relative, const std::string& text) {
        fs::create_directories((data / relative).parent_path());
        std::ofstream(data / relative, std::ios::binary) << text;
    };
    write("Temp/empty_1.meta", "");
    write("Temp/broken_2.meta", "{\"fileVersion\":");
    write("Temp/foreign_3.meta", R"({"fileVersion":1,"mimeType":null,"fileExtension":".exe"})");
    write("Temp/foreign_3.exe", "x");
    write("Temp/climb_4.meta", R"({"fileVersion":1,"mimeType":null,"fileExtension":"/../../escape"})");
    // The leftover of an interrupted download: bare name, a dot, a token and the partial suffix,
    // with no record beside it.
    write("Temp/logo_5.0123456789ab" + std::string(Velmora::Assets::AssetFileDownloadRequest::PartialSuffix), "part");
    write("AssetBundles/old/thing", "no record");
    write("AssetBundles/old/thing.meta", "[]");

    ASSERT_TRUE(core.Start());
    const auto assets = Velmora::Core::Assets();
    ASSERT_TRUE(assets);
    EXPECT_TRUE(assets->IsInitialized());
    EXPECT_EQ(Cache::ScanDirectory("Temp").unnamed, std::vector<std::string>{});
    EXPECT_TRUE(Cache::ScanDirectory("Temp").files.empty());
    // The record of thing is a JSON array instead of an object, so it vouches for nothing; once
    // both files go, the emptied folders go too.
    EXPECT_FALSE(fs::exists(data / "AssetBundles"));
    EXPECT_FALSE(fs::exists(data.parent_path() / "escape"));
}

} // namespace
