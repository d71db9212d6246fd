#include "app/play/Palette.h"
#include "app/play/Png.h"
#include "app/play/SceneView.h"
#include "app/play/SpriteAtlas.h"
#include "app/play/Window.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/rendering/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "tests/app/ChildProcess.h"
#include "tests/play/PictureProbe.h"
#include "tests/testkit/LogCapture.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestWorld.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using namespace PlayTests;
using Engine::Color;
using Engine::Image;
using Engine::Vector2;
using Engine::Vector3;

constexpr int kSize = 200; // pixels; the camera sees 10 x 10 world units, 20 pixels each

const char* kPalette = "background #000000\nwall #808080\nbar #ff0000\nparticle #ffffff\nunknown #ff00ff\n";

// A world of its own for one scene, on a screen of the picture's size.
struct Scene : Testkit::TestWorld {
    Scene() { Engine::Screen::SetResolution(kSize, kSize); }
};

// The window's view drawing into a picture, and helpers that make a small scene for it: each scene
// lives in a world of its own, seen by an orthographic main camera at z = -10 looking along +z.
class SceneDrawing : public ::testing::Test {
protected:
    SceneDrawing() {
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32));
        renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
        TTF_Init();
    }
    ~SceneDrawing() override {
        view.reset();
        renderer.reset();
        TTF_Quit();
    }

    bankfloor::SceneView& View(std::string font = bankfloor::FindDejaVuSans(), bankfloor::SpriteAtlas atlas = {}) {
        view = std::make_unique<bankfloor::SceneView>(renderer.get(), bankfloor::Palette::Parse(kPalette), std::move(font),
                                                      std::move(atlas));
        return *view;
    }
    bankfloor::Picture Draw() {
        if (!view) View();
        view->Draw();
        bankfloor::Picture picture{kSize, kSize, std::vector<uint8_t>(kSize * kSize * 4)};
        SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, picture.rgba.data(), kSize * 4);
        return picture;
    }

    static void Camera() {
        Engine::GameObject& eye = Engine::GameObject::Create("Camera");
        eye.SetTag("MainCamera");
        eye.transform().SetPosition({0, 0, -10});
        auto& camera = eye.AddComponent<Engine::Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 5.f;
    }
    // A grey wall across the lower part of the view, its face at z = -0.1.
    static void Wall() {
        Engine::GameObject& wall = Engine::GameObject::Create("Wall");
        wall.transform().SetPosition({0, -4, 0});
        wall.transform().SetLocalScale({8, 8, 0.2f});
        wall.AddComponent<Engine::MeshRenderer>().SetMaterial(Engine::Material{"wall"});
    }
    static Engine::RectTransform& Rect(const std::string& name, Engine::Transform* parent, Vector2 size) {
        Engine::GameObject& go = Engine::GameObject::CreateWith<Engine::RectTransform>(name);
        auto& rt = static_cast<Engine::RectTransform&>(go.transform());
        if (parent) rt.SetParent(parent, false);
        rt.SetSizeDelta(size);
        return rt;
    }
    static Engine::Canvas& Canvas(const std::string& name, int sortingOrder = 0, Engine::Transform* parent = nullptr) {
        auto& canvas = Rect(name, parent, {kSize, kSize}).gameObject().AddComponent<Engine::Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        return canvas;
    }
    // An image over a rectangle of `size` at the centre of its parent.
    static Image& Picture(Engine::Transform& parent, Vector2 size, Color colour, const std::string& sprite = "") {
        Image& image = Rect("Image", &parent, size).gameObject().AddComponent<Image>();
        image.SetColor(colour);
        if (!sprite.empty()) image.SetSprite(Engine::Sprite(sprite));
        return image;
    }

    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface{nullptr, SDL_FreeSurface};
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer{nullptr, SDL_DestroyRenderer};
    std::unique_ptr<bankfloor::SceneView> view;
};

const Color kRed(1, 0, 0, 1), kGreen(0, 1, 0, 1), kBlue(0, 0, 1, 1), kBlack(0, 0, 0, 1), kWhite(1, 1, 1, 1);
// The wall's face towards the camera, lit from the side.
const Color kWallFace(0.5f * 0.7f, 0.5f * 0.7f, 0.5f * 0.7f, 1);

// A point of the screen (pixels from the bottom-left) that must show `colour`.
Sample Pixel(float x, float y, Color colour) { return AtScreen(x, y, colour); }

