#pragma once

#include "engine/signals/SignalBus.h"
#include "game/progression/MissionType.h"

// Progress towards missions of one kind, dispatched on the world's signal bus.
struct MissionEvent {
    MissionType type = MissionType::None;
    int amount = 0;

    static void Dispatch(MissionType type, int amount) {
        Engine::SignalBus::Current().Get<MissionEvent>().Dispatch(MissionEvent{type, amount});
    }
};
