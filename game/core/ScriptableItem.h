#pragma once

#include "engine/content/ScriptableObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/core/ItemType.h"

#include <string>
#include <vector>

// An item definition. Its rewards are shared by every user of the definition and take remote values.
class ScriptableItem : public Engine::ScriptableObject {
public:
    std::string Name;
    int DepositReward = 0;
    int CollectReward = 0;
    ::ItemType ItemType = ::ItemType::Salary;
    // The first entry is the template of the pooled instances.
    std::vector<Engine::Ref<Engine::GameObject>> GameObjects;
    std::string DepositRemoteName;
    std::string CollectRemoteName;
    bool ShowInGui = true;
    Engine::Sprite Icon;
    Engine::Sprite BigIcon;
    bool CanLoad = true;
};

// One weighted entry of the random item.
struct ItemChance {
    float Chance = 0;
    Engine::Ref<ScriptableItem> ItemConfig;
};
