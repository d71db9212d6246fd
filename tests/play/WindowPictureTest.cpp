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
#include "tests/play/PictureProbe.h"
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
using namespace PlayTests;

struct Drawn {
    int exitCode = -1;
    Sample player, storage;
};

// Draws the bank at start off screen in a child process (a run is a program's whole life) and notes
// where the player and a storage must show after the last frame.
Drawn DrawBank(const Testkit::TempDir& dir, int frames) {
    return AppTests::InChild<Drawn>([&] {
               Drawn drawn;
               bankfloor::PlayOptions options = PictureOptions(dir / "data", dir / "bank.png", frames, false);
               options.run.afterFrame = [&](Engine::World&) {
                   const bankfloor::Palette& palette = ShippedPalette();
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
