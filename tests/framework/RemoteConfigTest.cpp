#include "tests/framework/FrameworkFixture.h"

#include "engine/core/Time.h"
#include "engine/io/Application.h"
#include "framework/core/RemoteConfigReader.h"
#include "sdk/core/config/RegisterConfigTypes.h"
#include "sdk/core/locator/Core.h"
#include "sdk/core/locator/CoreBootstrap.h"
#include "sdk/core/locator/CoreService.h"
#include "sdk/core/locator/ReflectionUtility.h"
#include "sdk/core/locator/RegisterCoreTypes.h"
#include "sdk/core/locator/ServiceAttributes.h"
#include "sdk/services/firebase/IFirebaseRemoteConfigService.h"
#include "tests/testkit/TempDir.h"

namespace FrameworkTests {
namespace {

using Velmora::Firebase::IFirebaseRemoteConfigService;
using Velmora::Firebase::RemoteConfigDictionary;

// Remote configuration whose fetches the test makes.
class FakeRemoteConfig : public Velmora::CoreService, public virtual IFirebaseRemoteConfigService {
public:
    Engine::Event<>& FirebaseRemoteConfigInitializedSuccessful() override { return initialized_; }
    Engine::Event<const RemoteConfigDictionary&>& RemoteConfigLoadingSucceeded() override { return loaded_; }
    Engine::Event<>& RemoteConfigLoadingFailed() override { return failed_; }
    bool IsRemoteConfigInitialized() const override { return true; }
    bool IsRemoteConfigLoaded() const override { return !values_.empty(); }
    const RemoteConfigDictionary& RemoteConfig() const override { return values_; }
    void FetchRemoteConfig() override {}

    void Load(RemoteConfigDictionary values) {
        values_ = std::move(values);
        loaded_.Raise(values_);
    }

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}

private:
    Engine::Event<> initialized_, failed_;
    Engine::Event<const RemoteConfigDictionary&> loaded_;
    RemoteConfigDictionary values_;
};

// A system with one remote key of each kind, subscribed in its OnInit.
class TunedByRemote : public Tavrin::GameSystem, public Tavrin::IIniting {
public:
    void OnInit() override {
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

class RemoteConfigTest : public FrameworkFixture {
protected:
    RemoteConfigTest() {
        root.Write("content/resources/Core/config.json", "{}");
        Engine::Application::Configure({root / "content", root / "data"});
        Velmora::Core::ResetForTests();
        auto& reg = tw.registry();
        Velmora::RegisterCoreTypes(reg);
        Velmora::Config::RegisterConfigTypes(reg);
        RegisterSystem<TunedByRemote>(reg, "Tests.TunedByRemote");
        Velmora::Utility::ReflectionUtility::SetRegistry(&reg);
    }
    ~RemoteConfigTest() override {
        Velmora::Core::ResetForTests();
        Velmora::Utility::ReflectionUtility::SetRegistry(nullptr);
        Engine::Application::Configure({});
    }
    void WithService() {
        auto& reg = tw.registry();
        reg.Class<IFirebaseRemoteConfigService>("Velmora.Firebase.IFirebaseRemoteConfigService")
            .Interface<Velmora::ICoreService>()
            .AsInterface()
            .Attribute(Velmora::Initialization::ServiceIdentifyingTypeAttribute{});
        reg.Class<FakeRemoteConfig>("Tests.FakeRemoteConfig")
            .Base<Velmora::CoreService>()
            .Interface<IFirebaseRemoteConfigService>()
            .Attribute(Velmora::RequiredServicesAttribute{});
        Velmora::CoreBootstrap::Install(tw.world());
    }
    // The system is the third child of its state: it waits 200 ms after each load.
    void Load() {
        tw.LoadScene([this](Engine::Scene&) {
            AddFramework({EGamestate::Gameplay});
            auto& state = AddState({EGamestate::Gameplay, {}});
            AddSystem<SystemN<1>>(state, "First");
            AddSystem<SystemN<2>>(state, "Second");
            system = &AddSystem<TunedByRemote>(state, "Tuned");
        });
    }
    Testkit::TempDir root{"bankfloor-framework-remote"};
    TunedByRemote* system = nullptr;
};

TEST_F(RemoteConfigTest, EachLoadIsReadAfterTheSiblingDelayUpToTheFirstBadValue) {
    WithService();
    Load();
    auto service = std::dynamic_pointer_cast<FakeRemoteConfig>(Velmora::Core::GetService<IFirebaseRemoteConfigService>());
    ASSERT_TRUE(service);
    Engine::Time::SetTimeScale(0); // the wait is real time
    struct Row {
        const char* what;
        RemoteConfigDictionary values;
        int a;
        float b;
        bool c;
        bool error;
    };
    const std::vector<Row> rows = {
        {"every key", {{"A", "5"}, {"B", "2.5"}, {"C", "True"}}, 5, 2.5f, true, false},
        {"missing keys keep their values", {{"A", " 7 "}, {"C", "false"}}, 7, 2.5f, false, false},
        {"a bad value ends the pass", {{"A", "8"}, {"B", "nan"}, {"C", "true"}}, 8, 2.5f, false, true},
        {"an overflow does not parse", {{"A", "99999999999"}, {"C", "true"}}, 8, 2.5f, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        int a = system->a;
        log.Clear();
        service->Load(row.values);
        tw.RunFor(0.18);
        EXPECT_EQ(system->a, a) << "not before 2 x 100 ms";
        tw.RunFor(0.05);
        EXPECT_EQ(system->a, row.a);
        EXPECT_EQ(system->b, row.b);
        EXPECT_EQ(system->c, row.c);
        EXPECT_EQ(log.Count(Engine::LogSeverity::Error), row.error ? 1 : 0);
    }
    // A system destroyed during its wait reads nothing.
    service->Load({{"A", "1"}});
    Engine::Destroy(system->gameObject());
    tw.RunFor(0.3);
    Engine::Time::SetTimeScale(1);
}

TEST_F(RemoteConfigTest, WithoutTheServiceASystemKeepsItsSceneValues) {
    Load();
    EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), 1);
    EXPECT_TRUE(log.Contains("No remote configuration service: Tests.TunedByRemote keeps its scene values"));
    system->remote.ReadNow();
    EXPECT_EQ(system->a, 0);
}

} // namespace
} // namespace FrameworkTests
