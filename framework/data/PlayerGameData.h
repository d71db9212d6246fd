#pragma once

#include "framework/core/Bootstrap.h"
#include "framework/core/GameSystem.h"
#include "framework/data/GameData.h"
#include "framework/data/PlayerData.h"

#include <memory>

// Shows the two records of the run in the inspector.
class PlayerGameData : public Tavrin::GameSystem {
public:
    std::shared_ptr<Tavrin::PlayerData> PlayerData;
    std::shared_ptr<Tavrin::GameData> GameData;

    // Inspector button.
    void Save() { Tavrin::Bootstrap::SaveGame(); }
};

