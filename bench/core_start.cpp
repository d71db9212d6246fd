// Start of the service locator: configuration load, discovery, ordering, creation and the start of
// every service. BM_CoreStart uses stand-ins shaped like the system's thirteen services (their
// declarations, instant starts): the locator's own cost. BM_CoreStartRegisteredServices starts the
// services that the program registers.
#include "engine/core/World.h"
#include "engine/io/Application.h"
#include "engine/log/Log.h"
#include "engine/threads/MainThread.h"
#include "sdk/core/locator/Core.h"
#include "sdk/core/locator/CoreService.h"
#include "sdk/core/locator/ReflectionUtility.h"
#include "sdk/core/config/RegisterConfigTypes.h"
#include "sdk/core/locator/RegisterCoreTypes.h"
#include "sdk/core/host/RegisterHostTypes.h"
#include "sdk/core/logging/RegisterLoggingTypes.h"
#include "sdk/core/locator/ServiceAttributes.h"
#include "sdk/services/RegisterServicesTypes.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace Velmora;

// A string literal can't be a template argument by itself. This structural type, with its public
// array and constexpr constructor, lets one be converted into a compile-time value. "a" gives N =
// 2, since the terminating zero is copied too. Different texts make different template arguments.
template <size_t N> struct Name {
    char text[N];
    constexpr Name(const char (&s)[N]) { std::copy_n(s, N, text); }
};
// Each letter makes a distinct C++ type, so one template can stand for twelve separately
// registered contracts. The inheritance is virtual so that the ICoreService part can be shared
// with other bases that also inherit it virtually.
template <Name N> class Contract : public virtual ICoreService {};
// The contract pack may be empty, as it is for "M". The empty hooks add no work of their own to a
// start.
template <Name N, class... Contracts> class Service : public CoreService, public Contracts... {
protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}
};

template <class C>
void Configured(Engine::TypeRegistry& r, const char* name, const char* key, const char* type) {
    // What Class<C> returns depends on C, so the member template call needs the word template to
    // parse.
    r.Class<C>(name).template Interface<ICoreService>().AsInterface().Attribute(
        ServiceTypeKeyAttribute{std::string("servicesFacade/servicesConfig/") + key, type});
}
// Unlike Configured, this gives neither a path nor a type name. What ties such a contract to a
// service here is the Interface<C> that Implementation registers.
template <class C> void Identifying(Engine::TypeRegistry& r, const char* name) {
    r.Class<C>(name).template Interface<ICoreService>().AsInterface().Attribute(
        Initialization::ServiceIdentifyingTypeAttribute{});
}
// S and C are spelled out by the caller, while the attribute types are deduced from the arguments.
// The fold attaches the attributes from left to right, and with none given, as for "G", it does
// nothing.
template <class S, class C, class... A>
void Implementation(Engine::TypeRegistry& r, const char* name, A... attributes) {
    auto b = r.Class<S>(name);
    b.template Base<CoreService>();
    // With C = void the branch is discarded at compile time, so Interface<void> is never
    // instantiated.
    if constexpr (!std::is_same_v<C, void>) b.template Interface<C>();
    (b.Attribute(attributes), ...);
}

// Attributes refer to contracts by registered name, so the spelling has to match exactly. Two
// names in the After lists, Velmora.States.IStateService and Velmora.Data.IDataService, are not
// registered by this function.
void RegisterStandIns(Engine::TypeRegistry& r) {
    using After = InitializeAfterServicesAttribute;
    using Required = RequiredServicesAttribute;
    const char* logger = "Velmora.Logging.ILoggerConfiguratorService";
    Configured<Contract<"a">>(r, "Velmora.IActivityService", "activityModuleType", "Velmora.ActivityService");
    Configured<Contract<"b">>(r, "Velmora.Host.ILoopHostService", "loopHostServiceType",
                              "Velmora.Host.LoopHostService");
    Configured<Contract<"c">>(r, logger, "loggerConfiguratorServiceType",
                              "Velmora.FilteredLoggerConfigurator.LoggerConfiguratorService");
    Configured<Contract<"d">>(r, "Velmora.Localization.ILocalizationService", "localizationServiceType",
                              "Velmora.Localization.LocalizationService");
    Configured<Contract<"e">>(r, "Velmora.Input.IInputService", "inputServiceType",
                              "Velmora.Input.InputService");
    Configured<Contract<"f">>(r, "Velmora.Assets.IAssetsService", "assetsServiceType",
                              "Velmora.Assets.AssetsService");
    Identifying<Contract<"g">>(r, "Velmora.Metadata.IApplicationMetadataService");
    Identifying<Contract<"h">>(r, "Velmora.Advertisements.IAdvertisementsService");
    Identifying<Contract<"i">>(r, "Velmora.Privacy.IConsentService");
    Identifying<Contract<"j">>(r, "Velmora.Firebase.IFirebaseService");
    Identifying<Contract<"k">>(r, "Velmora.Firebase.IFirebaseRemoteConfigService");
    Identifying<Contract<"l">>(r, "Velmora.Firebase.IFirebaseCrashlyticsService");
    Implementation<Service<"A", Contract<"a">>, Contract<"a">>(r, "Velmora.ActivityService", Required{},
                                                               After{logger, "Velmora.States.IStateService"});
    Implementation<Service<"B", Contract<"b">>, Contract<"b">>(r, "Velmora.Host.LoopHostService", Required{},
                                                               After{logger});
    Implementation<Service<"C", Contract<"c">>, Contract<"c">>(
        r, "Velmora.FilteredLoggerConfigurator.LoggerConfiguratorService", Required{});
    Implementation<Service<"D", Contract<"d">>, Contract<"d">>(r, "Velmora.Localization.LocalizationService",
                                                               Required{},
                                                               After{logger, "Velmora.Data.IDataService"});
    Implementation<Service<"E", Contract<"e">>, Contract<"e">>(r, "Velmora.Input.InputService", Required{},
                                                               After{logger});
    Implementation<Service<"F", Contract<"f">>, Contract<"f">>(r, "Velmora.Assets.AssetsService", Required{});
    Implementation<Service<"G", Contract<"g">>, Contract<"g">>(r,
                                                               "Velmora.Metadata.ApplicationMetadataService");
    Implementation<Service<"H", Contract<"h">>, Contract<"h">>(
        r, "Velmora.Advertisements.AdvertisementsService");
    Implementation<Service<"I", Contract<"i">>, Contract<"i">>(
        r, "Velmora.Privacy.ConsentService", After{"Velmora.Metadata.IApplicationMetadataService"});
    // The attributes form a chain here: the consent contract asks to come after the metadata one,
    // this service requires consent, and the remote config and crashlytics services require this
    // one.
    Implementation<Service<"J", Contract<"j">>, Contract<"j">>(
        r, "Velmora.Firebase.Android.AndroidFirebaseService", Required{"Velmora.Privacy.IConsentService"});
    Implementation<Service<"K", Contract<"k">>, Contract<"k">>(
        r, "Velmora.Firebase.Android.AndroidFirebaseRemoteConfigService",
        Required{"Velmora.Firebase.IFirebaseService"});
    Implementation<Service<"L", Contract<"l">>, Contract<"l">>(
        r, "Velmora.Firebase.Android.AndroidFirebaseCrashlyticsService",
        Required{"Velmora.Firebase.IFirebaseService"});
    Implementation<Service<"M">, void>(
        r, "Velmora.CrossPromo.CrossPromoService", Required{"Velmora.Assets.IAssetsService"},
        After{"Velmora.Privacy.IConsentService", "Velmora.Advertisements.IAdvertisementsService",
              "Velmora.Metadata.IApplicationMetadataService"});
}

