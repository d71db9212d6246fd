/*
 * Exercises the start and shutdown of the service locator against a made-up system of thirteen
 * recording services. Class templates turn string names into distinct contract and service types,
 * and a list of registration closures enters them in a fresh type registry. A test writes a JSON
 * config, registers the types, then starts Core either explicitly or through the first scene load.
 * The services append their names to one process-wide script, which also tells them when to fail
 * or which hook to run. Tests compare that record, Core's state and events, and the captured log
 * with what they expect, so config, registry and script must be prepared before the start.
 */
#include "engine/core/World.h"
#include "engine/io/Application.h"
#include "engine/threads/MainThread.h"
#include "sdk/core/locator/AsyncCoreService.h"
#include "sdk/core/locator/Core.h"
#include "sdk/core/locator/CoreBootstrap.h"
#include "sdk/core/locator/CoreService.h"
#include "sdk/core/locator/Exceptions.h"
#include "sdk/core/locator/ReflectionUtility.h"
#include "sdk/core/config/RegisterConfigTypes.h"
#include "sdk/core/locator/RegisterCoreTypes.h"
#include "sdk/core/locator/ServiceAttributes.h"
#include "tests/testkit/LogCapture.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestWorld.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Velmora;
using Initialization::ServiceIdentifyingTypeAttribute;
using Initialization::ServiceInitializationConfigurationAttribute;

// What the recording services do and saw.
struct Script {
    // Starts and stops share this list: a start is recorded by the class name, a stop by the name
    // with "~" in front. A name is added before the service can fail, so a refused start is listed
    // too.
    std::vector<std::string> started;
    // Looked up with operator[], so a service no test mentions gets a default entry of false and
    // starts normally.
    std::map<std::string, bool> fails;
    // Hooks keyed by class name. They run inside the service's initialisation, which lets a test
    // call Core in the middle of a start.
    std::map<std::string, std::function<void()>> onInit;
    // Thread of the asynchronous double that completes elsewhere. It must be joined before the
    // script is replaced, because assigning over a joinable std::thread terminates the process.
    std::thread worker;
};
// The tests never construct the services themselves, so they cannot pass state to a constructor.
// One function-local static, reached by class name, connects both sides; it outlives a single
// test, and the fixture therefore replaces it.
Script& script() {
    static Script s;
    return s;
}

// A string literal usable as a template argument. Its size is deduced from the literal and
// includes the terminating zero, so the copied text can be used as an ordinary C string.
template <size_t N> struct Name {
    char text[N];
    // Has to be constexpr, since template arguments are built at compile time. Two equal texts
    // give equal values and hence the same type, two different texts give different types.
    constexpr Name(const char (&s)[N]) { std::copy_n(s, N, text); }
};

// A contract; each name is its own C++ type.
template <Name N> class Contract : public virtual ICoreService {};

// Synchronous double. The name is its registered class name and its key in the script; the
// contracts are the interfaces it can be requested by. An empty contract list is allowed, as for
// the cross promo service.
template <Name N, class... Contracts> class Service : public CoreService, public Contracts... {
public:
    // Points into the template argument object, which has static storage, so the pointer stays
    // valid for the whole run.
    static constexpr const char* kName = N.text;

protected:
    void OnInitialize() override {
        script().started.push_back(kName);
        // The hook runs after the name is recorded and before a scripted failure, so a service can
        // have both a hook and a failure.
        if (auto it = script().onInit.find(kName); it != script().onInit.end()) it->second();
        // A synchronous service that cannot start throws.
        if (script().fails[kName]) throw std::runtime_error("refused to start");
    }
    void OnDeinitialize() override { script().started.push_back(std::string("~") + kName); }
};

// Completes on a worker thread.
template <Name N, class... Contracts> class ThreadedService : public AsyncCoreService, public Contracts... {
public:
    static constexpr const char* kName = N.text;

protected:
    void OnInitialize(std::function<void(bool)> onDone) override {
        script().started.push_back(kName);
        // onDone is captured by copy because the parameter is gone once this method returns,
        // possibly before the thread gets to run.
        script().worker = std::thread([onDone] { onDone(true); });
    }
    void OnDeinitialize(std::function<void()> onDone) override { onDone(); }
};

// Completes at once, on the calling thread.
template <Name N, class... Contracts> class InstantService : public AsyncCoreService, public Contracts... {
public:
    static constexpr const char* kName = N.text;

protected:
    void OnInitialize(std::function<void(bool)> onDone) override {
        script().started.push_back(kName);
        // Completion arrives before this method has returned, so the caller must cope with being
        // called back from within its own call.
        onDone(true);
    }
    void OnDeinitialize(std::function<void()> onDone) override { onDone(); }
};

