// The assets cache: the start-up clean-up, image decoding and a download into the cache.
#include "bench/ServiceCoreSession.h"
#include "engine/graphics/Texture2D.h"
#include "engine/io/Application.h"
#include "engine/log/Log.h"
#include "engine/threads/MainThread.h"
#include "sdk/core/config/RegisterConfigTypes.h"
#include "sdk/core/host/RegisterHostTypes.h"
#include "sdk/core/host/ThreadUtility.h"
#include "sdk/core/locator/Core.h"
#include "sdk/core/locator/ReflectionUtility.h"
#include "sdk/core/locator/RegisterCoreTypes.h"
#include "sdk/services/RegisterServicesTypes.h"
#include "sdk/services/assets/Cache.h"
#include "sdk/services/assets/IAssetsService.h"
#include "tests/testkit/ImageFixtures.h"
#include "tests/testkit/LoopbackServer.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace {

using namespace Velmora;
using namespace Velmora::Assets;

// A running service core with the assets service over a data directory of its own, holding the
// given number of temporary records.
class Session : public Bench::ServiceCoreSession {
public:
    explicit Session(int temporaryRecords = 0)
        : ServiceCoreSession("bench_assets", R"("CoreAssets": {"timeout": 60000, "temporaryResourcesRetention": 7})",
                             [temporaryRecords](const std::filesystem::path& data) {
                                 for (int i = 0; i < temporaryRecords; ++i) {
                                     const std::string bare = (data / "Temp" / ("creative_" + std::to_string(i))).string();
                                     std::filesystem::create_directories(data / "Temp");
                                     std::ofstream(bare + ".png") << "png";
                                     std::ofstream(bare + ".meta")
                                         << Cache::SerializeMeta({1, std::string("image/png"), ".png"});
                                 }
                             }) {
        service = Core::GetService<IAssetsService>();
    }
    std::shared_ptr<IAssetsService> service;
};

// Every record is young enough to stay, so each start walks all of them.
void BM_StartUpCleanUp1000TemporaryRecords(benchmark::State& state) {
    Session s(1000);
    for (auto _ : state) {
        s.service->Deinitialize();
        s.service->Initialize();
    }
    if (Cache::GetFilesInDirectory("Temp").size() != 1000) state.SkipWithError("records were removed");
}
BENCHMARK(BM_StartUpCleanUp1000TemporaryRecords)->Unit(benchmark::kMillisecond);

// A photo-like picture: smooth gradients with a little grain.
uint32_t Photo(uint32_t x, uint32_t y) {
    static std::mt19937 noise(7);
    const uint32_t n = noise() & 0x3;
    const uint32_t r = (x * 255 / 1023 + n) & 0xFF, g = (y * 255 / 1023 + n) & 0xFF, b = ((x + y) / 8 + n) & 0xFF;
    return r << 24 | g << 16 | b << 8 | 0xFF;
}

void Decode(benchmark::State& state, const std::vector<uint8_t>& bytes) {
    for (auto _ : state) {
        Engine::Texture2D texture;
        if (!texture.LoadImage(bytes)) state.SkipWithError("not decoded");
        benchmark::DoNotOptimize(texture.pixels().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 1024 * 1024 * 4);
}

void BM_DecodePng1024(benchmark::State& state) {
    Decode(state, Testkit::EncodePng(1024, 1024, 6, 8, false, Photo));
}
BENCHMARK(BM_DecodePng1024)->Unit(benchmark::kMillisecond);

void BM_DecodeJpeg1024(benchmark::State& state) {
    Decode(state, Testkit::EncodeJpeg(1024, 1024, Testkit::JpegKind::Baseline, Photo));
}
BENCHMARK(BM_DecodeJpeg1024)->Unit(benchmark::kMillisecond);

// 10 MB from the loopback server into the temporary cache, renamed by its type and recorded. Each
// round asks for a newer version, so each one downloads.
void BM_Download10MBIntoTheCache(benchmark::State& state) {
    Session s;
    Testkit::LoopbackServer server;
    server.ServeBody("/creative.mp4", 200, std::string(10 * 1000 * 1000, 'v'), "video/mp4");
    const std::string url = server.url("/creative.mp4");
    uint32_t version = 1;
    for (auto _ : state) {
        bool done = false, ok = false;
        s.service->DownloadTemporaryResource(
            url, version++, {}, [&](IAssetFileDownloadRequest*) { done = ok = true; },
            [&](IAssetFileDownloadRequest*) { done = true; });
        while (!done)
            Utility::ThreadUtility::InvokeAwaitingCallbacks();
        if (!ok) state.SkipWithError("download failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 10 * 1000 * 1000);
}
BENCHMARK(BM_Download10MBIntoTheCache)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
