#include "app/play/Window.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>

#include "app/play/Palette.h"
#include "app/play/Png.h"
#include "app/play/SceneView.h"
#include "app/play/WindowInput.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"

namespace bankfloor {

namespace {

// SDL and its font library for the life of a play; SDL_Quit also ends a video driver's session.
class SdlSession {
public:
    explicit SdlSession(bool offscreen) {
        // A picture needs no display: SDL's offscreen driver unless SDL_VIDEODRIVER names another.
        if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_DEFAULT);
        video_ = SDL_Init(SDL_INIT_VIDEO) == 0;
        if (!video_) error_ = SDL_GetError();
        ttf_ = video_ && TTF_Init() == 0;
    }
    ~SdlSession() {
        if (ttf_) TTF_Quit();
        if (video_) SDL_Quit();
    }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    bool ok() const { return video_; }
    const std::string& error() const { return error_; }

private:
    bool video_ = false, ttf_ = false;
    std::string error_;
};

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

int NoDisplay(const std::string& why) {
    std::fprintf(stderr,
                 "bankfloor: no display to play on (%s): set SDL_VIDEODRIVER to a driver that works here, or "
                 "draw without one with SDL_VIDEODRIVER=offscreen and --frames N --screenshot FILE.png\n",
                 why.c_str());
    return 2;
}

// True when the scene's screens are laid out for a portrait screen (a phone held upright): the
// reference resolution of a scaler, else the phone's own screen, which screens without one are made for.
bool ScreensArePortrait() {
    for (const Engine::CanvasScaler* scaler : Engine::FindObjectsOfType<Engine::CanvasScaler>(true))
        if (scaler->uiScaleMode() == Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize) {
            const Engine::Vector2 reference = scaler->referenceResolution();
            return reference.y > reference.x;
        }
    return Engine::Screen::kDefaultHeight > Engine::Screen::kDefaultWidth;
}

} // namespace

int PlayInWindow(PlayOptions options) {
    const bool offscreen = !options.screenshot.empty();
    SdlSession sdl(offscreen);
    if (!sdl.ok()) return NoDisplay(sdl.error());
    // SDL falls back to drivers that show nothing; a window nobody sees would run until killed.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!offscreen && !std::getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy" || driver == "evdev"))
        return NoDisplay("SDL found only its " + driver + " video driver");

    const bool chooseSize = options.width <= 0 || options.height <= 0;
    if (chooseSize) options.width = 1280, options.height = 720;
    std::unique_ptr<SDL_Window, WindowDeleter> window;
    std::unique_ptr<SDL_Surface, WindowDeleter> canvas;
    std::unique_ptr<SDL_Renderer, WindowDeleter> renderer;
    // The software renderer into a picture of the window's size: the same drawing, no window.
    auto makePicture = [&](int w, int h) {
        renderer.reset();
        canvas.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
        if (canvas) renderer.reset(SDL_CreateSoftwareRenderer(canvas.get()));
    };
    if (offscreen) {
        makePicture(options.width, options.height);
    } else {
        window.reset(SDL_CreateWindow("bankfloor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                      options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
        if (!window) return NoDisplay(SDL_GetError());
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_PRESENTVSYNC));
        if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer) return NoDisplay(SDL_GetError());
    WindowInput input;
    auto fitScreen = [&] {
        PixelSize output, size;
        SDL_GetRendererOutputSize(renderer.get(), &output.width, &output.height);
        size = output;
        if (window) SDL_GetWindowSize(window.get(), &size.width, &size.height);
        input.SetSizes(size, output);
        Engine::Screen::SetResolution(output.width, output.height);
    };

    SceneView view(renderer.get(), Palette::Load(), FindDejaVuSans());
    RunOptions run = std::move(options.run);
    run.realtime = !offscreen;
    if (!offscreen && run.frames == 0 && run.minutes == 0) run.minutes = std::numeric_limits<double>::infinity();
    // The window stands upright when the screens are made for a phone held so: decided before the
    // scene loads (the cameras frame the screen they start with), and again once its screens exist.
    auto orient = [&] {
        if (!chooseSize || !renderer || ScreensArePortrait() == (options.height > options.width)) return;
        std::swap(options.width, options.height);
        if (offscreen) makePicture(options.width, options.height);
        else SDL_SetWindowSize(window.get(), options.width, options.height);
        view.SetRenderer(renderer.get());
    };
    // Before the scene loads and once it has started: the same settling, then the caller's hook.
    auto settleFirst = [&](std::function<void(Engine::World&)> hook) {
        return [&, hook = std::move(hook)](Engine::World& world) {
            orient();
            if (renderer) fitScreen();
            if (hook) hook(world);
        };
    };
    run.beforeScene = settleFirst(std::move(run.beforeScene));
    run.onStarted = settleFirst(std::move(run.onStarted));
    // The frame's events, in a window and off screen alike (tests push them there): the input goes to
    // the game, the window's own are handled here. False once the window was closed.
    auto poll = [&] {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) return false;
            if (event.type != SDL_WINDOWEVENT) {
                input.Handle(event);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                input.LiftAll();
            } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // Off screen the picture takes the size the window would have.
                if (offscreen) {
                    options.width = std::max(event.window.data1, 1);
                    options.height = std::max(event.window.data2, 1);
                    makePicture(options.width, options.height);
                    view.SetRenderer(renderer.get());
                }
                if (renderer) fitScreen();
            }
        }
        return true;
    };
    auto afterFrame = std::move(run.afterFrame);
    run.afterFrame = [&](Engine::World& world) {
        if (!renderer) return false; // a picture of the new size could not be made
        world.MakeCurrent();
        const bool open = poll();
        if (!renderer) return false;
        input.BeforeFrame(world);
        view.Draw();
        if (!offscreen) SDL_RenderPresent(renderer.get());
        const bool go = !afterFrame || afterFrame(world);
        return open && go;
    };
    const int code = Run(run);
    if (code != 0 || !offscreen) return code;

    if (!renderer) {
        std::fprintf(stderr, "bankfloor: the picture cannot be drawn: %s\n", SDL_GetError());
        return 1;
    }
    Picture picture;
    picture.width = options.width;
    picture.height = options.height;
    picture.rgba.resize(static_cast<size_t>(picture.width) * picture.height * 4);
    if (SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, picture.rgba.data(), picture.width * 4) != 0) {
        std::fprintf(stderr, "bankfloor: the picture cannot be read back: %s\n", SDL_GetError());
        return 1;
    }
    if (std::string why = WritePng(options.screenshot, picture); !why.empty()) {
        std::fprintf(stderr, "bankfloor: %s\n", why.c_str());
        return 1;
    }
    return 0;
}

} // namespace bankfloor
