#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "game/RegisterGameTypes.h"
#include "sdk/core/locator/Core.h"
#include "sdk/services/firebase/IFirebaseRemoteConfigService.h"
#include "tests/testkit/ServiceCoreFixture.h"

#include <map>
#include <string>
#include <vector>

namespace {

using GameLayerTest = Testkit::ServiceCoreFixture;
using Velmora::Firebase::IFirebaseRemoteConfigService;
using Velmora::Firebase::RemoteConfigDictionary;

// The program's scene loads with every layer's types, the service core keeps running across the load,
// and a scripted remote configuration reaches the game the way a fetch does.
TEST_F(GameLayerTest, TheProgramsSceneLoadsOnEveryLayerAndRemoteConfigurationArrives) {
    Engine::ContentLoader::Of(world.world()).LoadScene("Bank");
    world.StepFrames(2);
    EXPECT_TRUE(Velmora::Core::IsInitialized());
    EXPECT_NE(Engine::GameObject::Find(Velmora::Core::RootObjectName), nullptr);

    auto remote = Velmora::Core::GetService<IFirebaseRemoteConfigService>();
    ASSERT_NE(remote, nullptr);
    EXPECT_TRUE(remote->IsRemoteConfigInitialized());
    std::vector<RemoteConfigDictionary> raised;
    remote->RemoteConfigLoadingSucceeded().Add([&](const RemoteConfigDictionary& d) { raised.push_back(d); });
    remoteConfig->Load({{"bank_price", "250"}, {"ads_enabled", "true"}});
    ASSERT_EQ(raised.size(), 1u);
    const RemoteConfigDictionary expected{{"bank_price", "250"}, {"ads_enabled", "true"}};
    EXPECT_EQ(raised[0], expected);
    EXPECT_EQ(remote->RemoteConfig(), expected);

    // A fetch the service asks for serves what the test set.
    remoteConfig->Serve({{"bank_price", "300"}});
    remote->FetchRemoteConfig();
    EXPECT_EQ(remote->RemoteConfig(), (RemoteConfigDictionary{{"bank_price", "300"}}));
}

} // namespace
