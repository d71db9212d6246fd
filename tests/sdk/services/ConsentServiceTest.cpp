/*
 * Drives the consent service with scripted views, a store that counts saves and a scripted
 * advertising identifier source. A test turns Entry rows into a configuration node, StartWith
 * restarts the services with it, and each ask ends in ScriptedView::Show, which records what it
 * was shown and answers as scripted. The views are named in the configuration and not handed over
 * by the test, so both sides meet in the one static Script. Set that script before the ask it
 * should affect. Answers still held must be released before the script is replaced.
 */
#include "sdk/services/privacy/ConsentService.h"

#include "engine/store/PlayerPrefs.h"
#include "engine/threads/TaskCompletionSource.h"
#include "sdk/services/privacy/IAdvertisingIdentifierStatusData.h"
#include "sdk/services/privacy/StoredSettingsConsentStatusData.h"
#include "tests/sdk/services/ServicesFixture.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace Velmora::Privacy;
using Velmora::Core;

// What the scripted views do and were shown.
struct ViewBehaviour {
    // The default lets a view pass the service's check of supported types unless a test narrows
    // it.
    ConsentType supported = ConsentType::All;
    // Has no effect while hold is set, because Show looks at hold first.
    std::string error; // answered instead of states
    bool hold = false; // the answer waits for Release()
};
// The defaulted comparison covers the view name and the states in order, so comparing two lists
// checks which views were shown, in which order, and the statuses they were given.
struct Showing {
    std::string view;
    std::vector<ConsentState> states;
    bool operator==(const Showing&) const = default;
};
struct Script {
    // Looked up with operator[], so a view that a test never mentions gets a default entry: it
    // supports every type and grants at once.
    std::map<std::string, ViewBehaviour> views;
    std::vector<Showing> showings;
    // Each open answer is kept with the states its view was shown, in showing order, so a release
    // can grant exactly those states.
    std::vector<std::pair<Engine::TaskCompletionSource<ConsentViewResult>, std::vector<ConsentState>>> held;
    int saves = 0;
    // Tells whether an ask got as far as waiting for the statuses or was refused earlier.
    int sourceWaits = 0;
    ConsentStatus advertisingIdentifier = ConsentStatus::Unknown;
};
// Assigning a new Script replaces the content in place. References to the Script itself stay
// valid, but those into its views or held lists do not.
Script& script() {
    static Script s;
    return s;
}

// Keeps the types and their order and ignores the old status: {Analytics, Denied} becomes
// {Analytics, Granted}.
std::vector<ConsentState> Granted(const std::vector<ConsentState>& states) {
    std::vector<ConsentState> out;
    for (const ConsentState& s : states)
        out.emplace_back(s.ConsentType(), ConsentStatus::Granted);
    return out;
}

// Answers Granted for every type it was shown, unless scripted otherwise.
template <int N> class ScriptedView : public IConsentView {
public:
    // N picks the name, and the same name serves for registration, configuration and script
    // lookup. An N above 2 does not compile, because the constant would read past the array.
    static constexpr const char* Names[] = {"Tests.ViewA", "Tests.ViewB", "Tests.ViewC"};
    static constexpr const char* kName = Names[N];

    // Read from the script on each call, so a test can change it without registering the view
    // again.
    ConsentType SupportedConsentTypes() const override { return script().views[kName].supported; }
    Engine::Task<ConsentViewResult> Show(const std::vector<ConsentState>& states) override {
        // Recorded before the answer is chosen, so a view that holds or fails still counts as
        // shown.
        script().showings.push_back({kName, states});
        const ViewBehaviour& b = script().views[kName];
        if (b.hold) {
            // The returned task stays open until a test or TearDown sets a result on the stored
            // source.
            script().held.emplace_back(Engine::TaskCompletionSource<ConsentViewResult>(), states);
            return script().held.back().first.GetTask();
        }
        if (!b.error.empty()) return Engine::Task<ConsentViewResult>::FromResult(ConsentViewResult(b.error));
        return Engine::Task<ConsentViewResult>::FromResult(ConsentViewResult(Granted(states)));
    }
};

