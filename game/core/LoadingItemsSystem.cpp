/*
 * Loads the item definitions, sorts them and builds a HUD panel for each loadable one, starting
 * from its saved balance. The panels are registered in the shared game data by item type.
 * ItemsSystem ignores types without a panel, so the panels have to exist before it can change a
 * balance.
 */
#include "game/core/LoadingItemsSystem.h"

#include "engine/content/ContentLoader.h"
#include "engine/content/Instantiate.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "framework/data/GameData.h"
#include "framework/data/PlayerData.h"
#include "game/core/ItemPanelUI.h"

#include <algorithm>

void LoadingItemsSystem::OnInit() {
    std::vector<ScriptableItem*> loaded =
        Engine::ContentLoader::Of(Engine::World::Current()).LoadAssets<ScriptableItem>(itemsPath);
    // The path order is the order of the panels.
    std::sort(loaded.begin(), loaded.end(),
              [](const ScriptableItem* a, const ScriptableItem* b) { return a->assetPath() < b->assetPath(); });
    scriptableItems.assign(loaded.begin(), loaded.end());
    CreatePanels(loaded);
}

void LoadingItemsSystem::CreatePanels(const std::vector<ScriptableItem*>& items) {
    if (!screen || !screen->GetItemPanelTemplate() || !screen->GetItemHolder()) {
        Engine::Log::Error("LoadingItemsSystem: the items screen has no panel template or holder");
        return;
    }
    for (ScriptableItem* item : items) {
        // Such a definition gets no panel but stays in scriptableItems.
        if (!item->CanLoad) continue;
        // A second panel would replace the first in the map and leave that one on screen without
        // updates.
        if (game->ItemPanels.count(item->ItemType)) {
            Engine::Log::Error("A second item definition of one type wants a panel; kept the first: " + item->Name);
            continue;
        }
        Engine::GameObject& instance = Engine::Instantiate(*screen->GetItemPanelTemplate(), screen->GetItemHolder());
        auto* panel = instance.GetComponent<ItemPanelUI>();
        if (!panel) {
            Engine::Log::Error("The item panel template has no ItemPanelUI");
            // The other items use the same template and would fail alike, so the instance is
            // removed and building ends.
            Engine::World::Current().Destroy(instance);
            return;
        }
        if (panel->labelText) panel->labelText->SetText("0#");
        if (panel->labelIcon) panel->labelIcon->SetSprite(item->Icon);
        // Only hidden: the panel is still registered below, so its currency can be changed.
        if (!item->ShowInGui) instance.SetActive(false);
        auto index = static_cast<size_t>(item->ItemType);
        int balance = index < player->ItemData.size() && index < Tavrin::PlayerData::kCurrencies ? player->ItemData[index] : 0;
        // A balance of 0 keeps the "0#" set above and starts no count; a negative saved one is
        // shown as 0.
        if (balance != 0) panel->SetAmount(std::max(0, balance), true);
        game->ItemPanels[item->ItemType] = Engine::Ref<ItemPanelUI>(panel);
    }
}
