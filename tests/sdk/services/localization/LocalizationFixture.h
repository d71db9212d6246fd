/*
 * Gives localization tests a ready node of languages and texts and a way to start the services
 * under a chosen device locale. A test passes Node(), or its own JSON, to StartWith(), which
 * restarts the core and refreshes `service`.
 */
#pragma once

#include "engine/io/Application.h"
#include "sdk/core/locator/Core.h"
#include "sdk/services/localization/ILocalizationService.h"
#include "tests/sdk/services/ServicesFixture.h"

#include <memory>
#include <string>

namespace LocalizationTests {

// Starts the service core with a "localization" node and the device locale a test chooses.
class LocalizationFixture : public ServicesTests::ServicesFixture {
protected:
    // English, German and Arabic with a few texts; `extra` adds members to the node.
    static std::string Node(const std::string& extra = "", const std::string& defaultLanguage = "English") {
        // `extra` lands directly behind the last member, so it must begin with a comma, as in `,
        // "forceDefaultLanguage": true`. Tests rely on the order of languages and texts, on
        // Klingon being unsupported and on German lacking most keys.
        return R"("localization": {"defaultLanguage": ")" + defaultLanguage + R"(",
            "languages": [
              {"name": "English", "translatedName": "English", "cultureInfoName": "en-US"},
              {"name": "German", "translatedName": "Deutsch", "cultureInfoName": "de-DE"},
              {"name": "Arabic", "translatedName": "العربية", "rightToLeft": true, "cultureInfoName": "ar-SA"},
              {"name": "Klingon", "isSupported": false, "cultureInfoName": ""}],
            "languageTranslationsCollection": {
              "english": {"hello": "Hello", "coins": "{0} coins", "swap": "{1} {0}", "coins_name": "coins",
                          "menu/title": "Menu", "three": "{2}"},
              "german": {"hello": "Hallo", "coins": "{0} Münzen"},
              "arabic": {"hello": "مرحبا"}}
            )" + extra + "}";
    }

    // The locale is configured before the restart because the initial language is chosen during
    // it. May be called repeatedly in one test; each call replaces `service`.
    void StartWith(const std::string& locale, const std::string& node) {
        Engine::Application::Configure({root / "content", root / "data", locale});
        Restart(node);
        service = Velmora::Core::GetService<Velmora::Localization::ILocalizationService>();
        ASSERT_NE(service, nullptr);
        ASSERT_TRUE(service->IsInitialized());
    }

    std::shared_ptr<Velmora::Localization::ILocalizationService> service;
};

} // namespace LocalizationTests
