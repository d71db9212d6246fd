/*
 * Gives each storage a screen bubble, saves the storages and offers the player an upgrade for
 * watching an advert. Bubbles come and go with the storage events and follow their attachment
 * points in OnUpdate. The offer starts from a dropzone: entering sets currentStorage, a full and
 * upgradable storage opens the screen, the advert button shows the video, and its success event
 * leads to UpgradeStorage. That storage is the state shared by all offer steps, and leaving the
 * zone clears it.
 */
#include "game/core/StorageSystem.h"

#include "game/core/LoadingSystems.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/ui/Image.h"
#include "framework/core/Bootstrap.h"
#include "framework/data/GameData.h"
#include "framework/data/PlayerData.h"
#include "framework/ui/UIManager.h"
#include "game/core/DropzoneComponent.h"
#include "game/core/DropzoneSystem.h"
#include "game/progression/UpgradeComponent.h"
#include "game/progression/UpgradeSystem.h"
#include "game/services/VibrationsSystem.h"
#include "sdk/ads/ZVSDK.h"

#include <algorithm>

using Quarlo::VarozIrivez::ZVSDK;

void StorageSystem::Awake() {
    // From creation on, before any state starts: the restore's first reports make the bubbles.
    StorageComponent::OnStorageEnabled.Add(this, &StorageSystem::CreateBubble);
    StorageComponent::OnStorageDisabled.Add(this, &StorageSystem::RemoveBubble);
}

void StorageSystem::OnDestroy() {
    StorageComponent::OnStorageEnabled.Remove(this, &StorageSystem::CreateBubble);
    StorageComponent::OnStorageDisabled.Remove(this, &StorageSystem::RemoveBubble);
}

// The assigned screen wins; otherwise the manager's table is searched by type. Null is a normal
// answer, so callers test it before use.
StoragesScreenUI* StorageSystem::Screen() const {
    if (screen) return screen.Get();
    auto it = Tavrin::UIManager::uiScreens.find(typeid(StoragesScreenUI));
    return it == Tavrin::UIManager::uiScreens.end() ? nullptr : dynamic_cast<StoragesScreenUI*>(it->second.Get());
}

void StorageSystem::OnInit() {
    mainCamera = Engine::Ref<Engine::Camera>(Engine::Camera::main());
    audioSource = Engine::Ref<Engine::AudioSource>(GetComponent<Engine::AudioSource>());
    if (StoragesScreenUI* s = Screen()) {
        s->OnAdvertClicked.Remove(this, &StorageSystem::AdvertButton);
        s->OnRefuseClicked.Remove(this, &StorageSystem::RefuseButton);
        s->OnAdvertClicked.Add(this, &StorageSystem::AdvertButton);
        s->OnRefuseClicked.Add(this, &StorageSystem::RefuseButton);
    }
    // Once for the scene's life, also when a restarting state runs this again.
    ZVSDK::VideoSuccessEvent.Remove(this, &StorageSystem::AdvertRewardSuccess);
    DropzoneSystem::OnDropzoneExit.Remove(this, &StorageSystem::OnDropzoneExit);
    DropzoneSystem::OnDropzoneEnter.Remove(this, &StorageSystem::OnDropzoneEnter);
    StorageComponent::OnStorageFilledPointer.Remove(this, &StorageSystem::CreatePointer);
    StorageComponent::OnStorageFilledByPlayer.Remove(this, &StorageSystem::AttemptToShow);
    DropzoneSystem::OnDropzoneSave.Remove(this, &StorageSystem::SaveStorages);
    ZVSDK::VideoSuccessEvent.Add(this, &StorageSystem::AdvertRewardSuccess);
    DropzoneSystem::OnDropzoneExit.Add(this, &StorageSystem::OnDropzoneExit);
    DropzoneSystem::OnDropzoneEnter.Add(this, &StorageSystem::OnDropzoneEnter);
    StorageComponent::OnStorageFilledPointer.Add(this, &StorageSystem::CreatePointer);
    StorageComponent::OnStorageFilledByPlayer.Add(this, &StorageSystem::AttemptToShow);
    DropzoneSystem::OnDropzoneSave.Add(this, &StorageSystem::SaveStorages);
}

