/*
 * Starts the whole core with the shipped configuration instead of a small test one and checks that
 * its languages, popup texts and start order hold together. A test copies the configuration, sets
 * the device locale, calls RuntimeInitializeOnLoad and pumps until the automatic privacy question
 * reaches the popup plugin, whose recorded showings are then compared with the translations. The
 * plugins must be installed and the configuration written before the core starts, and FinishAsk
 * has to run before a test or loop pass ends.
 */
#include "engine/core/BuildInfo.h"
#include "engine/core/GameObject.h"
#include "engine/text/Font.h"
#include "engine/io/Resources.h"
#include "engine/store/PlayerPrefs.h"
#include "platform/plugins/AdvertisingIdPlugin.h"
#include "platform/plugins/PrivacyPopupPlugin.h"
#include "sdk/core/activity/IActivityService.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/input/IInputService.h"
#include "sdk/services/localization/LocalizationConfigNode.h"
#include "sdk/services/privacy/IConsentService.h"
#include "sdk/services/privacy/PrivacyPolicyViewConfigNode.h"
#include "tests/sdk/services/localization/LocalizationFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

using namespace Velmora::Localization;
using Platform::Plugins::PrivacyPopupPlugin;
using Velmora::Core;

// The order is relied on: the popup test reads these by index as title, body, terms label, privacy
// label, acknowledge label and cancel message. A new key belongs at the end.
const char* const kPopupKeys[] = {"pp_popup_title",      "pp_popup_contents_both", "pp_tos_button_label",
                                  "pp_privacy_policy_button_label", "pp_ack_button_label", "pp_cancel_label"};

class ShippedLocalizationTest : public LocalizationTests::LocalizationFixture {
protected:
    // Puts the shipped configuration where the core will read it and sets the device locale, so it
    // has to come before the core starts. Overwriting is allowed because copy_file otherwise fails
    // on a file that is already there.
    void UseShippedConfiguration(const std::string& locale) {
        std::filesystem::copy_file(
            std::filesystem::path(Engine::BuildInfo::DefaultContentDir()) / "resources/Core/config.json",
            root / "content/resources/Core/config.json", std::filesystem::copy_options::overwrite_existing);
        Engine::Application::Configure({root / "content", root / "data", locale});
    }
    // The automatic ask must end before the services go: its routine resumes into the consent service.
    void FinishAsk() {
        // The stored Analytics status marks the end of the ask. A failed ASSERT leaves just this
        // helper, not the test that called it.
        ASSERT_TRUE(Pump([&] { return Engine::PlayerPrefs::HasKey("consent_status_Analytics"); }));
    }
    // The plugin replies with no delay and on the main thread, so the answer arrives while a test
    // pumps.
    std::shared_ptr<PrivacyPopupPlugin> popup =
        Install<PrivacyPopupPlugin>({std::chrono::milliseconds(0), true, Platform::Plugins::ReplyThread::Main});
    std::shared_ptr<Platform::Plugins::AdvertisingIdPlugin> advertisingId = Install<Platform::Plugins::AdvertisingIdPlugin>(
        {std::chrono::milliseconds(0), true, Platform::Plugins::ReplyThread::Main});
};

