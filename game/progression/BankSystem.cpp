/*
 * Counts earned money towards the current bank's requirement and carries the player from one bank
 * to the next. A move runs StartLeaving, ArriveOutside, ProgressBank, LoadBank and ArriveInside,
 * with a watched walk before each arrival. playerState names the walk under way, isMoving_ covers
 * the whole move including the pauses between walks, and walkId_ tells a stale watch that its walk
 * is over. LoadBank can also be called alone; until it has run once, hasBank_ is false and money
 * is not counted.
 */
#include "game/progression/BankSystem.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/math/Mathf.h"
#include "engine/navigation/NavMesh.h"
#include "engine/tween/Tweens.h"
#include "framework/core/Bootstrap.h"
#include "framework/data/GameData.h"
#include "framework/data/PlayerData.h"
#include "game/bank/ClientComponent.h"
#include "game/bank/RobberySystem.h"
#include "game/core/ItemsSystem.h"
#include "game/core/LoadingSystems.h"
#include "game/core/PlayerComponent.h"
#include "game/core/ProductionWorkerSystem.h"
#include "game/core/StackComponent.h"
#include "game/core/StorageSystem.h"
#include "game/progression/UpgradeSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Gives null when the system found is not a T, so callers test the result and leave out the step
// that needs it.
template <class T> T* Registered() {
    return dynamic_cast<T*>(Tavrin::Bootstrap::systems.Find(typeid(T)));
}

std::string NameOf(const BankData& bank) {
    return bank.BankObject ? bank.BankObject->name() : std::string("(no object)");
}

// The bank's own point of a kind, active or not.
template <class T> std::vector<T*> PointsOf(const Engine::GameObject& bank) {
    return bank.GetComponentsInChildren<T>(true);
}

} // namespace

void BankSystem::OnInit() {
    playerState = EPlayerState::Idling;
    PlayerComponent* found = game ? game->PlayerComponent.Get() : nullptr;
    playerComponent = Engine::Ref<PlayerComponent>(found ? found : Engine::FindObjectOfType<PlayerComponent>());
    CheckBanksList();
    ItemsSystem::OnMoneyAdded.Remove(this, &BankSystem::ProgressPrestige);
    ItemsSystem::OnMoneyAdded.Add(this, &BankSystem::ProgressPrestige);
    PlayerComponent::OnPointEnter.Remove(this, &BankSystem::EnteredEntracePoint);
    PlayerComponent::OnPointEnter.Add(this, &BankSystem::EnteredEntracePoint);
    Tavrin::RemoteKeys keys;
    for (size_t i = 0; i < banksList.size(); ++i) {
        if (banksList[i].BankConfig.empty()) continue;
        // The callback keeps the index, not a reference, because the value may arrive after
        // banksList has changed; the range is checked again for the same reason.
        keys.Int(banksList[i].BankConfig, [this, i](int value) {
            if (i >= banksList.size()) return;
            BankData& bank = banksList[i];
            bank.RequiredMoney = value;
            // currentBankData is a copy of its list entry, so a new requirement has to be written
            // to both.
            if (hasBank_ && bank.BankObject == currentBankData.BankObject) currentBankData.RequiredMoney = value;
            if (bank.BankPrestigeLabelUI) bank.BankPrestigeLabelUI->UpdateInformation(player->CurrentPrestigeMoney, value, true);
            Engine::Log::Info(Engine::Invariant::Format("Fetched {0} transition money: {1}$", NameOf(bank), value));
        });
    }
    remote_.Subscribe(*this, std::move(keys));
    AttemptProceedToExit();
}

void BankSystem::OnDestroy() {
    Engine::NavMesh::RemoveAllNavMeshData();
    ItemsSystem::OnMoneyAdded.Remove(this, &BankSystem::ProgressPrestige);
    PlayerComponent::OnPointEnter.Remove(this, &BankSystem::EnteredEntracePoint);
}

