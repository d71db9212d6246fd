/*
 * Fills the registry with one new object of each default plug-in and platform class.
 */
#include "platform/plugins/DefaultPlugins.h"

#include "platform/plugins/AdvertisingIdPlugin.h"
#include "platform/plugins/AnalyticsPlugin.h"
#include "platform/plugins/CrashReportingPlugin.h"
#include "platform/plugins/DevicePlugins.h"
#include "platform/plugins/LocaleClass.h"
#include "platform/plugins/PrivacyPopupPlugin.h"
#include "platform/plugins/RemoteConfigPlugin.h"

namespace Platform::Plugins {

void InstallDefaultPlugins(Native::NativeRegistry& registry) {
    // Shared ownership is required here: FakePlugin::Instance passes weak_from_this to the object
    // it hands out. Without an owning shared_ptr that pointer would be empty, and each call on the
    // object would raise that the plug-in is gone.
    registry.Install(std::make_shared<AnalyticsPlugin>());
    registry.Install(std::make_shared<RemoteConfigPlugin>());
    registry.Install(std::make_shared<CrashReportingPlugin>());
    registry.Install(std::make_shared<PrivacyPopupPlugin>());
    registry.Install(std::make_shared<AdvertisingIdPlugin>());
    registry.Install(std::make_shared<LocaleClass>());
    registry.Install(std::make_shared<NativeUtilsPlugin>());
    registry.Install(std::make_shared<AdSettingsClass>());
    registry.Install(std::make_shared<CurrentActivityClass>());
    registry.Install(std::make_shared<IntentClass>());
}

} // namespace Platform::Plugins
