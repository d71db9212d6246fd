/*
 * Loads the bank scene into a fresh test world and hands the player to the tests built on it.
 * Static framework state is cleared both before and after each test.
 */
#pragma once

#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "framework/core/Bootstrap.h"
#include "framework/data/PlayerData.h"
#include "framework/pooling/PoolingSystem.h"
#include "framework/ui/UIManager.h"
#include "game/core/ItemsSystem.h"
#include "game/core/PlayerComponent.h"
#include "game/progression/UpgradeComponent.h"
#include "tests/testkit/ServiceCoreFixture.h"

#include <gtest/gtest.h>

namespace Scenarios {

// The shipped bank scene, three frames in, and its player.
class BankSceneFixture : public Testkit::ServiceCoreFixture {
protected:
    ~BankSceneFixture() override { ResetStatics(); }
    static void ResetStatics() {
        Tavrin::Bootstrap::ResetForTests();
        Tavrin::UIManager::ResetForTests();
        Tavrin::Pooling::PoolingSystem::ResetForTests();
    }
    void SetUp() override {
        // Comes before the base SetUp, so nothing left by another fixture reaches the new world.
        ResetStatics();
        ServiceCoreFixture::SetUp();
        Engine::ContentLoader::Of(world.world()).Configure(world.registry(), shippedContent);
        Engine::ContentLoader::Of(world.world()).LoadScene("Bank");
        world.StepFrames(3);
        player = Engine::FindObjectOfType<PlayerComponent>();
        // A fatal failure here keeps the test body from running, so tests can use the pointer
        // unchecked.
        ASSERT_NE(player, nullptr);
    }

    PlayerComponent* player = nullptr;
};

} // namespace Scenarios
