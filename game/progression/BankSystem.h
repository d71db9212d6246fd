#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/events/Event.h"
#include "engine/navigation/NavMeshAsset.h"
#include "engine/animation/ParticleSystem.h"
#include "framework/core/GameSystem.h"
#include "framework/core/RemoteConfigReader.h"
#include "game/progression/PrestigeLabelUI.h"

#include <string>
#include <vector>

class PlayerComponent;

// One bank of the list.
struct BankData {
    int RequiredMoney = 0;
    std::string BankConfig;
    Engine::Ref<Engine::GameObject> BankObject;
    Engine::Ref<Engine::NavMeshAsset> BankNavMeshData;
    Engine::Ref<PrestigeLabelUI> BankPrestigeLabelUI;
};

enum class EPlayerState { Idling = 0, Leaving = 1, Entering = 2 };

// On each bank's object: the effect played when the player arrives by a move.
class BankComponent : public Engine::Component {
public:
    Engine::Ref<Engine::ParticleSystem> particleEffect;
    Engine::ParticleSystem* GetParticleSystem() const { return particleEffect.Get(); }
};

// Where the walk-in ends and where the walk-out ends.
class InsidePointComponent : public Engine::Component {};
class OutsidePointComponent : public Engine::Component {};

// The bank list, the prestige count and the move from one bank to the next.
class BankSystem : public Tavrin::GameSystem, public Tavrin::IIniting {
public:
    // Game seconds a walk of the move may take before the player is placed on its point.
    static constexpr float kWalkTimeout = 20;

    std::vector<BankData> banksList;
    int debugBankNum = 1;

    static inline Engine::Event<> OnBankLoaded;
    static inline Engine::Event<> OnBankPrestige;
    static inline Engine::Event<> OnBankPrePrestige;
    static inline Engine::Event<> OnPrestigeMoneyReached;
    static inline Engine::Event<int> OnBankPrestigeLevel;

    void OnInit() override;
    void OnDestroy() override;

    void LoadBank(int bankNum);
    void ProgressPrestige(int addAmount);
    bool CanPrestige() const;
    void EnteredEntracePoint(Engine::GameObject* entranceObject);
    Engine::Routine ProgressBank();
    Engine::Routine ResetCargoWorker();
    void AttemptProceedToExit();
    void KickClients();
    void RemoveClients();
    void UpdateEntrancePoints();
    void UpdateBanksData();
    void LeaveBankButton();
    void DebugLoadBank() { LoadBank(debugBankNum); }
    const std::vector<BankData>& GetBanksList() const { return banksList; }

    EPlayerState GetPlayerState() const { return playerState; }
    const BankData* GetCurrentBankData() const { return hasBank_ ? &currentBankData : nullptr; }
    Engine::Transform* GetInsidePoint() const { return insidePointTransform.Get(); }
    Engine::Transform* GetOutsidePoint() const { return outsidePointTransform.Get(); }
    // From the exit touch to the arrival inside.
    bool IsMoving() const { return isMoving_; }

private:
    // The walk-out and walk-in: the agent on, sent to the point; a walk that has not arrived in time
    // places the player on the point.
    void WalkTo(Engine::Transform* point);
    Engine::Routine WatchWalk(int walk, EPlayerState during);
    void StartLeaving();
    void ArriveOutside();
    void ArriveInside();
    // The saved count goes with the new bank number from the first save of the move on.
    void PrepareMoveRecord();
    void CheckBanksList() const;

    Engine::Ref<Engine::Transform> insidePointTransform;
    Engine::Ref<Engine::Transform> outsidePointTransform;
    BankData currentBankData;
    bool hasBank_ = false;
    EPlayerState playerState = EPlayerState::Idling;
    Engine::Ref<BankComponent> bankComponent;
    Engine::Ref<PlayerComponent> playerComponent;
    Tavrin::RemoteConfigReader remote_;
    bool isMoving_ = false;
    // The point of the walk under way; every walk and arrival counts up, which ends the watch.
    Engine::Ref<Engine::Transform> walkPoint_;
    int walkId_ = 0;
};
