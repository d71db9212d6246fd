/*
 * Runs a bank robbery from its trigger to the cleanup. OnUpdate calls AttemptRobbery; StartRobbery
 * sets the state and launches SpawnBandits, which brings in the robbers, then either frightens the
 * customers or, at safety level 2 and above, calls the police itself. While thieves steal,
 * DeductMoney drains the balance in steps. The last thief filling up, the drain, a police call or
 * a timeout lead to EndRobbery, which resets shared state and raises OnRobberyEnd. currentRobbery
 * holds the running robbery's serial, 0 for none, and delayed steps test it with IsCurrent before
 * acting.
 */
#include "game/bank/RobberySystem.h"

#include "engine/animation/Animator.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "framework/core/Analytics.h"
#include "framework/core/Bootstrap.h"
#include "framework/data/GameData.h"
#include "framework/data/PlayerData.h"
#include "game/bank/BanditComponent.h"
#include "game/bank/BanditPointComponent.h"
#include "game/bank/GuardComponent.h"
#include "game/bank/HostageComponent.h"
#include "game/bank/LootingPoint.h"
#include "game/bank/TaggedPoints.h"
#include "game/bank/ThiefComponent.h"
#include "game/bank/UniformPick.h"
#include "game/bank/VictimComponent.h"
#include "game/core/CameraSystem.h"
#include "game/core/ItemsSystem.h"
#include "game/core/ReactionComponent.h"
#include "game/core/StorageComponent.h"
#include "game/progression/BankSystem.h"
#include "sdk/ads/ZVSDK.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using Quarlo::VarozIrivez::ZVSDK;

namespace {

constexpr float kCameraSize = 10;
constexpr float kCameraAngle = 120;
constexpr float kCameraTime = 4;
constexpr float kStealInterval = 0.4f;
constexpr float kClientHold = 8;
constexpr float kAlarmFade = 0.4f;
// Below this level the guards cannot hold the robbers back.
constexpr int kRepelLevel = 2;

// Points that went (a bank shown no more) drop out.
void Prune(std::vector<Engine::Ref<Engine::Transform>>& points) {
    std::erase_if(points, [](const auto& p) { return !p || !p->gameObject().activeInHierarchy(); });
}

// A thief's loot goes back to the pool first: items still under it would go down with it.
void DestroyRobber(Engine::GameObject& robber) {
    if (auto* thief = robber.GetComponent<ThiefComponent>()) thief->ReleaseItems();
    Engine::Destroy(robber);
}

// Copies the set first, because calls made on its members may enable, disable or destroy
// components and so change the set during the loop.
template <class T> std::vector<T*> Snapshot(const Engine::OrderedSet<T*>& set) {
    return std::vector<T*>(set.begin(), set.end());
}

} // namespace

void RobberySystem::OnInit() {
    itemSystem = Engine::Ref<ItemsSystem>(ItemsSystem::i);
    // robberyLength divides desiredMoney in DeductMoney, so zero must not get through; infinity or
    // NaN would also keep the timeout in OnUpdate from firing.
    if (!std::isfinite(robberyLength) || robberyLength <= 0) {
        Engine::Log::Error("RobberySystem: robberyLength " + Engine::Invariant::ToString(robberyLength) +
                           " is not a positive time; 1 s is used");
        robberyLength = 1;
    }
    // Written as a negated comparison so that NaN, which fails the >= test, is caught along with
    // negative values.
    if (!(robberyCut >= 0)) {
        Engine::Log::Error("RobberySystem: robberyCut " + Engine::Invariant::ToString(robberyCut) +
                           " is below 0; 0 is used");
        robberyCut = 0;
    }
    if (screen) {
        screen->OnButtonClicked.Remove(this, &RobberySystem::CallPoliceButton);
        screen->OnButtonClicked.Add(this, &RobberySystem::CallPoliceButton);
    }
    ZVSDK::VideoSuccessEvent.Remove(this, &RobberySystem::RewardSuccess);
    ZVSDK::VideoSuccessEvent.Add(this, &RobberySystem::RewardSuccess);
    // The robbery minigame's end adds CooldownRobbery here with its issue.
    FetchRemoteConfigData();
    UpdatePositions();
    // Spreads the first robbery: a cooldown of 100 s gives a wait between 80 and 120 s.
    // CooldownRobbery later uses the plain value.
    if (game) game->NextRobberyDelay = Engine::Time::time() + Engine::Random::Range(0.8f, 1.2f) * robberyCooldown;
}

void RobberySystem::OnDestroy() {
    Subscribe(false);
    firebaseRemote.Unsubscribe();
    ZVSDK::VideoSuccessEvent.Remove(this, &RobberySystem::RewardSuccess);
}