// Only reports: a faulty entry stays in the list, and the code that uses it tests for the missing
// parts. The point counts matter because UpdateEntrancePoints takes a single point of each kind.
void BankSystem::CheckBanksList() const {
    for (size_t i = 0; i < banksList.size(); ++i) {
        const BankData& bank = banksList[i];
        const std::string entry = "Bank list entry " + std::to_string(i) + " (" + NameOf(bank) + ")";
        if (!bank.BankObject) {
            Engine::Log::Error(entry + " has no bank object");
            continue;
        }
        if (!bank.BankNavMeshData) Engine::Log::Error(entry + " has no navigation data");
        if (!bank.BankPrestigeLabelUI) Engine::Log::Error(entry + " has no exit label");
        if (PointsOf<InsidePointComponent>(*bank.BankObject).size() != 1)
            Engine::Log::Error(entry + " needs exactly one inside point");
        if (PointsOf<OutsidePointComponent>(*bank.BankObject).size() != 1)
            Engine::Log::Error(entry + " needs exactly one outside point");
    }
}

// Makes one bank the shown one and rebinds everything that depends on it. The order matters: the
// bank objects are switched first, then the saved values are loaded, and only then are
// OnBankLoaded raised and the walk points searched.
void BankSystem::LoadBank(int bankNum) {
    if (banksList.empty()) {
        Engine::Log::Error("LoadBank: the bank list is empty; nothing is loaded");
        return;
    }
    if (bankNum < 0) bankNum = 1;
    Tavrin::Bootstrap::SaveGame();
    // Numbers past the end show the last bank: with 3 entries, bankNum 5 picks entry 2, while
    // CurrentBank below still stores 5. The negative case is handled before the cast, which would
    // turn -1 into a huge index.
    const BankData& target = banksList[std::min<size_t>(static_cast<size_t>(bankNum), banksList.size() - 1)];
    const int shown = player->CurrentBank;
    // During a move ProgressBank has already stored the new number, so this may switch off the
    // target itself, which is switched on again below; the bank left behind is then hidden by the
    // loop.
    if (shown >= 0 && static_cast<size_t>(shown) < banksList.size() && banksList[static_cast<size_t>(shown)].BankObject)
        banksList[static_cast<size_t>(shown)].BankObject->SetActive(false);
    // Whatever else the scene shows goes too, so only one bank is ever shown.
    for (const BankData& bank : banksList)
        if (bank.BankObject && bank.BankObject != target.BankObject && bank.BankObject->activeSelf())
            bank.BankObject->SetActive(false);
    RemoveClients();
    currentBankData = target;
    hasBank_ = true;
    // Cleared first, so that an entry without a bank object does not keep the previous bank's
    // effect.
    bankComponent = Engine::Ref<BankComponent>();
    if (currentBankData.BankObject) {
        currentBankData.BankObject->SetActive(true);
        bankComponent = Engine::Ref<BankComponent>(currentBankData.BankObject->GetComponent<BankComponent>());
    }
    player->CurrentBank = bankNum;

    // The shown bank's objects take their saved values.
    if (auto* loader = Registered<LoadingPlayerSystem>()) loader->SetupPlayerUpgrades();
    auto* upgrades = Registered<LoadingUpgradesSystem>();
    auto* storages = Registered<LoadingStoragesSystem>();
    if (upgrades) upgrades->FillDictionary();
    if (storages) storages->FillDictionary();
    if (upgrades) upgrades->LoadUpgradesData();
    if (storages) storages->LoadStorageData();
    // A robbery of the bank left behind ends with it.
    if (auto* robbery = Registered<RobberySystem>()) robbery->EndRobbery(false);
    // Hints and the bonus room rebind here once they exist.

    OnBankLoaded.Raise();
    UpdateEntrancePoints();
    // The previous bank's mesh is taken out before the new one goes in; otherwise agents could
    // plan paths over both.
    Engine::NavMesh::RemoveAllNavMeshData();
    if (currentBankData.BankNavMeshData) {
        if (const Engine::NavMeshData* data = currentBankData.BankNavMeshData->Data()) Engine::NavMesh::AddNavMeshData(*data);
    }
    Engine::Log::Info("Loading bank " + NameOf(currentBankData) + "!");
    if (auto* upgradeSystem = Registered<UpgradeSystem>())
        upgradeSystem->SaveUpgrades();
    else
        Tavrin::Bootstrap::SaveGame();
    if (currentBankData.BankPrestigeLabelUI)
        currentBankData.BankPrestigeLabelUI->UpdateInformation(player->CurrentPrestigeMoney, currentBankData.RequiredMoney, true);
}

