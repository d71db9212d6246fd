/*
 * Tests how carried items move from a carrier's stack through a drop zone into storages, and what
 * follows: pay, capacity, stage animations, bubbles, saving and the offer of a level for a
 * rewarded video. The fixture builds the systems and screens, then its helpers build storages,
 * zones and loaded carriers by hand. Tests call the trigger handlers directly, advance simulated
 * time with the world object, and check both state and the order of static events. Because a
 * restored or upgraded storage refuses items for a second, tests that deposit first run the world
 * for 1.1 seconds.
 */
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/pooling/PoolingSystem.h"
#include "game/core/DropzoneComponent.h"
#include "game/core/DropzoneSystem.h"
#include "game/core/GrabComponent.h"
#include "game/core/ItemsSystem.h"
#include "game/core/LoadingItemsSystem.h"
#include "game/core/PlayerComponent.h"
#include "game/core/StorageComponent.h"
#include "game/core/StorageSystem.h"
#include "game/core/StoragesScreenUI.h"
#include "game/core/VisualFillingComponent.h"
#include "game/progression/CosmeticsComponent.h"
#include "game/progression/UpgradeComponent.h"
#include "game/progression/UpgradeSystem.h"
#include "game/progression/UpgradesScreenUI.h"
#include "sdk/ads/SdkSystem.h"
#include "tests/game/CarrierFixture.h"
#include "tests/game/GameFixture.h"
#include "tests/sdk/ads/AdsFixture.h"

#include <gtest/gtest.h>

namespace {

using AdsTests::ZVSDK;

// Drop zones and storages in the Gameplay state over the advertising layer: the drop-zone, storage
// and station systems, the storages' screen with its offer panel and bubbles, money, and item
// definitions for Cash (value 10) and Gold (value 30) with pooled templates.
class StorageTest : public GameTests::GameFixtureOn<AdsTests::AdsFixture> {
protected:
    // Plain pointers into the scene, which owns the objects. The upgrade component sits on the
    // root and the storage on a child, and stages follows the order of the cosmetic entries, so
    // stages[0] is what level 0 shows.
    struct Safe {
        UpgradeComponent* upgrade;
        StorageComponent* storage;
        std::vector<Engine::GameObject*> stages;
    };

    // Runs the base set-up first, then creates the systems inside Build, so the pointers kept here
    // are null until Build has run. BuildScreens comes after the storage system because it writes
    // the bubble template into it.
    void SetUp() override {
        GameFixtureOn::SetUp();
        Build([&] {
            probe = &AddSystem<SdkSystem>("SdkSystem");
            auto& loading = AddSystem<LoadingItemsSystem>("LoadingItemsSystem");
            loading.itemsPath = "Items";
            loadingItems = &loading;
            items = &AddSystem<ItemsSystem>("ItemsSystem");
            AddSystem<UpgradeSystem>("UpgradeSystem");
            drops = &AddSystem<DropzoneSystem>("DropzoneSystem");
            drops->advertName = "I_Deposit";
            storages = &AddSystem<StorageSystem>("StorageSystem");
            storages->gameObject().AddComponent<Engine::AudioSource>().playOnAwake = false;
            // The placement name that a finished video must carry before this system grants a
            // level; the accepting test compares it with Game().AdvertPlacement.
            storages->advertName = "R_Storage";
            auto& cameraObject = Engine::GameObject::Create("Main Camera");
            cameraObject.SetTag("MainCamera");
            cameraObject.AddComponent<Engine::Camera>();
            cameraObject.transform().SetPosition({0, 10, -10});
            BuildScreens();
            gameplay->useAdditionalScreens = true;
            // Must be the same state value that BuildScreens gives screen->type, since that value
            // is what ties the list entry to the storages' screen.
            gameplay->additionalScreens = {Tavrin::EGamestate::StoragesShared};
        });
        // Storages pay out in Salary whatever kind of item they take, so this definition needs a
        // panel and Balance() reads its amount. It has to wait until Build has set loadingItems.
        money.ItemType = ItemType::Salary;
        loadingItems->CreatePanels({&money});
        cash = Definition(ItemType::Cash, "Cash", 10);
        gold = Definition(ItemType::Gold, "Gold", 30);
        // Storage ids index the first two lists, so ids 0 to 7 can be saved. MakeSafe gives the
        // upgrade the id plus 5, so storage 7 uses entry 12 of the 17 in UpgradeData.
        Player().StorageData.assign(8, 0);
        Player().StorageExtraLevels.assign(8, 0);
        Player().UpgradeData.assign(17, 0);
    }
    // These events are static and outlive the fixture, while the handlers added by tests capture
    // locals by reference. A handler left behind would be called in a later test with references
    // to variables that no longer exist.
    ~StorageTest() override {
        UpgradeComponent::OnUpgraded.Clear();
        // These four can share a loop because their events have the same type, with handlers that
        // take the storage; the others differ in signature and are cleared one by one.
        for (auto* e : {&StorageComponent::OnStorageEnabled, &StorageComponent::OnStorageDisabled, &StorageComponent::OnStorageUpgraded,
                        &StorageComponent::OnStorageFilledPointer})
            e->Clear();
        StorageComponent::OnStorageReceivedItem.Clear();
        StorageComponent::OnStorageFilled.Clear();
        StorageComponent::OnStorageFilledByPlayer.Clear();
        StorageComponent::OnStorageAmountUpdated.Clear();
        DropzoneSystem::OnDropzoneSave.Clear();
        DropzoneSystem::OnPlayerDeposit.Clear();
        DropzoneSystem::OnDropzoneEnter.Clear();
        DropzoneSystem::OnDropzoneExit.Clear();
        DropzoneComponent::OnZoneEnter.Clear();
        DropzoneComponent::OnZoneExit.Clear();
    }