// Contracts of the system.
using IActivityService = Contract<"Velmora.IActivityService">;
using IStateService = Contract<"Velmora.States.IStateService">;
using IUIService = Contract<"Velmora.UI.IUIService">;
using IDataService = Contract<"Velmora.Data.IDataService">;
using ILoopHostService = Contract<"Velmora.Host.ILoopHostService">;
using ILoggerConfiguratorService = Contract<"Velmora.Logging.ILoggerConfiguratorService">;
using ILocalizationService = Contract<"Velmora.Localization.ILocalizationService">;
using IInputService = Contract<"Velmora.Input.IInputService">;
using IAssetsService = Contract<"Velmora.Assets.IAssetsService">;
using IApplicationMetadataService = Contract<"Velmora.Metadata.IApplicationMetadataService">;
using IAdvertisementsService = Contract<"Velmora.Advertisements.IAdvertisementsService">;
using IConsentService = Contract<"Velmora.Privacy.IConsentService">;
using IFirebaseService = Contract<"Velmora.Firebase.IFirebaseService">;
using IFirebaseRemoteConfigService = Contract<"Velmora.Firebase.IFirebaseRemoteConfigService">;
using IFirebaseCrashlyticsService = Contract<"Velmora.Firebase.IFirebaseCrashlyticsService">;

using ActivityService = Service<"Velmora.ActivityService", IActivityService>;
using LoopHostService = Service<"Velmora.Host.LoopHostService", ILoopHostService>;
using LoggerConfiguratorService =
    Service<"Velmora.FilteredLoggerConfigurator.LoggerConfiguratorService", ILoggerConfiguratorService>;
using LocalizationService = Service<"Velmora.Localization.LocalizationService", ILocalizationService>;
using InputService = Service<"Velmora.Input.InputService", IInputService>;
using AssetsService = Service<"Velmora.Assets.AssetsService", IAssetsService>;
using MetadataService = Service<"Velmora.Metadata.ApplicationMetadataService", IApplicationMetadataService>;
using AdvertisementsService = Service<"Velmora.Advertisements.AdvertisementsService", IAdvertisementsService>;
using ConsentService = Service<"Velmora.Privacy.ConsentService", IConsentService>;
using FirebaseService = Service<"Velmora.Firebase.Android.AndroidFirebaseService", IFirebaseService>;
using RemoteConfigService =
    Service<"Velmora.Firebase.Android.AndroidFirebaseRemoteConfigService", IFirebaseRemoteConfigService>;
using CrashlyticsService =
    Service<"Velmora.Firebase.Android.AndroidFirebaseCrashlyticsService", IFirebaseCrashlyticsService>;
using CrossPromoService = Service<"Velmora.CrossPromo.CrossPromoService">;

// Joined with a key this gives the config path of a contract's class, for example
// "servicesFacade/servicesConfig/inputServiceType". A test that picks a class nests its JSON the
// same way.
const std::string kPrefix = "servicesFacade/servicesConfig/";
// Position of the consent service among SystemRegistrations().
constexpr size_t kConsentRegistration = 23;

