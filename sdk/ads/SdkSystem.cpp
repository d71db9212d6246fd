/*
 * Ties the advertising facade, the remote configuration and the analytics service to the game's
 * state. OnInit starts the facade, requests the remote values and subscribes to advert and bank
 * events; OnUpdate then retries the download, counts the timers down and applies changes of review
 * mode. Interstitial requests meet in ShowInterstitialBase, where InterTimer, InterAmmo and Skip
 * decide whether a request leads to an advert. The advert events come back to restart that pacing
 * and to stop or resume the game. The Send... methods build event names and text parameters and
 * pass them to one helper.
 */
#include "sdk/ads/SdkSystem.h"

#include "engine/core/Time.h"
#include "engine/io/Application.h"
#include "engine/log/Log.h"
#include "engine/math/Vector3.h"
#include "engine/text/Parse.h"
#include "framework/core/Bootstrap.h"
#include "framework/data/GameData.h"
#include "framework/data/PlayerData.h"
#include "game/bank/SecurityScreenUI.h"
#include "game/bank/SecuritySystem.h"
#include "game/progression/BankSystem.h"
#include "game/progression/UpgradeComponent.h"
#include "sdk/ads/ZVSDK.h"
#include "sdk/core/locator/Core.h"
#include "sdk/services/firebase/IFirebaseService.h"

#include <algorithm>

using Quarlo::VarozIrivez::ZVSDK;
using Velmora::Firebase::EventParameters;
using Velmora::Firebase::IFirebaseService;

namespace {

// Without the analytics service the event is dropped, though callers still write their log line.
// An empty parameter list selects the overload that takes only a name.
void Send(const std::string& name, const EventParameters& parameters = {}) {
    auto analytics = Velmora::Core::GetService<IFirebaseService>();
    if (!analytics) return;
    if (parameters.empty())
        analytics->LogEvent(name);
    else
        analytics->LogEvent(name, parameters);
}

std::string Text(int value) {
    return Engine::Invariant::ToString(value);
}

std::string Text(bool value) {
    return value ? "True" : "False";
}

} // namespace

SdkSystem::~SdkSystem() {
    // A newer instance may already have taken the static pointer; it must not be cleared by the
    // older one's destruction.
    if (i == this) i = nullptr;
}

void SdkSystem::OnInit() {
    i = this;
    firebaseRemote = Velmora::Core::GetService<Velmora::Firebase::IFirebaseRemoteConfigService>();
    // Security events are held back until this time, so changes in the first 4 seconds after init
    // are not reported.
    nextSecurityEvent = Engine::Time::time() + 4;

    ZVSDK::StartZVSDK();
    if (firebaseRemote) {
        firebaseRemote->FetchRemoteConfig();
        // Tests the same flag as the block below, which sets it. Setting the flag before this line
        // would lose the subscription.
        if (!subscribed_) firebaseRemote->RemoteConfigLoadingSucceeded().Add(this, &SdkSystem::OnRemoteConfigLoaded);
        // Values that are already there are read now; the subscription handles loads that finish
        // later.
        if (firebaseRemote->IsRemoteConfigInitialized()) ReadConfiguration();
    }
    InterTimer = game->InterstitialCooldown;

    // A restarting state runs OnInit again; the subscriptions are made once.
    if (!subscribed_) {
        subscribed_ = true;
        ZVSDK::VideoSuccessEvent.Add(this, &SdkSystem::OnRewardedSuccess);
        ZVSDK::InterstitialDisplayEvent.Add(this, &SdkSystem::ResetInterstitial);
        ZVSDK::InterstitialFailEvent.Add(this, &SdkSystem::ResetInterstitial);
        ZVSDK::InterstitialCloseEvent.Add(this, &SdkSystem::ResetInterstitial);
        // Display stops the game, so each way an advert can end needs a matching ResumeGame:
        // cancel, fail and success for videos, fail and close for interstitials. An ending left
        // out would keep the time scale at 0.
        ZVSDK::VideoDisplayEvent.Add(this, &SdkSystem::PauseGame);
        ZVSDK::VideoCancelEvent.Add(this, &SdkSystem::ResumeGame);
        ZVSDK::VideoFailEvent.Add(this, &SdkSystem::ResumeGame);
        ZVSDK::VideoSuccessEvent.Add(this, &SdkSystem::ResumeGame);
        ZVSDK::InterstitialDisplayEvent.Add(this, &SdkSystem::PauseGame);
        ZVSDK::InterstitialFailEvent.Add(this, &SdkSystem::ResumeGame);
        ZVSDK::InterstitialCloseEvent.Add(this, &SdkSystem::ResumeGame);
        BankSystem::OnBankPrestigeLevel.Add(this, &SdkSystem::SendBankprestigeEvent);
        SecuritySystem::OnSecurityChanged.Add(this, &SdkSystem::SendSecuritychangeEvent);
        SecurityScreenUI::OnSecurityDropped.Add(this, &SdkSystem::SendSecuritydropEvent);
    }
    StartCoroutine(FirstLaunch());
}