    // Wires the screen's references by hand, as a scene file would. A Canvas object has to exist
    // before the call, because the result of Find is dereferenced at once.
    void BuildScreens() {
        auto& canvas = *Engine::GameObject::Find("Canvas");
        auto& upgrades = AddUi("UpgradesScreen", canvas.transform());
        upgrades.AddComponent<UpgradesScreenUI>().type = Tavrin::EGamestate::UpgradesShared;
        AddUi("Content", upgrades.transform());
        auto& screenObject = AddUi("StoragesScreen", canvas.transform());
        screen = &screenObject.AddComponent<StoragesScreenUI>();
        screen->type = Tavrin::EGamestate::StoragesShared;
        screen->titleFormat = "Upgrade {0}?";
        auto& content = AddUi("Content", screenObject.transform());
        screen->bubblesHolder = Engine::Ref<Engine::Transform>(&AddUi("Bubbles", content.transform()).transform());
        auto& panel = AddUi("Offer", content.transform());
        screen->mainPanel = Engine::Ref<Engine::RectTransform>(panel.GetComponent<Engine::RectTransform>());
        screen->titleText = Engine::Ref<Engine::Text>(&AddText(panel.transform(), "Title"));
        auto& accept = AddUi("Accept", panel.transform());
        accept.AddComponent<Engine::Image>();
        screen->advertButton = Engine::Ref<Engine::Button>(&accept.AddComponent<Engine::Button>());
        screen->advertContent = Engine::Ref<Engine::GameObject>(&AddUi("Advert", accept.transform()));
        screen->noadvertContent = Engine::Ref<Engine::GameObject>(&AddUi("NoAdvert", accept.transform()));
        auto& refuse = AddUi("Refuse", panel.transform());
        screen->refuseButton = Engine::Ref<Engine::Button>(&refuse.AddComponent<Engine::Button>());

        auto& templates = Engine::GameObject::Create("StorageTemplates");
        // Only the parent is switched off, which keeps the template out of the live screen without
        // touching the bubble's own active flag, so a copy placed under the bubbles holder is not
        // held back by this parent.
        templates.SetActive(false);
        auto& bubble = AddUi("Bubble", templates.transform());
        bubble.AddComponent<Engine::Image>();
        auto& holder = AddUi("Holder", bubble.transform());
        // The bubble's only text. The capacity test finds it with a search through the children,
        // so a second text placed before it would change what that test reads.
        AddText(holder.transform(), "Amount");
        storages->bubbleTemplate = Engine::Ref<Engine::GameObject>(&bubble);
    }

    // The definition and its prefab point at each other: the item component keeps a reference to
    // the definition's heap address. That address stays the same when the unique_ptr is returned
    // and moved, so the reference remains valid.
    std::unique_ptr<ScriptableItem> OwnedDefinition(ItemType type, const std::string& name, int value) {
        auto definition = std::make_unique<ScriptableItem>();
        definition->ItemType = type;
        definition->Name = name;
        definition->DepositReward = value;
        auto& prefab = Engine::GameObject::Create(name);
        // The prefab is only a template for the pool, so it is switched off before the item
        // component is added and never acts as an item in the scene.
        prefab.SetActive(false);
        auto& item = prefab.AddComponent<ItemComponent>();
        item.itemType = type;
        item.scriptableItem = Engine::Ref<ScriptableItem>(definition.get());
        GameTests::Carriers::Child(prefab, "Model");
        Tavrin::Pooling::PoolingSystem::InitPool(prefab, 4, false, 0);
        definition->GameObjects = {Engine::Ref<Engine::GameObject>(&prefab)};
        return definition;
    }
    // Returns a raw pointer that stays good while definitions grows, because the vector moves only
    // the owning pointers and not the objects they own.
    ScriptableItem* Definition(ItemType type, const std::string& name, int value) {
        definitions.push_back(OwnedDefinition(type, name, value));
        return definitions.back().get();
    }