void StorageSystem::OnUpdate() {
    // Runs before the camera test, so the advert button follows readiness even without a camera.
    if (StoragesScreenUI* s = Screen()) s->UpdateButton(ZVSDK::IsRewardedReady(""));
    if (!mainCamera) return;
    // The share of the remaining way covered in this frame: a speed of 10 and a frame of 0.02
    // seconds give 0.2. The cap at 1 keeps a long frame from carrying the bubble past its target.
    const float step = std::clamp(moveSpeed * Engine::Time::deltaTime(), 0.f, 1.f);
    for (StorageComponent* storage : StorageComponent::Hashset) {
        auto it = bubbleDictionary.find(storage->GetInstanceID());
        Engine::Transform* attachment = storage->GetBubbleAttachment();
        // A storage whose stage has not supplied an attachment yet leaves its bubble where it is.
        if (it == bubbleDictionary.end() || !it->second.object || !attachment) continue;
        Engine::Transform& bubble = it->second.object->transform();
        Engine::Vector3 target = mainCamera->WorldToScreenPoint(attachment->position() + adjustPosition);
        bubble.SetPosition(Engine::Vector3::Lerp(bubble.position(), target, step));
    }
}

void StorageSystem::SaveStorages() {
    if (player) {
        const auto* loader = dynamic_cast<const LoadingStoragesSystem*>(
            Tavrin::Bootstrap::systems.Find(typeid(LoadingStoragesSystem)));
        for (StorageComponent* storage : Engine::FindObjectsOfType<StorageComponent>()) {
            // The restore reported it (a shared or unusable slot).
            if (loader && loader->IsLeftOut(*storage)) continue;
            int id = storage->GetUniqueID();
            // The sign is tested before the cast, because a negative id would turn into a huge
            // index. Both lists must hold the slot, as both are written below.
            bool fits = id >= 0 && static_cast<size_t>(id) < player->StorageData.size() &&
                        static_cast<size_t>(id) < player->StorageExtraLevels.size();
            if (!fits) {
                // The insert succeeds once per instance, so repeated saves do not repeat the
                // message.
                if (reported_.insert(storage->GetInstanceID()).second)
                    Engine::Log::Error("Storage " + storage->gameObject().name() + " has uniqueID " + std::to_string(id) +
                                       ", outside the record's storage lists; it is not saved");
                continue;
            }
            player->StorageData[static_cast<size_t>(id)] = storage->GetAmount();
            player->StorageExtraLevels[static_cast<size_t>(id)] = storage->GetExtraLevels();
        }
    }
    // Called without a player too; in that case no storage values have been copied.
    Tavrin::Bootstrap::SaveGame();
}

Engine::GameObject* StorageSystem::GetBubble(const StorageComponent& storage) const {
    // Entries are keyed by instance ID. A bubble whose object was destroyed also reads as none, so
    // CreateBubble may replace it under the same key.
    auto it = bubbleDictionary.find(storage.GetInstanceID());
    return it == bubbleDictionary.end() ? nullptr : it->second.object.Get();
}

void StorageSystem::CreateBubble(StorageComponent* storage) {
    // The enabled event comes again with each reported upgrade, and without the lookup every one
    // of them would add another bubble.
    if (!Engine::IsAlive(storage) || GetBubble(*storage) || !bubbleTemplate) return;
    StoragesScreenUI* s = Screen();
    Engine::GameObject& bubble = Engine::Instantiate(*bubbleTemplate, s ? s->GetBubblesHolder() : nullptr);
    if (auto* icon = bubble.GetComponentInChildren<Engine::Image>(true)) icon->SetSprite(storage->GetBubbleSprite());
    bubbleDictionary[storage->GetInstanceID()] = Bubble{Engine::Ref<StorageComponent>(storage), Engine::Ref<Engine::GameObject>(bubble)};
    // Comes after the entry is stored and fills the text at once, so a new bubble does not wait
    // for the next item to show its count.
    storage->SetTextLabel(bubble.GetComponentInChildren<Engine::Text>(true));
}

void StorageSystem::RemoveBubble(StorageComponent* storage) {
    if (!storage) return;
    auto it = bubbleDictionary.find(storage->GetInstanceID());
    if (it == bubbleDictionary.end()) return;
    // The object is destroyed while the entry still refers to it; erasing first would invalidate
    // the iterator.
    if (it->second.object) Engine::Destroy(*it->second.object);
    bubbleDictionary.erase(it);
}

