/*
 * Checks how marked fields of a game system are filled while a scene loads. Load builds a scene
 * with one state and two systems, gives Bootstrap the fixture's config and passes extra objects to
 * the installer; the tests then compare the slots by address with what was offered. A test must
 * fill additional before it calls Load, because the scene callback reads it. The list of offered
 * objects and the events are static and outlive a scene, which is why one test loads twice.
 */
#include "tests/framework/FrameworkFixture.h"

#include "engine/store/PlayerPrefs.h"
#include "framework/data/GameConfig.h"
#include "framework/data/GameData.h"
#include "framework/data/PlayerData.h"
#include "framework/data/PlayerGameData.h"

namespace FrameworkTests {
namespace {

using E = EGamestate;

// Two configuration classes, one derived, for slots of a base and of a derived type.
class Tuning : public Engine::ScriptableObject {};
class SpecialTuning : public Tuning {};

class TunedSystem : public Tavrin::GameSystem {
public:
    Engine::Ref<Tuning> tuning;
    Engine::Ref<SpecialTuning> special;
    // The framework offers a PlayerData, so this field would fit by type; only the missing Inject
    // attribute in its registration keeps it empty.
    std::shared_ptr<Tavrin::PlayerData> unmarked;
};

class InjectionTest : public FrameworkFixture {
protected:
    InjectionTest() {
        auto& reg = tw.registry();
        reg.Class<Tuning>("Tests.Tuning").Base<Engine::ScriptableObject>();
        reg.Class<SpecialTuning>("Tests.SpecialTuning").Base<Tuning>();
        reg.Class<TunedSystem>("Tests.TunedSystem")
            .Base<Tavrin::GameSystem>()
            .Field("tuning", &TunedSystem::tuning, Engine::FieldFlags::NonPublic)
            .FieldAttribute(Tavrin::Inject{})
            .Field("special", &TunedSystem::special, Engine::FieldFlags::NonPublic)
            .FieldAttribute(Tavrin::Inject{})
            .Field("unmarked", &TunedSystem::unmarked, Engine::FieldFlags::NonPublic);
    }

    // Each call points tuned and viewer at the systems of the new scene. Whatever a test wants to
    // compare across two loads has to be copied out before the second call.
    void Load() {
        tw.LoadScene([this](Engine::Scene&) {
            AddFramework({E::Gameplay});
            auto& state = AddState({E::Gameplay, {}});
            tuned = &AddSystem<TunedSystem>(state, "Tuned");
            viewer = &AddSystem<PlayerGameData>(state, "Viewer");
            Engine::FindObjectOfType<Tavrin::Bootstrap>()->config = Engine::Ref<Tavrin::GameConfig>(&config);
            auto* injections = Engine::FindObjectOfType<Tavrin::InjectionsInstaller>();
            for (Engine::ScriptableObject* a : additional)
                injections->additionalInjections.emplace_back(a);
        });
    }

    Tavrin::GameConfig config;
    Tuning plain;
    SpecialTuning special1, special2;
    std::vector<Engine::ScriptableObject*> additional;
    TunedSystem* tuned = nullptr;
    PlayerGameData* viewer = nullptr;
};

TEST_F(InjectionTest, EverySlotTakesTheLastOfferedObjectOfItsTypeOrADerivedOne) {
    // The order matters: all three objects fit the Tuning slot, so it ends with special2, the
    // last. The SpecialTuning slot can take special1 and special2 but not plain, which stands
    // between them.
    additional = {&special1, &plain, &special2};
    Load();
    using A = Tavrin::GameSystemAccess;
    auto* installer = Engine::FindObjectOfType<Tavrin::PlayerDataInstaller>();
    EXPECT_EQ(A::Player(*tuned), installer->data);
    EXPECT_EQ(A::Config(*tuned), &config);
    ASSERT_TRUE(A::Game(*tuned));
    EXPECT_EQ(A::Game(*viewer), A::Game(*tuned)) << "one run record for every system";
    EXPECT_EQ(viewer->PlayerData, installer->data);
    EXPECT_EQ(viewer->GameData, A::Game(*tuned));
    EXPECT_EQ(tuned->tuning.Get(), &special2) << "a derived object fills a base slot, the last one wins";
    EXPECT_EQ(tuned->special.Get(), &special2);
    EXPECT_FALSE(tuned->unmarked) << "only marked fields are slots";
}

TEST_F(InjectionTest, ASecondLoadInjectsItsOwnRecordsAndDropsTheFirstLoadsHandlers) {
    Engine::PlayerPrefs::SetString("saveKey", R"({"CurrentBank":2})");
    Load();
    // Holding the shared_ptr keeps the first record alive, so the second one cannot be allocated
    // at the same address and the inequality below is meaningful.
    std::shared_ptr<Tavrin::PlayerData> first = Tavrin::GameSystemAccess::Player(*tuned);
    Engine::PlayerPrefs::SetString("saveKey", R"({"CurrentBank":3})");
    Load();
    EXPECT_EQ(Tavrin::Bootstrap::itemsToInject.size(), 6u) << "the first load's objects are still offered";
    std::shared_ptr<Tavrin::PlayerData> second = Tavrin::GameSystemAccess::Player(*tuned);
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->CurrentBank, 3);
    // The events are static, so a handler left over from the first load would make these counts 2.
    EXPECT_EQ(Tavrin::Bootstrap::OnSaveEvent.Count(), 1u);
    EXPECT_EQ(Tavrin::Bootstrap::OnGameStartEvent.Count(), 1u);
    EXPECT_EQ(Tavrin::Bootstrap::OnStateChangedEvent.Count(), 1u);
    EXPECT_EQ(Tavrin::Bootstrap::OnGamePreStartEvent.Count(), 1u);
}

TEST_F(InjectionTest, InjectDoesNothingWithoutSystemsOrObjects) {
    Load();
    // No additional objects were set, so the tuning slot is still null after Load. An empty object
    // list and a null system list must both leave it so; the last call, with both present, shows
    // that the same system can be filled.
    std::vector<Engine::Ref<Tavrin::GameSystem>> systems{Engine::Ref<Tavrin::GameSystem>(tuned)};
    std::vector<Tavrin::Injectable> none;
    std::vector<Tavrin::Injectable> one{Tavrin::Injectable::Asset(&plain)};
    Tavrin::InjectionsInstaller::Inject(&systems, &none);
    Tavrin::InjectionsInstaller::Inject(nullptr, &one);
    EXPECT_EQ(tuned->tuning.Get(), nullptr);
    Tavrin::InjectionsInstaller::Inject(&systems, &one);
    EXPECT_EQ(tuned->tuning.Get(), &plain);
}

} // namespace
} // namespace FrameworkTests