    // A storage of capacity 20 at level 0 and 5 more per level, with `stages` cosmetic stages (each with a drop point and
    // a bubble attachment; the first with a fill model of 10 pieces), restored at level 0.
    Safe MakeSafe(const std::string& name, ScriptableItem* kind, int id, int stages = 3) {
        Safe safe;
        auto& root = Engine::GameObject::Create(name);
        auto& cosmetics = root.AddComponent<CosmeticsComponent>();
        for (int n = 0; n < stages; ++n) {
            auto& stage = GameTests::Carriers::Child(root, "Stage" + std::to_string(n));
            GameTests::Carriers::Child(stage, "Drop Transform").transform().SetLocalPosition({0, 1, 0});
            GameTests::Carriers::Child(GameTests::Carriers::Child(stage, "Model"), "Canvas Attachment");
            // Only the first stage gets a fill model, so the piece-counting test has to stay at
            // level 0, where that stage is the current one.
            if (n == 0) {
                auto& contents = GameTests::Carriers::Child(stage, "Contents");
                for (int piece = 0; piece < 10; ++piece) GameTests::Carriers::Child(contents, "Piece");
                stage.AddComponent<VisualFillingComponent>().contents = Engine::Ref<Engine::GameObject>(&contents);
            }
            cosmetics.cosmeticDatas.push_back(CosmeticData{"S" + std::to_string(n), "", false, false, false, {Engine::Ref<Engine::GameObject>(&stage)}});
            safe.stages.push_back(&stage);
        }
        safe.upgrade = &root.AddComponent<UpgradeComponent>();
        // The curve reaches startingValue at level 1, not level 0. Capacity is startingValue + 5 x
        // (level - 1), so 25 gives 20 at level 0, 25 at level 1 and 30 at level 2.
        safe.upgrade->startingValue = 25;
        safe.upgrade->valueProgression = 5;
        // The name serves as both event name and title, so tests can expect "CashSafe" in the
        // analytics event, in the pointer name and in the offer's title.
        safe.upgrade->eventName = name;
        safe.upgrade->title = name;
        // Keeps upgrade ids apart from storage ids: storage 0 saves its level in UpgradeData[5]
        // and its amount in StorageData[0].
        safe.upgrade->uniqueID = id + 5;
        auto& storageObject = GameTests::Carriers::Child(root, "Storage");
        safe.storage = &storageObject.AddComponent<StorageComponent>();
        safe.storage->itemData = Engine::Ref<ScriptableItem>(kind);
        safe.storage->upgradeComponent = Engine::Ref<UpgradeComponent>(safe.upgrade);
        safe.storage->uniqueID = id;
        safe.storage->type = MissionType::Money;
        safe.storage->pathTransform = Engine::Ref<Engine::Transform>(&GameTests::Carriers::Child(root, "Path").transform());
        safe.storage->OnEnable(); // its object woke before the upgrade reference was set
        // Awake and the restore are run by hand once the fields, the stages and the storage's
        // reference are in place, so both work on the finished set-up. The restore also starts the
        // storage's one-second pause.
        safe.upgrade->Awake();
        safe.upgrade->InitializeUpgrades();
        return safe;
    }

    DropzoneComponent& Zone(const std::string& name, std::vector<StorageComponent*> list) {
        auto& go = Engine::GameObject::Create(name);
        // The object stays inactive until its storage list and collider are in place, because the
        // zone checks its list when it wakes. Adding the component to an active object would
        // report an empty list for every zone.
        go.SetActive(false);
        auto& zone = go.AddComponent<DropzoneComponent>();
        for (StorageComponent* s : list) zone.storageArray.emplace_back(s);
        go.AddComponent<Engine::BoxCollider>().isTrigger = true;
        go.SetActive(true);
        return zone;
    }

    StackComponent& PlayerCarrier(int capacity = 20) {
        StackComponent& stack = carriers.Make("Player", capacity);
        stack.gameObject().AddComponent<PlayerComponent>();
        // Awake is called again here because PlayerComponent is added after the stack was made,
        // and the stack should wake with it present.
        stack.Awake();
        return stack;
    }

    // Pushes the kinds in the order given, so the last one ends on top and is the first candidate
    // for deposit. In this file owned is true for the player's loads and false for the worker's.
    std::vector<ItemComponent*> Load(StackComponent& stack, const std::vector<ScriptableItem*>& kinds, bool owned) {
        std::vector<ItemComponent*> out;
        for (ScriptableItem* kind : kinds) {
            ItemComponent* item = items->CreateItem(*kind, stack.transform());
            item->isOwned = owned;
            EXPECT_TRUE(stack.AddToStack(item, false));
            out.push_back(item);
        }
        return out;
    }
    // Calls the handler with the carrier's grab collider instead of moving objects, so positions
    // don't matter and the carrier counts as inside until Exit is called or it is destroyed.
    void Enter(DropzoneComponent& zone, StackComponent& stack) {
        zone.OnTriggerEnter(*stack.GetGrabComponent()->GetCollider());
    }
    void Exit(DropzoneComponent& zone, StackComponent& stack) { zone.OnTriggerExit(*stack.GetGrabComponent()->GetCollider()); }
    // Reads the panel's own active flag, so it tells whether the offer itself is switched on and
    // not whether the screen around it is visible.
    bool OfferShown() const { return screen->mainPanel->gameObject().activeSelf(); }
    int Balance() const { return items->GetItemAmount(ItemType::Salary); }

