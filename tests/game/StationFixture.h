#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ItemsSystem.h"
#include "game/core/LoadingItemsSystem.h"
#include "game/progression/PurchaseButtonUI.h"
#include "game/progression/UpgradeComponent.h"
#include "game/progression/UpgradezoneComponent.h"
#include "sdk/ads/SdkSystem.h"
#include "tests/game/GameFixture.h"
#include "tests/sdk/ads/AdsFixture.h"

#include <string>
#include <vector>

namespace GameTests {

// A buy button under `parent` with its three faces (price label "PriceText", format "{0}#") and
// backgrounds named green, blue and grey.
inline PurchaseButtonUI& AddPurchaseButton(Engine::Transform& parent, const std::string& name = "Buy") {
    auto ui = [](const std::string& n, Engine::Transform& p) -> Engine::GameObject& {
        auto& go = Engine::GameObject::CreateWith<Engine::RectTransform>(n);
        go.transform().SetParent(&p);
        return go;
    };
    auto& buttonObject = ui(name, parent);
    buttonObject.AddComponent<Engine::Image>();
    buttonObject.AddComponent<Engine::Button>();
    auto& button = buttonObject.AddComponent<PurchaseButtonUI>();
    button.currentFormat = "{0}#";
    auto& price = ui("Price", buttonObject.transform());
    button.pricePreset = Engine::Ref<Engine::GameObject>(&price);
    button.priceTexts = {Engine::Ref<Engine::Text>(&ui("PriceText", price.transform()).AddComponent<Engine::Text>())};
    button.advertPreset = Engine::Ref<Engine::GameObject>(&ui("Advert", buttonObject.transform()));
    button.noAdvertPreset = Engine::Ref<Engine::GameObject>(&ui("NoAdvert", buttonObject.transform()));
    button.buyBackground.name = "green";
    button.advertBackground.name = "blue";
    button.nomoneyBackground.name = "grey";
    return button;
}

// An upgrade at price 100 a level (priceProgression 1), titled name + " vault", with a station
// zone as its child.
inline UpgradeComponent& MakeStationUpgrade(const std::string& name, int id) {
    auto& go = Engine::GameObject::Create(name);
    auto& u = go.AddComponent<UpgradeComponent>();
    u.uniqueID = id;
    u.startingPrice = 100;
    u.priceProgression = 1;
    u.eventName = name;
    u.title = name + " vault";
    u.type = MissionType::Money;
    auto& zone = Engine::GameObject::Create("Zone");
    zone.transform().SetParent(&go.transform());
    zone.AddComponent<Engine::BoxCollider>().isTrigger = true;
    zone.AddComponent<UpgradezoneComponent>().upgradeComponent = Engine::Ref<UpgradeComponent>(&u);
    return u;
}

// A scene for the upgrade stations over the advertising layer: the advertising controller, the items
// systems and the Salary money (AddMoneySystems inside Build, StartMoney after it).
class StationFixture : public GameFixtureOn<AdsTests::AdsFixture> {
protected:
    void AddMoneySystems() {
        probe = &AddSystem<SdkSystem>("SdkSystem");
        loading = &AddSystem<LoadingItemsSystem>("LoadingItemsSystem");
        loading->itemsPath = "Items";
        items = &AddSystem<ItemsSystem>("ItemsSystem");
    }
    void StartMoney() {
        salary.ItemType = ItemType::Salary;
        loading->CreatePanels({&salary});
    }
    // With the item-added notification, as every change of the balance in play.
    void Money(int amount) { items->AddItem(ItemType::Salary, amount - Balance()); }
    int Balance() const { return items->GetItemAmount(ItemType::Salary); }
    // The "upgrade" analytics events as upgrade name / currency.
    std::vector<std::string> UpgradeEvents() const {
        std::vector<std::string> out;
        for (const auto& e : analytics.Events())
            if (e.name == "upgrade") out.push_back(e["upgrade_name"] + "/" + e["upgrade_currency"]);
        return out;
    }

    ScriptableItem salary;
    LoadingItemsSystem* loading = nullptr;
    ItemsSystem* items = nullptr;
};

} // namespace GameTests
