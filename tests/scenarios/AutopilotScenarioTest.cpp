#include "app/Autopilot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/PlayerComponent.h"
#include "game/core/StackComponent.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/scenarios/BankSceneFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The shipped bank scene played by the autopilot, frame by frame as the program plays it.
class AutopilotScenarioTest : public Scenarios::BankSceneFixture {
protected:
    void SetUp() override {
        BankSceneFixture::SetUp();
        autopilot = std::make_unique<bankfloor::Autopilot>(world.world(), world.registry());
    }
    // Plays until the predicate holds or the seconds of unscaled time have passed; true when it held.
    bool Play(const std::function<bool()>& until, double seconds) {
        const double end = world.world().clock().unscaledTime + seconds;
        while (world.world().clock().unscaledTime < end) {
            autopilot->BeforeFrame();
            world.StepFrames(1);
            if (until()) return true;
        }
        return false;
    }
    float GroundDistance(const Engine::Vector3& to) const {
        const Engine::Vector3 at = player->transform().position();
        return std::hypot(at.x - to.x, at.z - to.z);
    }

    std::unique_ptr<bankfloor::Autopilot> autopilot;
};

// The autopilot walks the player by the stick alone to the printed paper and fills its stack; a first
// press that lands on a screen above the stick is lifted and made again.
TEST_F(AutopilotScenarioTest, TheStickTakesThePlayerToThePrintedPaper) {
    Engine::Canvas& cover = UiTest::MakeCanvas("Cover", 1000);
    UiTest::MakeImage("Curtain", cover.transform(), {.size = {5000, 5000}});
    const Engine::Vector3 start = player->transform().position();
    Play([] { return false; }, 0.5);
    EXPECT_EQ(Engine::Vector3::Distance(player->transform().position(), start), 0) << "the stick is covered";
    Engine::Destroy(cover.gameObject());
    StackComponent& stack = *player->GetStack();
    // On the way it may cross the cash printer's output, which hands its cash out too.
    auto paper = [&] {
        return std::count_if(stack.GetContents().begin(), stack.GetContents().end(),
                             [](const auto& item) { return item && item->itemType == ItemType::PrintingPaper; });
    };
    EXPECT_TRUE(Play([&] { return paper() > 0; }, 20));
}

} // namespace
