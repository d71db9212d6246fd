/*
 * Pins the pure functions behind the assets service: message texts, the mapping from file download
 * codes to asset codes, and the names of cache files. They need no running service, so the tests
 * are plain tables of inputs and expected values.
 */
#include "sdk/services/assets/AssetsRequestStatusCode.h"
#include "sdk/services/assets/AssetsUtility.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace {

using Velmora::Assets::AssetsRequestStatusCode;
using Velmora::Assets::AssetsUtility;

TEST(AssetsRequestStatusCodeTest, MessagesAndTheTranslationOfFileDownloadCodes) {
    const std::pair<int, const char*> messages[] = {
        {0, "Loading the resource has loaded successfully."},
        {1, "Unknown assets request error."},
        {100, "Unknown error while saving the resource on disk."},
        {101, "Not enough space on disk to save the resource."},
        {200, "Unknown error while loading the resource to memory."},
        {400, "Invalid web request. Check settings of the resource variant in the config."},
        {401, "Web request has been cancelled."},
        {402, "Already downloading the assets resource by another request."},
        {499, "Client closed the request."},
        {500, "Unknown server error."},
    };
    for (const auto& [code, text] : messages)
        EXPECT_EQ(AssetsRequestStatusCode::GetMessage(code), text) << code;
    // A code without a message gives no value instead of a general text.
    EXPECT_EQ(AssetsRequestStatusCode::GetMessage(403), std::nullopt);
    EXPECT_EQ(AssetsRequestStatusCode::GetMessage(-1), std::nullopt);

    // Most codes pass through unchanged. 2 becomes the unknown error 1, 102 joins the save error
    // 100, and a code outside the known set, such as 403, also becomes 1.
    const std::pair<int, int> translated[] = {{0, 0},     {1, 1},     {2, 1},     {100, 100}, {101, 101},
                                              {102, 100}, {400, 400}, {401, 401}, {500, 500}, {403, 1}};
    for (const auto& [file, asset] : translated)
        EXPECT_EQ(AssetsRequestStatusCode::AnalyzeFileDownloaderStatusCode(file), asset) << file;
}

// Cached temporary files are found again by these names in later runs: a change here orphans them all.
TEST(AssetsUtilityTest, TemporaryCachePathsAreStable) {
    // A name is the last path segment without query and extension, then an underscore and a
    // number: logo.png?v=2 starts with "logo_". Long segments are cut, an empty one leaves only
    // the underscore, and each byte outside ASCII becomes one underscore, so the two letters of
    // two bytes each give four. The dot in the folder v1.2 is not taken for an extension.
    const std::pair<std::string, const char*> golden[] = {
        {"https://cdn.example.com/img/logo.png?v=2", "Temp/logo_1962158477"},
        {"https://cdn.example.com/" + std::string(100, 'a') + ".mp4", "Temp/" "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa_376828894"},
        {"https://cdn.example.com/", "Temp/_174825817"},
        {"https://cdn.example.com/bilder/gr\xc3\xb6\xc3\x9f" "e.jpg", "Temp/gr____e_1788699974"},
        {"https://cdn.example.com/creatives/banner", "Temp/banner_1703870514"},
        {"https://cdn.example.com/v1.2/clip", "Temp/clip_1562456661"},
        {"https://x.example/pg1vlw", "Temp/pg1vlw_-2147483648"}, // the hash with no absolute value
    };
    for (const auto& [url, path] : golden)
        EXPECT_EQ(AssetsUtility::GetTemporaryCachePathForUrl(url), path) << url;
}

TEST(AssetsUtilityTest, CombineUriAndCachePaths) {
    // One slash joins the parts, whether both sides bring one or neither does.
    EXPECT_EQ(AssetsUtility::CombineUri("https://a.example/", "/ui/hd.bundle"), "https://a.example/ui/hd.bundle");
    EXPECT_EQ(AssetsUtility::CombineUri("https://a.example", "ui"), "https://a.example/ui");
    try {
        AssetsUtility::CombineUri("", "ui");
        ADD_FAILURE() << "an empty server address must throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Server url cannot be empty.");
    }
    // Leading slashes of both kinds are stripped before the cache folder is put in front, so the
    // result stays relative.
    EXPECT_EQ(AssetsUtility::GetFilePathInCache("/\\ui/hd"), "AssetBundles/ui/hd");
}

} // namespace
