/*
 * Checks how remote values reach a game system and how analytics events reach their service, both
 * with the services running and without them. TunedByRemote subscribes three keys in OnInit; after
 * each configuration load its reader waits according to the system's place among its siblings,
 * then applies the values in subscription order. RemoteConfigTest runs on the service core with a
 * scripted configuration, while NoServiceTest uses the plain framework fixture and expects a
 * single warning and unchanged values.
 */
#include "tests/framework/FrameworkFixture.h"

#include "engine/core/Time.h"
#include "framework/core/Analytics.h"
#include "framework/core/RemoteConfigReader.h"
#include "sdk/core/locator/Core.h"
#include "sdk/services/firebase/IFirebaseRemoteConfigService.h"
#include "tests/testkit/ServiceCoreFixture.h"

namespace FrameworkTests {
namespace {


// A system with one remote key of each kind, subscribed in its OnInit.
class TunedByRemote : public Tavrin::GameSystem, public Tavrin::IIniting {
public:
    void OnInit() override {
        // The order of the keys is part of the behaviour: a value that does not parse stops the
        // pass, so keys after it keep what they had while those before it are already applied.
        remote.Subscribe(*this, Tavrin::RemoteKeys()
                                    .Int("A", [this](int v) { a = v; })
                                    .Float("B", [this](float v) { b = v; })
                                    .Bool("C", [this](bool v) { c = v; }));
    }
    int a = 0;
    float b = 0;
    bool c = false;
    Tavrin::RemoteConfigReader remote;
};

// The service core started as the program starts it, with remote configuration the test scripts.
class RemoteConfigTest : public Testkit::ServiceCoreFixture, public FrameworkParts {
protected:
    RemoteConfigTest() { Reset(); }
    ~RemoteConfigTest() override { Reset(); }
    void RegisterTestTypes(Engine::TypeRegistry& reg) override {
        RegisterSystem<SystemN<1>>(reg, "Tests.System1");
        RegisterSystem<SystemN<2>>(reg, "Tests.System2");
        RegisterSystem<TunedByRemote>(reg, "Tests.TunedByRemote");
    }
    // The system is the third child of its state: it waits 200 ms after each load.
    void Load() {
        world.LoadScene([this](Engine::Scene&) {
            AddFramework({EGamestate::Gameplay});
            auto& state = AddState({EGamestate::Gameplay, {}});
            // The two systems before the tested one exist only to give it sibling index 2, and
            // with it the wait of 2 x 100 ms. Adding or removing one changes the times the test
            // below expects.
            AddSystem<SystemN<1>>(state, "First");
            AddSystem<SystemN<2>>(state, "Second");
            system = &AddSystem<TunedByRemote>(state, "Tuned");
        });
    }
    TunedByRemote* system = nullptr;
};

TEST_F(RemoteConfigTest, EachLoadIsReadAfterTheSiblingDelayUpToTheFirstBadValue) {
    Load();
    Engine::Time::SetTimeScale(0); // the wait is real time
    struct Row {
        const char* what;
        Testkit::ScriptedRemoteConfig::Pairs values;
        int a;
        float b;
        bool c;
        bool error;
    };
    // The rows build on each other, because the same system keeps its values between loads. Row
    // two leaves out B, which stays 2.5 from row one. In row three A becomes 8, "nan" is refused
    // for B, and C stays false although "true" was sent. In row four A exceeds the int range, so
    // it stays 8 and C is again not reached.
    const std::vector<Row> rows = {
        {"every key", {{"A", "5"}, {"B", "2.5"}, {"C", "True"}}, 5, 2.5f, true, false},
        {"missing keys keep their values", {{"A", " 7 "}, {"C", "false"}}, 7, 2.5f, false, false},
        {"a bad value ends the pass", {{"A", "8"}, {"B", "nan"}, {"C", "true"}}, 8, 2.5f, false, true},
        {"an overflow does not parse", {{"A", "99999999999"}, {"C", "true"}}, 8, 2.5f, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The value from before the load, needed to show that nothing is applied during the wait.
        int a = system->a;
        log.Clear();
        remoteConfig->Load(row.values);
        world.RunFor(0.18);
        EXPECT_EQ(system->a, a) << "not before 2 x 100 ms";
        // Brings the total to 0.23 s, just past the 0.2 s delay.
        world.RunFor(0.05);
        EXPECT_EQ(system->a, row.a);
        EXPECT_EQ(system->b, row.b);
        EXPECT_EQ(system->c, row.c);
        EXPECT_EQ(log.Count(Engine::LogSeverity::Error), row.error ? 1 : 0);
    }
    // A system destroyed during its wait reads nothing.
    remoteConfig->Load({{"A", "1"}});
    Engine::Destroy(system->gameObject());
    world.RunFor(0.3);
    Engine::Time::SetTimeScale(1);
}

// Has no service core beneath it, so lookups of the configuration and analytics services find
// nothing.
class NoServiceTest : public FrameworkFixture {};

TEST_F(NoServiceTest, WithoutTheRemoteConfigurationServiceASystemKeepsItsSceneValues) {
    // The type has to be registered before LoadScene, whose callback adds the system.
    RegisterSystem<TunedByRemote>(tw.registry(), "Tests.TunedByRemote");
    TunedByRemote* system = nullptr;
    tw.LoadScene([&](Engine::Scene&) {
        AddFramework({EGamestate::Gameplay});
        system = &AddSystem<TunedByRemote>(AddState({EGamestate::Gameplay, {}}), "Tuned");
    });
    EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), 1);
    EXPECT_TRUE(log.Contains("No remote configuration service: Tests.TunedByRemote keeps its scene values"));
    // An explicit read without the service must return quietly and leave the field at its initial
    // 0.
    system->remote.ReadNow();
    EXPECT_EQ(system->a, 0);
}

} // namespace
} // namespace FrameworkTests

namespace FrameworkTests {
namespace {

TEST_F(RemoteConfigTest, AnalyticsEventsReachTheServiceWithTheirParametersByType) {
    Tavrin::Analytics::Send("storageFull", {{"name", std::string("vault")}});
    Tavrin::Analytics::Send("robbery", {{"robberyLevel", int32_t{2}}});
    Tavrin::Analytics::Send("plain");
    // The events are looked at only after two frames, not directly after Send.
    world.StepFrames(2);
    auto events = analytics.Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "storageFull");
    EXPECT_EQ(events[0]["name"], "vault");
    // The recorded parameters are compared as text, so the int32_t 2 shows up as "2".
    EXPECT_EQ(events[1]["robberyLevel"], "2");
    EXPECT_EQ(events[2].name, "plain");
}

TEST_F(NoServiceTest, AnAnalyticsSendWithoutTheServiceIsSkippedWithOneLine) {
    // The parameters are valid, so the warning comes from the missing service alone; it names the
    // event that was skipped.
    Tavrin::Analytics::Send("robbery", {{"robberyLevel", int32_t{1}}});
    EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), 1);
    EXPECT_TRUE(log.Contains("No analytics service: the event robbery is not sent"));
}

} // namespace
} // namespace FrameworkTests
