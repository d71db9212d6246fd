#include "app/play/Palette.h"
#include "app/play/Png.h"
#include "app/play/SceneView.h"
#include "app/play/Window.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/core/MessageSystem.h"
#include "game/progression/PurchaseButtonUI.h"
#include "tests/app/ChildProcess.h"
#include "tests/play/PictureProbe.h"
#include "tests/testkit/TempDir.h"

#include <SDL.h>

#include <cmath>
#include <functional>
#include <map>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using namespace PlayTests;

// The picture of the frame just drawn as it would be without the images of one sprite: what shows
// through those images where they are translucent.
bankfloor::Picture DrawWithout(const std::string& sprite) {
    const auto table = Engine::Resources::LoadText("Desktop/palette");
    bankfloor::Picture picture;
    picture.width = Engine::Screen::width();
    picture.height = Engine::Screen::height();
    picture.rgba.assign(static_cast<size_t>(picture.width) * picture.height * 4, 0);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer) {
        bankfloor::SceneView(renderer, bankfloor::Palette::Parse(table.value_or("") + "\n" + sprite + " #00000000\n"),
                             bankfloor::FindDejaVuSans())
            .Draw();
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, picture.rgba.data(), picture.width * 4);
        SDL_DestroyRenderer(renderer);
    }
    if (surface) SDL_FreeSurface(surface);
    return picture;
}

bool IsAncestor(const Engine::Transform& of, const Engine::GameObject& candidate) {
    for (const Engine::Transform* t = &of; t; t = t->parent())
        if (&t->gameObject() == &candidate) return true;
    return false;
}

// Where the image must show in its own colour: the point of its rectangle on the screen nearest its
// middle that no other graphic shown (but those it lies on) may cover, and the colour its sprite and
// tint give there over what lies behind. Empty when no such point is on the screen.
std::optional<Sample> ImageSample(const Engine::Image& image) {
    const Engine::Rect r = image.rectTransform()->GetScreenRect();
    std::vector<Engine::Rect> covered;
    for (const Engine::Graphic* g : Engine::FindObjectsOfType<Engine::Graphic>()) {
        const auto* text = dynamic_cast<const Engine::Text*>(g);
        if (g == &image || !g->enabled() || !g->rectTransform() || g->EffectiveAlpha() <= 0 || (text && text->text().empty()) ||
            IsAncestor(image.transform(), g->gameObject()))
            continue;
        covered.push_back(g->rectTransform()->GetScreenRect());
    }
    auto free = [&](float x, float y) {
        if (x < 0 || y < 0 || x >= static_cast<float>(Engine::Screen::width()) || y >= static_cast<float>(Engine::Screen::height()))
            return false;
        for (const Engine::Rect& c : covered)
            if (x >= c.x - 2 && x <= c.x + c.width + 2 && y >= c.y - 2 && y <= c.y + c.height + 2) return false;
        return true;
    };
    std::optional<Engine::Vector2> best;
    const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    for (float y = r.y + 3; y <= r.y + r.height - 3; y += 2)
        for (float x = r.x + 3; x <= r.x + r.width - 3; x += 2)
            if (free(x, y) && (!best || std::hypot(x - cx, y - cy) < std::hypot(best->x - cx, best->y - cy)))
                best = Engine::Vector2{x, y};
    if (!best) return std::nullopt;

    const bankfloor::Palette& palette = ShippedPalette();
    const Engine::Color sprite = palette.Of(image.sprite().name);
    const Engine::Color tint = image.color();
    const float alpha = image.EffectiveAlpha() * sprite.a;
    Sample sample = AtScreen(best->x, best->y, Engine::Color::white);
    const bankfloor::Picture under = DrawWithout(image.sprite().name);
    const uint8_t* behind = under.At(sample.x, sample.y);
    const float own[3] = {tint.r * sprite.r, tint.g * sprite.g, tint.b * sprite.b};
    for (int c = 0; c < 3; ++c)
        sample.rgb[c] = static_cast<uint8_t>(std::lround(own[c] * 255.f * alpha + behind[c] * (1.f - alpha)));
    return sample;
}

struct Shot {
    int exitCode = -1;
    Sample widget;
};

// Draws the bank off screen in a child process, the autopilot playing when asked, and ends the run
// after the first frame at which `moment` finds what the picture must show. The moment missed,
// the widget is not found.
Shot Shoot(const Testkit::TempDir& dir, bool autopilot, int64_t frames,
           std::function<std::optional<Sample>(Engine::World&)> moment) {
    return AppTests::InChild<Shot>([&] {
               Shot shot;
               bankfloor::PlayOptions options = PictureOptions(dir / "data", dir / "shot.png", frames, autopilot);
               options.run.afterFrame = [&](Engine::World& world) {
                   const std::optional<Sample> found = moment(world);
                   if (found) shot.widget = *found;
                   return !found;
               };
               shot.exitCode = bankfloor::PlayInWindow(options);
               return shot;
           })
        .value_or(Shot{});
}