// The stored-settings store, counting the saves asked of it.
class CountingStore : public Data::StoredSettingsConsentStatusData {
public:
    Engine::Task<bool> SaveConsentStatuses() override {
        // Counts first and then lets the base class do the real save, so the stored values behave
        // as usual.
        ++script().saves;
        return StoredSettingsConsentStatusData::SaveConsentStatuses();
    }
};

// An AdvertisingIdentifier source that answers at once with the scripted status.
class ScriptedSource : public Data::IAdvertisingIdentifierStatusData {
public:
    // Nothing in these tests raises this event; the status changes only through the script.
    Engine::Event<ConsentStatus>& ConsentStatusChanged() override { return changed; }
    Engine::Task<> WaitForInitialization() override {
        ++script().sourceWaits;
        return Engine::Task<>::CompletedTask();
    }
    ConsentStatus GetConsentStatus() override { return script().advertisingIdentifier; }
    // Writes are dropped, so this source keeps answering the scripted status even after a view has
    // granted the type.
    void SetConsentStatus(ConsentStatus) override {}
    Engine::Event<ConsentStatus> changed;
};

struct Entry {
    ConsentType type;
    const char* view;
    bool automatic = false;
};

// Builds the node as text, with the type mask as a number: {PP | AN, "Tests.ViewA"} is written
// with "consentType": 3. With withList false the list key is left out altogether, which is a
// different configuration from an empty list.
std::string ConsentNode(const std::vector<Entry>& entries, bool withList = true) {
    std::string text = R"("consent": {"consentStatusDataTypeName": "Tests.CountingStore")";
    if (withList) {
        text += R"(, "consentTypeViewConfigurations": [)";
        for (size_t i = 0; i < entries.size(); ++i) {
            // The separator goes before each entry except the first, so one entry or none still
            // gives valid JSON.
            text += (i ? ", " : "") + std::string(R"({"consentType": )") +
                    std::to_string(static_cast<int>(entries[i].type)) + R"(, "consentViewTypeName": ")" +
                    entries[i].view + R"(", "askForConsentAutomatically": )" +
                    (entries[i].automatic ? "true" : "false") + "}";
        }
        text += "]";
    }
    return text + "}";
}

// Meant for a single type, whose name completes the key: Analytics gives
// "consent_status_Analytics". A mask would give a key with a comma in it.
std::string Key(ConsentType type) {
    return "consent_status_" + ToString(type);
}

class ConsentServiceTest : public ServicesTests::ServicesFixture {
protected:
    void SetUp() override {
        // Emptied before the base fixture sets up, so whatever runs there already sees default
        // behaviour and not the script of an earlier test.
        script() = Script{};
        ServicesFixture::SetUp();
    }
    void TearDown() override {
        // Nothing may stay waiting on a view when the test ends.
        for (auto& [pending, states] : script().held)
            pending.TrySetResult(ConsentViewResult(Granted(states)));
        // Gives the asks released above frames to continue in while the script is still in place.
        // Only then is it emptied.
        world.StepFrames(2);
        script() = Script{};
    }
    void RegisterEarlyTypes(Engine::TypeRegistry& r) override {
        r.Class<ScriptedSource>("Tests.ScriptedSource").Interface<Data::IAdvertisingIdentifierStatusData>();
    }
    // The names must match those ConsentNode writes: the view names from the entries and
    // "Tests.CountingStore". "Tests.Missing" is not registered here, which is what the case of the
    // missing view type depends on.
    void RegisterTestTypes(Engine::TypeRegistry& r) override {
        r.Class<ScriptedView<0>>(ScriptedView<0>::kName).Interface<IConsentView>();
        r.Class<ScriptedView<1>>(ScriptedView<1>::kName).Interface<IConsentView>();
        r.Class<ScriptedView<2>>(ScriptedView<2>::kName).Interface<IConsentView>();
        r.Class<CountingStore>("Tests.CountingStore").Base<Data::StoredSettingsConsentStatusData>();
    }