Engine::Routine SdkSystem::FirstLaunch() {
    co_await Engine::WaitForSeconds(1);
    // The flag is part of the player data and is saved right after the event, so later launches
    // stop here.
    if (player->IsFirstLaunchDone) co_return;
    player->IsFirstLaunchDone = true;
    Send("game_first_launch");
    Engine::Log::Info("[EVENT] Sending game first launch event!");
    Tavrin::Bootstrap::SaveGame();
}

// ---- remote configuration ----

std::optional<std::string> SdkSystem::RemoteText(const std::string& key) const {
    if (!firebaseRemote || !firebaseRemote->IsRemoteConfigLoaded()) return std::nullopt;
    const auto& values = firebaseRemote->RemoteConfig();
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

void SdkSystem::WarnUnparsable(const std::string& key, const std::string& value) {
    // The set holds key and value together, so a new bad value for the same key warns again.
    // Callers may ask for a key every frame, and without this check each read would write a
    // warning.
    if (!warned_.insert(key + "\n" + value).second) return;
    Engine::Log::Warning("SdkSystem :: the remote value of \"" + key + "\" does not parse and counts as absent: \"" +
                         value + "\"");
}

// A bad remote value counts as absent (with one warning per key and value) instead of ending the
// configuration read or the frame's work.
template <class T> std::optional<T> SdkSystem::RemoteValue(const std::string& key) {
    auto text = RemoteText(key);
    if (!text) return std::nullopt;
    T value{};
    // A value that fails to parse is returned as absent, so callers use the same default as for a
    // missing key.
    if (Engine::Invariant::TryParse(*text, value) == Engine::Invariant::ParseResult::Ok) return value;
    WarnUnparsable(key, *text);
    return std::nullopt;
}

std::optional<bool> SdkSystem::RemoteBool(const std::string& key) {
    return RemoteValue<bool>(key);
}

std::optional<float> SdkSystem::RemoteFloat(const std::string& key) {
    return RemoteValue<float>(key);
}

std::optional<int> SdkSystem::RemoteInt(const std::string& key) {
    return RemoteValue<int32_t>(key);
}

void SdkSystem::OnRemoteConfigLoaded(const Velmora::Firebase::RemoteConfigDictionary&) {
    ReadConfiguration();
}

void SdkSystem::ReadConfiguration() {
    StartCoroutine(ReadConfigurationRoutine());
}

Engine::Routine SdkSystem::ReadConfigurationRoutine() {
    // Staggers the read by the object's place among its siblings: index 0 does not add a delay,
    // index 3 waits 0.3 seconds.
    co_await Engine::WaitForSecondsRealtime(0.1f * static_cast<float>(transform().GetSiblingIndex()));
    // The banner routine waits 3 seconds before it looks at ReviewMode, while this routine sets
    // ReviewMode below without another wait. The banner decision therefore sees the new value.
    StartCoroutine(StartupBanner());
    if (auto cooldown = RemoteFloat("INTERSTITIAL_AD_TIME_INTERVAL")) game->InterstitialCooldown = *cooldown;
    // A value of 3 gives InterAmmo 2: two due requests are used up and the third shows an advert.
    // Values of 1 or less give 0, so the first due request can show one.
    if (auto first = RemoteInt("INTERSTITIAL_FIRST_SHOW_AT_PLACEMENT")) InterAmmo = std::max(0, *first - 1);
    if (auto type = RemoteInt("INTERSTITIAL_TYPE")) player->InterstitialsType = *type;
    ReviewMode = ComputeReviewMode();
}

Engine::Routine SdkSystem::StartupBanner() {
    co_await Engine::WaitForSeconds(3);
    if (ReviewMode || player->IsNoAdsEnabled) {
        ZVSDK::HideBanner();
        co_return;
    }
    // Without the key the banner is left as it is; OnUpdate, by contrast, treats a missing key as
    // false.
    if (auto banners = RemoteBool("BANNERS_ACTIVE")) {
        if (*banners)
            BannerRequest();
        else
            ZVSDK::HideBanner();
    }
}

bool SdkSystem::ComputeReviewMode() const {
    // The match is exact: version "1.4.0" is in review when the remote text is "1.4.0", but not
    // when it is "1.4".
    return Engine::Application::version() == RemoteText("REVIEW_MODE").value_or("");
}

void SdkSystem::BannerRequest() {
    if (game->IsShopMenuOpen || player->IsNoAdsEnabled || game->IsMinigameEndScreenOpen) return;
    ZVSDK::ShowBanner();
}

// ---- every frame ----

bool SdkSystem::IsIdle() const {
    const Tavrin::GameData& g = *game;
    return !(g.IsInteracting || g.IsInteractingNpc || g.IsBonusInProgress || g.IsRobberyInProgress ||
             g.IsCollectionInProgress || g.IsUpgradesMenuOpen || g.IsUpgradesHubMenuOpen || g.IsUpgradesShopMenuOpen ||
             g.IsShopMenuOpen || g.IsLoansMenuOpen || g.IsBonusMenuOpen || g.IsCollectionMenuOpen);
}

void SdkSystem::OnUpdate() {
    // Asks again in every idle frame for type 1; the cooldown inside ShowInterstitialBase is what
    // spaces the adverts out.
    if (player->InterstitialsType == 1 && IsIdle()) ShowInterstitialBase(ClassicPlacement, false);

    const float now = Engine::Time::time();
    // Until the values are loaded, a new download is requested about every 30 seconds. The first
    // check passes as soon as the time is above 0.
    if (now > nextFetchAttempt) {
        if (firebaseRemote && !firebaseRemote->IsRemoteConfigLoaded()) {
            firebaseRemote->FetchRemoteConfig();
            Engine::Log::Info("Trying to download a remote config!");
        }
        nextFetchAttempt = now + 30;
    }

    const float step = Engine::Time::deltaTime();
    // Runs on every frame, ahead of the once-a-second gate below, or the cooldown would lose most
    // of its time. It may go below 0, which simply means an interstitial is due.
    InterTimer -= step;
    timer -= step;
    // The rest runs about once a second; the first pass comes after half a second, from the
    // timer's starting value.
    if (timer > 0) return;
    timer = 1;
    DropDeadVideoTexts();

    // Review mode is not applied until the remote configuration has been initialized once. After
    // that FirstTimeLaunched keeps this test open.
    if ((!firebaseRemote || !firebaseRemote->IsRemoteConfigInitialized()) && !FirstTimeLaunched) return;
    FirstTimeLaunched = true;

    const bool review = ComputeReviewMode();
    // game->ReviewMode holds the last applied state, so the banner and label work below runs only
    // on a change.
    if (review == game->ReviewMode) return;
    game->ReviewMode = review;
    if (review) {
        ZVSDK::HideBanner();
        // Labels are at full size in review and at zero size outside it.
        ScaleVideoTexts(1);
    } else {
        if (RemoteBool("BANNERS_ACTIVE").value_or(false)) BannerRequest();
        ScaleVideoTexts(0);
    }
}

void SdkSystem::DropDeadVideoTexts() {
    std::erase_if(VideoAdTexts, [](const Engine::Ref<Engine::Transform>& text) { return !text; });
}

void SdkSystem::ScaleVideoTexts(float scale) {
    // Labels can be destroyed along with their panels, and the loop below dereferences each
    // reference, so the empty ones have to go first.
    DropDeadVideoTexts();
    for (auto& text : VideoAdTexts)
        text->SetLocalScale(Engine::Vector3::one * scale);
}

void SdkSystem::AddVideoText(Engine::Transform& text) {
    // Outside review a new label is hidden at once, since ScaleVideoTexts runs only when the mode
    // changes.
    if (!game->ReviewMode) text.SetLocalScale(Engine::Vector3::zero);
    // Panels hand their labels in at every opening: each label is held once.
    const bool held = std::any_of(VideoAdTexts.begin(), VideoAdTexts.end(),
                                  [&](const Engine::Ref<Engine::Transform>& kept) { return kept.Get() == &text; });
    if (!held) VideoAdTexts.emplace_back(text);
}

bool SdkSystem::IsNoRvsEnabled() const {
    return player->IsNoRvsEnabled;
}

// ---- interstitials ----

bool SdkSystem::ShowInterstitialBase(const std::string& placement, bool isIgnoringTimer) {
    // These conditions also bind callers that ignore the timer. Without a remote
    // INTERSTITIALS_ACTIVE value, interstitials stay off.
    if (player->IsNoAdsEnabled || player->TutorialStage < 2 || !ZVSDK::IsInterstitialReady(placement) ||
        !RemoteBool("INTERSTITIALS_ACTIVE").value_or(false) || game->ReviewMode)
        return false;
    // This path passes over InterTimer, InterAmmo and Skip but still restarts the cooldown, so a
    // paced advert does not follow straight after.
    if (isIgnoringTimer) {
        InterTimer = game->InterstitialCooldown;
        ZVSDK::ShowInterstitial(placement);
        return true;
    }
    if (InterTimer > 0 || ReviewMode) return false;
    // Each held-back request uses one unit and a full cooldown. With InterAmmo 2, the requests
    // that find the timer run out give false, false and then, if Skip is not set, an advert.
    if (InterAmmo >= 1) {
        --InterAmmo;
        InterTimer = game->InterstitialCooldown;
        return false;
    }
    // Restarted before Skip is tested, so a skipped turn costs a whole cooldown as well.
    InterTimer = game->InterstitialCooldown;
    if (Skip) {
        Skip = false;
        return false;
    }
    ZVSDK::ShowInterstitial(placement);
    return true;
}

bool SdkSystem::ShowDepositInterstitial(const std::string& placement) {
    // Type 0 places interstitials at deposits and type 1 in idle frames, so the two triggers do
    // not mix.
    if (player->InterstitialsType != 0) return false;
    return ShowInterstitialBase(placement, false);
}

void SdkSystem::OnRewardedSuccess() {
    // When the key is present its value is written to Skip: true gives up the next due
    // interstitial, false cancels a skip still waiting.
    if (auto reset = RemoteBool("RV_RESET_INT_QUEUE"))
        Skip = *reset;
    else
        ResetInterstitial();
}

void SdkSystem::ResetInterstitial() {
    // Both keys have to be true; a missing one counts as false and leaves the timer and the
    // robbery delay alone.
    if (RemoteBool("RESET_INTERSTITIAL_INTERVAL").value_or(false) && RemoteBool("RV_RESET_INT_QUEUE").value_or(false)) {
        InterTimer = game->InterstitialCooldown;
        game->NextRobberyDelay += 15;
    }
}

void SdkSystem::PauseGame() {
    Engine::Time::SetTimeScale(0);
    // In a minigame only time stops and the game state stays as it is. ResumeGame makes the same
    // test, so it does not force Gameplay on a running minigame.
    if (!game->IsPlayingMinigame) Tavrin::Bootstrap::ChangeGameState(Tavrin::EGamestate::Pause);
}

void SdkSystem::ResumeGame() {
    // Sets the scale to 1 whatever it was before the advert.
    Engine::Time::SetTimeScale(1);
    if (!game->IsPlayingMinigame) Tavrin::Bootstrap::ChangeGameState(Tavrin::EGamestate::Gameplay);
}

// ---- analytics ----

void SdkSystem::SendEvent(const UpgradeComponent& upgrade, const std::string& currency) {
    // The level is read before it is raised, so the name points to the level being bought: level 3
    // gives "_lvl4", and an unlockable upgrade at level 0 gives "_unlock". The sum is done in 64
    // bits and capped, so the highest int does not overflow.
    int visible = upgrade.GetLevel();
    std::string name = upgrade.IsUnlockable() && visible <= 0
                           ? upgrade.GetEventName() + "_unlock"
                           : upgrade.GetEventName() + "_lvl" + Text(int(std::min<int64_t>(int64_t{visible} + 1, INT32_MAX)));
    std::string price = Text(upgrade.GetPrice());
    EventParameters parameters{{"bank", Text(player ? player->CurrentBank : 0)},
                               {"max_level_id", "0"},
                               {"upgrade_name", name},
                               {"upgrade_currency", currency}};
    // Only purchases with money carry a cost; the log line below prints the price for every
    // currency.
    if (currency == "money") parameters.emplace_back("upgrade_cost", price);
    Send("upgrade", parameters);
    Engine::Log::Info("[EVENT] " + name + "; " + currency + ": " + price);
}

void SdkSystem::SendVipofferEvent(const std::string& offerName, int status) {
    // Other statuses would otherwise be sent as accepted by the two-way choices below.
    if (status != 0 && status != 1) return;
    Send(status == 0 ? "vipoffer_received" : "vipoffer_accepted", {{"name", offerName}});
    Engine::Log::Info("[EVENT] Vip offer '" + offerName + (status == 0 ? "' received!" : "' accepted!"));
}

void SdkSystem::SendMinigameEvent(const std::string& prefix, int status, bool isMultiplied) {
    // Status 0 is a start and 1 a completion; other values send nothing. isMultiplied matters only
    // for a completion.
    if (status == 0) {
        Send(prefix + "_minigame_started");
        Engine::Log::Info("[EVENT] Started '" + prefix + "' minigame!");
    } else if (status == 1) {
        Send(prefix + "_minigame_completed", {{"advert", Text(isMultiplied)}});
        Engine::Log::Info("[EVENT] Completed '" + prefix + "' minigame! Multiplied: " + Text(isMultiplied));
    }
}

void SdkSystem::SendBonusroomEvent(int reward) {
    Send("bonusroom_completed", {{"reward", Text(reward)}});
    Engine::Log::Info("[EVENT] Completed bonus room and received: " + Text(reward));
}

void SdkSystem::SendCollectionEvent(int reward) {
    Send("collectors_request", {{"reward", Text(reward)}});
    Engine::Log::Info("[EVENT] Requested collectors with reward amount: " + Text(reward));
}

void SdkSystem::SendRateUsEvent(int placement) {
    Send("rateus_shown", {{"placement", Text(placement)}});
    Engine::Log::Info("[EVENT] We are showing 'Rate us' event!");
}

void SdkSystem::SendMissionEvent(const std::string& missionName) {
    Send("mission_complete", {{"name", missionName}});
    Engine::Log::Info("[EVENT] Completed '" + missionName + "' mission!");
}

void SdkSystem::SendBankprestigeEvent(int bankLevel) {
    // Levels count from 0 in the game and from 1 in analytics, so bankLevel 0 is sent as "1".
    Send("bank_upgrade", {{"level", Text(bankLevel + 1)}});
    Engine::Log::Info("[EVENT] Bank level upgraded to " + Text(bankLevel + 1) + "!");
}

void SdkSystem::SendSecurityEvent(int safetyLevel, const char* line) {
    // Compares with the time set in OnInit. An event that comes too early is dropped, not sent
    // later.
    if (Engine::Time::time() < nextSecurityEvent) return;
    Send("security_level_changed", {{"level", Text(safetyLevel + 1)}});
    Engine::Log::Info(line + Text(safetyLevel + 1) + "!");
}

// Changes and drops send the same analytics event; only the log text tells them apart.
void SdkSystem::SendSecuritychangeEvent(int safetyLevel) {
    SendSecurityEvent(safetyLevel, "[EVENT] Security level changed to ");
}

void SdkSystem::SendSecuritydropEvent(int safetyLevel) {
    SendSecurityEvent(safetyLevel, "[EVENT] Security dropped to level ");
}