void ExpectShown(const Testkit::TempDir& dir, const Shot& shot, const char* what) {
    ASSERT_EQ(shot.exitCode, 0);
    ASSERT_TRUE(shot.widget.found) << what << " never showed";
    bankfloor::Picture picture;
    std::string error;
    ASSERT_TRUE(bankfloor::ReadPng(dir / "shot.png", picture, error)) << error;
    ExpectColourAt(picture, shot.widget, what, 3);
}

// A rectangle that has kept its place and size for `frames` frames in a row.
class Resting {
public:
    explicit Resting(int frames) : frames_(frames) {}
    bool Still(const Engine::Rect& r) {
        const bool same = count_ > 0 && r.x == last_.x && r.y == last_.y && r.width == last_.width && r.height == last_.height;
        count_ = same ? count_ + 1 : 1;
        last_ = r;
        return count_ >= frames_;
    }

private:
    int frames_;
    int count_ = 0;
    Engine::Rect last_;
};

// The autopilot walks to a station, whose window slides in; once it rests, its buy button shows
// in the button's colour where its rectangle lies.
TEST(AutopilotPicture, TheUpgradeWindowItOpensShowsTheBuyButton) {
    Testkit::TempDir dir;
    // Several windows keep their buttons parked off the screen; each button rests on its own.
    std::map<uint64_t, Resting> resting;
    const Shot shot = Shoot(dir, true, 3600, [&](Engine::World&) -> std::optional<Sample> {
        for (const PurchaseButtonUI* button : Engine::FindObjectsOfType<PurchaseButtonUI>()) {
            const auto* image = button->GetComponent<Engine::Image>();
            if (!image || image->EffectiveAlpha() < 0.999f) continue;
            const Engine::Rect r = image->rectTransform()->GetScreenRect();
            if (r.x < 0 || r.y < 0 || r.x + r.width > static_cast<float>(Engine::Screen::width()) ||
                r.y + r.height > static_cast<float>(Engine::Screen::height()))
                continue;
            if (!resting.try_emplace(button->GetInstanceID(), 3).first->second.Still(r)) continue;
            if (auto s = ImageSample(*image)) return s;
        }
        return std::nullopt;
    });
    ExpectShown(dir, shot, "the buy button");
}

// A toast raised by the scene's tester action shows its panel, translucent over the bank, once it
// has grown in.
TEST(AutopilotPicture, AToastShowsItsPanelOverTheBank) {
    Testkit::TempDir dir;
    double raisedAt = -1;
    const Shot shot = Shoot(dir, false, 600, [&](Engine::World&) -> std::optional<Sample> {
        if (!MessageSystem::i) return std::nullopt;
        if (raisedAt < 0) {
            MessageSystem::i->DebugMessage();
            raisedAt = Engine::Time::time();
            return std::nullopt;
        }
        const Engine::Transform* toast = MessageSystem::i->GetCurrentMessage();
        // Grown in and past its punch.
        if (!toast || Engine::Time::time() - raisedAt < 1.0 || std::abs(toast->localScale().x - 1.f) > 1e-3f)
            return std::nullopt;
        const auto* image = toast->gameObject().GetComponent<Engine::Image>();
        if (!image) return std::nullopt;
        return ImageSample(*image);
    });
    ExpectShown(dir, shot, "the toast");
}

// While the autopilot's finger holds the stick, its base shows, translucent, under the finger.
TEST(AutopilotPicture, TheJoystickBaseShowsWhileTheStickIsHeld) {
    Testkit::TempDir dir;
    int heldFrames = 0;
    const Shot shot = Shoot(dir, true, 1200, [&](Engine::World&) -> std::optional<Sample> {
        for (const Engine::FloatingJoystick* stick : Engine::FindObjectsOfType<Engine::FloatingJoystick>()) {
            heldFrames = stick->isHeld() ? heldFrames + 1 : 0;
            const Engine::RectTransform* base = stick->background();
            const auto* image = base ? base->gameObject().GetComponent<Engine::Image>() : nullptr;
            if (heldFrames < 10 || !image || !base->gameObject().activeInHierarchy()) return std::nullopt;
            return ImageSample(*image);
        }
        return std::nullopt;
    });
    ExpectShown(dir, shot, "the joystick's base");
}

} // namespace