    // Subscribes only once the service is running, so changes announced during the restart itself
    // are not recorded. The events list is not emptied here; a test that starts several times
    // clears it itself.
    std::shared_ptr<IConsentService> StartWith(const std::vector<Entry>& entries, bool withList = true) {
        Restart(ConsentNode(entries, withList));
        auto consent = Core::GetService<IConsentService>();
        EXPECT_NE(consent, nullptr);
        EXPECT_TRUE(consent && consent->IsInitialized());
        consent->ConsentStatusChanged().Add(
            [this](ConsentType t, ConsentStatus s) { events.emplace_back(t, s); });
        return consent;
    }
    // Two asks through view A, which holds its answer: the first shows it, the second waits its turn.
    struct HeldAsks {
        // Held apart from the tasks, so a test can drop its reference to the service while both
        // asks are still open.
        std::shared_ptr<IConsentService> consent;
        Engine::Task<ConsentViewResult> first, second;
    };
    // The hold has to be set before the first ask reaches the view. After the two frames one
    // showing is recorded and one answer is held, and the second ask has shown nothing yet.
    HeldAsks TwoAsksBehindAHeldView() {
        script().views["Tests.ViewA"].hold = true;
        HeldAsks asks{StartWith({{ConsentType::PrivacyPolicy, "Tests.ViewA"}}), {}, {}};
        asks.first = asks.consent->AskForConsentAsync(ConsentType::PrivacyPolicy);
        asks.second = asks.consent->AskForConsentAsync(ConsentType::PrivacyPolicy);
        world.StepFrames(2);
        return asks;
    }
    // For asks that can end on their own. A view with hold set would keep the task open, since
    // nothing releases it during the wait; such tests call AskForConsentAsync directly.
    ConsentViewResult Ask(IConsentService& consent, ConsentType mask) {
        Engine::Task<ConsentViewResult> task = consent.AskForConsentAsync(mask);
        EXPECT_TRUE(Finish(task));
        return task.Result();
    }

    std::vector<ConsentState> events;
};

const ConsentType PP = ConsentType::PrivacyPolicy;
const ConsentType AN = ConsentType::Analytics;
const ConsentType PR = ConsentType::Profiling;
const ConsentType AD = ConsentType::AdvertisingIdentifier;
const ConsentType O16 = ConsentType::Over16YearsOld;
const ConsentStatus U = ConsentStatus::Unknown;
// The tests also write statuses as stored numbers: 1 reads back as granted and 2 as denied.
const ConsentStatus G = ConsentStatus::Granted;
const ConsentStatus D = ConsentStatus::Denied;

// The order in which a mask is put together does not matter: O16 | PP | AD still lists
// PrivacyPolicy first. A value that the members do not cover is given as its bare number, with no
// partial list of names.
TEST_F(ConsentServiceTest, TypeNamesFollowTheMembersInValueOrder) {
    EXPECT_EQ(ToString(PP | AN), "PrivacyPolicy, Analytics");
    EXPECT_EQ(ToString(O16 | PP | AD), "PrivacyPolicy, AdvertisingIdentifier, Over16YearsOld");
    EXPECT_EQ(ToString(ConsentType::All), "All");
    EXPECT_EQ(ToString(ConsentType::None), "None");
    EXPECT_EQ(ToString(static_cast<ConsentType>(40)), "40");
}

