// One drawn frame of the first bank in full play (the autopilot has played it for a minute) at
// 1280 x 720: with SDL's software renderer into a picture, and with an accelerated renderer where
// the machine has one (its time counted in `accelerated_ms`, -1 without one).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include "app/Autopilot.h"
#include "app/Program.h"
#include "app/play/Palette.h"
#include "app/play/SceneView.h"
#include "bench/BankRun.h"
#include "engine/core/World.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/ui/Screen.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct Sdl {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> picture{nullptr, SDL_FreeSurface};
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> software{nullptr, SDL_DestroyRenderer};
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window{nullptr, SDL_DestroyWindow};
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> accelerated{nullptr, SDL_DestroyRenderer};
};

// Milliseconds a drawn frame over `frames` frames of play; the play itself is not counted.
double DrawMilliseconds(Engine::World& world, bankfloor::Autopilot& pilot, bankfloor::SceneView& view,
                        SDL_Renderer* renderer, int frames) {
    std::chrono::steady_clock::duration drawing{};
    for (int i = 0; i < frames; ++i) {
        pilot.BeforeFrame();
        world.Step();
        const auto start = std::chrono::steady_clock::now();
        view.Draw();
        SDL_RenderPresent(renderer);
        drawing += std::chrono::steady_clock::now() - start;
    }
    return std::chrono::duration<double, std::milli>(drawing).count() / frames;
}

void BM_DrawnFrameOfTheFirstBankInFullPlay(benchmark::State& state) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_DEFAULT);
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        state.SkipWithError("SDL does not start");
        return;
    }
    {
        Sdl sdl;
        sdl.picture.reset(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32));
        sdl.software.reset(SDL_CreateSoftwareRenderer(sdl.picture.get()));
        sdl.window.reset(SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN));
        if (sdl.window) sdl.accelerated.reset(SDL_CreateRenderer(sdl.window.get(), -1, SDL_RENDERER_ACCELERATED));
        SDL_RendererInfo info{};
        if (sdl.accelerated && (SDL_GetRendererInfo(sdl.accelerated.get(), &info) != 0 || !(info.flags & SDL_RENDERER_ACCELERATED)))
            sdl.accelerated.reset();
        // An OpenGL renderer says which rasteriser is behind it: a graphics card's, or Mesa's on the processor.
        std::string gl;
        using GetString = const unsigned char* (*)(unsigned int);
        constexpr unsigned kGlRenderer = 0x1F01;
        if (sdl.accelerated && std::string(info.name).starts_with("opengl"))
            if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
                if (const unsigned char* name = get(kGlRenderer)) gl = std::string(" on ") + reinterpret_cast<const char*>(name);
        std::fprintf(stderr, "bench_draw: video driver %s, accelerated renderer: %s%s\n", SDL_GetCurrentVideoDriver(),
                     sdl.accelerated ? info.name : "none", gl.c_str());
        bench::RunBank(state, [&](Engine::World& world) {
            Engine::Screen::SetResolution(kWidth, kHeight);
            bankfloor::Autopilot pilot(world, Engine::TypeRegistry::Default());
            for (int frame = 0; frame < 60 * 60; ++frame) {
                pilot.BeforeFrame();
                world.Step();
            }
            const std::string font = bankfloor::FindDejaVuSans();
            bankfloor::SceneView view(sdl.software.get(), bankfloor::Palette::Load(), font);
            view.Draw();
            for (auto _ : state) {
                state.PauseTiming();
                pilot.BeforeFrame();
                world.Step();
                state.ResumeTiming();
                view.Draw();
                SDL_RenderFlush(sdl.software.get()); // every queued drawing done
            }
            state.counters["accelerated_ms"] = -1;
            if (sdl.accelerated) {
                bankfloor::SceneView onCard(sdl.accelerated.get(), bankfloor::Palette::Load(), font);
                DrawMilliseconds(world, pilot, onCard, sdl.accelerated.get(), 60);
                state.counters["accelerated_ms"] = DrawMilliseconds(world, pilot, onCard, sdl.accelerated.get(), 600);
            }
            bankfloor::RequestQuit();
        });
    }
    TTF_Quit();
    SDL_Quit();
}
// One call: the run is the life of a program (one type registry, one service core).
BENCHMARK(BM_DrawnFrameOfTheFirstBankInFullPlay)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
