/*
 * Checks which page addresses the application metadata answers for a given culture, and how the
 * system locale is built from the device's locale class. Both tests walk a table of cases. The
 * first restarts the services with a new configuration node and then forces the culture; the
 * second swaps the installed native class and runs the provider's initialisation again. The
 * provider holds static state, so the second test resets it before each change of the native
 * class.
 */
#include "engine/io/Application.h"
#include "platform/native/NativeClass.h"
#include "platform/plugins/LocaleClass.h"
#include "sdk/services/metadata/ApplicationMetadataService.h"
#include "sdk/services/metadata/SystemLocaleProvider.h"
#include "tests/sdk/services/ServicesFixture.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using Velmora::Core;
using Velmora::Globalization::CultureInfo;
using Velmora::Globalization::RegionInfo;
using Velmora::Metadata::IApplicationMetadataService;
using Velmora::Metadata::SystemLocaleProvider;

// A device that has no default locale.
class NoDefaultLocale final : public Platform::Native::NativeClass {
public:
    // Carries the class path of LocaleClass, so it takes the place of the ordinary locale class
    // when a test installs it.
    NoDefaultLocale() : NativeClass(Platform::Plugins::LocaleClass::ClassPath) {}
    Platform::Native::JValue CallStatic(std::string_view method,
                                        const Platform::Native::JArgs& args) override {
        // Only getDefault without arguments is answered here, with an empty object; other calls
        // keep the base class behaviour.
        if (method == "getDefault" && args.empty()) return Platform::Native::JObject();
        return NativeClass::CallStatic(method, args);
    }
};

class ApplicationMetadataTest : public ServicesTests::ServicesFixture {};

TEST_F(ApplicationMetadataTest, PageAddressesFollowTheDeviceLanguage) {
    struct Case {
        const char* what;
        const char* localizedUrls;
        const char* culture;
        const char* privacy;
        const char* terms;
    };
    const char* deAndFr = R"([{"isoLanguageCode": "DE", "privacyPolicyUrl": "https://example.com/de/privacy",
                               "termsOfServiceUrl": "https://example.com/de/terms"},
                              {"isoLanguageCode": "fr", "privacyPolicyUrl": "",
                               "termsOfServiceUrl": "https://example.com/fr/terms"}])";
    // Only the language part decides: de-AT has the language de, which matches the entry DE
    // although the country differs. For fr the entry's empty privacy address wins over the general
    // one, so an empty string is a real answer and not a reason to fall back.
    const Case cases[] = {
        {"no language entries", "[]", "de-DE", "https://example.com/privacy", "https://example.com/terms"},
        {"an entry matches ignoring case", deAndFr, "de-AT", "https://example.com/de/privacy",
         "https://example.com/de/terms"},
        {"a matching entry's empty address is answered", deAndFr, "fr", "", "https://example.com/fr/terms"},
        {"no entry for the language", deAndFr, "pl-PL", "https://example.com/privacy",
         "https://example.com/terms"},
        {"the invariant culture matches no entry", deAndFr, "", "https://example.com/privacy",
         "https://example.com/terms"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // localizedUrls is pasted in as raw JSON and the last brace closes the node, so each case
        // must give a complete array.
        Restart(std::string(R"("core_applicationMetadata": {"privacyPolicyUrl": "https://example.com/privacy",
                                  "termsOfServiceUrl": "https://example.com/terms", "localizedUrls": )") +
                c.localizedUrls + "}");
        auto metadata = Core::GetService<IApplicationMetadataService>();
        ASSERT_NE(metadata, nullptr);
        // The culture is set after the service was fetched, so the addresses have to be chosen
        // when they are asked for. An answer fixed at the start would miss this change.
        SystemLocaleProvider::SetCultureInfo(CultureInfo::GetCultureInfo(c.culture).value());
        EXPECT_EQ(metadata->GetPrivacyPolicyUrl(), c.privacy);
        EXPECT_EQ(metadata->GetTermsOfServiceUrl(), c.terms);
        EXPECT_EQ(metadata->StoreApplicationIdentifier(), Engine::Application::identifier());
    }
}

TEST_F(ApplicationMetadataTest, TheSystemLocaleFallsBackPartByPart) {
    const CultureInfo current = CultureInfo::CurrentCulture();
    const RegionInfo currentRegion = RegionInfo::CurrentRegion();
    struct Case {
        const char* what;
        std::optional<std::string> device; // none: no default locale
        std::string culture;
        std::string region; // empty: the process's region
        std::string language;
    };
    // Language and region fall back separately. pt_ZZ keeps the language pt and takes the
    // process's region, while xx_DE keeps the region DE and leaves the culture invariant, with an
    // empty name and the language iv.
    const Case cases[] = {
        {"language and country", "de_AT", "de-AT", "AT", "de"},
        {"no country: the language alone and the process's region", "fr", "fr", "", "fr"},
        {"unknown country: the language alone", "pt_ZZ", "pt", "", "pt"},
        {"unknown language: the culture stays invariant", "xx_DE", "", "DE", "iv"},
        {"no default locale: the process's culture", std::nullopt, current.Name(), "",
         current.TwoLetterISOLanguageName()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SystemLocaleProvider::ResetForTests();
        if (c.device)
            native.Install(std::make_shared<Platform::Plugins::LocaleClass>(*c.device));
        else
            native.Install(std::make_shared<NoDefaultLocale>());
        // Cleared after the native class is installed, so the count below covers only the
        // initialisation and the reads.
        log.Clear();

        SystemLocaleProvider::Initialize();

        EXPECT_EQ(SystemLocaleProvider::CultureInfo().Name(), c.culture);
        EXPECT_EQ(SystemLocaleProvider::CultureInfo().TwoLetterISOLanguageName(), c.language);
        EXPECT_EQ(SystemLocaleProvider::RegionInfo(),
                  c.region.empty() ? currentRegion : *RegionInfo::GetRegionInfo(c.region));
        // Falling back because of an unknown or absent part is an ordinary result and must stay
        // silent.
        EXPECT_EQ(log.Count(Engine::LogSeverity::Warning) + log.Count(Engine::LogSeverity::Error), 0);
    }
    // A platform without the locale class is taken as a device without a default locale.
    SystemLocaleProvider::ResetForTests();
    // The last case left NoDefaultLocale installed under this path. With nothing there the values
    // are the same as for that case, but this time a message is logged.
    native.Uninstall(Platform::Plugins::LocaleClass::ClassPath);
    SystemLocaleProvider::Initialize();
    EXPECT_EQ(SystemLocaleProvider::CultureInfo(), current);
    EXPECT_EQ(SystemLocaleProvider::RegionInfo(), currentRegion);
    EXPECT_TRUE(log.Contains("SystemLocaleProvider could not read the device locale"));
}

} // namespace
