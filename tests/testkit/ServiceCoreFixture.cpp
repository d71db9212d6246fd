/*
 * Brings the service core up inside a test world and takes it down again. The constructor
 * redirects the application to temporary directories and installs the plug-ins, the scripted
 * remote configuration last. Start then registers types, stores consent and the configuration, and
 * loads the scene from whose hook the core starts. Since the core's state is static, it is reset
 * both before and after each use.
 */
#include "tests/testkit/ServiceCoreFixture.h"

#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/store/PlayerPrefs.h"
#include "game/RegisterGameTypes.h"
#include "platform/native/NativeWorker.h"
#include "platform/plugins/DefaultPlugins.h"
#include "sdk/core/host/NativeProxyUtility.h"
#include "sdk/core/host/ThreadUtility.h"
#include "sdk/core/locator/Core.h"
#include "sdk/core/locator/CoreBootstrap.h"
#include "sdk/core/locator/ReflectionUtility.h"
#include "sdk/core/logging/Log.h"
#include "sdk/services/metadata/SystemLocaleProvider.h"
#include "sdk/services/privacy/ConsentStatus.h"
#include "sdk/services/privacy/ConsentType.h"

#include <filesystem>
#include <stdexcept>

namespace Testkit {

namespace {

void ResetServiceCore() {
    Velmora::Core::ResetForTests();
    Velmora::Utility::ThreadUtility::ResetForTests();
    Velmora::Native::NativeProxyUtility::ResetForTests();
    Velmora::Metadata::SystemLocaleProvider::ResetForTests();
    Velmora::Log::ResetForTests();
}

} // namespace

// shippedContent has to be read in the initializer list, because the Configure call in the body
// replaces the application's content path with the one under root.
ServiceCore::ServiceCore() : shippedContent(Engine::Application::contentPath()) {
    Engine::FileSystem::EnsureDirectory(root / "content/resources/Core");
    Engine::FileSystem::EnsureDirectory(root / "data");
    Engine::Application::Configure({root / "content", root / "data"});
    natives.MakeCurrent();
    Platform::Plugins::InstallDefaultPlugins(natives);
    natives.Install(remoteConfig);
    Platform::Native::NativeWorker::FollowWorld(world.world());
    ResetServiceCore();
}

ServiceCore::~ServiceCore() {
    natives.Reset(); // the plug-ins' threads end before the services go
    ResetServiceCore();
    // The registry belongs to world, which is destroyed after this body, so the static pointer
    // must be cleared here or it would dangle.
    Velmora::Utility::ReflectionUtility::SetRegistry(nullptr);
    Engine::Application::Configure({});
}

std::string ServiceCore::ShippedConfiguration() const {
    auto text = Engine::FileSystem::ReadFile(shippedContent / "resources/Core/config.json");
    if (!text) throw std::runtime_error("the shipped configuration cannot be read");
    return *text;
}

// RegisterTestTypes and Configuration are virtual and called from here, not from the constructor,
// so a derived test's overrides take effect.
bool ServiceCore::Start() {
    RegisterLayerTypes(world.registry());
    RegisterTestTypes(world.registry());
    Velmora::Utility::ReflectionUtility::SetRegistry(&world.registry());
    Velmora::Log::ResetForTests();
    using Velmora::Privacy::ConsentStatus;
    using Velmora::Privacy::ConsentType;
    // Consent must be in the settings store before LoadScene, which starts the core.
    if (grantConsent)
        for (ConsentType type : {ConsentType::PrivacyPolicy, ConsentType::Analytics})
            Engine::PlayerPrefs::SetInt("consent_status_" + Velmora::Privacy::ToString(type),
                                        static_cast<int>(ConsentStatus::Granted));
    if (!Engine::FileSystem::WriteFileAtomic(root / "content/resources/Core/config.json", Configuration()))
        return false;

    Velmora::Metadata::SystemLocaleProvider::Initialize();
    Velmora::CoreBootstrap::Install(world.world());
    world.LoadScene([](Engine::Scene&) {});
    if (!Velmora::Core::IsInitialized()) return false;
    // The plug-ins' answers to the start (a few hundred milliseconds at most) are in.
    world.RunFor(settleSeconds);
    return true;
}

} // namespace Testkit
