#pragma once

#include "engine/events/Event.h"

#include <functional>
#include <memory>
#include <typeindex>

namespace Engine {
class GameObject;
class Scene;
}

namespace Velmora {
namespace Config {
class Config;
}
namespace Data {
class IDataService;
}
namespace Host {
class ILoopHostService;
}
class IActivityService;
namespace States {
class IStateService;
}
namespace Input {
class IInputService;
}
namespace Assets {
class IAssetsService;
}
namespace Advertisements {
class IAdvertsService;
}
namespace Audio {
class IAudioService;
}
namespace Localization {
class ILocalizationService;
}
namespace Plugins {
class IPluginsService;
}
namespace Store {
class IStoreService;
}
namespace UI {
class IUIService;
}
namespace Logging {
class ILoggerConfiguratorService;
}
namespace Initialization {
class CoreInitializer;
class IRemoteConfigHandler;
} // namespace Initialization

// The service locator. Its services are built from the type registry and the configuration, started
// once in dependency order, and reached through GetService or the typed slots below.
//
// The first use of any member runs the one-time set-up, which starts the services when the
// configuration's "servicesFacade/initializeCoreAutomatically" allows it; the engine's hook
// (CoreBootstrap::Install) makes that first use happen after the first scene load. A use from
// inside the set-up on the same thread passes through; other threads wait for it.
class Core {
public:
    static constexpr const char* RootObjectName = "Core";

    Core() = delete;

    // The first service, in start order, whose class is a T; null when none fits, the services are
    // not built yet or the fitting one has no instance. It may not be initialised yet.
    template <class T> static std::shared_ptr<T> GetService() {
        return std::static_pointer_cast<T>(FindService(std::type_index(typeid(T))));
    }
    template <class T> static std::shared_ptr<T> GetModule() { return GetService<T>(); }

    static void Initialize(std::function<void(bool)> onFinished = {});
    static void Deinitialize(std::function<void()> onFinished = {});
    static void ShutDown(bool clearServiceInstances = true, std::function<void()> onFinished = {});

    static bool IsInitialized();
    static bool IsInitializing();
    static bool IsDeinitializing();
    static bool IsShuttingDown();

    // Typed slots, filled when the service identified by the slot's type is created.
    static std::shared_ptr<::Velmora::Data::IDataService> Data();
    static std::shared_ptr<::Velmora::Host::ILoopHostService> LoopHost();
    static std::shared_ptr<::Velmora::IActivityService> Activity();
    static std::shared_ptr<::Velmora::States::IStateService> States();
    static std::shared_ptr<::Velmora::Input::IInputService> Input();
    static std::shared_ptr<::Velmora::Assets::IAssetsService> Assets();
    static std::shared_ptr<::Velmora::Advertisements::IAdvertsService> Adverts();
    static std::shared_ptr<::Velmora::Audio::IAudioService> Audio();
    static std::shared_ptr<::Velmora::Localization::ILocalizationService> Localization();
    static std::shared_ptr<::Velmora::Localization::ILocalizationService> Locale() { return Localization(); }
    static std::shared_ptr<::Velmora::Plugins::IPluginsService> Plugins();
    static std::shared_ptr<::Velmora::Store::IStoreService> Store();
    static std::shared_ptr<::Velmora::UI::IUIService> UI();
    static std::shared_ptr<::Velmora::Logging::ILoggerConfiguratorService> LoggerConfigurator();
    static std::shared_ptr<::Velmora::Initialization::IRemoteConfigHandler> RemoteConfigHandler();
    // The loaded configuration tree.
    static std::shared_ptr<::Velmora::Config::Config> Config();
    // Where the service core keeps its persistent objects: the current world's scene of kept objects.
    static Engine::Scene& Scene();
    // The root object "Core" in Scene(), made on first use: the service core's own objects hang under
    // it, and Deinitialize destroys it with them (and nothing else that is kept across loads).
    static Engine::GameObject& RootObject();

    static Engine::Event<>& WillInitialize();
    static Engine::Event<>& InitializationSucceeded();
    static Engine::Event<>& InitializationFailed();
    static Engine::Event<>& WillDeinitialize();
    static Engine::Event<>& Deinitialized();

    // The engine's start hook: touches the locator, which starts it the first time.
    static void RuntimeInitializeOnLoad();

    // Forgets every service, slot, subscriber and flag, and the one-time set-up, so the next use
    // sets up again (with the type registry and configuration in force then).
    static void ResetForTests();

private:
    static std::shared_ptr<void> FindService(std::type_index type);
    static void EnsureStaticInit();
    static void StaticConstructor();
    static Initialization::CoreInitializer& Initializer();
};

} // namespace Velmora