    // The pointers below are filled by SetUp and are not owned here; the systems belong to the
    // scene.
    LoadingItemsSystem* loadingItems = nullptr;
    ItemsSystem* items = nullptr;
    DropzoneSystem* drops = nullptr;
    StorageSystem* storages = nullptr;
    StoragesScreenUI* screen = nullptr;
    ScriptableItem money;
    ScriptableItem* cash = nullptr;
    ScriptableItem* gold = nullptr;
    // Owns the definitions. Prefabs, items and storages refer to them by address, so entries must
    // not be removed while a test runs.
    std::vector<std::unique_ptr<ScriptableItem>> definitions;
    GameTests::Carriers carriers;
};

TEST_F(StorageTest, TheTopmostItemWithARoomyStorageGoesFirstOneEveryCooldownAcrossTheBank) {
    Safe cashSafe = MakeSafe("CashSafe", cash, 0);
    Safe goldSafe = MakeSafe("GoldSafe", gold, 1);
    world.RunFor(1.1); // the pause after the restore's report
    DropzoneComponent& both = Zone("Both", {cashSafe.storage, goldSafe.storage});
    StackComponent& player = PlayerCarrier();
    auto carried = Load(player, {cash, cash, gold}, true); // Gold on top
    std::vector<std::pair<std::string, float>> landed;
    StorageComponent::OnStorageReceivedItem.Add([&](ItemType, int amount, Engine::Transform*) {
        // The event passes Salary as the type for each deposit, so the kind is told from the
        // amount: 30 for Gold and 10 for Cash, with no modifiers set in this test.
        landed.emplace_back(amount == 30 ? "Gold" : "Cash", Engine::Time::time());
    });
    Enter(both, player);
    world.RunFor(1);
    ASSERT_EQ(landed.size(), 3u);
    EXPECT_EQ(landed[0].first, "Gold");
    EXPECT_EQ(landed[1].first, "Cash");
    EXPECT_NEAR(landed[1].second - landed[0].second, 0.2, 0.02);
    EXPECT_NEAR(landed[2].second - landed[1].second, 0.2, 0.02);
    // One Gold at 30 and two Cash at 10 each make 50.
    EXPECT_EQ(Balance(), 50);
    EXPECT_EQ(player.GetCount(), 0);
    world.RunFor(1);
    EXPECT_FALSE(carried[0]->gameObject().activeSelf()) << "back in the pool when the flight ends";

    // A Cash-only zone passes the Gold on top over; a second carrier elsewhere shares the cooldown.
    DropzoneComponent& cashOnly = Zone("CashOnly", {cashSafe.storage});
    StackComponent& worker = carriers.Make("Worker", 10);
    Load(player, {cash, cash, gold}, true);
    Load(worker, {gold, gold}, false);
    landed.clear();
    Enter(cashOnly, player);
    Enter(both, worker);
    world.RunFor(0.5);
    // With a shared cooldown, items can leave at about 0, 0.2 and 0.4 s, which makes three. If
    // each zone had its own timer, both Cash and both Gold could go within the half second, which
    // makes four.
    EXPECT_LE(landed.size(), 3u) << "at most one item per 0.2 s in the whole bank";
    world.RunFor(1);
    EXPECT_EQ(player.GetCount(), 1);
    EXPECT_EQ(player.GetTopItem()->GetItemType(), ItemType::Gold) << "no storage of its kind here";
    EXPECT_EQ(worker.GetCount(), 0);
}

TEST_F(StorageTest, NothingIsDepositedWhileACollectionRunsOrDuringItsExtraDelay) {
    Safe safe = MakeSafe("CashSafe", cash, 0);
    world.RunFor(1.1);
    DropzoneComponent& zone = Zone("Zone", {safe.storage});
    StackComponent& player = PlayerCarrier();
    Load(player, {cash}, true);
    Enter(zone, player);
    // No frame runs between Enter and this line, so the flag is already up at the first chance to
    // deposit.
    Game().IsCollectionInProgress = true;
    world.RunFor(0.5);
    Game().IsCollectionInProgress = false;
    // DropzoneExtraDelay is a point in time, not a duration. Set to now + 1, it still blocks after
    // 0.9 s, and the item goes in during the following 0.3 s.
    Game().DropzoneExtraDelay = Engine::Time::time() + 1;
    world.RunFor(0.9);
    EXPECT_EQ(safe.storage->GetAmount(), 0);
    world.RunFor(0.3);
    EXPECT_EQ(safe.storage->GetAmount(), 1);
}

TEST_F(StorageTest, AStorageCountsPaysAndReportsItsFillingInOrder) {
    Safe safe = MakeSafe("CashSafe", cash, 0);
    world.RunFor(1.1);
    // One short of the capacity of 20, so a single item both pays and fills the storage. It is set
    // before the handlers are added, so only the AddItem call below is recorded.
    safe.storage->SetAmount(19);
    Game().ExtraItemReward = 2;
    Game().IncomeModifier = 2.7f;
    std::vector<std::string> events;
    StorageComponent::OnStorageReceivedItem.Add([&](ItemType type, int amount, Engine::Transform* node) {
        EXPECT_EQ(type, ItemType::Salary);
        EXPECT_EQ(node, safe.storage->GetPathTransform());
        events.push_back("paid " + std::to_string(amount));
    });
    StorageComponent::OnStorageAmountUpdated.Add([&] { events.push_back("amount"); });
    StorageComponent::OnStorageFilled.Add([&] { events.push_back("filled"); });
    StorageComponent::OnStorageFilledPointer.Add([&](StorageComponent*) { events.push_back("pointer"); });
    StorageComponent::OnStorageFilledByPlayer.Add([&] { events.push_back("by player"); });
    std::string pointer;
    StorageSystem::OnStoragePointer.Add([&](std::string n, Engine::Transform*, Engine::Sprite) { pointer = n; });
    // Drops what the set-up has logged, since the list of event names is compared exactly below.
    analytics.Clear();

    ItemComponent* item = items->CreateItem(*cash, safe.storage->transform());
    item->isOwned = true;
    safe.storage->AddItem(item);
    EXPECT_EQ(events, (std::vector<std::string>{"paid 24", "amount", "filled", "pointer", "by player"}))
        << "(10 + 2) x the whole part of 2.7";
    EXPECT_EQ(Balance(), 24);
    EXPECT_EQ(pointer, "CashSafe_pointer");
    ASSERT_EQ(analytics.Names(), std::vector<std::string>{"storageFull"});
    EXPECT_EQ(analytics.Events()[0]["name"], "CashSafe");
    EXPECT_EQ(safe.storage->GetBubble() ? safe.storage->GetInformation() : safe.storage->GetInformation(), "20/20 TO 25");

    events.clear();
    // Adding the same item again shows that the full check comes before any payment or event: the
    // amount stays at 20 and the event list stays empty.
    safe.storage->AddItem(item);
    EXPECT_TRUE(events.empty()) << "a full storage takes nothing";
    EXPECT_EQ(safe.storage->GetAmount(), 20);
}

TEST_F(StorageTest, CapacityFollowsTheValueCurveAtTheVisibleLevelPlusExtraLevels) {
    Safe safe = MakeSafe("CashSafe", cash, 0);
    EXPECT_TRUE(Game().AllowedItems.Contains(cash)) << "an enabled storage's kind may be drawn";
    safe.upgrade->startingValue = 20;
    safe.upgrade->UpgradeToLevel(3, true);
    safe.storage->SetExtraLevels(1);
    // Extra levels count like upgrade levels: 20 + 5 x (3 + 1 - 1) = 35, and one level more gives
    // 40. The information text reads amount/capacity TO next capacity.
    EXPECT_EQ(safe.storage->GetCapacity(), 35);
    EXPECT_EQ(safe.storage->GetNextCapacity(), 40);
    EXPECT_EQ(safe.storage->GetInformation(), "0/35 TO 40");
    safe.storage->SetAmount(99);
    EXPECT_EQ(safe.storage->GetAmount(), 35) << "clamped to the capacity";
    // Taking the extra level away lowers the capacity to 30 but keeps the 35 items already stored.
    // Only SetAmount clamps, so an amount above the capacity is a valid state that the bubble must
    // be able to show.
    safe.storage->SetExtraLevels(0);
    EXPECT_EQ(safe.storage->GetAmount(), 35) << "not clamped when the capacity falls";
    EXPECT_EQ(safe.storage->GetCapacity(), 30);
    EXPECT_EQ(storages->GetBubble(*safe.storage)->GetComponentInChildren<Engine::Text>()->text(), "35/30");
}

TEST_F(StorageTest, TheFillModelShowsTheReachedShareOfItsPieces) {
    Safe safe = MakeSafe("CashSafe", cash, 0);
    auto* fill = safe.stages[0]->GetComponent<VisualFillingComponent>();
    // Counts pieces by their own active flag, so the result doesn't depend on whether the stage
    // around them is visible.
    auto shown = [&] {
        int n = 0;
        Engine::Transform& parent = fill->GetContents()->transform();
        for (int k = 0; k < parent.childCount(); ++k) n += parent.GetChild(k)->gameObject().activeSelf() ? 1 : 0;
        return n;
    };
    struct Case {
        float startingValue;
        int amount, pieces;
    };
    // A starting value of 20 means a capacity of 15 at level 0, so 3 items are a fifth of it and
    // show 2 of the 10 pieces. An amount over the capacity shows all 10, and a starting value of 0
    // leaves no positive capacity and shows none.
    for (Case c : {Case{20, 0, 0}, Case{20, 3, 2}, Case{20, 20, 10}, Case{0, 5, 0}, Case{20, 30, 10}}) {
        // The capacity is raised first because SetAmount clamps to it; otherwise 30 could not be
        // stored. Lowering it afterwards keeps the amount, so each case reaches the fill model
        // with exactly the pair it names.
        safe.upgrade->startingValue = 100;
        safe.storage->UpdateCapacity();
        safe.storage->SetAmount(c.amount);
        safe.upgrade->startingValue = c.startingValue;
        safe.storage->UpdateCapacity();
        EXPECT_EQ(shown(), c.pieces) << "capacity " << c.startingValue << ", amount " << c.amount;
    }
}

TEST_F(StorageTest, AnUpgradePausesIntakeForASecondAndAnimatesByLevel) {
    Safe safe = MakeSafe("CashSafe", cash, 0, 2);
    world.RunFor(1.1);
    int enabled = 0, upgraded = 0;
    StorageComponent::OnStorageEnabled.Add([&](StorageComponent*) { ++enabled; });
    // Checks the order inside each upgrade: enabled must already be one ahead when upgraded is
    // raised. The handler stays on for the whole test, so the later upgrades are held to it too.
    StorageComponent::OnStorageUpgraded.Add([&](StorageComponent*) { EXPECT_EQ(enabled, upgraded + 1); ++upgraded; });
    Engine::Transform& first = safe.stages[0]->transform();
    Engine::Transform& second = safe.stages[1]->transform();

    // Visible level 1: the stage drops in from 16 units up.
    safe.upgrade->ProgressUpgrade(false);
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(upgraded, 1);
    EXPECT_TRUE(safe.storage->IsFull()) << "pausing counts as full";
    safe.storage->AddItem(nullptr);
    EXPECT_EQ(safe.storage->GetAmount(), 0);
    world.StepFrames(1);
    EXPECT_GT(second.localPosition().y, 10);
    world.RunFor(1.1);
    EXPECT_FLOAT_EQ(second.localPosition().y, 0);
    // A null item still counts as one, which lets the test check the intake without building an
    // item. The same call during the pause above left the amount at 0.
    safe.storage->AddItem(nullptr);
    EXPECT_EQ(safe.storage->GetAmount(), 1);
    // The drop point follows the visible stage, so items must fly to the second stage's child once
    // level 1 is shown.
    EXPECT_EQ(safe.storage->GetDropTransform(), second.Find("Drop Transform"));

    // A later stage swap: the previous stage shrinks away, then the current one grows in.
    safe.upgrade->ResetProgress();
    safe.upgrade->UpgradeToLevel(1, true);
    safe.upgrade->startingLevel = 0;
    world.RunFor(1);
    auto& cosmetics = *safe.upgrade->GetComponent<CosmeticsComponent>();
    auto& third = GameTests::Carriers::Child(safe.upgrade->gameObject(), "Stage2");
    GameTests::Carriers::Child(third, "Drop Transform");
    cosmetics.cosmeticDatas.push_back(CosmeticData{"S2", "", false, false, false, {Engine::Ref<Engine::GameObject>(&third)}});
    // The restore is repeated after the third stage is added, then the level is put back to 1, so
    // that the next ProgressUpgrade is exactly the step from the second stage to the third.
    safe.upgrade->InitializeUpgrades();
    safe.upgrade->UpgradeToLevel(1, true);
    safe.upgrade->ProgressUpgrade(false);
    EXPECT_FALSE(third.activeSelf()) << "hidden while the previous stage shrinks";
    EXPECT_TRUE(second.gameObject().activeSelf());
    world.RunFor(0.15);
    EXPECT_TRUE(third.activeSelf());
    EXPECT_FALSE(second.gameObject().activeSelf());
    world.RunFor(1);
    EXPECT_EQ(third.transform().localScale(), Engine::Vector3::one);

    // All stages reached: a punch of the last one.
    safe.upgrade->ProgressUpgrade(false);
    // A few frames only, so that the punch is still running when it is checked. Level 3 has no
    // stage of its own, and the third must therefore stay visible.
    world.StepFrames(3);
    EXPECT_TRUE(Engine::Tweens::IsTweening(third.transform()));
    EXPECT_TRUE(third.activeSelf());
    (void)first;
}

TEST_F(StorageTest, BubblesAreMadeOnceAndGoWithTheirStorage) {
    Safe safe = MakeSafe("CashSafe", cash, 0);
    Engine::GameObject* bubble = storages->GetBubble(*safe.storage);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->transform().parent(), screen->GetBubblesHolder());
    // An upgrade raises the enabled event again for a storage that already has a bubble, so the
    // system must reuse that bubble instead of adding a second one to the holder.
    safe.upgrade->ProgressUpgrade(true);
    EXPECT_EQ(storages->GetBubble(*safe.storage), bubble) << "one bubble per storage";
    EXPECT_EQ(screen->GetBubblesHolder()->childCount(), 1);
    EXPECT_EQ(safe.storage->GetBubble(), &bubble->transform());
    // The reference turns false once the object is destroyed, which a raw pointer could not show.
    // One frame is run after the storage is disabled so that the destruction can finish.
    Engine::Ref<Engine::GameObject> weak(*bubble);
    safe.storage->gameObject().SetActive(false);
    world.StepFrames(1);
    EXPECT_FALSE(weak);
    EXPECT_EQ(storages->GetBubble(*safe.storage), nullptr);
}

