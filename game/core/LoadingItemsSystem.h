#pragma once

#include "engine/core/Ref.h"
#include "framework/core/GameSystemWithScreen.h"
#include "game/core/ItemsScreenUI.h"
#include "game/core/ScriptableItem.h"

#include <string>
#include <vector>

// Builds the currency panels from the saved balances when its state first starts.
class LoadingItemsSystem : public Tavrin::GameSystemWithScreen<ItemsScreenUI>, public Tavrin::IIniting {
public:
    std::string itemsPath;
    std::vector<Engine::Ref<ScriptableItem>> scriptableItems;

    void OnInit() override;
    // One panel per loadable definition, in the given order, registered under its type.
    void CreatePanels(const std::vector<ScriptableItem*>& items);
};
