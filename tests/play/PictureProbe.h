#pragma once

// Where drawn things must show on a picture: world points projected with the main camera, sampled
// against the colours they must have. Picture tests check what must be visible this way, never by
// comparing whole images.
#include "app/play/Palette.h"
#include "app/play/Png.h"
#include "app/play/Window.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/rendering/Renderer.h"
#include "engine/ui/Screen.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace PlayTests {

// Where a drawn thing must show on the picture, and in which colour.
struct Sample {
    bool found = false;
    int x = 0, y = 0; // pixels from the top-left corner
    std::array<uint8_t, 3> rgb{};
};

inline std::array<uint8_t, 3> Rgb(const Engine::Color& c) {
    Engine::Color32 b(c);
    return {b.r, b.g, b.b};
}

// A screen point (pixels, origin bottom-left, as the engine counts them) as a picture pixel.
inline Sample AtScreen(float x, float y, const Engine::Color& colour) {
    return Sample{true, static_cast<int>(x), Engine::Screen::height() - 1 - static_cast<int>(y), Rgb(colour)};
}

// The picture pixel of a world point as the main camera sees it.
inline Sample Project(const Engine::Vector3& world, const Engine::Color& colour) {
    const Engine::Vector3 p = Engine::Camera::main()->WorldToScreenPoint(world);
    return AtScreen(p.x, p.y, colour);
}

// The shipped colour table, read once a process (its first use must come after the content is
// found, i.e. inside a run).
inline const bankfloor::Palette& ShippedPalette() {
    static const bankfloor::Palette palette = bankfloor::Palette::Load();
    return palette;
}

// Active renderers drawing with a material.
inline std::vector<const Engine::Renderer*> WithMaterial(const std::string& material) {
    std::vector<const Engine::Renderer*> found;
    for (const Engine::Renderer* r : Engine::FindObjectsOfType<Engine::Renderer>())
        if (r->enabled() && r->material().name == material) found.push_back(r);
    return found;
}

// A picture of `frames` frames drawn off screen into `picture`, progress kept in `dataDir`.
inline bankfloor::PlayOptions PictureOptions(const std::filesystem::path& dataDir, const std::filesystem::path& picture,
                                             int64_t frames, bool autopilot) {
    bankfloor::PlayOptions options;
    options.run.dataDir = dataDir.string();
    options.run.frames = frames;
    options.run.autopilot = autopilot;
    options.screenshot = picture.string();
    return options;
}

inline bool OnScreen(const Sample& s) {
    return s.x >= 0 && s.y >= 0 && s.x < Engine::Screen::width() && s.y < Engine::Screen::height();
}

inline void ExpectColourAt(const bankfloor::Picture& picture, const Sample& sample, const char* what, int tolerance = 2) {
    ASSERT_TRUE(sample.found) << what << " is not in sight";
    ASSERT_TRUE(sample.x >= 0 && sample.y >= 0 && sample.x < picture.width && sample.y < picture.height)
        << what << " is off the picture at " << sample.x << "," << sample.y;
    const uint8_t* px = picture.At(sample.x, sample.y);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(px[c], sample.rgb[c], tolerance) << what << " at " << sample.x << "," << sample.y << " channel " << c;
}

} // namespace PlayTests
