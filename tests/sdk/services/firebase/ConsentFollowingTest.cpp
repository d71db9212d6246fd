/*
 * Runs the started Firebase bridges against the fake consent service and reads back, from the
 * native journal, which on/off switches reached the analytics and the crash-reporting plug-in.
 * Each test starts the core through the fixture, changes consent on the fake, and then compares
 * the journal with the expected list. The journal collects calls from start-up as well, so where
 * it is cleared decides what a check covers.
 */
#include "sdk/services/firebase/IFirebaseCrashlyticsService.h"
#include "sdk/services/firebase/IFirebaseService.h"
#include "tests/sdk/services/firebase/FirebaseFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace FirebaseTests {
namespace {

using Platform::Plugins::AnalyticsPlugin;
using Platform::Plugins::CrashReportingPlugin;

class ConsentFollowingTest : public FirebaseFixture {
protected:
    // The consent switches each plug-in received, in order.
    std::vector<std::string> Switches(std::string_view classPath, std::string_view method) const {
        std::vector<std::string> switches;
        // Matching the name together with "(" leaves out methods that only begin alike. The name
        // is then cut off, so "setConsent(true)" is returned as "(true)".
        for (const std::string& call : Calls(classPath))
            if (call.starts_with(std::string(method) + "(")) switches.push_back(call.substr(method.size()));
        return switches;
    }
};

TEST_F(ConsentFollowingTest, BothBridgesFollowEveryAnswerOfTheAnalyticsConsent) {
    struct Case {
        const char* what;
        ConsentStatus atStart;
        std::vector<std::pair<ConsentType, ConsentStatus>> later;
        std::vector<std::string> switches;
    };
    // An Unknown answer at start sends no switch, while Denied sends "(false)" at once. That is
    // why the denied case expects two entries and the first case only one.
    const std::vector<Case> cases = {
        {"unknown at start, granted later",
         ConsentStatus::Unknown,
         {{ConsentType::Analytics, ConsentStatus::Granted}},
         {"(true)"}},
        {"denied at start, granted later",
         ConsentStatus::Denied,
         {{ConsentType::Analytics, ConsentStatus::Granted}},
         {"(false)", "(true)"}},
        {"granted at start, withdrawn later",
         ConsentStatus::Granted,
         {{ConsentType::Analytics, ConsentStatus::Denied}},
         {"(true)", "(false)"}},
        {"other types and unknown are ignored",
         ConsentStatus::Unknown,
         {{ConsentType::Profiling, ConsentStatus::Granted},
          {ConsentType::AdvertisingIdentifier, ConsentStatus::Denied},
          {ConsentType::Analytics, ConsentStatus::Unknown}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Velmora::Core::ResetForTests();
        natives.journal().Clear();
        // Must be set before Start(), because the fake copies it while it initialises.
        FakeConsentService::analyticsAtStart = c.atStart;
        ASSERT_TRUE(Start());
        // This pointer keeps the fake alive past Deinitialize() below, so it can still raise
        // changes when the bridges are gone.
        auto consent = Consent();
        for (auto [type, status] : c.later)
            consent->Change(type, status);

        EXPECT_EQ(Switches(AnalyticsPlugin::ClassPath, "setConsent"), c.switches);
        EXPECT_EQ(Switches(CrashReportingPlugin::ClassPath, "setCrashlyticsCollectionEnabled"), c.switches);

        // Stopped bridges no longer pass anything on.
        Velmora::Core::Deinitialize();
        natives.journal().Clear();
        consent->Change(ConsentType::Analytics, ConsentStatus::Granted);
        consent->Change(ConsentType::Analytics, ConsentStatus::Denied);
        EXPECT_TRUE(natives.journal().Entries().empty());
    }
}

TEST_F(ConsentFollowingTest, AFailingPlugInDoesNotStopTheConsentAnnouncement) {
    ASSERT_TRUE(Start());
    auto consent = Consent();
    int laterListener = 0;
    consent->ConsentStatusChanged().Add([&](ConsentType, ConsentStatus) { ++laterListener; });
    // Removed only after the start, so the lookup fails inside the consent handler and not during
    // start-up.
    natives.Uninstall(CrashReportingPlugin::ClassPath);
    natives.journal().Clear();

    consent->Change(ConsentType::Analytics, ConsentStatus::Granted);

    EXPECT_EQ(laterListener, 1);
    EXPECT_EQ(Switches(AnalyticsPlugin::ClassPath, "setConsent"), (std::vector<std::string>{"(true)"}));
    EXPECT_TRUE(log.Contains("java.lang.ClassNotFoundException")) << "the failure is logged";
}

} // namespace
} // namespace FirebaseTests