TEST_F(ConsentServiceTest, StatusesAreReadPerSingleTypeAndWrittenWithoutAnnouncement) {
    auto consent = StartWith({{PP | AN, "Tests.ViewA"}});
    // A mask is no single type: warning and Unknown, whatever is stored.
    Engine::PlayerPrefs::SetInt(Key(PP), 1);
    // None is refused in the same way as a real combination, because it names no single type
    // either.
    for (ConsentType mask : {ConsentType::None, ConsentType::All, PP | AN}) {
        SCOPED_TRACE(ToString(mask));
        log.Clear();
        EXPECT_EQ(consent->GetConsentStatus(mask), U);
        EXPECT_TRUE(log.Contains(
            "ConsentService GetConsentStatus invalid 'consentType'. GetConsentStatus method does "
            "not support 'consentType' parameter in form of bitmask."));
    }
    EXPECT_EQ(consent->GetConsentStatus(PP), G);
    // A type never stored reads as Unknown, and the read must not create a key for it.
    EXPECT_EQ(consent->GetConsentStatus(PR), U);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(Key(PR)));

    // Writing accepts a mask, unlike reading, and stores each type under its own key. Profiling
    // has no configured view and is written all the same, so the view table does not limit this
    // call.
    consent->SetConsentStatus(AN | PR, D);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Key(AN)), 2);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Key(PR)), 2);
    // Setting a status directly neither raises the event nor asks the store to save.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(script().saves, 0);

    // A stored number outside the members comes back as it is.
    Engine::PlayerPrefs::SetInt(Key(O16), 7);
    // Compared as a number, because none of the statuses used here has the value 7.
    EXPECT_EQ(static_cast<int>(consent->GetConsentStatus(O16)), 7);
}

TEST_F(ConsentServiceTest, AnAskShowsTheConfiguredViewsInPriorityOrder) {
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        ConsentType asked;
        std::vector<Showing> shown;
        const char* error; // empty: success with the shown states granted
        // Used by the last case only: ViewB supports PrivacyPolicy alone while its entry also
        // holds Profiling, so even an ask for just PrivacyPolicy fails.
        ConsentType viewBSupports = ConsentType::All;
    };
    // In the priority case the mask leaves Analytics, Over16YearsOld and AdvertisingIdentifier.
    // The views were configured as A, B, C but show as C, B, A. In the case of the unsupported
    // type, PP | AN is refused as a whole: ViewA is not shown even though it could ask for
    // PrivacyPolicy.
    const Case cases[] = {
        {"a view shows every type configured for it",
         {{PP | AN, "Tests.ViewA"}},
         PP,
         {{"Tests.ViewA", {{PP, U}, {AN, U}}}},
         ""},
        {"entries naming one view are merged",
         {{PP, "Tests.ViewA"}, {PR, "Tests.ViewA"}, {AN, "Tests.ViewB"}},
         PP | AN,
         {{"Tests.ViewA", {{PP, U}, {PR, U}}}, {"Tests.ViewB", {{AN, U}}}},
         ""},
        {"priority, not configuration order; Over16YearsOld before AdvertisingIdentifier",
         {{AD, "Tests.ViewA"}, {O16, "Tests.ViewB"}, {AN, "Tests.ViewC"}},
         ConsentType::All & ~(PP | PR),
         {{"Tests.ViewC", {{AN, U}}}, {"Tests.ViewB", {{O16, U}}}, {"Tests.ViewA", {{AD, U}}}},
         ""},
        {"views without an asked type are skipped",
         {{PP, "Tests.ViewA"}, {AN, "Tests.ViewB"}},
         AN,
         {{"Tests.ViewB", {{AN, U}}}},
         ""},
        {"nothing asked, nothing shown", {{PP, "Tests.ViewA"}}, ConsentType::None, {}, ""},
        {"a type no view supports",
         {{PP, "Tests.ViewA"}},
         PP | AN,
         {},
         "Unable to ask for consent. Unsupported consent type."},
        {"a view type that does not exist",
         {{AN, "Tests.Missing"}, {PP, "Tests.ViewA"}},
         AN,
         {},
         "Unable to ask for consent. Unsupported consent type."},
        {"a view that does not support its configured types",
         {{PP | PR, "Tests.ViewB"}},
         PP,
         {},
         "Configuration error. Invalid consent type for view.",
         PP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        script() = Script{};
        script().views["Tests.ViewB"].supported = c.viewBSupports;
        events.clear();
        // Without this the grants stored by one case would reach the next, and its views would be
        // shown G where U is expected.
        Engine::PlayerPrefs::DeleteAll();
        auto consent = StartWith(c.entries);
        // Taken after the start, which may wait on the source itself, so the difference counts
        // this ask alone.
        const int waitsBefore = script().sourceWaits;

        ConsentViewResult result = Ask(*consent, c.asked);

        EXPECT_EQ(script().showings, c.shown);
        EXPECT_EQ(result.Error(), c.error);
        // A successful ask answers the states of all shown views joined in showing order. The
        // failing cases show nothing, so the expected list is empty for them.
        std::vector<ConsentState> expected;
        for (const Showing& s : c.shown)
            for (const ConsentState& state : Granted(s.states))
                expected.push_back(state);
        EXPECT_EQ(result.ConsentsStates(), expected);
        // An unsupported type is refused before the statuses are even waited for.
        EXPECT_EQ(script().sourceWaits - waitsBefore,
                  std::string(c.error) == "Unable to ask for consent. Unsupported consent type." ? 0 : 1);
    }
    // The log is not cleared inside the loop, so messages logged by earlier cases can still be
    // found here.
    EXPECT_TRUE(log.Contains(
        "ConsentService consent view type 'Tests.Missing' not found. Check 'ConsentConfigNode'."));
    EXPECT_TRUE(log.Contains(
        "ConsentService AskForConsentAsync 'ViewB' does not support consent types 'None'. "
        "Asking for consent type 'PrivacyPolicy' failed. Fix configuration in 'ConsentConfigNode'."));
}

