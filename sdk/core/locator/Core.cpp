#include "sdk/core/locator/Core.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "sdk/core/config/ConfigTools.h"
#include "sdk/core/config/ServicesFacadeConfigNode.h"
#include "sdk/core/locator/CoreInitializer.h"
#include "sdk/core/locator/Exceptions.h"
#include "sdk/core/logging/CoreLog.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Velmora {

using Initialization::CoreInitializer;

namespace {

// The typed slots, in the order of the locator's declarations; bound by the registered full name
// of the slot's type.
enum Slot : size_t {
    DataSlot,
    LoopHostSlot,
    ActivitySlot,
    StatesSlot,
    InputSlot,
    AssetsSlot,
    AdvertsSlot,
    AudioSlot,
    LocalizationSlot,
    PluginsSlot,
    StoreSlot,
    UISlot,
    LoggerConfiguratorSlot,
    SlotCount
};

constexpr std::array<const char*, SlotCount> kSlotTypeNames = {
    "Velmora.Data.IDataService",
    "Velmora.Host.ILoopHostService",
    "Velmora.IActivityService",
    "Velmora.States.IStateService",
    "Velmora.Input.IInputService",
    "Velmora.Assets.IAssetsService",
    "Velmora.Advertisements.IAdvertsService",
    "Velmora.Audio.IAudioService",
    "Velmora.Localization.ILocalizationService",
    "Velmora.Plugins.IPluginsService",
    "Velmora.Store.IStoreService",
    "Velmora.UI.IUIService",
    "Velmora.Logging.ILoggerConfiguratorService",
};

struct CoreState {
    std::shared_ptr<CoreInitializer> initializer;
    std::array<std::shared_ptr<void>, SlotCount> slots;
    std::shared_ptr<Config::Config> config;
    std::shared_ptr<Initialization::IRemoteConfigHandler> remoteConfigHandler;
    bool isDeinitializing = false;
    bool isShuttingDown = false;
    Engine::Ref<Engine::GameObject> root;

    // The one-time set-up.
    std::mutex setUpMutex;
    std::condition_variable setUpDone;
    std::atomic<bool> setUp = false;
    std::thread::id settingUpThread;

    Engine::Event<> willInitialize, initializationSucceeded, initializationFailed, willDeinitialize,
        deinitialized;
};

CoreState& State() {
    static CoreState state;
    return state;
}

template <class T> std::shared_ptr<T> SlotAs(Slot slot) {
    return std::static_pointer_cast<T>(State().slots[slot]);
}

} // namespace

void Core::EnsureStaticInit() {
    CoreState& s = State();
    if (s.setUp.load(std::memory_order_acquire)) return;
    std::unique_lock lock(s.setUpMutex);
    if (s.setUp) return;
    if (s.settingUpThread == std::this_thread::get_id()) return; // re-entry from the set-up itself
    if (s.settingUpThread != std::thread::id{}) {
        s.setUpDone.wait(lock, [&] { return s.setUp.load(); });
        return;
    }
    s.settingUpThread = std::this_thread::get_id();
    lock.unlock();
    try {
        StaticConstructor();
    } catch (const std::exception& e) {
        Internal::LogError(std::string("Core initialization failed. ") + e.what());
    }
    lock.lock();
    s.setUp.store(true, std::memory_order_release);
    s.settingUpThread = {};
    s.setUpDone.notify_all();
}

void Core::StaticConstructor() {
    CoreState& s = State();
    CoreInitializer::CoreClass description;
    description.fullName = "Velmora.Core";
    for (size_t i = 0; i < SlotCount; ++i)
        description.properties.push_back(
            {kSlotTypeNames[i], [i](std::shared_ptr<void> v) { State().slots[i] = std::move(v); }});
    description.setConfig = [](std::shared_ptr<Config::Config> c) { State().config = std::move(c); };
    description.setRemoteConfigHandler = [](std::shared_ptr<Initialization::IRemoteConfigHandler> h) {
        State().remoteConfigHandler = std::move(h);
    };
    s.initializer = std::make_shared<CoreInitializer>(std::move(description));

    s.initializer->EnsureConfigLoaded();
    if (s.initializer->ServicesFacadeConfigNode()->initializeCoreAutomatically) Initialize();
}

CoreInitializer& Core::Initializer() {
    EnsureStaticInit();
    return *State().initializer;
}

std::shared_ptr<void> Core::FindService(std::type_index type) {
    EnsureStaticInit();
    const auto& initializer = State().initializer;
    return initializer ? initializer->FindService(type) : nullptr;
}

void Core::Initialize(std::function<void(bool)> onFinished) {
    EnsureStaticInit();
    CoreState& s = State();
    if (!s.initializer) return;
    CoreInitializer& initializer = *s.initializer;
    if (initializer.IsInitialized() || initializer.IsInitializing()) return;
    s.willInitialize.Raise();
    auto finished = [onFinished](bool success) {
        if (success)
            State().initializationSucceeded.Raise();
        else
            State().initializationFailed.Raise();
        if (onFinished) onFinished(success);
    };
    try {
        initializer.EnsureConfigLoaded();
    } catch (const std::exception& e) {
        Internal::LogError(std::string("Core initialization failed. ") + e.what());
        finished(false);
        return;
    }
    initializer.Initialize(finished);
}