TEST_F(StorageTest, LeavingAZoneSavesTheStoragesBeforeTheExitIsReported) {
    Safe safe = MakeSafe("CashSafe", cash, 2);
    world.RunFor(1.1);
    DropzoneComponent& zone = Zone("Zone", {safe.storage});
    StackComponent& player = PlayerCarrier();
    Load(player, {cash, cash}, true);
    Enter(zone, player);
    // Long enough for both items at 0.2 s apart. With id 2, the amount of 2 and the 2 extra levels
    // must land in entry 2 of their lists.
    world.RunFor(0.6);
    safe.storage->AddExtraLevels(2);
    std::vector<std::string> order;
    DropzoneSystem::OnDropzoneSave.Add([&] { order.push_back("save"); });
    DropzoneSystem::OnDropzoneExit.Add([&](DropzoneComponent*, StackComponent*) {
        // Reads the record from inside the exit handler, so the text shows whether the values were
        // already written when the exit was reported, not merely by the end of the call.
        order.push_back("exit: stored " + std::to_string(Player().StorageData[2]) + "+" + std::to_string(Player().StorageExtraLevels[2]));
    });
    // Taken just before the exit, so that only saves caused by leaving are counted.
    int before = saves;
    Exit(zone, player);
    EXPECT_EQ(order, (std::vector<std::string>{"save", "exit: stored 2+2"}));
    EXPECT_GT(saves, before);
    EXPECT_TRUE(zone.GetStacks().empty());
}