// One registration each, so a test can register them in any order.
std::vector<std::function<void(Engine::TypeRegistry&)>> SystemRegistrations() {
    // Builds the registration of a contract whose class is chosen by a config key, with a default
    // class name. The pointer argument only carries the type and is never dereferenced. The fatal
    // flag decides whether a failing service of this contract ends the start.
    auto configured = [](auto* contract, const char* contractName, const char* key, const char* defaultType,
                         bool fatal) {
        using C = std::remove_pointer_t<decltype(contract)>;
        // Captures by value, because the closure is returned and called long after the arguments
        // of this call are gone.
        return [=](Engine::TypeRegistry& r) {
            r.Class<C>(contractName)
                .template Interface<ICoreService>()
                .AsInterface()
                .Attribute(ServiceTypeKeyAttribute{kPrefix + key, defaultType})
                .Attribute(ServiceInitializationConfigurationAttribute{fatal});
        };
    };
    // Builds the registration of a contract without a config key: whichever registered class
    // implements it is its service. This is why a class missing for a requirement, or a second
    // one, becomes an error in the tests below.
    auto identifying = [](auto* contract, const char* contractName, bool fatal) {
        using C = std::remove_pointer_t<decltype(contract)>;
        return [=](Engine::TypeRegistry& r) {
            r.Class<C>(contractName)
                .template Interface<ICoreService>()
                .AsInterface()
                .Attribute(ServiceIdentifyingTypeAttribute{})
                .Attribute(ServiceInitializationConfigurationAttribute{fatal});
        };
    };
    // Builds the registration of a service class. The attributes are copied into the closure and
    // added one by one through the fold expression, so a service may pass none or several.
    auto service = [](auto* type, auto contract, auto... attributes) {
        using S = std::remove_pointer_t<decltype(type)>;
        using C = std::remove_pointer_t<decltype(contract)>;
        return [=](Engine::TypeRegistry& r) {
            auto builder = r.Class<S>(S::kName);
            builder.template Base<CoreService>();
            // A contract argument of type void* gives C = void, meaning the class has no contract.
            // The branch must be resolved at compile time, since Interface<void> would otherwise
            // be instantiated.
            if constexpr (!std::is_same_v<C, void>) builder.template Interface<C>();
            (builder.Attribute(attributes), ...);
        };
    };
    using After = InitializeAfterServicesAttribute;
    using Required = RequiredServicesAttribute;
    // Shared by the contract's own registration and by the After lists, so both spell the name
    // identically.
    const char* logger = "Velmora.Logging.ILoggerConfiguratorService";
    // Positions matter to callers: 0 to 8 are configured contracts, 9 to 14 identified contracts,
    // 15 to 27 service classes. An entry inserted before the consent class shifts its position 23.
    // An empty Required{} differs from no Required at all: with it a service takes its turn among
    // the configured ones, without it the service waits for all configured ones. The state, UI and
    // data contracts have no class here on purpose of the checks for absent services.
    return {
        configured((IActivityService*)nullptr, "Velmora.IActivityService", "activityModuleType",
                   "Velmora.ActivityService", true),
        configured((IStateService*)nullptr, "Velmora.States.IStateService", "stateServiceType",
                   "Velmora.States.StateService", true),
        configured((IUIService*)nullptr, "Velmora.UI.IUIService", "uiModuleType", "Velmora.UI.UIService",
                   true),
        configured((IDataService*)nullptr, "Velmora.Data.IDataService", "dataServiceType",
                   "Velmora.Data.DataService", true),
        configured((ILoopHostService*)nullptr, "Velmora.Host.ILoopHostService", "loopHostServiceType",
                   "Velmora.Host.LoopHostService", true),
        configured((ILoggerConfiguratorService*)nullptr, logger, "loggerConfiguratorServiceType",
                   "Velmora.FilteredLoggerConfigurator.LoggerConfiguratorService", true),
        configured((ILocalizationService*)nullptr, "Velmora.Localization.ILocalizationService",
                   "localizationServiceType", "Velmora.Localization.LocalizationService", true),
        configured((IInputService*)nullptr, "Velmora.Input.IInputService", "inputServiceType",
                   "Velmora.Input.InputService", true),
        configured((IAssetsService*)nullptr, "Velmora.Assets.IAssetsService", "assetsServiceType",
                   "Velmora.Assets.AssetsService", true),
        identifying((IApplicationMetadataService*)nullptr, "Velmora.Metadata.IApplicationMetadataService",
                    false),
        identifying((IAdvertisementsService*)nullptr, "Velmora.Advertisements.IAdvertisementsService", false),
        identifying((IConsentService*)nullptr, "Velmora.Privacy.IConsentService", false),
        identifying((IFirebaseService*)nullptr, "Velmora.Firebase.IFirebaseService", true),
        identifying((IFirebaseRemoteConfigService*)nullptr, "Velmora.Firebase.IFirebaseRemoteConfigService",
                    true),
        identifying((IFirebaseCrashlyticsService*)nullptr, "Velmora.Firebase.IFirebaseCrashlyticsService",
                    true),

        service((ActivityService*)nullptr, (IActivityService*)nullptr, Required{},
                After{logger, "Velmora.States.IStateService", "Velmora.UI.IUIService"}),
        service((LoopHostService*)nullptr, (ILoopHostService*)nullptr, Required{}, After{logger}),
        service((LoggerConfiguratorService*)nullptr, (ILoggerConfiguratorService*)nullptr, Required{}),
        service((LocalizationService*)nullptr, (ILocalizationService*)nullptr, Required{},
                After{logger, "Velmora.Data.IDataService"}),
        service((InputService*)nullptr, (IInputService*)nullptr, Required{}, After{logger}),
        service((AssetsService*)nullptr, (IAssetsService*)nullptr, Required{}),
        service((MetadataService*)nullptr, (IApplicationMetadataService*)nullptr),
        service((AdvertisementsService*)nullptr, (IAdvertisementsService*)nullptr),
        service((ConsentService*)nullptr, (IConsentService*)nullptr,
                After{"Velmora.Metadata.IApplicationMetadataService", "Velmora.Data.IDataService"}),
        service((FirebaseService*)nullptr, (IFirebaseService*)nullptr,
                Required{"Velmora.Privacy.IConsentService"}),
        service((RemoteConfigService*)nullptr, (IFirebaseRemoteConfigService*)nullptr,
                Required{"Velmora.Firebase.IFirebaseService"}),
        service((CrashlyticsService*)nullptr, (IFirebaseCrashlyticsService*)nullptr,
                Required{"Velmora.Firebase.IFirebaseService"}),
        service((CrossPromoService*)nullptr, (void*)nullptr, Required{"Velmora.Assets.IAssetsService"},
                After{"Velmora.Privacy.IConsentService", "Velmora.Advertisements.IAdvertisementsService",
                      "Velmora.Metadata.IApplicationMetadataService"}),
    };
}