void RobberySystem::Subscribe(bool isSubbing) {
    BankSystem::OnBankPrestige.Remove(this, &RobberySystem::UpdatePositions);
    ThiefComponent::OnStackFilled.Remove(this, &RobberySystem::ReadyThief);
    ThiefComponent::OnStorageReached.Remove(this, &RobberySystem::StorageReached);
    BanditPointComponent::OnBanditReady.Remove(this, &RobberySystem::BanditReady);
    if (!isSubbing) return;
    BankSystem::OnBankPrestige.Add(this, &RobberySystem::UpdatePositions);
    ThiefComponent::OnStackFilled.Add(this, &RobberySystem::ReadyThief);
    ThiefComponent::OnStorageReached.Add(this, &RobberySystem::StorageReached);
    BanditPointComponent::OnBanditReady.Add(this, &RobberySystem::BanditReady);
}

void RobberySystem::FetchRemoteConfigData() {
    Tavrin::RemoteKeys keys;
    // A cooldown under a second would start robberies back to back.
    keys.FloatAtLeast("ROBBERY_COOLDOWN", 1, [this](float value) {
        robberyCooldown = value;
        Engine::Log::Info("Fetched robbery cooldown from config: " + Engine::Invariant::ToString(value));
    });
    firebaseRemote.Subscribe(*this, std::move(keys));
}

void RobberySystem::OnUpdate() {
    DeductMoney();
    AttemptRobbery(false);
    MakeThiefesSteal();
    CheckAdvert();
    TickClock();
    if (screen) screen->PulseText();
    // Last resort for a robbery whose thieves do not finish, for example because they cannot reach
    // a looting point: without it IsRobberyInProgress would stay set and block further robberies.
    if (currentRobbery != 0 && game && game->IsRobberyInProgress &&
        Engine::Time::time() - robberyStart >= robberyLength + minRobberyTime + kStrandedGrace) {
        Engine::Log::Warning("Robbery " + std::to_string(currentRobbery) +
                             " has not ended in time; it ends with what was taken so far");
        EndRobbery(true);
    }
}

void RobberySystem::TickClock() {
    const float now = Engine::Time::time();
    if (now < nextEscape) return;
    robberyTime += 1;
    nextEscape = now + 1;
}

void RobberySystem::CheckAdvert() {
    const float now = Engine::Time::time();
    if (now < nextAdvertAttempt) return;
    const bool noVideos = player && player->IsNoRvsEnabled;
    if (screen) screen->EnableAdvert(noVideos || ZVSDK::IsRewardedReady(advertName));
    nextAdvertAttempt = now + 1;
}

// A coroutine started for robbery 3 stops once 3 has ended, even if robbery 4 is already running.
// Serial 0 is refused outright, since it stands for no robbery.
bool RobberySystem::IsCurrent(int serial) const {
    return serial != 0 && serial == currentRobbery && game && game->IsRobberyInProgress;
}

// A forced attempt skips the boost and cooldown tests and gives empty storages a random stock,
// because StartRobbery refuses when there is nothing to take. StartRobbery still turns down a
// second robbery while one is running.
void RobberySystem::AttemptRobbery(bool isForced) {
    if (!player || !game || player->TutorialStage < minTutorialStage) return;
    if ((game->IsBoostActive || game->IsRobberyInProgress) && !isForced) return;
    if (!isForced) {
        if (Engine::Time::time() < game->NextRobberyDelay) return;
    } else {
        for (StorageComponent* storage : Snapshot(StorageComponent::Hashset))
            if (storage->GetAmount() <= 0) storage->SetAmount(Engine::Random::Range(10, 25));
    }
    desiredPercentage = robberyCut;
    StartRobbery();
    // The cooldown restarts even when StartRobbery refused, so an attempt blocked by an open menu
    // is followed by a full wait.
    CooldownRobbery();
}

void RobberySystem::CooldownRobbery() {
    if (game) game->NextRobberyDelay = Engine::Time::time() + robberyCooldown;
}