// A world-space bar is projected from its corners through the main camera and takes its place among
// the world's shapes by depth: in front of the wall it shows (its canvas group's alpha applied),
// behind it the wall hides it.
TEST_F(SceneDrawing, AWorldSpaceBarShowsThroughTheCameraInFrontOfTheWallAndIsHiddenBehindIt) {
    struct Case {
        const char* what;
        float z;
        float alpha;
        Color colour;
    } cases[] = {
        {"in front", -1.f, 1.f, kRed},
        {"behind", 1.f, 1.f, kWallFace},
        {"half transparent in front", -1.f, 0.5f, Color(0.5f + 0.5f * kWallFace.r, 0.5f * kWallFace.g, 0.5f * kWallFace.b, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene world;
        Camera();
        Wall();
        Engine::Canvas& canvas = Canvas("Bar");
        canvas.SetRenderMode(Engine::RenderMode::WorldSpace);
        canvas.rectTransform()->SetSizeDelta({4, 1});
        canvas.transform().SetPosition({1, -2, c.z});
        canvas.gameObject().AddComponent<Engine::CanvasGroup>().SetAlpha(c.alpha);
        Picture(canvas.transform(), {4, 1}, kWhite, "bar");
        const bankfloor::Picture picture = Draw();
        ExpectColourAt(picture, Project({1, -2, c.z}, c.colour), "the bar's middle", 3);
        ExpectColourAt(picture, Project({-0.8f, -2, c.z}, c.colour), "inside its left end", 3);
        // Its corners are where the camera puts them: just outside them is the wall.
        ExpectColourAt(picture, Project({1, -1.3f, c.z}, kWallFace), "above the bar");
        ExpectColourAt(picture, Project({-1.2f, -2, c.z}, kWallFace), "left of the bar");
    }
}

// A filled image shows only its amount, grown the way its method and origin say.
TEST_F(SceneDrawing, AFilledImageShowsOnlyItsAmountAsItsMethodAndOriginSay) {
    using M = Image::FillMethod;
    struct Case {
        const char* what;
        M method;
        int origin;
        bool clockwise;
        float amount;
        Vector2 shown, hidden; // fractions of the rectangle, from the bottom-left
    } cases[] = {
        {"a quarter from the left", M::Horizontal, 0, true, 0.25f, {0.1f, 0.5f}, {0.4f, 0.5f}},
        {"a quarter from the right", M::Horizontal, 1, true, 0.25f, {0.9f, 0.5f}, {0.6f, 0.5f}},
        {"half from the bottom", M::Vertical, 0, true, 0.5f, {0.5f, 0.3f}, {0.5f, 0.7f}},
        {"half from the top", M::Vertical, 1, true, 0.5f, {0.5f, 0.7f}, {0.5f, 0.3f}},
        {"a quarter turn clockwise from the top", M::Radial360, 2, true, 0.25f, {0.75f, 0.75f}, {0.25f, 0.75f}},
        {"a quarter turn the other way from the top", M::Radial360, 2, false, 0.25f, {0.25f, 0.75f}, {0.75f, 0.75f}},
        {"three quarters clockwise from the top", M::Radial360, 2, true, 0.75f, {0.25f, 0.25f}, {0.25f, 0.75f}},
        {"half a corner's sweep from the left edge", M::Radial90, 0, true, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
        {"half an edge's sweep from the left", M::Radial180, 0, true, 0.5f, {0.25f, 0.25f}, {0.75f, 0.25f}},
        {"nothing", M::Horizontal, 0, true, 0.f, {0.5f, 0.5f}, {0.01f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene world;
        Engine::Canvas& canvas = Canvas("Screen");
        Image& bar = Picture(canvas.transform(), {100, 100}, kWhite);
        bar.SetType(Image::Type::Filled);
        bar.SetFillMethod(c.method);
        bar.SetFillOrigin(c.origin);
        bar.SetFillClockwise(c.clockwise);
        bar.SetFillAmount(c.amount);
        const bankfloor::Picture picture = Draw();
        // The rectangle spans 50..150 on both axes.
        if (c.amount > 0.f) ExpectColourAt(picture, Pixel(50 + c.shown.x * 100, 50 + c.shown.y * 100, kWhite), "shown");
        ExpectColourAt(picture, Pixel(50 + c.hidden.x * 100, 50 + c.hidden.y * 100, kBlack), "hidden");
    }
}

// Canvases draw in the order the engine sorts them: a nested canvas belongs to its parent's tree
// unless it overrides sorting, and then its own sorting order places it.
TEST_F(SceneDrawing, ANestedCanvasDrawsWithItsParentUnlessItOverridesSorting) {
    struct Case {
        const char* what;
        bool overrideSorting;
        int order;
        Color top;
    } cases[] = {
        {"overriding above the other root", true, 10, kBlue},
        {"overriding between the roots", true, 3, kGreen},
        {"not overriding: its order is its parent's", false, 10, kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene world;
        Engine::Canvas& low = Canvas("Low", 0);
        Picture(low.transform(), {100, 100}, kRed);
        Engine::Canvas& nested = Canvas("Nested", c.order, &low.transform());
        nested.SetOverrideSorting(c.overrideSorting);
        Picture(nested.transform(), {60, 60}, kBlue);
        Engine::Canvas& high = Canvas("High", 5);
        Picture(high.transform(), {40, 40}, kGreen);
        const bankfloor::Picture picture = Draw();
        ExpectColourAt(picture, Pixel(100, 100, c.top), "the middle");
        // Within a tree later images draw over earlier ones.
        ExpectColourAt(picture, Pixel(100, 75, kBlue), "the nested image around the other root's");
        ExpectColourAt(picture, Pixel(100, 55, kRed), "the parent's image around both");
    }
}

// Particles show as dots where the system has them, and not once cleared.
TEST_F(SceneDrawing, ParticlesShowAsDotsWhereTheSystemHasThem) {
    Scene world;
    Camera();
    Engine::GameObject& effect = Engine::GameObject::Create("Effect");
    effect.transform().SetPosition({-2, -1, 0});
    auto& particles = effect.AddComponent<Engine::ParticleSystem>();
    particles.startSize = 0.3f;
    particles.startLifetime = 100.f; // barely faded: dots that overlap keep the colour
    world.RunFor(0.5);
    std::vector<Engine::ParticleSystem::Particle> live;
    particles.GetParticles(live);
    ASSERT_FALSE(live.empty());
    bankfloor::Picture picture = Draw();
    for (const auto& p : live) ExpectColourAt(picture, Project(p.position, kWhite), "a particle", 3);
    particles.Clear();
    picture = Draw();
    ExpectColourAt(picture, Project(live.front().position, kBlack), "a cleared particle");
}

// A sprite the atlas has is its picture; a sliced one keeps the picture's borders at their pixel
// size and stretches the middle. A sprite without a picture is its palette colour, one the palette
// lacks its "unknown" colour, warned about once.
TEST_F(SceneDrawing, ASpriteIsItsAtlasPictureSlicedByItsBordersElseItsPaletteColour) {
    // An 8 x 8 frame: a red border two pixels wide round a green middle.
    bankfloor::Picture frame{8, 8, std::vector<uint8_t>(8 * 8 * 4)};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool border = x < 2 || y < 2 || x >= 6 || y >= 6;
            uint8_t* px = &frame.rgba[(static_cast<size_t>(y) * 8 + x) * 4];
            px[0] = border ? 255 : 0, px[1] = border ? 0 : 255, px[2] = 0, px[3] = 255;
        }
    Testkit::TempDir dir;
    ASSERT_EQ(bankfloor::WritePng(dir / "sprites.png", frame), "");
    Testkit::LogCapture log;
    View(bankfloor::FindDejaVuSans(), bankfloor::SpriteAtlas::Read("# a frame\nframe 0 0 8 8 2 2 2 2\nbroken 4 4 8 8\n",
                                                                   dir / "sprites.png"));
    EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), 1) << "the rectangle off the picture";
    log.Clear();

    Scene world;
    Engine::Canvas& canvas = Canvas("Screen");
    Image& sliced = Picture(canvas.transform(), {120, 40}, kWhite, "frame");
    sliced.SetType(Image::Type::Sliced);
    sliced.transform().SetLocalPosition({0, 40, 0});
    Picture(canvas.transform(), {40, 40}, kWhite, "bar").transform().SetLocalPosition({-40, -40, 0});
    Picture(canvas.transform(), {40, 40}, kWhite, "no-such-sprite").transform().SetLocalPosition({40, -40, 0});
    bankfloor::Picture picture = Draw();
    picture = Draw();
    // The sliced frame spans x 40..160, y 120..160: its border stays two pixels wide.
    ExpectColourAt(picture, Pixel(41, 140, kRed), "the left border");
    ExpectColourAt(picture, Pixel(158, 140, kRed), "the right border");
    ExpectColourAt(picture, Pixel(100, 121, kRed), "the bottom border");
    ExpectColourAt(picture, Pixel(44, 140, kGreen), "the middle next to the left border");
    ExpectColourAt(picture, Pixel(100, 140, kGreen), "the stretched middle");
    ExpectColourAt(picture, Pixel(60, 60, kRed), "a sprite without a picture in its palette colour");
    ExpectColourAt(picture, Pixel(140, 60, Color(1, 0, 1, 1)), "a sprite the palette lacks");
    EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), 1) << "one warning in two frames";
    EXPECT_TRUE(log.Contains("no-such-sprite"));
}

// Without the font a text shows as the frame of its rectangle in its colour; a font name other than
// the one there is is drawn in it, warned about once.
TEST_F(SceneDrawing, WithoutTheFontATextShowsAsItsFrameAndAnUnknownFontNameIsWarnedOnce) {
    struct Case {
        const char* what;
        std::string font;
    } cases[] = {{"no font", ""}, {"the font", bankfloor::FindDejaVuSans()}};
    ASSERT_FALSE(cases[1].font.empty()) << "the DejaVu fonts are installed where this runs";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Testkit::LogCapture log;
        View(c.font);
        Scene world;
        Engine::Canvas& canvas = Canvas("Screen");
        auto& text = Rect("Label", &canvas.transform(), {100, 40}).gameObject().AddComponent<Engine::Text>();
        text.SetText("IIII");
        text.SetFontSize(30);
        text.SetFontName("Arial");
        text.SetAlignment(Engine::TextAnchor::MiddleCenter);
        text.SetColor(kGreen);
        Draw();
        const bankfloor::Picture picture = Draw();
        // The rectangle spans x 50..150, y 80..120.
        ExpectColourAt(picture, Pixel(50, 100, c.font.empty() ? kGreen : kBlack), "the left edge");
        int green = 0;
        for (int y = 85; y < 115; ++y)
            for (int x = 60; x < 140; ++x) green += picture.At(x, y)[1] > 200;
        if (c.font.empty()) EXPECT_EQ(green, 0) << "nothing inside the frame";
        else EXPECT_GT(green, 40) << "the letters";
        EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), c.font.empty() ? 2 : 1) << "once each, in two frames";
        EXPECT_TRUE(log.Contains("Arial"));
    }
}

} // namespace