// Gives a test its own content directory, registry, script and log, while Core, the main thread
// record and the registry pointer are process-wide and are reset around it. Configuration and
// registrations belong between SetUp and the start.
class CoreStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Config files are later written below this content root, so the root must be set before a
        // start reads them.
        Engine::Application::Configure({root / "content", root / "data"});
        // As in the program, the start runs on the recorded main thread.
        Engine::MainThread::ResetForTests();
        // The test's own thread becomes the main thread; work handed over from other threads then
        // waits until the test drains the queue.
        Engine::MainThread::Record();
        Reset();
    }
    void TearDown() override {
        // Comes first, and is needed even though a test may join by itself: an ASSERT can leave
        // the test early, and the next Reset would then assign over a running thread.
        if (script().worker.joinable()) script().worker.join();
        Core::ResetForTests();
        // ReflectionUtility was given a raw pointer, so it is cleared before the fixture's
        // unique_ptr destroys the registry.
        Utility::ReflectionUtility::SetRegistry(nullptr);
        Engine::MainThread::ResetForTests();
    }

    // A fresh locator, script and registry holding the service core's own classes. A kept script
    // keeps what a test prepared for the next start.
    void Reset(bool freshScript = true) {
        // Core is reset while the registry its services were created from still exists; only
        // afterwards is that registry replaced. The config file on disk is left alone, so a second
        // start in the same test reads the earlier one unless it is rewritten.
        Core::ResetForTests();
        if (freshScript) script() = Script{};
        registry = std::make_unique<Engine::TypeRegistry>();
        RegisterCoreTypes(*registry);
        Config::RegisterConfigTypes(*registry);
        // Must follow every replacement of the registry, because the pointer set before refers to
        // the destroyed one.
        Utility::ReflectionUtility::SetRegistry(registry.get());
    }
    // Replaces the whole config. Only a later start sees the change, so tests write before they
    // start.
    void WriteConfig(const std::string& json) { root.Write("content/resources/Core/config.json", json); }
    // Registers the system's doubles, optionally leaving some out, in the given order.
    void RegisterSystem(std::vector<size_t> order = {}, std::vector<size_t> skip = {}) {
        auto registrations = SystemRegistrations();
        // An empty order stands for the natural order 0 to 27. A given order is used as it is, so
        // positions left out of it are not registered.
        if (order.empty())
            for (size_t i = 0; i < registrations.size(); ++i)
                order.push_back(i);
        for (size_t i : order)
            if (std::find(skip.begin(), skip.end(), i) == skip.end()) registrations[i](*registry);
    }
    // The system with its consent service swapped for the test's asynchronous one.
    template <class Consent> void RegisterSystemWithAsyncConsent() {
        // Leaves out only the consent class at 23; its contract at 11 stays registered. The double
        // declares no attributes, so it starts after the configured services, and Firebase still
        // has its requirement met.
        RegisterSystem({}, {kConsentRegistration});
        registry->Class<Consent>(Consent::kName)
            .template Base<AsyncCoreService>()
            .template Interface<IConsentService>();
    }
    // Starts the way the program does: the hook of the first scene load. Nothing touches Core
    // before the load, so whatever started, started in the hook.
    bool StartThroughHook(Testkit::TestWorld& world) {
        // Install must precede the load, because the load is what triggers the hook.
        CoreBootstrap::Install(world.world());
        world.LoadScene([](Engine::Scene&) {});
        return Core::IsInitialized();
    }
    // An explicit start with the automatic one switched off.
    // The result as far as known when Initialize returns; a later completion lands in `finished`.
    std::optional<bool> Start() {
        // Cleared so that a result of an earlier start in the same test cannot pass for this one.
        // The optional keeps three outcomes apart: true, false, and still running.
        finished.reset();
        // The callback writes into the fixture, which therefore has to outlive a start that
        // completes later.
        Core::Initialize([this](bool ok) { finished = ok; });
        return finished;
    }
    // An explicit start that fails before any service is created, logging `reason`.
    void ExpectStartFailsBeforeAnyService(const std::string& reason) {
        // The handler shares ownership of the counter, since it stays registered after this
        // function has returned.
        auto failed = std::make_shared<int>(0);
        Core::InitializationFailed().Add([failed] { ++*failed; });
        // An empty optional does not equal false, so a start that is merely pending fails this
        // check.
        EXPECT_EQ(Start(), false);
        EXPECT_EQ(*failed, 1);
        EXPECT_FALSE(Core::IsInitializing());
        // Relies on the script having no entries from an earlier start.
        EXPECT_TRUE(script().started.empty());
        EXPECT_TRUE(log.Contains(reason)) << reason;
    }

    Testkit::TempDir root;
    std::unique_ptr<Engine::TypeRegistry> registry;
    std::optional<bool> finished;
    // Collects across several starts of one test. Cases that look for a message, or for its
    // absence, clear it first.
    Testkit::LogCapture log;
};

// Switches off only the start from the scene hook; Core::Initialize still works.
const char* kManualStart = R"({"servicesFacade": {"initializeCoreAutomatically": false}})";

// Expected order for the natural registration order. It equals the order in which the classes are
// registered except for the logger configurator: registered third, it moves to the front because
// the two before it declare that they start after it. The first six entries are the configured
// services, and tests rely on those positions.
const std::vector<std::string> kSystemOrder = {
    "Velmora.FilteredLoggerConfigurator.LoggerConfiguratorService",
    "Velmora.ActivityService",
    "Velmora.Host.LoopHostService",
    "Velmora.Localization.LocalizationService",
    "Velmora.Input.InputService",
    "Velmora.Assets.AssetsService",
    "Velmora.Metadata.ApplicationMetadataService",
    "Velmora.Advertisements.AdvertisementsService",
    "Velmora.Privacy.ConsentService",
    "Velmora.Firebase.Android.AndroidFirebaseService",
    "Velmora.Firebase.Android.AndroidFirebaseRemoteConfigService",
    "Velmora.Firebase.Android.AndroidFirebaseCrashlyticsService",
    "Velmora.CrossPromo.CrossPromoService",
};

