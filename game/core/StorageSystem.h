#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Sprite.h"
#include "framework/core/GameSystemWithScreen.h"
#include "game/core/StorageComponent.h"
#include "game/core/StoragesScreenUI.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

class DropzoneComponent;
class StackComponent;

// The storages' bubbles and pointers, the saving of their amounts, and the free level a full storage
// offers the player for a rewarded advert.
class StorageSystem : public Tavrin::GameSystemWithScreen<StoragesScreenUI>, public Tavrin::IIniting, public Tavrin::IUpdating {
public:
    float moveSpeed = 10;
    Engine::Vector3 adjustPosition;
    Engine::Ref<Engine::GameObject> bubbleTemplate;
    // The rewarded storage upgrade's placement.
    std::string advertName;
    Engine::Sprite pointerSprite;

    static inline Engine::Event<std::string, Engine::Transform*, Engine::Sprite> OnStoragePointer;

    void Awake() override;
    void OnDestroy() override;
    void OnInit() override;
    void OnUpdate() override;

    void SaveStorages();
    void CreateBubble(StorageComponent* storage);
    void RemoveBubble(StorageComponent* storage);
    void CreatePointer(StorageComponent* storage);
    void OnDropzoneEnter(DropzoneComponent* zone, StackComponent* stack);
    void OnDropzoneExit(DropzoneComponent* zone, StackComponent* stack);
    void AttemptToShow();
    void AdvertButton();
    void RefuseButton();
    void AdvertRewardSuccess();
    void UpgradeStorage();

    StorageComponent* GetCurrentStorage() const { return currentStorage.Get(); }
    Engine::GameObject* GetBubble(const StorageComponent& storage) const;

private:
    struct Bubble {
        Engine::Ref<StorageComponent> storage;
        Engine::Ref<Engine::GameObject> object;
    };
    StoragesScreenUI* Screen() const;
    // The zone's first storage is full and can still rise a level.
    static bool Offers(const StorageComponent* storage);
    bool OfferHeldBack() const;
    void ShowOffer();

    Engine::Ref<Engine::Camera> mainCamera;
    Engine::Ref<Engine::AudioSource> audioSource;
    Engine::Ref<StorageComponent> currentStorage;
    // By the storage's instance id.
    std::map<uint64_t, Bubble> bubbleDictionary;
    std::set<uint64_t> reported_;
};