TEST_F(StorageTest, TheFreeLevelIsOfferedForAFullFirstStorageOnly) {
    struct Case {
        const char* name;
        int amount;
        // Points to the one game flag a case switches on; null means the case sets none.
        bool Tavrin::GameData::*gameFlag;
        bool noVideos;
        bool shown;
    };
    const Case cases[] = {
        {"full", 20, nullptr, false, true},
        {"not full", 19, nullptr, false, false},
        {"no-videos flag", 20, nullptr, true, false},
        {"interaction", 20, &Tavrin::GameData::IsInteracting, false, false},
        {"robbery", 20, &Tavrin::GameData::IsRobberyInProgress, false, false},
    };
    Safe safe = MakeSafe("CashSafe", cash, 0);
    world.RunFor(1.1);
    DropzoneComponent& zone = Zone("Zone", {safe.storage});
    StackComponent& player = PlayerCarrier();
    for (const Case& c : cases) {
        // Flags from the previous case are cleared before the amount is set, and the case's own
        // are raised just before entering, so each row differs from the first in a single
        // condition.
        Player().IsNoRvsEnabled = false;
        Game().IsInteracting = Game().IsRobberyInProgress = false;
        safe.storage->SetAmount(c.amount);
        Player().IsNoRvsEnabled = c.noVideos;
        if (c.gameFlag) Game().*c.gameFlag = true;
        Enter(zone, player);
        world.RunFor(1);
        EXPECT_EQ(OfferShown(), c.shown) << c.name;
        // The current storage is set in each case, also when nothing is offered; being full and
        // the flags decide only whether the panel shows.
        EXPECT_EQ(storages->GetCurrentStorage(), safe.storage) << c.name;
        Exit(zone, player);
        world.RunFor(0.5);
        EXPECT_FALSE(OfferShown()) << c.name;
        EXPECT_EQ(storages->GetCurrentStorage(), nullptr) << c.name;
    }
    safe.upgrade->maxLevel = 1;
    safe.upgrade->ProgressUpgrade(true);
    world.RunFor(1.1);
    safe.storage->SetAmount(25);
    Enter(zone, player);
    world.RunFor(1);
    EXPECT_FALSE(OfferShown()) << "a maxed storage has no level to offer";
}