// Walks the whole path of a program start: config, registration, scene load, services, events and
// slots.
TEST_F(CoreStartTest, StartsTheSystemsServicesInDependencyOrderFromTheSceneHook) {
    WriteConfig("{}");
    RegisterSystem();
    Testkit::TestWorld world;
    // During the start a created service is handed out before it is initialised.
    std::shared_ptr<IFirebaseService> early;
    // Firebase requires consent, so it cannot have been initialised while the consent service is
    // still starting. Getting a non-null pointer here shows that creation happens ahead of the
    // initialisation sequence.
    script().onInit["Velmora.Privacy.ConsentService"] = [&] { early = Core::GetService<IFirebaseService>(); };

    EXPECT_TRUE(StartThroughHook(world));
    EXPECT_EQ(script().started, kSystemOrder);
    ASSERT_NE(early, nullptr);
    // The object handed out early is the one that ends up in use, so callers may keep it.
    EXPECT_EQ(early, Core::GetService<IFirebaseService>());
    EXPECT_TRUE(Core::IsInitialized());
    EXPECT_FALSE(Core::IsInitializing());
    EXPECT_TRUE(log.Contains("'Core' initialization finished with success."));

    // Typed slots hold the services identified by their types; absent contracts stay empty.
    EXPECT_EQ(static_cast<void*>(Core::LoopHost().get()),
              static_cast<void*>(Core::GetService<ILoopHostService>().get()));
    EXPECT_NE(Core::LoggerConfigurator(), nullptr);
    // The data contract is registered as fatal, but no class for it exists. Absence alone does not
    // fail the start; only requirements and failing services do.
    EXPECT_EQ(Core::Data(), nullptr);
    EXPECT_EQ(Core::GetService<IDataService>(), nullptr);
    // The start happens once: the next scene load starts nothing again.
    world.LoadScene([](Engine::Scene&) {});
    // A second start would have appended further names to the same thirteen.
    EXPECT_EQ(script().started.size(), kSystemOrder.size());
}