void BankSystem::ProgressPrestige(int addAmount) {
    if (!hasBank_ || currentBankData.RequiredMoney <= 0) return;
    // Summed in 64 bits, because two large int values could overflow before the clamp.
    const int64_t sum = int64_t{player->CurrentPrestigeMoney} + addAmount;
    // The count stops at the requirement: with 500 required, 480 plus 50 gives 530 and is stored
    // as 500. A negative amount lowers it, even below zero. The early return for a requirement of
    // 0 or less keeps the clamp's bounds in order.
    player->CurrentPrestigeMoney = static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), currentBankData.RequiredMoney));
    if (currentBankData.BankPrestigeLabelUI)
        currentBankData.BankPrestigeLabelUI->UpdateInformation(player->CurrentPrestigeMoney, currentBankData.RequiredMoney, false);
    // Raised on every call that leaves the count at the requirement, not just the first, so
    // handlers must cope with repeats.
    if (CanPrestige()) OnPrestigeMoneyReached.Raise();
    AttemptProceedToExit();
}

// A requirement of 0 is met at once by a count of 0, although ProgressPrestige ignores such a bank
// and raises nothing for it.
bool BankSystem::CanPrestige() const {
    return hasBank_ && player->CurrentPrestigeMoney >= currentBankData.RequiredMoney;
}

// In bank 0 only, steers the player towards the outside point once the requirement is met. It
// leaves playerState alone: the move itself starts when EnteredEntracePoint sees the exit label or
// the button is used.
void BankSystem::AttemptProceedToExit() {
    if (player->CurrentBank != 0 || !hasBank_ || !CanPrestige() || !playerComponent || !outsidePointTransform) return;
    if (Engine::NavMeshAgent* agent = playerComponent->GetNavMeshAgent()) {
        agent->SetEnabled(true);
        agent->SetDestination(outsidePointTransform->position());
    }
}

// The tests run in sequence and see each other's state changes. An object carrying both the exit
// label and the outside point therefore starts the walk-out and completes it in one call.
void BankSystem::EnteredEntracePoint(Engine::GameObject* entranceObject) {
    if (!entranceObject) return;
    // One move at a time: the exit answers only between moves.
    if (playerState == EPlayerState::Idling && !isMoving_ && entranceObject->GetComponent<PrestigeLabelUI>() && CanPrestige())
        StartLeaving();
    if (playerState == EPlayerState::Entering && entranceObject->GetComponent<InsidePointComponent>()) ArriveInside();
    if (playerState == EPlayerState::Leaving && entranceObject->GetComponent<OutsidePointComponent>()) ArriveOutside();
}

// Unlike the exit label, this does not ask CanPrestige.
void BankSystem::LeaveBankButton() {
    if (playerState == EPlayerState::Idling && !isMoving_) StartLeaving();
}

// The state is set before WalkTo, which hands it to the watch. NextClientDelay is put 600 s ahead,
// well beyond a move's longest course of about 20 + 1 + 1 + 20 = 42 s, and ArriveInside sets it
// back to 0.
void BankSystem::StartLeaving() {
    playerState = EPlayerState::Leaving;
    isMoving_ = true;
    game->IsInteracting = true;
    game->NextClientDelay = Engine::Time::time() + 600;
    WalkTo(outsidePointTransform.Get());
    KickClients();
}

