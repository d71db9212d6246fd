/*
 * Describes the worker classes and their two systems to the type registry in a single function,
 * base class first. WorkerBody holds the fields the two worker components share, and
 * ProductionWorkerSystem adds a state enum.
 */
#include "engine/reflection/TypeRegistry.h"
#include "framework/core/GameSystem.h"
#include "game/core/ProductionWorkerSystem.h"
#include "game/core/WorkerComponent.h"
#include "game/core/WorkersSystem.h"
#include "game/progression/UpgradeComponent.h"

void RegisterWorkerTypes(Engine::TypeRegistry& reg) {
    using B = WorkerBody;
    // The two components below name WorkerBody as their base, so its three fields are listed once
    // here and not repeated there.
    reg.Class<B>("WorkerBody")
        .Base<EntityComponent>()
        .Field("workerPoint", &B::workerPoint)
        .Field("queueTarget", &B::queueTarget)
        .Field("upgradeComponent", &B::upgradeComponent);
    reg.Class<WorkerComponent>("WorkerComponent").Base<WorkerBody>();
    using P = ProductionWorkerComponent;
    reg.Class<P>("ProductionWorkerComponent")
        .Base<WorkerBody>()
        .Field("PaperGraberPoint", &P::PaperGraberPoint)
        .Field("MoneyGraberPoint", &P::MoneyGraberPoint)
        .Field("MoneyDepositePoint", &P::MoneyDepositePoint)
        .Field("grabComponent", &P::grabComponent);
    reg.Class<WorkersSystem>("WorkersSystem").Base<Tavrin::GameSystem>();
    using S = ProductionWorkerSystem;
    // The enum is nested in the system, and its registered name shows that with a dot:
    // ProductionWorkerSystem.ProductionState.
    reg.Enum<S::ProductionState>("ProductionWorkerSystem.ProductionState")
        .Value("PaperInput", S::ProductionState::PaperInput)
        .Value("Production", S::ProductionState::Production)
        .Value("MoneyDistribution", S::ProductionState::MoneyDistribution)
        .Value("Return", S::ProductionState::Return);
    // All three fields are marked NonPublic; nextState sits beside the flags isBuisy and isInited.
    reg.Class<S>("ProductionWorkerSystem")
        .Base<Tavrin::GameSystem>()
        .Field("nextState", &S::nextState, Engine::FieldFlags::NonPublic)
        .Field("isBuisy", &S::isBuisy, Engine::FieldFlags::NonPublic)
        .Field("isInited", &S::isInited, Engine::FieldFlags::NonPublic);
}
