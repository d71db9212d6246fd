#pragma once

#include "engine/core/Component.h"
#include "engine/core/OrderedSet.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/ui/Canvas.h"
#include "game/core/ItemType.h"
#include "game/core/StackComponent.h"
#include "game/core/StorageComponent.h"

#include <map>
#include <vector>

// A trigger volume in front of one storage per kind of item; the carriers' stacks standing in it
// are unloaded by the drop-zone system.
class DropzoneComponent : public Engine::Component {
public:
    // The first one is the zone's storage for the offer, collectors and thieves.
    std::vector<Engine::Ref<StorageComponent>> storageArray;

    static inline Engine::OrderedSet<DropzoneComponent*> Hashset;
    static inline Engine::Event<DropzoneComponent*, StackComponent*> OnZoneEnter;
    static inline Engine::Event<DropzoneComponent*, StackComponent*> OnZoneExit;

    void Awake() override;
    void OnEnable() override { Hashset.Add(this); }
    void OnDisable() override { Hashset.Remove(this); }
    ~DropzoneComponent() override { Hashset.Remove(this); }
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    StorageComponent* GetStorage() const { return storageArray.empty() ? nullptr : storageArray.front().Get(); }
    // In order of entry; stacks of destroyed carriers are dropped before every read.
    const std::vector<Engine::Ref<StackComponent>>& GetStacks();
    const std::map<ItemType, Engine::Ref<StorageComponent>>& GetStorageDictionary() const { return dictionary; }
    void AddStack(StackComponent* stack);
    void RemoveStack(StackComponent* stack);

private:
    // The stack of the grab box that collider belongs to; none (reported) for a grab box without one.
    StackComponent* StackOf(Engine::Collider& other) const;

    Engine::Ref<Engine::Canvas> canvas;
    std::vector<Engine::Ref<StackComponent>> stacks;
    std::map<ItemType, Engine::Ref<StorageComponent>> dictionary;
};
