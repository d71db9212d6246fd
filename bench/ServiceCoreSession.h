#pragma once

#include "engine/core/World.h"
#include "engine/io/Application.h"
#include "engine/log/Log.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/threads/MainThread.h"
#include "sdk/core/config/RegisterConfigTypes.h"
#include "sdk/core/host/RegisterHostTypes.h"
#include "sdk/core/host/ThreadUtility.h"
#include "sdk/core/locator/Core.h"
#include "sdk/core/locator/ReflectionUtility.h"
#include "sdk/core/locator/RegisterCoreTypes.h"
#include "sdk/services/RegisterServicesTypes.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace Bench {

// A running service core over a content and data directory of its own under the system's temporary
// directory, started from the configuration nodes given (members of the top-level object, after
// "servicesFacade"). prepare runs before the start, with the data directory, to lay files there.
class ServiceCoreSession {
public:
    ServiceCoreSession(const std::string& name, const std::string& nodes,
                       const std::function<void(const std::filesystem::path&)>& prepare = {}) {
        root = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "content/resources/Core");
        // Headless there are no native plug-ins, so the bridges fail; their failure is let pass.
        std::ofstream(root / "content/resources/Core/config.json")
            << R"({"servicesFacade": {"initializeCoreAutomatically": false, "ignoredInitializationFailureTypes": [
                   "Velmora.Firebase.Android.AndroidFirebaseService",
                   "Velmora.Firebase.Android.AndroidFirebaseRemoteConfigService",
                   "Velmora.Firebase.Android.AndroidFirebaseCrashlyticsService"]}, )"
            << nodes << "}";
        if (prepare) prepare(root / "data");
        Engine::Application::Configure({root / "content", root / "data", "en_US"});
        Engine::Log::SetStderrEnabled(false);
        Engine::MainThread::Record();
        Velmora::Utility::ThreadUtility::SetMainThreadId();
        Velmora::RegisterCoreTypes(registry);
        Velmora::Config::RegisterConfigTypes(registry);
        Velmora::Host::RegisterHostTypes(registry);
        Velmora::RegisterServicesTypes(registry);
        Velmora::Utility::ReflectionUtility::SetRegistry(&registry);
        Velmora::Core::ResetForTests();
        Velmora::Core::Initialize();
    }
    ~ServiceCoreSession() {
        Velmora::Core::ResetForTests();
        Velmora::Utility::ReflectionUtility::SetRegistry(nullptr);
        Engine::Log::SetStderrEnabled(true);
        std::filesystem::remove_all(root);
    }
    ServiceCoreSession(const ServiceCoreSession&) = delete;
    ServiceCoreSession& operator=(const ServiceCoreSession&) = delete;

    std::filesystem::path root;
    Engine::World world;
    Engine::TypeRegistry registry;
};

} // namespace Bench
