#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/events/Event.h"
#include "framework/core/GameSystemWithScreen.h"
#include "framework/core/RemoteConfigReader.h"
#include "game/bank/RobberyScreenUI.h"

#include <set>
#include <string>
#include <vector>

class ItemsSystem;
class ThiefComponent;
class BanditComponent;

// Robberies: scheduled raids of thieves and armed bandits that drain the money balance, repelled by
// the guards when the bank is safe enough, otherwise ended by the drain, the thieves or the police.
class RobberySystem : public Tavrin::GameSystemWithScreen<RobberyScreenUI>,
                      public Tavrin::IIniting,
                      public Tavrin::IUpdating {
public:
    // Beyond its drain time and minimum length, a robbery is given this long before it is ended.
    static constexpr float kStrandedGrace = 30;
    static constexpr float kAlarmVolume = 0.33f;

    int minTutorialStage = 0;
    float robberyCut = 0;
    float robberyLength = 0;
    float robberyCooldown = 0;
    Engine::Ref<Engine::GameObject> thiefTemplate;
    Engine::Ref<Engine::GameObject> banditTemplate;
    Engine::AudioClip policeSound;
    Engine::Ref<Engine::AudioSource> policeSource;
    Engine::Ref<Engine::AudioSource> robberySource;
    std::string advertName;
    float minRobberyTime = 0;
    Engine::Ref<Engine::Transform> cameraPointTransform;

    // The amount taken from the balance each second.
    static inline Engine::Event<int> OnDeductMoney;
    // Whichever way a robbery ends.
    static inline Engine::Event<> OnRobberyEnd;
    static inline Engine::Event<> OnRobberyRepelled;
    // 2 s into a robbery; true when the guards repel it.
    static inline Engine::Event<bool> OnRobberyStart;

    void OnInit() override;
    void OnUpdate() override;
    void OnEnable() override { Subscribe(true); }
    void OnDisable() override { Subscribe(false); }
    void OnDestroy() override;
    void Subscribe(bool isSubbing);

    void AttemptRobbery(bool isForced);
    void StartRobbery();
    void CooldownRobbery();
    void StorageReached(ThiefComponent* thief);
    void ReadyThief(ThiefComponent* thief);
    void BanditReady(BanditComponent* bandit, Engine::Transform* point);
    void ScareClients(float waitTime);
    // True: the robbers got away with the money.
    void EndRobbery(bool isSuccesful);
    void CallPolice(bool makeHappy);
    void CallPoliceButton();
    void RewardSuccess();
    void UpdatePositions();
    int GetStoragesResourcesCount() const;

    // Tester actions.
    void ButtonStartRobbery() { AttemptRobbery(true); }
    void ButtonEndRobbery() { EndRobbery(false); }
    void ButtonCallPolice() { CallPolice(true); }

    float GetDesiredMoney() const { return desiredMoney; }
    float GetStolenMoney() const { return stolenMoney; }
    float GetRobberyTime() const { return robberyTime; }
    bool IsStealing() const { return isStealing; }
    // 0 before the first robbery; counts up at every start.
    int GetRobberyNumber() const { return robberySerial; }

private:
    Engine::Routine SpawnBandits(int serial);
    void DeductMoney();
    void MakeThiefesSteal();
    void CheckAdvert();
    void TickClock();
    void FetchRemoteConfigData();
    bool IsCurrent(int serial) const;
    bool IsOwnThief(const ThiefComponent* thief) const;
    // A robbery that could never end by itself is not started; reported once per bank.
    bool CanStageRobbery();
    void SendAway(BanditComponent& bandit);
    void ClearRobbers();
    Engine::GameObject* Spawn(Engine::GameObject& prefab, const Engine::Vector3& destination);

    bool isStealing = false;
    float stolenMoney = 0;
    float desiredMoney = 0;
    float nextDeduction = 0;
    float desiredPercentage = 0;
    float nextSteal = 0;
    float nextEscape = 0;
    float robberyTime = 0;
    float nextAdvertAttempt = 0;
    Engine::Ref<ItemsSystem> itemSystem;
    std::vector<Engine::Ref<Engine::Transform>> exitPoints;
    std::vector<Engine::Ref<Engine::Transform>> enterPoints;
    // Weak: a thief destroyed meanwhile drops out.
    std::vector<Engine::Ref<ThiefComponent>> thiefsHashset;
    Tavrin::RemoteConfigReader firebaseRemote;

    // The robbery under way, by serial; 0 between robberies.
    int robberySerial = 0;
    int currentRobbery = 0;
    float robberyStart = 0;
    // Every object this robbery created, so that none outlives it unseen (those of a hidden bank).
    std::vector<Engine::Ref<Engine::GameObject>> robbers;
    std::set<int> unstageableBanks;
};