// The registry's order is an accident of registration, so only the declared relations are checked
// here, not one exact sequence.
TEST_F(CoreStartTest, EveryRegistrationOrderRespectsTheDeclaredDependencies) {
    // service -> services that must have started before it
    const std::map<std::string, std::vector<std::string>> before = {
        {"Velmora.ActivityService", {"Velmora.FilteredLoggerConfigurator.LoggerConfiguratorService"}},
        {"Velmora.Host.LoopHostService", {"Velmora.FilteredLoggerConfigurator.LoggerConfiguratorService"}},
        {"Velmora.Localization.LocalizationService",
         {"Velmora.FilteredLoggerConfigurator.LoggerConfiguratorService"}},
        {"Velmora.Input.InputService", {"Velmora.FilteredLoggerConfigurator.LoggerConfiguratorService"}},
        {"Velmora.Privacy.ConsentService", {"Velmora.Metadata.ApplicationMetadataService"}},
        {"Velmora.Firebase.Android.AndroidFirebaseService", {"Velmora.Privacy.ConsentService"}},
        {"Velmora.Firebase.Android.AndroidFirebaseRemoteConfigService",
         {"Velmora.Firebase.Android.AndroidFirebaseService"}},
        {"Velmora.Firebase.Android.AndroidFirebaseCrashlyticsService",
         {"Velmora.Firebase.Android.AndroidFirebaseService"}},
        {"Velmora.CrossPromo.CrossPromoService",
         {"Velmora.Assets.AssetsService", "Velmora.Privacy.ConsentService",
          "Velmora.Advertisements.AdvertisementsService", "Velmora.Metadata.ApplicationMetadataService"}},
    };
    // Services without a requirement list start after every configured service.
    const std::vector<std::string> configured(kSystemOrder.begin(), kSystemOrder.begin() + 6);
    const std::vector<std::string> afterConfigured = {"Velmora.Metadata.ApplicationMetadataService",
                                                      "Velmora.Advertisements.AdvertisementsService"};

    // The fixed seed repeats the same 25 orders on every run, so the round number in a failure
    // message is enough to reproduce it.
    std::mt19937 random(20240611);
    for (int round = 0; round < 25; ++round) {
        // Core and the script survive from the previous round; without a reset the names of two
        // starts would add up to 26.
        Reset();
        WriteConfig(kManualStart);
        // Covers all 28 entries, so contracts can also be registered after the classes that
        // implement them.
        std::vector<size_t> order(SystemRegistrations().size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::shuffle(order.begin(), order.end(), random);
        RegisterSystem(order);

        ASSERT_EQ(Start(), true) << "round " << round;
        const auto& started = script().started;
        // Must hold before positions are compared: a service that never started would otherwise be
        // given a position behind all others.
        ASSERT_EQ(started.size(), kSystemOrder.size());
        auto position = [&](const std::string& name) {
            // An unknown name yields started.size(), here 13, so a dependency that did not start
            // fails the comparison below.
            return std::find(started.begin(), started.end(), name) - started.begin();
        };
        for (const auto& [service, dependencies] : before)
            for (const std::string& dependency : dependencies)
                EXPECT_LT(position(dependency), position(service)) << dependency << " before " << service;
        for (const std::string& late : afterConfigured)
            for (const std::string& c : configured)
                EXPECT_LT(position(c), position(late)) << c << " before " << late;
    }
}

// Also shows that a tolerated failure does not block dependents: with consent failing, Firebase
// still starts although it requires consent, and all thirteen services are tried.
TEST_F(CoreStartTest, OnlyFatalServicesFailTheStartUnlessTheirFailureIsIgnored) {
    struct Case {
        const char* failing;
        const char* ignored; // listed in ignoredInitializationFailureTypes
        bool success;
    };
    // Consent, metadata and advertisements are registered as non-fatal, and cross promo has no
    // contract that could mark it fatal. The Firebase and input contracts are fatal. The ignore
    // list is matched against the class name, not the contract name.
    const Case cases[] = {
        {"Velmora.Privacy.ConsentService", "", true},
        {"Velmora.Metadata.ApplicationMetadataService", "", true},
        {"Velmora.Advertisements.AdvertisementsService", "", true},
        {"Velmora.CrossPromo.CrossPromoService", "", true},
        {"Velmora.Firebase.Android.AndroidFirebaseService", "", false},
        {"Velmora.Firebase.Android.AndroidFirebaseRemoteConfigService", "", false},
        {"Velmora.Firebase.Android.AndroidFirebaseCrashlyticsService", "", false},
        {"Velmora.Input.InputService", "", false},
        {"Velmora.Firebase.Android.AndroidFirebaseService", "Velmora.Firebase.Android.AndroidFirebaseService",
         true},
        // Listing another class does not help.
        {"Velmora.Firebase.Android.AndroidFirebaseService", "Velmora.Firebase.IFirebaseService", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.failing) + " ignoring '" + c.ignored + "'");
        Reset();
        RegisterSystem();
        WriteConfig(std::string(R"({"servicesFacade": {"initializeCoreAutomatically": false,
            "ignoredInitializationFailureTypes": [")") +
                    c.ignored + "\"]}}");
        // Set after Reset, which replaces the script and would drop it.
        script().fails[c.failing] = true;
        int succeeded = 0, failed = 0;
        Core::InitializationSucceeded().Add([&] { ++succeeded; });
        Core::InitializationFailed().Add([&] { ++failed; });
        // Needed because the log is searched for absence too: the Firebase message of an earlier
        // failing case would still be found in the later case that ignores the same class.
        log.Clear();

        EXPECT_EQ(Start(), c.success);
        EXPECT_EQ(Core::IsInitialized(), c.success);
        EXPECT_FALSE(Core::IsInitializing());
        // Exactly one of the two events fires, once.
        EXPECT_EQ(succeeded, c.success ? 1 : 0);
        EXPECT_EQ(failed, c.success ? 0 : 1);
        // Index of the failing service in the expected order, for example 9 for Firebase and 4 for
        // input.
        size_t failedAt =
            std::find(kSystemOrder.begin(), kSystemOrder.end(), c.failing) - kSystemOrder.begin();
        // A fatal failure stops the sequence there; otherwise every service was tried.
        EXPECT_EQ(script().started.size(), c.success ? kSystemOrder.size() : failedAt + 1);
        EXPECT_EQ(
            log.Contains(std::string("Core initialization failed. Service that failed to initialize is '") +
                         c.failing + "'"),
            !c.success);
    }
    // The failed non-fatal service stays reachable, not initialised.
    Reset();
    RegisterSystem();
    WriteConfig(kManualStart);
    script().fails["Velmora.Privacy.ConsentService"] = true;
    ASSERT_EQ(Start(), true);
    auto consent = Core::GetService<IConsentService>();
    ASSERT_NE(consent, nullptr);
    EXPECT_FALSE(consent->IsInitialized());
}

using SecondConsentService = Service<"Velmora.Tests.SecondConsentService", IConsentService>;

// Requirements are checked over the whole system first, so a broken setup leaves no half-started
// services behind. The messages name the requiring class but the required contract.
TEST_F(CoreStartTest, MissingOrRedundantRequiredServicesFailTheStartBeforeAnyServiceIsCreated) {
    WriteConfig(kManualStart);
    RegisterSystem({}, {kConsentRegistration});
    ExpectStartFailsBeforeAnyService(
        "Cannot Initialize Core. Services required by "
        "'Velmora.Firebase.Android.AndroidFirebaseService' are not set up correctly.\n"
        "Missing required services: 'Velmora.Privacy.IConsentService'\n"
        "Check Service Facade Config Node, install missing services or remove "
        "redundant implementations of services.");
    // The requiring service was not created either, not merely left uninitialised.
    EXPECT_EQ(Core::GetService<IFirebaseService>(), nullptr);

    // Keeps the script, whose list of started names is still empty, so the check below spans both
    // starts. The config with the automatic start switched off is still on disk.
    Reset(false);
    RegisterSystem();
    // Registered after the system, so it is named second in the message. The expected text ends
    // with a separator after the last name.
    registry->Class<SecondConsentService>(SecondConsentService::kName)
        .Base<CoreService>()
        .Interface<IConsentService>();
    log.Clear();
    ExpectStartFailsBeforeAnyService("Redundant implementations found of required service types:\n"
                                     "'Velmora.Privacy.IConsentService': 'Velmora.Privacy.ConsentService', "
                                     "'Velmora.Tests.SecondConsentService', ");
}

using CycleA = Service<"Velmora.Tests.CycleA">;
using CycleB = Service<"Velmora.Tests.CycleB">;

// Uses only the two classes that require each other, named directly by class instead of by
// contract. The start must report the failure through its callback and event; an escaping
// exception would fail the test.
TEST_F(CoreStartTest, ACycleEndsTheStartAsFailed) {
    WriteConfig(kManualStart);
    registry->Class<CycleA>(CycleA::kName)
        .Base<CoreService>()
        .Attribute(RequiredServicesAttribute{"Velmora.Tests.CycleB"});
    registry->Class<CycleB>(CycleB::kName)
        .Base<CoreService>()
        .Attribute(RequiredServicesAttribute{"Velmora.Tests.CycleA"});
    ExpectStartFailsBeforeAnyService(
        "Core initialization failed. Cyclic dependency between services found. Details can be found in inner "
        "exception:\n'Cyclic dependency found on item 'Velmora.Tests.CycleA - "
        "Velmora.Initialization.TypeCoreServiceInitializer''");
}

TEST_F(CoreStartTest, AnUnreadableConfigurationEndsTheStartAsFailed) {
    // The JSON breaks off after the key, so it cannot be parsed.
    WriteConfig(R"({"servicesFacade": )");
    RegisterSystem();
    ExpectStartFailsBeforeAnyService("Corrupted config file. Check config.json.");
}

using ThreadedConsent = ThreadedService<"Velmora.Tests.ThreadedConsent", IConsentService>;

// Covers the handover between threads: the worker only reports completion, and the rest of the
// sequence waits in the main thread's queue until it is drained.
TEST_F(CoreStartTest, AnAsynchronousServiceFinishingOnAnotherThreadContinuesOnTheMainThread) {
    WriteConfig(kManualStart);
    RegisterSystemWithAsyncConsent<ThreadedConsent>();
    // Default ids stand for no thread, so the comparisons at the end also fail if a callback never
    // ran.
    std::thread::id firebaseThread, succeededThread;
    script().onInit["Velmora.Firebase.Android.AndroidFirebaseService"] = [&] {
        firebaseThread = std::this_thread::get_id();
    };
    Core::InitializationSucceeded().Add([&] { succeededThread = std::this_thread::get_id(); });

    // Holds however fast the worker is, since its completion is not acted on before the queue is
    // drained.
    EXPECT_EQ(Start(), std::nullopt);
    // After the join the completion has certainly been reported. That the start is still running
    // and Firebase has not started then shows that the worker itself did not continue the
    // sequence.
    script().worker.join();
    EXPECT_TRUE(Core::IsInitializing());
    EXPECT_TRUE(log.Contains("Will initialize service asynchronously: Velmora.Privacy.IConsentService"));
    EXPECT_EQ(std::count(script().started.begin(), script().started.end(),
                         "Velmora.Firebase.Android.AndroidFirebaseService"),
              0);

    // Runs the waiting continuation on this thread, which starts the remaining services and calls
    // the callback before it returns.
    Engine::MainThread::Drain();
    EXPECT_EQ(finished, true);
    EXPECT_TRUE(Core::IsInitialized());
    EXPECT_EQ(firebaseThread, std::this_thread::get_id());
    EXPECT_EQ(succeededThread, std::this_thread::get_id());
    EXPECT_TRUE(Core::GetService<IConsentService>()->IsInitialized());
}

using InstantConsent = InstantService<"Velmora.Tests.InstantConsent", IConsentService>;

// The early start comes from the hook of the logger configurator, long before consent's turn. When
// the sequence reaches consent, it has to recognise the finished service and go on instead of
// waiting for a completion that was already reported.
TEST_F(CoreStartTest, AnAsynchronousServiceStartedBeforeItsTurnDoesNotHoldTheStartBack) {
    WriteConfig(kManualStart);
    RegisterSystemWithAsyncConsent<InstantConsent>();
    script().onInit["Velmora.FilteredLoggerConfigurator.LoggerConfiguratorService"] = [] {
        Core::GetService<IConsentService>()->Initialize();
    };
    EXPECT_EQ(Start(), true);
    // A count of two would mean the service was initialised again at its turn.
    EXPECT_EQ(std::count(script().started.begin(), script().started.end(), "Velmora.Tests.InstantConsent"),
              1);
}

using AltInput = Service<"Velmora.Tests.AltInput", IInputService>;

// Follows the input contract through the config key for its class: a listed class replaces the
// default one, with or without an assembly name after the comma.
TEST_F(CoreStartTest, ConfiguredClassesAreChosenByConfiguration) {
    struct Case {
        const char* configured;
        const char* expected; // class started for the input contract, "" for none
        bool success;
        // Text the log has to contain; it is looked for only if it is not empty.
        const char* logged;
    };
    const Case cases[] = {
        {"", "Velmora.Input.InputService", true, ""},
        {"Velmora.Tests.AltInput, Velmora.Tests.Assembly", "Velmora.Tests.AltInput", true, ""},
        {"Velmora.Tests.AltInput", "Velmora.Tests.AltInput", true, ""},
        // An unknown class leaves the contract without a service even though its default exists.
        {"Velmora.Tests.NoSuchInput", "", true,
         "The reflected type Velmora.Tests.NoSuchInput was not found in Assembly."},
        // A class of another contract is refused: not stored, and the fatal contract fails the start.
        {"Velmora.Host.LoopHostService", "", false,
         "Exception has not been thrown! 'Velmora.Host.LoopHostService' is not an implementation of "
         "'Velmora.Input.IInputService'. Invalid "
         "'Services Facade Config'."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configured);
        Reset();
        RegisterSystem();
        // No requirement list: it starts after the other configured services (never waiting for itself).
        registry->Class<AltInput>(AltInput::kName).Base<CoreService>().Interface<IInputService>();
        // With throwExceptions off, a refused class shows up as a log message and a failed start,
        // which is what the last case looks for.
        WriteConfig(std::string(R"({"servicesFacade": {"initializeCoreAutomatically": false,
            "servicesConfig": {"inputServiceType": ")") +
                    c.configured + R"("}}, "diagnostics": {"throwExceptions": false}})");
        log.Clear();
        EXPECT_EQ(Start(), c.success);
        auto input = Core::GetService<IInputService>();
        // The typed slot and the lookup by contract have to agree on whether there is a service.
        EXPECT_EQ(Core::Input() != nullptr, *c.expected != 0);
        if (*c.expected) {
            EXPECT_NE(std::find(script().started.begin(), script().started.end(), c.expected),
                      script().started.end());
            ASSERT_NE(input, nullptr);
        } else {
            EXPECT_EQ(input, nullptr);
        }
        if (*c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
    }
}

