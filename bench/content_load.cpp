// Loading a scene file whose shape used to cost quadratic time: a parent chain of 100,000 objects and
// 200,000 siblings under one parent. Goal: each loads in under 1 s. The time covers reading the file,
// building the staging objects, copying them into the world's scene and dropping the staging copy.
#include "engine/content/ContentLoader.h"
#include "engine/content/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/threads/MainThread.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class ContentRoot {
public:
    ContentRoot() {
        std::string pattern = (fs::temp_directory_path() / "bankfloor-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
        fs::create_directories(path_ / "scenes");
    }
    ~ContentRoot() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    void Write(const std::string& scene, const std::string& text) const {
        std::ofstream(path_ / "scenes" / (scene + ".json"), std::ios::binary) << text;
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Object i has parent i - 1 (chain) or 0 (siblings).
std::string SceneText(int count, bool chain) {
    std::string text = "{\"objects\":[{\"id\":0}";
    for (int i = 1; i < count; ++i)
        text += ",{\"id\":" + std::to_string(i) + ",\"parent\":" + std::to_string(chain ? i - 1 : 0) + "}";
    text += "]}";
    return text;
}

void LoadShape(benchmark::State& state, bool chain) {
    const int count = static_cast<int>(state.range(0));
    Engine::MainThread::Record();
    ContentRoot root;
    root.Write("Shape", SceneText(count, chain));
    Engine::TypeRegistry types;
    Engine::RegisterEngineTypes(types);
    for (auto _ : state) {
        auto world = std::make_unique<Engine::World>();
        auto& loader = Engine::ContentLoader::Of(*world);
        loader.Configure(types, root.path());
        loader.LoadScene("Shape");
        state.PauseTiming(); // the world's teardown is not part of the load
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_LoadParentChain(benchmark::State& state) {
    LoadShape(state, true);
}
void BM_LoadSiblings(benchmark::State& state) {
    LoadShape(state, false);
}

BENCHMARK(BM_LoadParentChain)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSiblings)->Arg(200000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