TEST_F(ConsentServiceTest, OnlyChangedStatusesAreWrittenAnnouncedAndSaved) {
    auto consent = StartWith({{PP | AN, "Tests.ViewA"}, {PR, "Tests.ViewB"}});
    // PrivacyPolicy is already granted when ViewA grants both of its types. Only Analytics changes
    // from Unknown, which gives one event and one save.
    consent->SetConsentStatus(PP, G);

    ConsentViewResult first = Ask(*consent, PP);
    EXPECT_EQ(first.ConsentsStates(), (std::vector<ConsentState>{{PP, G}, {AN, G}}));
    EXPECT_EQ(events, (std::vector<ConsentState>{{AN, G}}));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Key(AN)), 1);
    EXPECT_EQ(script().saves, 1);
    EXPECT_TRUE(
        log.Contains("ConsentService ApplyConsentStatusChange consent type 'Analytics' status changed from "
                     "'Unknown' to 'Granted'."));

    // The same answers again change nothing.
    events.clear();
    Ask(*consent, PP | AN);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(script().saves, 1);

    // A later view that fails drops what the earlier ones answered in the same ask.
    consent->SetConsentStatus(PP | AN, D);
    // ViewA answers first and grants PrivacyPolicy and Analytics, then ViewB fails. Both types
    // must still read Denied, so answers may be applied only after the last view has succeeded.
    script().views["Tests.ViewB"].error = "player declined";
    ConsentViewResult failed = Ask(*consent, PP | PR);
    EXPECT_EQ(failed.Error(), "player declined");
    EXPECT_TRUE(failed.ConsentsStates().empty());
    EXPECT_EQ(consent->GetConsentStatus(PP), D);
    EXPECT_EQ(consent->GetConsentStatus(AN), D);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(script().saves, 1);
}