TEST_F(StorageTest, FillingAnotherStorageOfTheZoneOffersOnlyWhenTheFirstIsFull) {
    Safe first = MakeSafe("CashSafe", cash, 0);
    Safe second = MakeSafe("GoldSafe", gold, 1);
    world.RunFor(1.1);
    DropzoneComponent& zone = Zone("Zone", {first.storage, second.storage});
    StackComponent& player = PlayerCarrier();
    second.storage->SetAmount(19);
    // The zone is entered with an empty stack and the item is added afterwards, so the Gold
    // storage goes from 19 to 20 while the player is already inside.
    Enter(zone, player);
    Load(player, {gold}, true);
    world.RunFor(1);
    EXPECT_EQ(second.storage->GetAmount(), 20);
    EXPECT_FALSE(OfferShown()) << "the zone's first storage is not full";
    first.storage->SetAmount(20);
    // The event is raised by hand because the first storage was filled with SetAmount and not by a
    // deposit. The title then names that first storage, not the one filled earlier.
    StorageComponent::OnStorageFilledByPlayer.Raise();
    world.RunFor(1);
    EXPECT_TRUE(OfferShown());
    EXPECT_EQ(screen->titleText->text(), "Upgrade CashSafe?");
}

TEST_F(StorageTest, AcceptingTheOfferGrantsAndSavesALevelForItsOwnPlacementOnly) {
    Safe safe = MakeSafe("CashSafe", cash, 0);
    world.RunFor(1.1);
    DropzoneComponent& zone = Zone("Zone", {safe.storage});
    StackComponent& player = PlayerCarrier();
    safe.storage->SetAmount(20);
    Enter(zone, player);
    // The success event carries no placement, so the system has to compare this field with its own
    // advertName. With "R_Station" set, the open offer must not turn the event into a level.
    Game().AdvertPlacement = "R_Station";
    ZVSDK::VideoSuccessEvent.Raise();
    EXPECT_EQ(safe.upgrade->GetLevel(), 0) << "another placement's success";

    // The video takes simulated time to become ready, up to 15 s here. One more frame then lets
    // the button change to its advert content before it is checked.
    ASSERT_TRUE(world.RunUntil([] { return ZVSDK::IsRewardedReady(""); }, 15));
    world.StepFrames(1);
    EXPECT_TRUE(screen->advertContent->activeSelf());
    EXPECT_FALSE(screen->noadvertContent->activeSelf());
    screen->advertButton->onClick.Invoke();
    // The click overwrites the "R_Station" left from above, and that is what makes the next
    // success belong to this system.
    EXPECT_EQ(Game().AdvertPlacement, "R_Storage");
    ASSERT_TRUE(world.RunUntil([&] { return safe.upgrade->GetLevel() == 1; }, 10));
    EXPECT_EQ(safe.storage->GetCapacity(), 25);
    EXPECT_EQ(Player().UpgradeData[5], 1) << "saved at once";
    world.RunFor(0.5);
    EXPECT_FALSE(OfferShown());
}

