/*
 * Builds one process-wide table of names and version texts on the first call, then hands out that
 * same table by const reference.
 */
#include "sdk/ads/ZVCoreModules.h"

#include "engine/io/Application.h"

namespace Quarlo::VarozIrivez {

const std::map<std::string, std::string>& ZVCoreModules::Modules() {
    // The static is initialised once, so the application's version and identifier are read at the
    // first call and kept from then on.
    static const std::map<std::string, std::string> modules = [] {
        std::map<std::string, std::string> m;
        for (const char* module : {"Core", "Logging", "Host", "Config", "Json", "IO", "Analytics", "RemoteConfig",
                                   "Crashlytics", "Localization", "Consent", "Metadata", "AdvertisingId", "Assets",
                                   "CrossPromo", "Ads"})
            m[std::string("Velmora.") + module] = "1.0.0.0/beta";
        m["Bundle Version"] = Engine::Application::version();
        m["Product Name"] = "bankfloor";
        m["Application Identifier"] = Engine::Application::identifier();
        return m;
    }();
    return modules;
}

} // namespace Quarlo::VarozIrivez
