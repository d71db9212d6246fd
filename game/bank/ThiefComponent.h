#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/OrderedSet.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/core/StorageComponent.h"

class BanditComponent;
class DropzoneComponent;
class MoveComponent;
class StackComponent;

// The stealing part of a thief: the first drop zone it walks into gives it its storage, from which
// it carries one item per step onto its own stack until the stack is full or the storage is empty.
class ThiefComponent : public Engine::Component {
public:
    static constexpr int kMinCapacity = 16;
    // Exclusive bound of the capacity draw.
    static constexpr int kMaxCapacity = 32;

    static inline Engine::OrderedSet<ThiefComponent*> Hashset;
    // A thief took its storage.
    static inline Engine::Event<ThiefComponent*> OnStorageReached;
    // A thief is done stealing; raised once per thief.
    static inline Engine::Event<ThiefComponent*> OnStackFilled;

    void Awake() override;
    void OnEnable() override { Hashset.Add(this); }
    void OnDisable() override { Hashset.Remove(this); }
    ~ThiefComponent() override { Hashset.Remove(this); }
    void OnTriggerEnter(Engine::Collider& other) override;

    // One stealing step.
    void AttemptToSteal();
    // The zone's storage becomes the thief's unless it already has one; false when nothing changed.
    bool RegistedDropzone(DropzoneComponent* dropzone);
    // Carried items back to the pool; whoever destroys a thief calls it first, since items still
    // hanging under the thief go down with it.
    void ReleaseItems();

    bool IsDone() const { return isDone; }
    StorageComponent* GetStorage() const { return storageComponent.Get(); }
    Engine::Animator* GetAnimator() const { return animatorComponent.Get(); }
    Engine::NavMeshAgent* GetNavAgent() const { return navComponent.Get(); }
    MoveComponent* GetMove() const { return moveComponent.Get(); }
    StackComponent* GetStack() const { return stackComponent.Get(); }

private:
    void FinishStealing();

    bool isDone = false;
    Engine::Ref<Engine::Animator> animatorComponent;
    Engine::Ref<Engine::NavMeshAgent> navComponent;
    Engine::Ref<MoveComponent> moveComponent;
    Engine::Ref<StackComponent> stackComponent;
    Engine::Ref<BanditComponent> banditComponent;
    Engine::Ref<StorageComponent> storageComponent;
};