TEST_F(StorageTest, SceneErrorsAreReportedAndSkipped) {
    Safe one = MakeSafe("CashSafe", cash, 0);
    Safe two = MakeSafe("CashSafe2", cash, 1);
    Zone("Empty", {});
    EXPECT_TRUE(log.Contains("Drop zone Empty has no storages"));
    DropzoneComponent& twice = Zone("Twice", {one.storage, two.storage});
    // The 1 is the numeric value of ItemType::Cash. A zone keeps one storage for each item type,
    // and on a duplicate the first in the list stays.
    EXPECT_TRUE(log.Contains("Drop zone Twice has two storages of item type 1"));
    EXPECT_EQ(twice.GetStorageDictionary().at(ItemType::Cash).Get(), one.storage);

    auto& stray = Engine::GameObject::Create("Stray");
    // Kept inactive until both components are on it, so the grab box wakes with its collider
    // already present.
    stray.SetActive(false);
    stray.AddComponent<Engine::BoxCollider>().isTrigger = true;
    stray.AddComponent<GrabComponent>();
    stray.SetActive(true);
    int entries = 0;
    DropzoneComponent::OnZoneEnter.Add([&](DropzoneComponent*, StackComponent*) { ++entries; });
    twice.OnTriggerEnter(*stray.GetComponent<Engine::BoxCollider>());
    EXPECT_EQ(entries, 0);
    EXPECT_TRUE(log.Contains("Grab box Stray has no stack"));

    // A carrier destroyed in the zone leaves it; a storage outside the record's lists is not saved.
    StackComponent& worker = carriers.Make("Worker", 5);
    Enter(twice, worker);
    // Confirms that the worker was registered, without which the empty list after its destruction
    // would prove nothing.
    ASSERT_EQ(twice.GetStacks().size(), 1u);
    Engine::Destroy(worker.gameObject());
    world.StepFrames(2);
    EXPECT_TRUE(twice.GetStacks().empty());
    // Eight is one past the last entry of the eight-entry lists. Saving must report and skip this
    // storage, neither writing beyond the end nor growing the list.
    two.storage->uniqueID = 8;
    storages->SaveStorages();
    // The second "Storage" is the object's name: MakeSafe gives each storage child the same one,
    // so the id is what tells them apart in the log.
    EXPECT_TRUE(log.Contains("Storage Storage has uniqueID 8, outside the record's storage lists"));
    EXPECT_EQ(Player().StorageData.size(), 8u);
}

} // namespace
