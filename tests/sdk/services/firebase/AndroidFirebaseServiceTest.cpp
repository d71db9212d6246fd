/*
 * Checks the analytics bridge: typed event parameters, events sent once across runs, the app
 * instance id, and the order in which the Firebase bridges start. Native calls land in a journal
 * as text, and the tests clear it after the start where they want just their own calls. The mark
 * for a once-only event lives in the player preferences, so it outlasts the service that set it.
 * The last test builds its own world with the program's registrations in place of the fixture.
 */
#include "sdk/services/firebase/AndroidFirebaseService.h"

#include "engine/store/PlayerPrefs.h"
#include "platform/plugins/DefaultPlugins.h"
#include "sdk/services/RegisterServicesTypes.h"
#include "sdk/services/firebase/IFirebaseCrashlyticsService.h"
#include "sdk/services/firebase/IFirebaseRemoteConfigService.h"
#include "tests/sdk/services/firebase/FirebaseFixture.h"

#include <algorithm>
#include <any>
#include <cstdint>
#include <string_view>

namespace FirebaseTests {
namespace {

using Platform::Plugins::AnalyticsPlugin;
using Velmora::Firebase::EventParameters;
using Velmora::Firebase::IFirebaseService;
using Velmora::Firebase::Android::AndroidFirebaseService;

class AndroidFirebaseServiceTest : public FirebaseFixture {};

TEST_F(AndroidFirebaseServiceTest, EachParameterBecomesOneTypedPutInOrder) {
    ASSERT_TRUE(Start());
    struct Case {
        const char* name;
        std::any value;
        const char* put; // empty: left out of the bundle
    };
    const char* literal = "x";
    // std::any keeps the exact type, so each one needs its own handling: 5000000000 does not fit
    // 32 bits and goes out as a long, and text may be a std::string, a pointer or a view. The last
    // four rows have no matching put, and skipping them must not cost the event its other
    // parameters.
    const std::vector<Case> cases = {
        {"name", std::string("x"), R"(putString("name", "x"))"},
        {"level", int32_t{3}, R"(putInt("level", 3))"},
        {"flag", true, R"(putBoolean("flag", true))"},
        {"big", int64_t{5000000000}, R"(putLong("big", 5000000000L))"},
        {"ratio", 1.5f, R"(putFloat("ratio", 1.5F))"},
        {"precise", 0.25, R"(putDouble("precise", 0.25D))"},
        {"literal", literal, R"(putString("literal", "x"))"},
        {"view", std::string_view("v"), R"(putString("view", "v"))"},
        {"unsigned", 7u, ""},
        {"list", std::vector<int>{1}, ""},
        {"absent", std::any(), ""},
        {"null text", static_cast<const char*>(nullptr), ""},
    };
    EventParameters parameters;
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        parameters.emplace_back(c.name, c.value);
        // Adds to the expectation in table order, so the comparison covers the order of the puts
        // as well as their text.
        if (*c.put) expected.push_back(c.put);
    }
    natives.journal().Clear();

    Service<IFirebaseService>()->LogEvent("level_up", parameters);

    EXPECT_EQ(Calls("android.os.Bundle"), expected);
    auto sent = Calls(AnalyticsPlugin::ClassPath);
    ASSERT_EQ(sent.size(), 1u);
    // Compared by prefix, because what follows the @ identifies the particular bundle object and
    // is not known beforehand.
    EXPECT_TRUE(sent[0].starts_with(R"(logEvent("level_up", android.os.Bundle@)")) << sent[0];
}

TEST_F(AndroidFirebaseServiceTest, OnceOnlyEventsAreSentOnceAcrossRuns) {
    ASSERT_TRUE(Start());
    natives.journal().Clear();
    auto firebase = Service<IFirebaseService>();
    // The first call sends and sets the mark, event_tutorial_done_tracked = 1; the second finds
    // the mark and sends nothing.
    firebase->LogEventOnce("tutorial_done");
    firebase->LogEventOnce("tutorial_done");
    firebase->LogEventOnce("first_deposit");
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("event_tutorial_done_tracked"), 1);

    // The new run has a new service but the same preferences, so tutorial_done stays silent while
    // first_upgrade, which has no mark yet, goes out.
    ASSERT_TRUE(Restart());
    ASSERT_NE(Service<IFirebaseService>(), firebase) << "a new service in the new run";
    Service<IFirebaseService>()->LogEventOnce("tutorial_done");
    Service<IFirebaseService>()->LogEventOnce("first_upgrade");

