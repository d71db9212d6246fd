#include "app/Autopilot.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/core/Bootstrap.h"
#include "framework/ui/UIManager.h"
#include "game/core/PlayerComponent.h"
#include "game/progression/UpgradezoneComponent.h"
#include "tests/testkit/ServiceCoreFixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// The shipped bank scene played by the autopilot, frame by frame as the program plays it.
class AutopilotScenarioTest : public Testkit::ServiceCoreFixture {
protected:
    ~AutopilotScenarioTest() override {
        Tavrin::Bootstrap::ResetForTests();
        Tavrin::UIManager::ResetForTests();
    }
    void SetUp() override {
        Tavrin::Bootstrap::ResetForTests();
        Tavrin::UIManager::ResetForTests();
        ServiceCoreFixture::SetUp();
        Engine::ContentLoader::Of(world.world()).Configure(world.registry(), shippedContent);
        Engine::ContentLoader::Of(world.world()).LoadScene("Bank");
        // From the first frame on, as the program plays: the loading screen still covers the stick.
        autopilot = std::make_unique<bankfloor::Autopilot>(world.world(), world.registry());
        player = Engine::FindObjectOfType<PlayerComponent>();
        ASSERT_NE(player, nullptr);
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

    PlayerComponent* player = nullptr;
    std::unique_ptr<bankfloor::Autopilot> autopilot;
};

// A station it has not looked at yet draws the autopilot there, by the stick alone; it stops on it.
TEST_F(AutopilotScenarioTest, TheStickTakesThePlayerToAStationItHasNotSeen) {
    const Engine::Vector3 station{-4, 0, 3};
    auto& go = Engine::GameObject::Create("Station");
    go.transform().SetPosition(station);
    go.AddComponent<UpgradezoneComponent>();
    // No station's window opens here: the place counts as seen once the player stood on it.
    ASSERT_TRUE(Play([&] { return GroundDistance(station) < 0.35f; }, 10));
    Play([] { return false; }, 1);
    EXPECT_LT(GroundDistance(station), 0.6f) << "it stays";
}

} // namespace