TEST_F(ShippedLocalizationTest, EveryShippedLanguageIsCompleteAndDrawnByTheDefaultFont) {
    UseShippedConfiguration("en_US");
    Core::RuntimeInitializeOnLoad();
    ASSERT_TRUE(Core::IsInitialized());
    auto localization = Core::GetService<ILocalizationService>();
    auto node = Core::Config()->GetConfigNode<Configuration::LocalizationConfigNode>();
    const std::vector<std::string> names = {"English", "German", "French", "Spanish",
                                            "Portuguese", "Turkish", "Russian", "Arabic"};
    // Compares whole vectors, so the order of the languages counts as well as their names. A
    // language added to the shipped configuration has to be added here at the same place.
    EXPECT_EQ(localization->GetAllLanguageNames(), names);
    Engine::FontPtr font = Engine::Fonts::GetBuiltinResource("Arial.ttf");
    ASSERT_NE(font, nullptr);
    for (const std::shared_ptr<Language>& language : node->languages) {
        SCOPED_TRACE(language->name);
        // An assertion that stops the test, because the next line relies on a culture name being
        // present.
        ASSERT_TRUE(language->cultureInfoName.has_value());
        EXPECT_FALSE(language->CultureInfo().Name().empty());
        EXPECT_EQ(language->rightToLeft, language->name == "Arabic");
        EXPECT_FALSE(language->translatedName.empty());
        for (const char* key : kPopupKeys) {
            std::string text;
            // Asks for the language explicitly, so all of them are checked without switching the
            // active one. TryGetString reports a missing key, whereas GetString would hide it by
            // returning some text.
            EXPECT_TRUE(localization->TryGetString(key, localization->GetLanguage(language->name), text)) << key;
        }
        EXPECT_TRUE(localization->FontSupportsLanguage(font, localization->GetLanguage(language->name)));
    }
    EXPECT_EQ(node->fontsConfiguration.size(), 1u);
    EXPECT_EQ(node->fontsConfiguration[0].fontName, "Arial");
    FinishAsk();
}

TEST_F(ShippedLocalizationTest, ThePopupSpeaksTheDeviceLanguage) {
    const std::pair<const char*, const char*> devices[] = {
        {"en_GB", "English"}, {"de_DE", "German"},  {"fr_FR", "French"},  {"es_MX", "Spanish"},
        {"pt_BR", "Portuguese"}, {"tr_TR", "Turkish"}, {"ru_RU", "Russian"}, {"ar_EG", "Arabic"},
    };
    for (const auto& [locale, language] : devices) {
        SCOPED_TRACE(locale);
        // Each device needs a fresh start: the core and the system locale are reset, and the
        // preferences are deleted. A consent status left from the previous pass would make
        // FinishAsk return at once.
        Core::ResetForTests();
        Velmora::Metadata::SystemLocaleProvider::ResetForTests();
        Engine::PlayerPrefs::DeleteAll();
        // A new plugin begins with no showings, so the wait below cannot be met by the popup of
        // the previous device.
        popup = Install<PrivacyPopupPlugin>({std::chrono::milliseconds(0), true, Platform::Plugins::ReplyThread::Main});
        UseShippedConfiguration(locale);
        Core::RuntimeInitializeOnLoad(); // the automatic start asks for the privacy policy
        ASSERT_TRUE(Core::IsInitialized());
        ASSERT_TRUE(Pump([&] { return !popup->Showings().empty(); }));
        auto localization = Core::GetService<ILocalizationService>();
        // Stops on a wrong language, since the expected texts below are all taken from the active
        // one. The locale's region need not match a language of its own: es_MX has to end up with
        // Spanish.
        ASSERT_EQ(localization->ActiveLanguage()->Name(), language);
        const PrivacyPopupPlugin::Showing shown = popup->Showings().back();
        // Title, body, terms label, privacy label, acknowledge label, the addresses, the cancel message.
        EXPECT_EQ(shown.title, localization->GetString(kPopupKeys[0]));
        EXPECT_EQ(shown.description, localization->GetString(kPopupKeys[1]));
        EXPECT_EQ(shown.termsOfServiceButton, localization->GetString(kPopupKeys[2]));
        EXPECT_EQ(shown.privacyPolicyButton, localization->GetString(kPopupKeys[3]));
        EXPECT_EQ(shown.acknowledgeButton, localization->GetString(kPopupKeys[4]));
        EXPECT_EQ(shown.cancelMessage, localization->GetString(kPopupKeys[5]));
        // The comparisons above would also hold if both sides fell back to the key, so the title
        // must differ from its key.
        EXPECT_NE(shown.title, "pp_popup_title");
        if (std::string(language) != "English") {
            // In the same way, a title that is still English under another language would pass the
            // comparison with GetString; this catches it.
            EXPECT_NE(shown.title, "Important Notice");
        }
        FinishAsk();
    }
}

