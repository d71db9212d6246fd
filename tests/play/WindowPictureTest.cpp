#include "app/play/Palette.h"
#include "app/play/Png.h"
#include "app/play/Window.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/rendering/Renderer.h"
#include "engine/ui/Screen.h"
#include "tests/app/ChildProcess.h"
#include "tests/testkit/LogCapture.h"
#include "tests/testkit/TempDir.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Where a drawn object must show on the picture, and in which colour.
struct Sample {
    bool found = false;
    int x = 0, y = 0; // pixels from the top-left corner
    std::array<uint8_t, 3> rgb{};
};

struct Drawn {
    int exitCode = -1;
    Sample player, storage;
};

std::array<uint8_t, 3> Rgb(const Engine::Color& c) {
    Engine::Color32 b(c);
    return {b.r, b.g, b.b};
}

// The screen pixel of a world point as the main camera sees it.
Sample Project(const Engine::Vector3& world, const Engine::Color& colour) {
    const Engine::Vector3 p = Engine::Camera::main()->WorldToScreenPoint(world);
    return Sample{true, static_cast<int>(p.x), Engine::Screen::height() - 1 - static_cast<int>(p.y), Rgb(colour)};
}

// Active renderers drawing with a material.
std::vector<const Engine::Renderer*> WithMaterial(const std::string& material) {
    std::vector<const Engine::Renderer*> found;
    for (const Engine::Renderer* r : Engine::FindObjectsOfType<Engine::Renderer>())
        if (r->enabled() && r->material().name == material) found.push_back(r);
    return found;
}

bool OnScreen(const Sample& s) { return s.x >= 0 && s.y >= 0 && s.x < Engine::Screen::width() && s.y < Engine::Screen::height(); }

// Draws the bank at start off screen in a child process (a run is a program's whole life) and notes
// where the player and a storage must show after the last frame.
Drawn DrawBank(const Testkit::TempDir& dir, int frames) {
    return AppTests::InChild<Drawn>([&] {
               Drawn drawn;
               bankfloor::PlayOptions options;
               options.run.dataDir = (dir / "data").string();
               options.run.frames = frames;
               options.run.autopilot = false;
               options.screenshot = (dir / "bank.png").string();
               options.run.afterFrame = [&](Engine::World&) {
                   const bankfloor::Palette palette = bankfloor::Palette::Load();
                   // The head, above the label that follows the player.
                   for (const auto* body : WithMaterial("player"))
                       drawn.player = Project(body->gameObject().transform().position() + Engine::Vector3(0, 1.5f, 0),
                                              palette.Of("player"));
                   // The centre of the top of a storage the camera sees, lit from above in its own colour.
                   drawn.storage = {};
                   for (const char* material : {"cash_safe", "gold_safe"})
                       for (const auto* model : WithMaterial(material)) {
                           const Engine::Transform& t = model->gameObject().transform();
                           const Sample top = Project(t.position() + Engine::Vector3(0, t.lossyScale().y, 0), palette.Of(material));
                           if (!drawn.storage.found && OnScreen(top)) drawn.storage = top;
                       }
                   return true;
               };
               drawn.exitCode = bankfloor::PlayInWindow(options);
               return drawn;
           })
        .value_or(Drawn{});
}

void ExpectColourAt(const bankfloor::Picture& picture, const Sample& sample, const char* what) {
    ASSERT_TRUE(sample.found) << what << " is not in sight";
    ASSERT_TRUE(sample.x >= 0 && sample.y >= 0 && sample.x < picture.width && sample.y < picture.height)
        << what << " is off the picture at " << sample.x << "," << sample.y;
    const uint8_t* px = picture.At(sample.x, sample.y);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(px[c], sample.rgb[c], 2) << what << " at " << sample.x << "," << sample.y << " channel " << c;
}

// The picture shows the bank from the game's camera, upright as its screens are made: the player and
// a storage where the camera puts them, each in its material's colour.
TEST(WindowPicture, BankAtStartShowsThePlayerAndAStorageWhereTheCameraPutsThem) {
    Testkit::TempDir dir;
    const Drawn drawn = DrawBank(dir, 90);
    ASSERT_EQ(drawn.exitCode, 0);
    bankfloor::Picture picture;
    std::string error;
    ASSERT_TRUE(bankfloor::ReadPng(dir / "bank.png", picture, error)) << error;
    // The screens are made for a phone held upright.
    EXPECT_EQ(picture.width, 720);
    EXPECT_EQ(picture.height, 1280);
    ExpectColourAt(picture, drawn.player, "the player");
    ExpectColourAt(picture, drawn.storage, "the storage");
    EXPECT_FALSE(fs::exists(dir / "bank.png.partial"));
}

// Without a display to draw on the window cannot open: one line naming the variable that chooses
// the driver, and exit 2, before anything is loaded.
TEST(WindowPicture, WithoutADisplayExitsTwoNamingTheVideoDriverVariable) {
    const char* environments[] = {"SDL_VIDEODRIVER=no-such-driver", "-u SDL_VIDEODRIVER"};
    for (const char* environment : environments) {
        SCOPED_TRACE(environment);
        Testkit::TempDir dir;
        const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + environment + " timeout 60 '" +
                                    BANKFLOOR_PROGRAM + "' play --data-dir '" + (dir / "data").string() + "' 2>'" +
                                    (dir / "stderr").string() + "' >/dev/null";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
        std::string text;
        if (std::FILE* f = std::fopen((dir / "stderr").c_str(), "r")) {
            std::array<char, 1024> buffer{};
            for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), f)) > 0;) text.append(buffer.data(), n);
            std::fclose(f);
        }
        EXPECT_NE(text.find("SDL_VIDEODRIVER"), std::string::npos) << text;
        EXPECT_FALSE(fs::exists(dir / "data" / "settings.db")) << "nothing is loaded without a window";
    }
}

// The colour table: bad lines are skipped with a warning, and a name it lacks is drawn in its
// "unknown" colour with one warning however often it is drawn.
TEST(WindowPalette, BadLinesAreSkippedAndAnUnknownNameIsWarnedOnce) {
    Testkit::LogCapture log;
    const auto palette = bankfloor::Palette::Parse("# comment\nplayer #2f80ed\nunknown #ff00ff\nbroken #12\n"
                                                   "extra #000000 words\n\n");
    EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), 2);
    EXPECT_EQ(Rgb(palette.Of("player")), (std::array<uint8_t, 3>{0x2f, 0x80, 0xed}));
    EXPECT_FALSE(palette.Has("broken"));
    log.Clear();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Rgb(palette.Of("no-such-material")), (std::array<uint8_t, 3>{255, 0, 255}));
    EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), 1);
    EXPECT_TRUE(log.Contains("no-such-material"));
}

} // namespace