// Shared by both benchmarks, which differ only in the registration function they pass. Everything
// before the loop is untimed preparation, and what is set process-wide here is put back after the
// loop.
void RunStarts(benchmark::State& state, void (*registerServices)(Engine::TypeRegistry&)) {
    auto root = std::filesystem::temp_directory_path() / "bench_core_start";
    // Opening an ofstream doesn't create folders, so the whole path has to exist first.
    std::filesystem::create_directories(root / "content/resources/Core");
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // file is complete before Configure is handed the folder.
    std::ofstream(root / "content/resources/Core/config.json")
        // Headless there are no native plug-ins, so the bridges fail; their failure is let pass.
        << R"({"servicesFacade": {"initializeCoreAutomatically": false, "ignoredInitializationFailureTypes": [
               "Velmora.Firebase.Android.AndroidFirebaseService",
               "Velmora.Firebase.Android.AndroidFirebaseRemoteConfigService",
               "Velmora.Firebase.Android.AndroidFirebaseCrashlyticsService"]},
               "diagnostics": {"throwExceptions": true}})";
    Engine::Application::Configure({root / "content", root / "data"});
    Engine::Log::SetStderrEnabled(false);
    Engine::World world;
    Engine::MainThread::Record();
    Engine::TypeRegistry registry;
    RegisterCoreTypes(registry);
    Config::RegisterConfigTypes(registry);
    registerServices(registry);
    // The utility gets the address of a local variable. It has to be withdrawn before this
    // function returns, which the call with nullptr at the end does.
    Utility::ReflectionUtility::SetRegistry(&registry);

    // The benchmark library may call the function several times in one process to find its
    // iteration count, and a second benchmark follows, so the locator is reset before the first
    // start.
    Core::ResetForTests();
    for (auto _ : state) {
        // Starts false and is read as soon as Initialize returns. A start that reports failure, or
        // that hasn't called back by then, ends the benchmark.
        bool ok = false;
        Core::Initialize([&](bool result) { ok = result; });
        state.PauseTiming();
        if (!ok) {
            state.SkipWithError("the start failed");
            break;
        }
        // Stopped properly, so the services leave nothing behind for the next round.
        Core::ShutDown(true);
        // Shutdown, reset and the frame all lie between PauseTiming and ResumeTiming, so the time
        // covers Initialize and its callback alone.
        Core::ResetForTests();
        world.Step();
        state.ResumeTiming();
    }
    Core::ResetForTests();
    // From here on nothing should look up types through the utility, as the registry is about to
    // be destroyed.
    Utility::ReflectionUtility::SetRegistry(nullptr);
    Engine::Log::SetStderrEnabled(true);
    std::filesystem::remove_all(root);
}

void BM_CoreStart(benchmark::State& state) {
    RunStarts(state, &RegisterStandIns);
}
BENCHMARK(BM_CoreStart)->Unit(benchmark::kMicrosecond);

// Adds only the program's own groups, since RunStarts has already registered the core and
// configuration types that both benchmarks need.
void RegisterProgramServices(Engine::TypeRegistry& registry) {
    FilteredLogger::RegisterLoggingTypes(registry);
    Host::RegisterHostTypes(registry);
    RegisterServicesTypes(registry);
}
void BM_CoreStartRegisteredServices(benchmark::State& state) {
    RunStarts(state, &RegisterProgramServices);
}
BENCHMARK(BM_CoreStartRegisteredServices)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