// The hook is installed and a scene is loaded, so it is the config alone that prevents the start.
// Asking for a service afterwards returns null and does not trigger a start.
TEST_F(CoreStartTest, WithAutomaticStartOffNothingStarts) {
    WriteConfig(kManualStart);
    RegisterSystem();
    Testkit::TestWorld world;
    EXPECT_FALSE(StartThroughHook(world));
    EXPECT_FALSE(Core::IsInitialized());
    EXPECT_FALSE(Core::IsInitializing());
    EXPECT_TRUE(script().started.empty());
    EXPECT_EQ(Core::GetService<IFirebaseService>(), nullptr);
    EXPECT_EQ(Core::GetService<ICoreService>(), nullptr);
}

} // namespace

namespace {

// An unknown handler name leaves the slot empty but must not block: even with waiting switched on,
// the start completes and all thirteen services run.
TEST_F(CoreStartTest, TheRemoteConfigHandlerIsMadeByNameAndMayHoldTheBuildBack) {
    struct Case {
        const char* handler;
        bool wait;
        bool expectHandler;
    };
    const Case cases[] = {
        {"Velmora.Initialization.PluginsRemoteConfigHandler", false, true},
        // The default handler is ready at once, so waiting for it still starts the services.
        {"Velmora.Initialization.PluginsRemoteConfigHandler", true, true},
        {"Velmora.Initialization.NoSuchHandler", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        Reset();
        RegisterSystem();
        WriteConfig(
            std::string(
                R"({"servicesFacade": {"initializeCoreAutomatically": false, "waitForRemoteConfig": )") +
            (c.wait ? "true" : "false") + R"(, "remoteConfigHandlerTypeName": ")" + c.handler + "\"}}");
        EXPECT_EQ(Start(), true);
        EXPECT_EQ(Core::RemoteConfigHandler() != nullptr, c.expectHandler);
        EXPECT_EQ(script().started.size(), kSystemOrder.size());
    }
}

TEST_F(CoreStartTest, ShutDownStopsTheServicesInReverseOrderAndClearsTheSlots) {
    WriteConfig(kManualStart);
    RegisterSystem();
    ASSERT_EQ(Start(), true);
    // Drops the names of the start, so the list afterwards holds only the stops.
    script().started.clear();
    int deinitialized = 0;
    Core::Deinitialized().Add([&] { ++deinitialized; });
    bool done = false;
    Core::ShutDown(true, [&] { done = true; });

    // These doubles stop synchronously, so the callback has already run when ShutDown returns.
    EXPECT_TRUE(done);
    EXPECT_EQ(deinitialized, 1);
    std::vector<std::string> expected;
    // The reverse of the start order stops a service before the ones it depends on, for example
    // cross promo first and the logger configurator last.
    for (auto it = kSystemOrder.rbegin(); it != kSystemOrder.rend(); ++it)
        expected.push_back("~" + *it);
    EXPECT_EQ(script().started, expected);
    EXPECT_FALSE(Core::IsInitialized());
    EXPECT_FALSE(Core::IsShuttingDown());
    EXPECT_EQ(Core::LoopHost(), nullptr);
    EXPECT_EQ(Core::Config(), nullptr);
    EXPECT_EQ(Core::GetService<ILoopHostService>(), nullptr);
    // It may start again.
    script().started.clear();
    // No Reset in between: the same registry and config file must be enough for a complete second
    // start in the same order.
    EXPECT_EQ(Start(), true);
    EXPECT_EQ(script().started, kSystemOrder);
}

} // namespace