void Core::Deinitialize(std::function<void()> onFinished) {
    EnsureStaticInit();
    CoreState& s = State();
    if (!s.initializer) return;
    s.willDeinitialize.Raise();
    s.isDeinitializing = true;
    // Only what the service core made: the game keeps its own objects across loads too.
    if (Engine::GameObject* root = s.root.Get()) root->world().Destroy(*root);
    s.root = nullptr;
    s.initializer->Deinitialize(true, [onFinished] {
        State().isDeinitializing = false;
        State().deinitialized.Raise();
        if (onFinished) onFinished();
    });
}

void Core::ShutDown(bool clearServiceInstances, std::function<void()> onFinished) {
    EnsureStaticInit();
    CoreState& s = State();
    if (!s.initializer) return;
    s.isShuttingDown = true;
    s.willDeinitialize.Raise();
    s.isDeinitializing = true;
    s.initializer->Deinitialize(clearServiceInstances, [onFinished] {
        State().isDeinitializing = false;
        State().isShuttingDown = false;
        State().deinitialized.Raise();
        if (onFinished) onFinished();
    });
}

bool Core::IsInitialized() {
    EnsureStaticInit();
    return State().initializer && State().initializer->IsInitialized();
}

bool Core::IsInitializing() {
    EnsureStaticInit();
    return State().initializer && State().initializer->IsInitializing();
}

bool Core::IsDeinitializing() {
    EnsureStaticInit();
    return State().isDeinitializing;
}

bool Core::IsShuttingDown() {
    EnsureStaticInit();
    return State().isShuttingDown;
}

#define VELMORA_CORE_SLOT(Name, Type)                                                                        \
    std::shared_ptr<Type> Core::Name() {                                                                     \
        EnsureStaticInit();                                                                                  \
        return SlotAs<Type>(Name##Slot);                                                                     \
    }
VELMORA_CORE_SLOT(Data, ::Velmora::Data::IDataService)
VELMORA_CORE_SLOT(LoopHost, ::Velmora::Host::ILoopHostService)
VELMORA_CORE_SLOT(Activity, ::Velmora::IActivityService)
VELMORA_CORE_SLOT(States, ::Velmora::States::IStateService)
VELMORA_CORE_SLOT(Input, ::Velmora::Input::IInputService)
VELMORA_CORE_SLOT(Assets, ::Velmora::Assets::IAssetsService)
VELMORA_CORE_SLOT(Adverts, ::Velmora::Advertisements::IAdvertsService)
VELMORA_CORE_SLOT(Audio, ::Velmora::Audio::IAudioService)
VELMORA_CORE_SLOT(Localization, ::Velmora::Localization::ILocalizationService)
VELMORA_CORE_SLOT(Plugins, ::Velmora::Plugins::IPluginsService)
VELMORA_CORE_SLOT(Store, ::Velmora::Store::IStoreService)
VELMORA_CORE_SLOT(UI, ::Velmora::UI::IUIService)
VELMORA_CORE_SLOT(LoggerConfigurator, ::Velmora::Logging::ILoggerConfiguratorService)
#undef VELMORA_CORE_SLOT

std::shared_ptr<Initialization::IRemoteConfigHandler> Core::RemoteConfigHandler() {
    EnsureStaticInit();
    return State().remoteConfigHandler;
}

std::shared_ptr<Config::Config> Core::Config() {
    EnsureStaticInit();
    return State().config;
}

Engine::Scene& Core::Scene() {
    EnsureStaticInit();
    return Engine::World::Current().persistentScene();
}

Engine::GameObject& Core::RootObject() {
    CoreState& s = State();
    Engine::World& world = Engine::World::Current();
    if (Engine::GameObject* root = s.root.Get(); root && &root->world() == &world) return *root;
    Engine::GameObject& go = Engine::GameObject::Create(RootObjectName);
    world.DontDestroyOnLoad(go);
    s.root = &go;
    return go;
}

Engine::Event<>& Core::WillInitialize() {
    EnsureStaticInit();
    return State().willInitialize;
}
Engine::Event<>& Core::InitializationSucceeded() {
    EnsureStaticInit();
    return State().initializationSucceeded;
}
Engine::Event<>& Core::InitializationFailed() {
    EnsureStaticInit();
    return State().initializationFailed;
}
Engine::Event<>& Core::WillDeinitialize() {
    EnsureStaticInit();
    return State().willDeinitialize;
}
Engine::Event<>& Core::Deinitialized() {
    EnsureStaticInit();
    return State().deinitialized;
}

void Core::RuntimeInitializeOnLoad() {
    (void)IsInitialized();
}

void Core::ResetForTests() {
    CoreState& s = State();
    std::shared_ptr<CoreInitializer> initializer;
    {
        std::lock_guard lock(s.setUpMutex);
        initializer = std::move(s.initializer);
        s.setUp = false;
        s.settingUpThread = {};
    }
    for (auto& slot : s.slots)
        slot.reset();
    s.config.reset();
    s.remoteConfigHandler.reset();
    s.isDeinitializing = s.isShuttingDown = false;
    s.willInitialize.Clear();
    s.initializationSucceeded.Clear();
    s.initializationFailed.Clear();
    s.willDeinitialize.Clear();
    s.deinitialized.Clear();
    initializer.reset();
    // Back to throwing, as before any configuration was read.
    Exceptions::Initialize(nullptr);
    Exceptions::Deinitialize();
    Config::ConfigTools::ResetConfigCache();
}

} // namespace Velmora
