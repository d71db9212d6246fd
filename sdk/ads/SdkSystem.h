#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "framework/core/GameSystem.h"
#include "sdk/services/firebase/IFirebaseRemoteConfigService.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The game's advertising and analytics controller: starts the advertising layer, paces and places
// interstitials, follows the remote banner switches and review mode, pauses the game around
// full-screen adverts and sends the game's analytics events.
class UpgradeComponent;

class SdkSystem : public Tavrin::GameSystem, public Tavrin::IIniting, public Tavrin::IUpdating {
public:
    static constexpr const char* ClassicPlacement = "I_ClassicInterstitial";
    static constexpr const char* MinigameNoThanksPlacement = "I_MinigameNothanks";

    float InterTimer = 60;
    std::vector<Engine::Ref<Engine::Transform>> VideoAdTexts;
    bool ReviewMode = false;
    int InterAmmo = 0;
    bool Skip = false;
    static inline SdkSystem* i = nullptr;
    float timer = 0.5f;
    bool FirstTimeLaunched = false;
    float nextFetchAttempt = 0;
    float nextSecurityEvent = 0;
    std::shared_ptr<Velmora::Firebase::IFirebaseRemoteConfigService> firebaseRemote;

    ~SdkSystem() override;

    void OnInit() override;
    void OnUpdate() override;

    bool ShowInterstitialBase(const std::string& placement, bool isIgnoringTimer);
    bool ShowDepositInterstitial(const std::string& placement);
    void AddVideoText(Engine::Transform& text);
    bool IsNoRvsEnabled() const;

    // Before the level is raised; currency "money", "ad" or "milestone".
    void SendEvent(const UpgradeComponent& upgrade, const std::string& currency);
    void SendVipofferEvent(const std::string& offerName, int status);
    void SendMinigameEvent(const std::string& prefix, int status, bool isMultiplied);
    void SendBonusroomEvent(int reward);
    void SendCollectionEvent(int reward);
    void SendRateUsEvent(int placement);
    void SendMissionEvent(const std::string& missionName);
    void SendBankprestigeEvent(int bankLevel);
    void SendSecuritychangeEvent(int safetyLevel);
    void SendSecuritydropEvent(int safetyLevel);
    void SendTutorial(const std::string&) {}

    // The remote value of a key as the controller reads it: absent when not loaded, missing or (for
    // the typed forms) not parsable.
    std::optional<std::string> RemoteText(const std::string& key) const;
    std::optional<bool> RemoteBool(const std::string& key);
    std::optional<float> RemoteFloat(const std::string& key);
    std::optional<int> RemoteInt(const std::string& key);

private:
    void OnRemoteConfigLoaded(const Velmora::Firebase::RemoteConfigDictionary& values);
    void ReadConfiguration();
    Engine::Routine ReadConfigurationRoutine();
    Engine::Routine StartupBanner();
    Engine::Routine FirstLaunch();
    void BannerRequest();
    bool ComputeReviewMode() const;
    void ScaleVideoTexts(float scale);
    void DropDeadVideoTexts();
    bool IsIdle() const;
    void OnRewardedSuccess();
    void ResetInterstitial();
    void PauseGame();
    void ResumeGame();
    void SendSecurityEvent(int safetyLevel, const char* line);
    void WarnUnparsable(const std::string& key, const std::string& value);
    template <class T> std::optional<T> RemoteValue(const std::string& key);

    bool subscribed_ = false;
    std::set<std::string> warned_;
};
