#include "app/Program.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include "engine/core/World.h"
#include "engine/io/Application.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/threads/MainThread.h"

namespace bankfloor {

int Run(const RunOptions& options) {
    Engine::Application::Configure({options.contentDir, options.dataDir});
    Engine::Log::OpenFile(std::filesystem::path(Engine::Application::persistentDataPath()) / "bankfloor.log");
    Engine::Random::InitState(options.seed);

    Engine::World world(Engine::WorldOptions{1.f / 60.f, options.realtime});
    world.AddAfterSceneLoadHook([](Engine::Scene&) { Engine::MainThread::Record(); });
    world.LoadScene("Bank", [](Engine::Scene&) {});

    const double minutes = options.frames > 0 ? 0 : (options.minutes > 0 ? options.minutes : 1);
    const int64_t frames = options.frames > 0 ? options.frames : 0;
    auto started = std::chrono::steady_clock::now();
    if (frames > 0) {
        world.StepFrames(static_cast<int>(frames));
    } else {
        world.RunFor(minutes * 60);
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const auto& clock = world.clock();
    std::printf("frames %lld, simulated %.1f s, %.0f frames per second\n", static_cast<long long>(clock.frameCount),
                clock.unscaledTime, wall > 0 ? clock.frameCount / wall : 0.0);
    return 0;
}

} // namespace bankfloor