int RobberySystem::GetStoragesResourcesCount() const {
    int64_t sum = 0;
    // Summed in 64 bits and clamped, so large stocks cannot wrap to a negative count and look like
    // empty storages.
    for (StorageComponent* storage : StorageComponent::Hashset) sum += storage->GetAmount();
    return static_cast<int>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

bool RobberySystem::CanStageRobbery() {
    Prune(enterPoints);
    if (!LootingPoint::Hashset.empty() && !enterPoints.empty()) return true;
    const int bank = player ? player->CurrentBank : 0;
    // insert reports true just the first time a bank number is added, which limits the log to one
    // entry per bank.
    if (unstageableBanks.insert(bank).second)
        Engine::Log::Error(std::string("No robbery in bank ") + std::to_string(bank) + ": it has no " +
                           (enterPoints.empty() ? "object tagged ClientSpawnPoint" : "looting point"));
    return false;
}

void RobberySystem::StartRobbery() {
    if (!player || !game || player->TutorialStage < 5 || GetStoragesResourcesCount() <= 0) return;
    const Tavrin::GameData& g = *game;
    if (g.IsRobberyInProgress || g.IsCollectionInProgress || g.IsInteracting || g.IsBonusInProgress ||
        g.IsUpgradesMenuOpen || g.IsUpgradesHubMenuOpen || g.IsUpgradesShopMenuOpen || g.IsBonusMenuOpen ||
        g.IsCollectionMenuOpen || g.IsLoansMenuOpen)
        return;
    if (!CanStageRobbery()) return;
    game->IsRobberyInProgress = true;
    currentRobbery = ++robberySerial;
    robberyStart = Engine::Time::time();
    isStealing = false;
    stolenMoney = 0;
    nextDeduction = 0;
    Tavrin::Analytics::Send("robbery", {{"robberyLevel", int32_t{game->SafetyLevel}}});
    StartCoroutine(SpawnBandits(currentRobbery));
    if (Engine::AudioSource* alarm = robberySource.Get()) {
        // A fade left over from the previous EndRobbery would keep pulling the volume down, so it
        // is killed before the volume is set.
        Engine::Tweens::Kill(*alarm);
        alarm->SetVolume(kAlarmVolume);
        alarm->Play();
    }
    const int balance = itemSystem ? itemSystem->GetItemAmount(ItemType::Salary) : 0;
    // A cut of 0.3 with a balance of 1000 makes the target 300. The balance is read once, so
    // income during the robbery does not raise it.
    desiredMoney = desiredPercentage * static_cast<float>(balance);
    robberyTime = 0;
}

// enterPoints must not be empty, as the picked point is dereferenced; SpawnBandits checks this.
// The instance is noted in robbers so that ClearRobbers can reach it even when its component is
// not registered.
Engine::GameObject* RobberySystem::Spawn(Engine::GameObject& prefab, const Engine::Vector3& destination) {
    Engine::Transform& point = *UniformPick(enterPoints);
    Engine::GameObject& instance = Engine::Instantiate(prefab, &point);
    robbers.emplace_back(&instance);
    if (auto* agent = instance.GetComponent<Engine::NavMeshAgent>()) agent->SetDestination(destination);
    return &instance;
}

// Sends one thief to each looting point and one bandit to each stand, then works in timed steps:
// the camera after 0.5 s, the start event after 2 s, the outcome after 3 s. The robbery can end
// during a wait, hence the IsCurrent test before each of these steps.
Engine::Routine RobberySystem::SpawnBandits(int serial) {
    Prune(enterPoints);
    if (!enterPoints.empty()) {
        if (Engine::GameObject* prefab = thiefTemplate.Get())
            for (LootingPoint* loot : Snapshot(LootingPoint::Hashset)) {
                Engine::GameObject* thief = Spawn(*prefab, loot->transform().position());
                if (auto* part = thief->GetComponent<ThiefComponent>()) thiefsHashset.emplace_back(part);
            }
        if (Engine::GameObject* prefab = banditTemplate.Get())
            for (BanditPointComponent* stand : Snapshot(BanditPointComponent::Hashset))
                stand->AssignBandit(Spawn(*prefab, stand->transform().position())->GetComponent<BanditComponent>());
    }
    co_await Engine::WaitForSeconds(0.5f);
    if (!IsCurrent(serial)) co_return;
    // The camera shows the robbers unless the guards can repel them and the player already has the
    // flag that the first repelled robbery sets.
    if (game->SafetyLevel < kRepelLevel || !player->IsNoMoreRobberyCameraChange) {
        auto* camera = dynamic_cast<CameraSystem*>(Tavrin::Bootstrap::systems.Find(typeid(CameraSystem)));
        if (camera && cameraPointTransform) {
            camera->ChangeTarget(cameraPointTransform.Get(), kCameraSize, kCameraAngle);
            StartCoroutine(camera->ResetTargetTimer(kCameraTime));
        }
    }
    co_await Engine::WaitForSeconds(1.5f);
    if (!IsCurrent(serial)) co_return;
    if (game->SafetyLevel >= kRepelLevel) {
        OnRobberyStart.Raise(true);
    } else {
        if (screen) screen->ShowPanel();
        OnRobberyStart.Raise(false);
        // A listener may have ended it.
        if (IsCurrent(serial)) ScareClients(1);
    }
    co_await Engine::WaitForSeconds(1.f);
    if (!IsCurrent(serial)) co_return;
    if (game->SafetyLevel < kRepelLevel) {
        if (screen) screen->ShowButton();
        for (GuardComponent* guard : Snapshot(GuardComponent::Hashset)) guard->ShockEmote();
    } else {
        // CallPolice ends the robbery, so it runs before OnRobberyRepelled, whose listeners then
        // see IsRobberyInProgress cleared.
        CallPolice(false);
        OnRobberyRepelled.Raise();
        player->IsNoMoreRobberyCameraChange = true;
        for (GuardComponent* guard : Snapshot(GuardComponent::Hashset)) guard->AngryEmote();
    }
    Tavrin::Bootstrap::SaveGame();
    co_await Engine::WaitForSeconds(3.f);
}

void RobberySystem::ScareClients(float waitTime) {
    for (VictimComponent* victim : Snapshot(VictimComponent::Hashset))
        victim->Escape(Engine::Random::Range(waitTime + 0.4f, waitTime + 0.8f));
    for (HostageComponent* hostage : Engine::FindObjectsOfType<HostageComponent>())
        if (hostage->isActiveAndEnabled()) hostage->Convert();
}

void RobberySystem::StorageReached(ThiefComponent* thief) {
    if (IsCurrent(currentRobbery) && IsOwnThief(thief)) isStealing = true;
}

bool RobberySystem::IsOwnThief(const ThiefComponent* thief) const {
    return thief && std::any_of(thiefsHashset.begin(), thiefsHashset.end(), [thief](const auto& t) { return t.Get() == thief; });
}

void RobberySystem::MakeThiefesSteal() {
    const float now = Engine::Time::time();
    if (now < nextSteal || !IsCurrent(currentRobbery)) return;
    const int serial = currentRobbery;
    // A copy: a thief done at this step leaves the set, and the last one ends the robbery.
    const std::vector<Engine::Ref<ThiefComponent>> thieves = thiefsHashset;
    for (const auto& thief : thieves) {
        if (!IsCurrent(serial)) break;
        if (thief && ThiefComponent::Hashset.Contains(thief.Get())) thief->AttemptToSteal();
    }
    nextSteal = now + kStealInterval;
}

// Takes desiredMoney / robberyLength, truncated, about once a second: 300 over 20 s is 15 per
// step, reaching the target at the twentieth. When the target is met or the balance cannot cover a
// step, the robbery ends, but not until robberyTime has passed minRobberyTime.
void RobberySystem::DeductMoney() {
    const float now = Engine::Time::time();
    if (!isStealing || now < nextDeduction || !IsCurrent(currentRobbery)) return;
    // A negative cut was read as 0 at start, so the drain never pays.
    const int amount = std::max(0, static_cast<int>(desiredMoney / robberyLength));
    if (itemSystem && itemSystem->HasItemAmount(ItemType::Salary, amount)) {
        stolenMoney += static_cast<float>(amount);
        OnDeductMoney.Raise(amount);
        if (stolenMoney < desiredMoney) {
            nextDeduction = now + 1;
            return;
        }
    }
    nextDeduction = now + 1;
    if (robberyTime > minRobberyTime) EndRobbery(true);
}

void RobberySystem::ReadyThief(ThiefComponent* thief) {
    if (!IsOwnThief(thief)) return;
    // Dead references go too, otherwise a thief destroyed midway would keep the list from emptying
    // and the robbery from ending here.
    std::erase_if(thiefsHashset, [thief](const auto& t) { return !t || t.Get() == thief; });
    if (!thiefsHashset.empty() || !IsCurrent(currentRobbery)) return;
    // Takes what the steps have not: with a target of 300 and 120 already drained, 180 goes at
    // once. It must precede EndRobbery, which zeroes stolenMoney.
    if (itemSystem) itemSystem->AddItem(ItemType::Salary, -static_cast<int>(std::trunc(desiredMoney - stolenMoney)));
    EndRobbery(true);
}

void RobberySystem::BanditReady(BanditComponent* bandit, Engine::Transform* point) {
    if (!bandit || !point || !IsCurrent(currentRobbery)) return;
    if (Engine::NavMeshAgent* agent = bandit->GetNavAgent()) agent->ResetPath();
    Engine::Tweens::Rotate(bandit->transform(), point->eulerAngles(), 0.4f, Engine::RotateMode::Fast);
}

// Relies on ClearRobbers having pruned exitPoints, as the picked point is dereferenced. With no
// exit left the robber has nowhere to walk and is destroyed on the spot.
void RobberySystem::SendAway(BanditComponent& bandit) {
    if (bandit.IsAiming()) {
        if (Engine::Animator* animator = bandit.GetAnimator()) {
            animator->SetBool("IsAiming", false);
            Engine::Tweens::Kill(animator->transform());
        }
    }
    if (ReactionComponent* reaction = bandit.GetReaction()) reaction->Play(ReactionType::Shock);
    if (exitPoints.empty()) {
        DestroyRobber(bandit.gameObject());
        return;
    }
    StartCoroutine(bandit.SetDelayedDestination(UniformPick(exitPoints)->position()));
}

void RobberySystem::ClearRobbers() {
    Prune(exitPoints);
    for (BanditComponent* bandit : Snapshot(BanditComponent::Hashset)) SendAway(*bandit);
    // Those of a bank no longer shown are not registered: they go with their items.
    for (const auto& robber : robbers)
        if (robber && !robber->activeInHierarchy()) DestroyRobber(*robber);
    robbers.clear();
}

void RobberySystem::EndRobbery(bool isSuccesful) {
    // Read before the fields below are reset, since ClearRobbers depends on it; a call with no
    // robbery running leaves the robbers alone.
    const bool wasRunning = currentRobbery != 0 && game && game->IsRobberyInProgress;
    isStealing = false;
    stolenMoney = 0;
    thiefsHashset.clear();
    currentRobbery = 0;
    if (game) {
        game->IsUpgradesHubMenuOpen = false;
        game->IsUpgradesShopMenuOpen = false;
        game->IsLoansMenuOpen = false;
        game->IsUpgradesMenuOpen = false;
        game->IsCollectionMenuOpen = false;
        game->IsRobberyInProgress = false;
    }
    if (screen) {
        screen->HidePanel();
        screen->HideButton();
    }
    // Raised after IsRobberyInProgress is cleared: QueueSystem::RegroupClients answers it through
    // RebuildQueue, which skips the lining up below level 2 while the flag is set.
    OnRobberyEnd.Raise();
    if (Engine::AudioSource* alarm = robberySource.Get()) {
        // The fade goes on for 0.4 s after this call and the source may be gone by then, so the
        // lambdas hold a Ref and test it.
        Engine::Ref<Engine::AudioSource> weak(alarm);
        Engine::Tweens::Kill(*alarm);
        Engine::Tweens::To([weak] { return weak ? weak->volume() : 0.f; },
                           [weak](float v) {
                               if (weak) weak->SetVolume(v);
                           },
                           0.f, kAlarmFade, alarm);
    }
    if (wasRunning) ClearRobbers();
    for (GuardComponent* guard : Snapshot(GuardComponent::Hashset)) guard->Backup();
    for (HostageComponent* hostage : Engine::FindObjectsOfType<HostageComponent>())
        if (hostage->isActiveAndEnabled()) hostage->Deconvert();
    // After a successful robbery NextClientDelay is set 8 s ahead; a police call passes false and
    // leaves it as it was.
    if (isSuccesful && game) game->NextClientDelay = Engine::Time::time() + kClientHold;
    CooldownRobbery();
}

// The IsCurrent test makes a late call, such as a reward arriving after the robbery ended, do
// nothing. The happy emotes come after EndRobbery, which calls Backup on the same guards.
void RobberySystem::CallPolice(bool makeHappy) {
    if (!IsCurrent(currentRobbery)) return;
    EndRobbery(false);
    if (screen) screen->HideButton();
    if (Engine::AudioSource* source = policeSource.Get()) source->PlayOneShot(policeSound);
    if (makeHappy)
        for (GuardComponent* guard : Snapshot(GuardComponent::Hashset)) guard->HappyEmote();
}

void RobberySystem::CallPoliceButton() {
    if (player && player->IsNoRvsEnabled) {
        CallPolice(true);
        return;
    }
    // The placement is stored before the video is shown, because RewardSuccess compares it to tell
    // this reward from those of other placements.
    if (game) game->AdvertPlacement = advertName;
    if (ZVSDK::IsRewardedReady(advertName)) ZVSDK::ShowRewarded(advertName);
}

void RobberySystem::RewardSuccess() {
    if (game && game->AdvertPlacement == advertName) CallPolice(true);
}

// Points dropped by Prune come back through this call, made in OnInit and on OnBankPrestige.
void RobberySystem::UpdatePositions() {
    exitPoints = TaggedPoints("ClientRemovePoint");
    enterPoints = TaggedPoints("ClientSpawnPoint");
}
