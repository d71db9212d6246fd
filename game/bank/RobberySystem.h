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
    void Subscribe(bool isSubbing);

    void AttemptRobbery(bool isForced);
    void StartRobbery();
    void CooldownRobbery();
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
};