void BankSystem::ArriveOutside() {
    // Counting up ends the watch of the finished walk, so its timeout cannot trigger a second
    // arrival.
    ++walkId_;
    // isMoving_ stays true here, which keeps the label and the button from starting another move
    // while ProgressBank waits in the Idling state.
    playerState = EPlayerState::Idling;
    if (playerComponent && insidePointTransform) {
        Engine::Transform& body = playerComponent->transform();
        Engine::Vector3 to = insidePointTransform->position() - body.position();
        if (to.x != 0 || to.z != 0) {
            // Yaw is measured from +z towards +x: an offset of (2, 0, 0) gives atan2(2, 0), or 90
            // degrees. With no horizontal offset there is no direction to face, so the turn is
            // left out.
            float yaw = std::atan2(to.x, to.z) * Engine::Mathf::Rad2Deg;
            Engine::Tweens::Rotate(body, Engine::Vector3(0, yaw, 0), 0.4f);
        }
    }
    StartCoroutine(ProgressBank());
}

void BankSystem::ArriveInside() {
    ++walkId_;
    playerState = EPlayerState::Idling;
    isMoving_ = false;
    game->IsInteracting = false;
    game->NextClientDelay = 0;
    if (playerComponent) {
        if (Engine::NavMeshAgent* agent = playerComponent->GetNavMeshAgent()) agent->SetEnabled(false);
        if (ReactionComponent* reaction = playerComponent->GetReaction()) reaction->Play(ReactionType::Happy);
    }
}

// Without an agent the watch still runs and places the player at the timeout. Without a point the
// watch ends at its first test and the move goes on as if arrived, so a move does not hang on
// either.
void BankSystem::WalkTo(Engine::Transform* point) {
    walkPoint_ = Engine::Ref<Engine::Transform>(point);
    const int walk = ++walkId_;
    Engine::NavMeshAgent* agent = playerComponent ? playerComponent->GetNavMeshAgent() : nullptr;
    if (agent && point) {
        agent->SetEnabled(true);
        agent->SetDestination(point->position());
    }
    StartCoroutine(WatchWalk(walk, playerState));
}

Engine::Routine BankSystem::WatchWalk(int walk, EPlayerState during) {
    const float deadline = Engine::Time::time() + kWalkTimeout;
    // Ends when this walk arrived or another began. An agent switched on this frame stands on the mesh
    // only from the next navigation update: the destination is asked again until a path is planned.
    co_await Engine::WaitUntil([this, walk, during, deadline] {
        if (walkId_ != walk || playerState != during || !walkPoint_ || Engine::Time::time() >= deadline) return true;
        Engine::NavMeshAgent* agent = playerComponent ? playerComponent->GetNavMeshAgent() : nullptr;
        if (agent && agent->enabled() && !agent->hasPath() && !agent->pathPending()) agent->SetDestination(walkPoint_->position());
        return false;
    });
    // Past this line the walk is still current, so the wait ended by timeout or for want of a
    // point.
    if (walkId_ != walk || playerState != during) co_return;
    if (Engine::Transform* point = walkPoint_.Get()) {
        Engine::Log::Warning("The move's walk has not reached " + point->gameObject().name() + " in " +
                             std::to_string(static_cast<int>(kWalkTimeout)) + " s; the player is placed on it");
        if (playerComponent) {
            // An enabled agent is warped along with the player; setting the transform as well
            // covers a player whose agent is missing or off.
            if (Engine::NavMeshAgent* agent = playerComponent->GetNavMeshAgent(); agent && agent->enabled())
                agent->Warp(point->position());
            playerComponent->transform().SetPosition(point->position());
        }
    } else {
        Engine::Log::Warning("The move's walk has no point to reach; it goes on as if it had arrived");
    }
    // Walks start only in Leaving or Entering, so the other branch is the walk-in.
    if (during == EPlayerState::Leaving)
        ArriveOutside();
    else
        ArriveInside();
}