void StorageSystem::CreatePointer(StorageComponent* storage) {
    if (!Engine::IsAlive(storage)) return;
    UpgradeComponent* upgrade = storage->GetUpgrade();
    // The pointer's name is the upgrade's event name with a suffix; a storage without an upgrade
    // gives just "_pointer".
    OnStoragePointer.Raise((upgrade ? upgrade->GetEventName() : std::string()) + "_pointer", storage->GetModelTransform(), pointerSprite);
}

bool StorageSystem::Offers(const StorageComponent* storage) {
    if (!Engine::IsAlive(storage) || !storage->IsFull()) return false;
    UpgradeComponent* upgrade = storage->GetUpgrade();
    // A storage without an upgrade or at its last level has nothing to offer.
    return upgrade && !upgrade->IsMaxed();
}

bool StorageSystem::OfferHeldBack() const {
    // Absent game data counts as a reason to hold back, so no offer appears without it.
    return !game || game->IsInteracting || game->IsRobberyInProgress;
}

void StorageSystem::ShowOffer() {
    if (StoragesScreenUI* s = Screen()) s->Show(currentStorage.Get());
}

void StorageSystem::OnDropzoneEnter(DropzoneComponent* zone, StackComponent* stack) {
    if (!Engine::IsAlive(stack) || !stack->IsPlayerStack() || !Engine::IsAlive(zone)) return;
    // Remembered before the offer is judged: even if none is shown now, AttemptToShow needs this
    // storage when the player fills it later in the same visit.
    currentStorage = Engine::Ref<StorageComponent>(zone->GetStorage());
    if ((player && player->IsNoRvsEnabled) || OfferHeldBack() || !Offers(currentStorage.Get())) return;
    ShowOffer();
}

void StorageSystem::AttemptToShow() {
    // This is the second chance for an offer: a storage with room on entry gets none, but the drop
    // that fills it leads here.
    if (player && player->IsNoRvsEnabled) return;
    // The storage the player filled may be another one of the zone: the offer is the first one's.
    if (OfferHeldBack() || !Offers(currentStorage.Get())) return;
    ShowOffer();
}

void StorageSystem::OnDropzoneExit(DropzoneComponent*, StackComponent* stack) {
    if (!Engine::IsAlive(stack) || !stack->IsPlayerStack()) return;
    // From here until the next entry AttemptToShow makes no offer and AdvertRewardSuccess grants
    // no level. Other carriers leaving the zone do not get this far.
    currentStorage = {};
    if (StoragesScreenUI* s = Screen()) s->Hide();
}

void StorageSystem::AdvertButton() {
    if (!game) return;
    // Written before the advert is shown, because AdvertRewardSuccess recognises its own reward by
    // this name.
    game->AdvertPlacement = advertName;
    if (ZVSDK::IsRewardedReady("")) ZVSDK::ShowRewarded(game->AdvertPlacement);
}

void StorageSystem::RefuseButton() {
    if (StoragesScreenUI* s = Screen()) s->Hide();
}

void StorageSystem::AdvertRewardSuccess() {
    // The success event is not tied to one placement, so rewards for others are ignored here.
    if (!game || game->AdvertPlacement != advertName || !currentStorage) return;
    UpgradeStorage();
}

void StorageSystem::UpgradeStorage() {
    Engine::Ref<StorageComponent> storage = currentStorage;
    UpgradeComponent* upgrade = storage ? storage->GetUpgrade() : nullptr;
    // Maxed while the advert ran: no level beyond the last.
    if (upgrade && !upgrade->IsMaxed()) {
        if (audioSource) {
            // A slightly different pitch each time keeps repeated upgrade sounds from being
            // identical.
            audioSource->SetPitch(Engine::Random::Range(0.9f, 1.f));
            audioSource->PlayOneShot(upgrade->GetUpgradeSound());
        }
        upgrade->ProgressUpgrade(false);
        // The granted level reaches the record at once, as a bought one does.
        if (auto* stations = dynamic_cast<UpgradeSystem*>(Tavrin::Bootstrap::systems.Find(typeid(UpgradeSystem))))
            stations->SaveUpgrades();
        if (VibrationsSystem::i) VibrationsSystem::i->Vibrate(Platform::HapticType::Success);
    }
    // Outside the upgrade test, so the offer also closes when the storage turned out to be maxed.
    if (StoragesScreenUI* s = Screen()) s->Hide();
}