namespace {

struct ExitBar {
    int exitCode = -1;
    Sample back;
};

// The bank at start, drawn off screen in a child process (a run is a program's whole life): the bar
// of the exit's world-space label shows where the camera puts it, in its sprite's colour.
TEST(BankPicture, TheExitsWorldSpaceBarShowsWhereTheCameraPutsIt) {
    Testkit::TempDir dir;
    const ExitBar drawn = AppTests::InChild<ExitBar>([&] {
                              ExitBar found;
                              bankfloor::PlayOptions options = PictureOptions(dir / "data", dir / "bank.png", 90, false);
                              options.run.afterFrame = [&](Engine::World&) {
                                  found.back = {};
                                  for (const Image* image : Engine::FindObjectsOfType<Image>())
                                      if (image->sprite().name == "bar-back" && image->canvas() &&
                                          image->canvas()->rootCanvas().renderMode() == Engine::RenderMode::WorldSpace) {
                                          const auto c = image->rectTransform()->GetWorldCorners();
                                          found.back = Project((c[0] + c[2]) * 0.5f, ShippedPalette().Of("bar-back"));
                                      }
                                  return true;
                              };
                              found.exitCode = bankfloor::PlayInWindow(options);
                              return found;
                          }).value_or(ExitBar{});
    ASSERT_EQ(drawn.exitCode, 0);
    bankfloor::Picture picture;
    std::string error;
    ASSERT_TRUE(bankfloor::ReadPng(dir / "bank.png", picture, error)) << error;
    ExpectColourAt(picture, drawn.back, "the exit's bar");
}

} // namespace