Engine::Routine BankSystem::ProgressBank() {
    co_await Engine::WaitForSeconds(1);
    // From here on every stored record holds the new bank with a zero count.
    const int next = player->CurrentBank + 1;
    player->CurrentPrestigeMoney = 0;
    player->CurrentBank = next;
    // Raised before LoadBank, so WorkersSystem forgets the old storages before those of the new
    // bank are loaded.
    OnBankPrePrestige.Raise();
    if (auto* storages = Registered<StorageSystem>()) storages->SaveStorages();
    LoadBank(next);
    OnBankPrestige.Raise();
    // Passes the bank index plus one: moving from bank 0 to bank 1 raises 2.
    OnBankPrestigeLevel.Raise(player->CurrentBank + 1);
    // Started without being awaited; its 0.2 s run alongside the steps below.
    StartCoroutine(ResetCargoWorker());
    Engine::Transform* body = game->PlayerTransform ? game->PlayerTransform.Get()
                              : playerComponent         ? &playerComponent->transform()
                                                        : nullptr;
    if (StackComponent* stack = body ? body->GetComponent<StackComponent>() : nullptr) stack->EmptyStack();
    if (playerComponent)
        if (ReactionComponent* reaction = playerComponent->GetReaction()) reaction->Play(ReactionType::Shock);
    if (bankComponent)
        if (Engine::ParticleSystem* effect = bankComponent->GetParticleSystem()) effect->Play();
    co_await Engine::WaitForSeconds(1);
    playerState = EPlayerState::Entering;
    // LoadBank has refreshed insidePointTransform by now, so this walk leads into the new bank.
    WalkTo(insidePointTransform.Get());
}

Engine::Routine BankSystem::ResetCargoWorker() {
    co_await Engine::WaitForSeconds(0.2f);
    // Idle with a new token: the chain of the previous bank's worker ends without touching the system.
    if (auto* production = Registered<ProductionWorkerSystem>()) production->SetBusy(false);
    if (auto* worker = Engine::FindObjectOfType<ProductionWorkerComponent>()) {
        worker->gameObject().SetActive(false);
        worker->gameObject().SetActive(true);
    }
}

void BankSystem::KickClients() {
    // A copy: leaving changes the set.
    const std::vector<ClientComponent*> clients(ClientComponent::Hashset.begin(), ClientComponent::Hashset.end());
    // One client's leaving may destroy another in the copy, so each is tested just before use.
    for (ClientComponent* client : clients)
        if (Engine::IsAlive(client)) client->LeaveQueue(0);
}

// KickClients asks clients to leave when the walk-out begins; this destroys those still present
// when a bank is loaded.
void BankSystem::RemoveClients() {
    const std::vector<ClientComponent*> clients(ClientComponent::Hashset.begin(), ClientComponent::Hashset.end());
    for (ClientComponent* client : clients)
        if (Engine::IsAlive(client)) Engine::Destroy(client->gameObject());
}

void BankSystem::UpdateEntrancePoints() {
    // Cleared first, so a bank lacking a point leaves null and not the previous bank's point;
    // WalkTo and AttemptProceedToExit both accept null.
    insidePointTransform = Engine::Ref<Engine::Transform>();
    outsidePointTransform = Engine::Ref<Engine::Transform>();
    if (auto* inside = Engine::FindObjectOfType<InsidePointComponent>()) insidePointTransform = Engine::Ref<Engine::Transform>(&inside->transform());
    if (auto* outside = Engine::FindObjectOfType<OutsidePointComponent>()) outsidePointTransform = Engine::Ref<Engine::Transform>(&outside->transform());
}

// Values read here reach the list through the callbacks handed to remote_ in OnInit.
void BankSystem::UpdateBanksData() {
    remote_.ReadNow();
}