    std::vector<std::string> sent;
    // The restart adds its own calls to the journal, such as those that set up the listener, so
    // only logEvent lines are kept.
    for (const auto& call : Calls(AnalyticsPlugin::ClassPath))
        if (call.starts_with("logEvent")) sent.push_back(call);
    EXPECT_EQ(sent, (std::vector<std::string>{R"(logEvent("tutorial_done"))", R"(logEvent("first_deposit"))",
                                              R"(logEvent("first_upgrade"))"}));

    // A call the bridge cannot pass on yet does not count as sent.
    AndroidFirebaseService notStarted;
    // The mark may be set only after the call has gone through. Set earlier, it would suppress the
    // event in later runs although it was not sent.
    notStarted.LogEventOnce("early");
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("event_early_tracked"));
}

TEST_F(AndroidFirebaseServiceTest, AppInstanceIdArrivesThroughTheMainThread) {
    // Set before Start, because the service asks for the id while it starts.
    analytics->SetAppInstanceId("instance-42");
    ASSERT_TRUE(Start());
    auto firebase = Service<IFirebaseService>();
    EXPECT_EQ(natives.journal().Methods(AnalyticsPlugin::ClassPath),
              (std::vector<std::string>{"getInstance", "setEngineProxyListener", "getAppInstanceId"}));
    EXPECT_EQ(firebase->AppInstanceId(), std::nullopt);

    // The worker has answered by now, yet the id stays empty until a frame runs on the main
    // thread.
    ASSERT_TRUE(analytics->WaitIdle());
    EXPECT_EQ(firebase->AppInstanceId(), std::nullopt) << "the worker's answer waits for the main thread";
    world.StepFrames(1);
    EXPECT_EQ(firebase->AppInstanceId(), "instance-42");
}

// The bridges as the program registers them, next to the real consent service.
TEST(AndroidFirebaseServiceRegistrationTest, TheBridgesStartAfterTheConsentServiceOfTheServicesLayer) {
    // Created before the core starts, since the starting order is read from its lines.
    Testkit::LogCapture log;
    Testkit::TempDir root{"bankfloor-firebase"};
    root.Write("content/resources/Core/config.json", "{}");
    Engine::Application::Configure({root / "content", root / "data"});
    Testkit::TestWorld world;
    // Declared after world and root, so it is destroyed before them and the core is shut down
    // while both still exist.
    struct Natives {
        Platform::Native::NativeRegistry registry;
        Natives() {
            registry.MakeCurrent();
            Platform::Plugins::InstallDefaultPlugins(registry);
        }
        ~Natives() {
            // The services go first, while the native registry they call into is still in place.
            Velmora::Core::ResetForTests();
            registry.Reset();
            Velmora::Utility::ReflectionUtility::SetRegistry(nullptr);
            Engine::Application::Configure({});
        }
    } natives;
    Velmora::Core::ResetForTests();
    Velmora::RegisterCoreTypes(world.registry());
    Velmora::Config::RegisterConfigTypes(world.registry());
    Velmora::RegisterServicesTypes(world.registry());
    // Follows the three registrations, so the types of all layers are known when services are
    // looked up.
    Velmora::Utility::ReflectionUtility::SetRegistry(&world.registry());

    // No explicit start call comes before this; by the time it answers, the core must be up and
    // the lines read below must be in the log.
    EXPECT_TRUE(Velmora::Core::IsInitialized());
    // Gives the position of a service's start line in the log, or -1 if there is none. The lines
    // are copied once, so positions from different calls can be compared.
    auto started = [lines = log.lines()](const std::string& service) {
        auto it = std::find(lines.begin(), lines.end(), "Initialize service of type '" + service + "'");
        return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
    };
    const int consentStarted = started("Velmora.Privacy.ConsentService");
    const int analyticsStarted = started("Velmora.Firebase.Android.AndroidFirebaseService");
    // Rules out -1 for the consent service. The chain of greater-than checks then also proves that
    // the other services have start lines.
    EXPECT_GE(consentStarted, 0);
    EXPECT_GT(analyticsStarted, consentStarted);
    // This bridge and the next are each compared with analytics; the order between the two is left
    // open.
    EXPECT_GT(started("Velmora.Firebase.Android.AndroidFirebaseRemoteConfigService"), analyticsStarted);
    EXPECT_GT(started("Velmora.Firebase.Android.AndroidFirebaseCrashlyticsService"), analyticsStarted);
    auto initialized = [](const auto& service) { return service && service->IsInitialized(); };
    EXPECT_TRUE(initialized(Velmora::Core::GetService<IFirebaseService>()));
    EXPECT_TRUE(initialized(Velmora::Core::GetService<Velmora::Firebase::IFirebaseRemoteConfigService>()));
    EXPECT_TRUE(initialized(Velmora::Core::GetService<Velmora::Firebase::IFirebaseCrashlyticsService>()));
}

} // namespace
} // namespace FirebaseTests