TEST_F(ShippedLocalizationTest, AMissingKeyShowsTheKey) {
    UseShippedConfiguration("de_DE");
    std::string text = *Engine::Resources::LoadText("Core/config");
    // The search text includes the first words of the German message, because the same key occurs
    // for the other languages too. It picks out the German entry.
    const std::string key = "\"pp_cancel_label\": \"Du musst";
    ASSERT_NE(text.find(key), std::string::npos);
    // Replaces the quoted key alone and leaves the message, so the file stays valid JSON while
    // German loses "pp_cancel_label".
    text.replace(text.find(key), std::string("\"pp_cancel_label\"").size(), "\"pp_other_label\"");
    std::ofstream(root / "content/resources/Core/config.json") << text;
    Core::RuntimeInitializeOnLoad();
    ASSERT_TRUE(Pump([&] { return !popup->Showings().empty(); }));
    // The key itself is shown, not the text of another language, and the other German texts are
    // unaffected.
    EXPECT_EQ(popup->Showings().back().cancelMessage, "pp_cancel_label");
    EXPECT_EQ(popup->Showings().back().title, "Wichtiger Hinweis");
    FinishAsk();
}

TEST_F(ShippedLocalizationTest, AWholeStartInGermanRunsTheServicesInOrder) {
    UseShippedConfiguration("de_DE");
    // Drops what was logged before the start, so the positions searched below belong to this
    // start.
    log.Clear();
    Core::RuntimeInitializeOnLoad();
    ASSERT_TRUE(Core::IsInitialized());
    ASSERT_NE(Core::Input(), nullptr);
    ASSERT_NE(Core::Activity(), nullptr);
    EXPECT_TRUE(Core::Input()->IsInitialized());
    EXPECT_TRUE(Core::Activity()->IsInitialized());
    EXPECT_NE(Engine::GameObject::Find("Event System"), nullptr);

    // Localisation, input and activity start before consent (which asks at once).
    const auto lines = log.lines();
    // Gives the index of the first log line containing the text, or the number of lines when none
    // does.
    auto at = [&](const std::string& text) {
        return std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }) -
               lines.begin();
    };
    const long end = static_cast<long>(lines.size());
    const long localization = at("Initialize service of type 'Velmora.Localization.LocalizationService'");
    const long input = at("Initialize service of type 'Velmora.Input.InputService'");
    const long activity = at("Initialize service of type 'Velmora.ActivityService'");
    const long consent = at("Initialize service of type 'Velmora.Privacy.ConsentService'");
    EXPECT_LT(at("Initialize service of type 'Velmora.Host.LoopHostService'"), localization);
    EXPECT_LT(localization, input);
    EXPECT_LT(input, activity);
    EXPECT_LT(activity, consent);
    // Closes the chain: a missing line would sit at end, and as the comparisons are strict,
    // consent lying before end proves that the earlier services were logged too.
    EXPECT_LT(consent, end);
    // The language is chosen before the service's own initialize line is written.
    EXPECT_LT(at("Starting localization with language identifier 'German'."), localization);
    ASSERT_TRUE(Pump([&] { return !popup->Showings().empty(); }));
    // Literal German texts here, so the check does not depend on the service's own answer as the
    // comparison by device does.
    EXPECT_EQ(popup->Showings().back().title, "Wichtiger Hinweis");
    EXPECT_EQ(popup->Showings().back().acknowledgeButton, "Akzeptieren und fortfahren");
    EXPECT_EQ(popup->Showings().back().termsOfServiceButton, "Nutzungsbedingungen");
    FinishAsk();
}

} // namespace
