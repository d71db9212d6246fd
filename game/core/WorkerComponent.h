#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/events/Event.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/core/EntityComponent.h"
#include "game/core/GrabComponent.h"
#include "game/core/MoveComponent.h"
#include "game/core/ReactionComponent.h"
#include "game/core/StackComponent.h"

#include <vector>

class UpgradeComponent;
namespace Engine {
class TypeRegistry;
}
void RegisterWorkerTypes(Engine::TypeRegistry& registry);

// What every hired worker shares: its parts, its stack capacity following its upgrade, and its turn
// towards the queue at a "RotatePoint" trigger. The stack events are passed on by the kind of worker.
class WorkerBody : public EntityComponent {
public:
    static constexpr const char* kRotatePointTag = "RotatePoint";
    static constexpr float kTurnTime = 0.2f;
    // How near its post a destination counts as the walk back to it.
    static constexpr float kPostReach = 0.5f;

    Engine::Ref<Engine::Transform> workerPoint;
    Engine::Ref<Engine::Transform> queueTarget;
    Engine::Ref<UpgradeComponent> upgradeComponent;

    void Awake() override;
    void OnEnable() override { Subscribe(true); }
    void OnDisable() override { Subscribe(false); }
    void OnTriggerEnter(Engine::Collider& other) override;

    // The stack's capacity becomes the whole part of the upgrade's value at its visible level.
    void OnUpgradePurchased(UpgradeComponent* upgrade, bool isStarting);
    void OnStackFilled(StackComponent* stack);
    void OnStackEmptied(StackComponent* stack);
    void OnStackDeposited(StackComponent* stack);

    Engine::Animator* GetAnimator() const { return animatorComponent.Get(); }
    Engine::Transform* GetPoint() const { return workerPoint.Get(); }
    Engine::NavMeshAgent* GetNavAgent() const { return navComponent.Get(); }
    GrabComponent* GetGrabber() const { return grabComponent.Get(); }
    StackComponent* GetStack() const { return stackComponent.Get(); }
    ReactionComponent* GetReaction() const { return reactionComponent.Get(); }
    MoveComponent* GetMove() const { return moveComponent.Get(); }

    // Plain helpers of the systems; each does nothing when the part is missing.
    void ShowReaction(ReactionType type) const;
    void SetGrabSize(const Engine::Vector3& center, const Engine::Vector3& size) const;
    // The destination, while the worker's object is active.
    void WalkTo(const Engine::Vector3& target) const;

protected:
    virtual void Subscribe(bool on);
    // Whether the worker turns only while it walks a path.
    virtual bool TurnsOnlyOnPath() const = 0;
    bool HeadsForPost() const;
    virtual void RaiseFilled() = 0;
    virtual void RaiseEmptied() = 0;
    virtual void RaiseDeposited() = 0;

    Engine::Ref<Engine::Animator> animatorComponent;
    Engine::Ref<Engine::NavMeshAgent> navComponent;
    Engine::Ref<GrabComponent> grabComponent;
    Engine::Ref<MoveComponent> moveComponent;
    Engine::Ref<StackComponent> stackComponent;
    Engine::Ref<ReactionComponent> reactionComponent;

private:
    // Those the handlers are attached to, so that a part swapped meanwhile is still let go.
    Engine::Ref<StackComponent> subscribedStack;
    Engine::Ref<UpgradeComponent> subscribedUpgrade;

    friend void ::RegisterWorkerTypes(Engine::TypeRegistry&);
};

// A carrier: takes the customers' items at its post and carries them to the storages (WorkersSystem).
class WorkerComponent : public WorkerBody {
public:
    static inline Engine::Event<WorkerComponent*> WorkerStackFilled;
    static inline Engine::Event<WorkerComponent*> WorkerStackEmptied;
    static inline Engine::Event<WorkerComponent*> WorkerStackDeposited;

    void Awake() override;

protected:
    bool TurnsOnlyOnPath() const override { return true; }
    void RaiseFilled() override { WorkerStackFilled.Raise(this); }
    void RaiseEmptied() override { WorkerStackEmptied.Raise(this); }
    void RaiseDeposited() override { WorkerStackDeposited.Raise(this); }
};

// A production worker: walks the circuit of paper point, money point, cash storage and post
// (ProductionWorkerSystem). Its grab box is set in the scene.
class ProductionWorkerComponent : public WorkerBody {
public:
    Engine::Ref<Engine::Transform> PaperGraberPoint;
    Engine::Ref<Engine::Transform> MoneyGraberPoint;
    // One per cash storage, in the storages' uniqueID order.
    std::vector<Engine::Ref<Engine::Transform>> MoneyDepositePoint;
    // Set in the scene for this kind of worker.
    using WorkerBody::grabComponent;

    // Nobody listens to the stack events of production workers; they are raised all the same.
    static inline Engine::Event<ProductionWorkerComponent*> WorkerStackStartFiled;
    static inline Engine::Event<ProductionWorkerComponent*> WorkerStackFilled;
    static inline Engine::Event<ProductionWorkerComponent*> WorkerStackEmptied;
    static inline Engine::Event<ProductionWorkerComponent*> WorkerStackDeposited;
    static inline Engine::Event<ProductionWorkerComponent*> OnWorkerEnabled;

    void OnEnable() override;
    void OnStackStartFiled(StackComponent* stack);

    Engine::Transform* GetPaperGraberPoint() const { return PaperGraberPoint.Get(); }
    Engine::Transform* GetMoneyGraberPoint() const { return MoneyGraberPoint.Get(); }
    const std::vector<Engine::Ref<Engine::Transform>>& GetMoneyDepositePoint() const { return MoneyDepositePoint; }

protected:
    void Subscribe(bool on) override;
    bool TurnsOnlyOnPath() const override { return false; }
    void RaiseFilled() override { WorkerStackFilled.Raise(this); }
    void RaiseEmptied() override { WorkerStackEmptied.Raise(this); }
    void RaiseDeposited() override { WorkerStackDeposited.Raise(this); }

private:
    Engine::Ref<StackComponent> startFillStack;
};