TEST_F(ConsentServiceTest, TheStartAsksForTheAutomaticTypesStillUnknown) {
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        bool withList;
        std::map<ConsentType, int> stored;
        std::vector<Showing> shown;
    };
    // In the first case only PrivacyPolicy is both automatic and unknown. ViewA is shown with
    // Analytics as well, at its stored status G, because a view shows all its types. ViewB is
    // skipped since Profiling is already denied, and ViewC is not automatic.
    const Case cases[] = {
        {"answered types are not asked again",
         {{PP | AN, "Tests.ViewA", true}, {PR, "Tests.ViewB", true}, {O16, "Tests.ViewC", false}},
         true,
         {{AN, 1}, {PR, 2}},
         {{"Tests.ViewA", {{PP, U}, {AN, G}}}}},
        {"nothing automatic", {{PP, "Tests.ViewA", false}}, true, {}, {}},
        {"no view list: every unknown type is asked for and refused", {}, false, {{PP, 1}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        script() = Script{};
        Engine::PlayerPrefs::DeleteAll();
        for (auto [type, status] : c.stored)
            Engine::PlayerPrefs::SetInt(Key(type), status);
        log.Clear();
        StartWith(c.entries, c.withList);
        EXPECT_TRUE(Pump([&] { return script().showings.size() >= c.shown.size(); }));
        // When no showing is expected the wait above is over at once. These frames give an
        // unwanted or surplus showing time to appear.
        world.StepFrames(3);
        EXPECT_EQ(script().showings, c.shown);
    }
    // The log was cleared for each case, so this comes from the last one. PrivacyPolicy is stored
    // as 1 there and is missing from the refused types for that reason.
    EXPECT_TRUE(log.Contains(
        "ConsentService AskForConsentAsync unable to ask for consent of type 'Analytics, "
        "Profiling, AdvertisingIdentifier, Over16YearsOld'. Supported consent types are 'None'."));
}

// Asks still waiting for their view (a platform that never answers) do not keep the service alive;
// once it is gone they end with an error instead of calling into it.
TEST_F(ConsentServiceTest, PendingAsksHoldTheServiceWeakly) {
    HeldAsks asks = TwoAsksBehindAHeldView();
    ASSERT_EQ(script().showings.size(), 1u);
    std::weak_ptr<IConsentService> weak = asks.consent;
    asks.consent.reset();
    // The locator has to let go of the service as well as the test. If the weak pointer has then
    // expired, neither open ask was keeping the service alive.
    Core::ResetForTests();
    EXPECT_TRUE(weak.expired());

    // The view does answer with a grant, but too late: the first ask still ends with GoneError,
    // and the second ends the same way without its view being shown.
    script().held.at(0).first.TrySetResult(ConsentViewResult(Granted(script().held.at(0).second)));
    for (const Engine::Task<ConsentViewResult>* ask : {&asks.first, &asks.second}) {
        ASSERT_TRUE(Finish(*ask));
        EXPECT_EQ(ask->Result().Error(), ConsentService::GoneError);
    }
    EXPECT_EQ(script().showings.size(), 1u);
}

TEST_F(ConsentServiceTest, AsksWaitForEachOtherAndKeepTheirViewsThroughDeinitialisation) {
    HeldAsks asks = TwoAsksBehindAHeldView();
    auto& consent = asks.consent;
    Engine::Task<ConsentViewResult>& first = asks.first;
    Engine::Task<ConsentViewResult>& second = asks.second;
    ASSERT_EQ(script().showings.size(), 1u);

    // New asks are refused from here on, while the two made earlier keep running. The refusal is
    // read without stepping a frame, so it must already be complete when the call returns.
    consent->Deinitialize();
    EXPECT_EQ(consent->AskForConsentAsync(PP).Result().Error(),
              "Unable to ask for consent. Unsupported consent type.");

    // Looks the entry up by index on each call, because the second showing adds to the held list
    // after the first release.
    auto release = [&](size_t i) {
        auto& [pending, states] = script().held.at(i);
        pending.TrySetResult(ConsentViewResult(Granted(states)));
    };
    release(0);
    ASSERT_TRUE(Finish(first));
    EXPECT_EQ(first.Result().ConsentsStates(), (std::vector<ConsentState>{{PP, G}}));
    // Only now does the second ask show its view, from the table it was made with.
    ASSERT_EQ(script().showings.size(), 2u);
    // The view has been shown, but its own answer is still held, so finishing the first ask must
    // not finish the second.
    EXPECT_FALSE(second.IsCompleted());
    release(1);
    ASSERT_TRUE(Finish(second));
    EXPECT_TRUE(second.Result().Error().empty());
    // Statuses stay readable after deinitialisation.
    EXPECT_EQ(consent->GetConsentStatus(PP), G);
}

} // namespace
