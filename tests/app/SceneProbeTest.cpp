/*
 * Builds small scenes out of game objects, lets the probe look at them and compares the snapshot
 * it returns with what was placed. The fixture registers its component classes under the string
 * names that tie them to the probe, so a scene must be assembled from these classes to be seen.
 * One test covers carried items, sources, sinks and stations, one the upgrade and offer windows,
 * and one the robbery, hostage and security signals. A probe holds on to the world and registry,
 * so the same one can look again after the scene has changed and must report the new state.
 */
#include "app/SceneProbe.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "game/core/ItemComponent.h"
#include "game/core/PlayerComponent.h"
#include "game/core/ScriptableItem.h"
#include "game/progression/UpgradeComponent.h"
#include "game/progression/UpgradezoneComponent.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/testkit/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using bankfloor::AutopilotSight;
using Engine::Component;
using Engine::GameObject;
using Engine::Ref;
using Engine::Vector3;

// Stand-ins of the scene classes the probe knows only by name, with the fields it reads.
class Holdpoint : public Component {};
// In these tests a stockpileType of 0 is reported as a source and 1 as a sink. What lies in the
// stockpile is not a field: the items are objects placed under stackingPoint, and room is capacity
// less their number.
class Stockpile : public Component {
public:
    int capacity = 0;
    int itemType = 0;
    int stockpileType = 0;
    Ref<Engine::Transform> stackingPoint;
};
class Pile : public Component {};
// Unlike a stockpile, a storage holds its content as a number, so it is full when amount reaches
// capacity, with no item objects involved.
class Storage : public Component {
public:
    Ref<ScriptableItem> itemData;
    int amount = 0;
    int capacity = 0;
};
// A dropzone holds nothing itself. What it accepts is the set of item kinds whose storages in
// storageArray still have room.
class Dropzone : public Component {
public:
    std::vector<Ref<Storage>> storageArray;
};
// Which of the three preset objects is active, which background the image shows and what the price
// text says together decide the face the probe reports.
class PurchaseButton : public Component {
public:
    int price = 0;
    std::vector<Ref<Engine::Text>> priceTexts;
    Ref<GameObject> pricePreset, advertPreset, noAdvertPreset;
    Engine::Sprite buyBackground, nomoneyBackground;
};
// The screen component sits on a different object from its window, so whether the window is open
// has to be judged by mainPanel and not by the screen's own object.
class UpgradesScreen : public Component {
public:
    Ref<Engine::RectTransform> mainPanel;
    Ref<PurchaseButton> purchaseButtonUI;
};
class StoragesScreen : public Component {
public:
    Ref<Engine::RectTransform> mainPanel;
    Ref<Engine::Button> advertButton, refuseButton;
    Ref<GameObject> advertContent;
};

class RobberyScreen : public Component {
public:
    Ref<Engine::Button> policeButton;
    Ref<Engine::RectTransform> buttonsPanel, robberyTextTransform;
};
class SecurityScreen : public Component {
public:
    Ref<Engine::Image> fillerImage;
};

// These numbers are cast to ItemType when items are made and compared with the plain integers of
// the snapshot. kCash and kGold must equal ItemType::Cash and ItemType::Gold, because the storages
// get their kind from the enum while the expectations use these constants.
constexpr int kCash = 1, kGold = 2, kPaper = 5;

// The constructor must register the classes before a test creates a probe. The two item assets are
// shared by the storages, which refer to them by Ref, so they live in the fixture and not in a
// helper.
class SceneProbeTest : public ::testing::Test {
protected:
    SceneProbeTest() {
        auto& r = world.registry();
        // The registered string is what counts for the lookup, not the C++ name: Holdpoint here
        // stands under "HoldpointComponent". Field names must match in the same way, so renaming a
        // string breaks the link without a compile error.
        r.Class<Holdpoint>("HoldpointComponent").Base<Component>();
        r.Class<Stockpile>("StockpileComponent")
            .Base<Component>()
            .Field("capacity", &Stockpile::capacity)
            .Field("itemType", &Stockpile::itemType)
            .Field("stockpileType", &Stockpile::stockpileType)
            .Field("stackingPoint", &Stockpile::stackingPoint);
        r.Class<Pile>("PileComponent").Base<Component>();
        // amount and capacity are registered as NonPublic, and the probe still has to read them:
        // without them it could not tell the full cash storage from the gold one with room.
        r.Class<Storage>("StorageComponent")
            .Base<Component>()
            .Field("itemData", &Storage::itemData)
            .Field("amount", &Storage::amount, Engine::FieldFlags::NonPublic)
            .Field("capacity", &Storage::capacity, Engine::FieldFlags::NonPublic);
        r.Class<Dropzone>("DropzoneComponent").Base<Component>().Field("storageArray", &Dropzone::storageArray);
        r.Class<PurchaseButton>("PurchaseButtonUI")
            .Base<Component>()
            .Field("price", &PurchaseButton::price, Engine::FieldFlags::NonPublic)
            .Field("priceTexts", &PurchaseButton::priceTexts)
            .Field("pricePreset", &PurchaseButton::pricePreset)
            .Field("advertPreset", &PurchaseButton::advertPreset)
            .Field("noAdvertPreset", &PurchaseButton::noAdvertPreset)
            .Field("buyBackground", &PurchaseButton::buyBackground)
            .Field("nomoneyBackground", &PurchaseButton::nomoneyBackground);
        r.Class<UpgradesScreen>("UpgradesScreenUI")
            .Base<Component>()
            .Field("mainPanel", &UpgradesScreen::mainPanel)
            .Field("purchaseButtonUI", &UpgradesScreen::purchaseButtonUI);
        r.Class<StoragesScreen>("StoragesScreenUI")
            .Base<Component>()
            .Field("mainPanel", &StoragesScreen::mainPanel)
            .Field("advertButton", &StoragesScreen::advertButton)
            .Field("refuseButton", &StoragesScreen::refuseButton)
            .Field("advertContent", &StoragesScreen::advertContent);
        r.Class<RobberyScreen>("RobberyScreenUI")
            .Base<Component>()
            .Field("policeButton", &RobberyScreen::policeButton)
            .Field("buttonsPanel", &RobberyScreen::buttonsPanel)
            .Field("robberyTextTransform", &RobberyScreen::robberyTextTransform);
        r.Class<SecurityScreen>("SecurityScreenUI").Base<Component>().Field("fillerImage", &SecurityScreen::fillerImage);
        r.Class<UpgradeComponent>("UpgradeComponent").Base<Component>().Field("title", &UpgradeComponent::title);
        r.Class<UpgradezoneComponent>("UpgradezoneComponent")
            .Base<Component>()
            .Field("upgradeComponent", &UpgradezoneComponent::upgradeComponent);
        cash.ItemType = ItemType::Cash;
        gold.ItemType = ItemType::Gold;
    }

    // The parent is attached before the position is set, so the position is applied to an object
    // that already has its place in the hierarchy. Without a parent the object stays at the root.
    static GameObject& At(const char* name, Vector3 position, Engine::Transform* parent = nullptr) {
        GameObject& go = GameObject::Create(name);
        if (parent) go.transform().SetParent(parent);
        go.transform().SetPosition(position);
        return go;
    }
    // Puts count items of one kind directly under the given transform, each as its own object. A
    // count of zero adds nothing. Their own positions are left at the origin, as the tests check
    // only kinds and numbers.
    static void Items(Engine::Transform& under, int kind, int count) {
        for (int i = 0; i < count; ++i)
            At("Item", {}, &under).AddComponent<ItemComponent>().itemType = static_cast<ItemType>(kind);
    }
    // Creates the stockpile together with its stacking point and hangs the items under the point,
    // not under the stockpile itself. Nothing caps items at capacity: passing the same number for
    // both is how a test gets a full one.
    Stockpile& MakeStockpile(Vector3 at, int type, int kind, int capacity, int items) {
        GameObject& go = At("Stockpile", at);
        auto& s = go.AddComponent<Stockpile>();
        s.stockpileType = type;
        s.itemType = kind;
        s.capacity = capacity;
        GameObject& point = At("Point", at, &go.transform());
        s.stackingPoint = Ref<Engine::Transform>(&point.transform());
        Items(point.transform(), kind, items);
        return s;
    }

    Testkit::TestWorld world;
    ScriptableItem cash, gold;
};

// The expectations index into the lists, so the order of creation matters here. Stockpiles come
// before the pile among the sources and before the dropzone among the sinks.
TEST_F(SceneProbeTest, SeesWhatThePlayerCarriesAndWhereItemsComeFromAndGo) {
    GameObject& player = At("Player", {1, 0, 2});
    // The carrying limit comes from the StackComponent beside the player component, which is why
    // the snapshot's capacity is expected to be 6.
    player.AddComponent<StackComponent>().capacity = 6;
    player.AddComponent<PlayerComponent>();
    // Carried items hang under a child marked by the hold point component, and are reported one
    // entry per item: two cash and one paper give 1, 1, 5.
    GameObject& hold = At("Hold", {}, &player.transform());
    hold.AddComponent<Holdpoint>();
    Items(hold.transform(), kCash, 2);
    Items(hold.transform(), kPaper, 1);

    // The three stockpiles differ in type and room. The first is an output with 3 items, the
    // second an input with 2 of 2 and so no room, the third an input with 1 of 2 and room for one
    // more.
    MakeStockpile({5, 0, 0}, 0, kPaper, 10, 3);          // a machine's output
    MakeStockpile({6, 0, 0}, 1, kPaper, 2, 2);           // a full input
    MakeStockpile({7, 0, 0}, 1, kPaper, 2, 1);           // an input with room
    // A pile has neither a kind nor a capacity field, so both the kind and the count of 4 must
    // come from the items under it.
    GameObject& pile = At("Pile", {0, 0, 9});
    pile.AddComponent<Pile>();
    Items(pile.transform(), kGold, 4);
    GameObject& zone = At("Zone", {-5, 0, 0});
    // The volume's centre is offset from the object. With the zone at x -5, z 0 and a centre of 0,
    // 0, 2, the sink must be reported at x -5, z 2, not at the object's own position.
    auto& volume = zone.AddComponent<Engine::BoxCollider>();
    volume.isTrigger = true;
    volume.center = {0, 0, 2};
    auto& dropzone = zone.AddComponent<Dropzone>();
    // Cash gets 20 of 20 and gold 3 of 20, so the dropzone has room for gold alone and its kinds
    // shrink to that one entry.
    for (auto [item, amount] : {std::pair{&cash, 20}, std::pair{&gold, 3}}) {
        auto& storage = At("Storage", {}, &zone.transform()).AddComponent<Storage>();
        storage.itemData = Ref<ScriptableItem>(item);
        storage.amount = amount;
        storage.capacity = 20;
        dropzone.storageArray.emplace_back(&storage);
    }
    At("Station", {0, 0, -5}).AddComponent<UpgradezoneComponent>();
    // Deactivating the object takes this station out of the snapshot, which is why one station is
    // expected below, the one at z -5.
    At("Maxed station", {0, 0, -8}).AddComponent<UpgradezoneComponent>().gameObject().SetActive(false);

    bankfloor::SceneProbe probe(world.world(), world.registry());
    const AutopilotSight s = probe.Look();
    ASSERT_TRUE(s.hasPlayer);
    EXPECT_EQ(s.player.z, 2);
    EXPECT_EQ(s.capacity, 6);
    EXPECT_EQ(s.carried, (std::vector<int>{kCash, kCash, kPaper}));
    ASSERT_EQ(s.sources.size(), 2u);
    EXPECT_EQ(s.sources[0].kind, kPaper);
    EXPECT_EQ(s.sources[0].count, 3);
    EXPECT_EQ(s.sources[1].kind, kGold);
    EXPECT_EQ(s.sources[1].count, 4);
    // A sink without room stays in the list with empty kinds, so the count is 3 and not 2: two
    // inputs and the dropzone.
    ASSERT_EQ(s.sinks.size(), 3u);
    EXPECT_TRUE(s.sinks[0].kinds.empty()) << "a full input takes nothing";
    EXPECT_EQ(s.sinks[1].kinds, std::vector<int>{kPaper});
    EXPECT_EQ(s.sinks[2].kinds, std::vector<int>{kGold}) << "the full cash storage takes nothing";
    EXPECT_EQ(s.sinks[2].position.x, -5);
    EXPECT_EQ(s.sinks[2].position.z, 2) << "the middle of the zone's volume";
    ASSERT_EQ(s.stations.size(), 1u);
    EXPECT_EQ(s.stations[0].position.z, -5);
    EXPECT_FALSE(s.upgradePanel);
    EXPECT_FALSE(s.offerPanel);
}

// Both windows exist throughout and are shown or hidden through their panels alone. The first half
// walks the buy button through its looks, the second swaps the windows and checks the offer.
TEST_F(SceneProbeTest, ReadsTheWindowsAndTheBuyButtonsFace) {
    Engine::Canvas& canvas = UiTest::MakeCanvas();
    auto& panel = UiTest::MakeRect("Upgrade panel", &canvas.transform(), {.size = {600, 400}});
    auto& buttonImage = UiTest::MakeImage("Buy", panel, {.anchored = {0, -100}, .size = {200, 80}});
    auto& buttonRect = static_cast<Engine::RectTransform&>(buttonImage.transform());
    auto& button = buttonRect.gameObject().AddComponent<PurchaseButton>();
    // The backgrounds are told apart by sprite name here. The loop below gives the button image a
    // new sprite carrying one of these two names, and that has to be enough for a match.
    button.buyBackground.name = "buy";
    button.nomoneyBackground.name = "grey";
    GameObject* faces[3];
    const char* faceNames[] = {"Price", "Advert", "No advert"};
    for (int i = 0; i < 3; ++i) faces[i] = &UiTest::MakeRect(faceNames[i], &buttonRect, {}).gameObject();
    button.pricePreset = Ref<GameObject>(faces[0]);
    button.advertPreset = Ref<GameObject>(faces[1]);
    button.noAdvertPreset = Ref<GameObject>(faces[2]);
    // The label hangs under the price face, so it is hidden along with it when another face is
    // shown, though its text stays set.
    auto& label = UiTest::MakeRect("Price label", &faces[0]->transform(), {}).gameObject().AddComponent<Engine::Text>();
    button.priceTexts.emplace_back(&label);
    auto& screen = GameObject::Create("Upgrades").AddComponent<UpgradesScreen>();
    screen.mainPanel = Ref<Engine::RectTransform>(&panel);
    screen.purchaseButtonUI = Ref<PurchaseButton>(&button);

    auto& offer = UiTest::MakeRect("Offer panel", &canvas.transform(), {.size = {600, 400}});
    auto& accept = UiTest::MakeImage("Accept", offer, {.anchored = {-150, 0}}).gameObject().AddComponent<Engine::Button>();
    auto& refuse = UiTest::MakeImage("Refuse", offer, {.anchored = {150, 0}}).gameObject().AddComponent<Engine::Button>();
    // This object sits inside the accept button and marks its advert look. It can be switched off
    // while the button itself stays visible.
    GameObject& advertLook = UiTest::MakeRect("Advert look", &accept.transform(), {}).gameObject();
    auto& storages = GameObject::Create("Storages").AddComponent<StoragesScreen>();
    storages.mainPanel = Ref<Engine::RectTransform>(&offer);
    storages.advertButton = Ref<Engine::Button>(&accept);
    storages.refuseButton = Ref<Engine::Button>(&refuse);
    storages.advertContent = Ref<GameObject>(&advertLook);
    // The offer starts hidden, so the looks below are taken with the upgrade window alone on the
    // screen.
    offer.gameObject().SetActive(false);

    bankfloor::SceneProbe probe(world.world(), world.registry());
    // The button's looks as the game sets them: a face shown, a background.
    struct Case {
        // Index into faces: 0 is the price face, 1 the advert, 2 the missing advert. With face 0
        // the background separates Buy from NoMoney, and the text "MAX" wins over a "buy"
        // background. Face 2 gives NoAdvert although its background is "grey", so the face has to
        // be considered before the background.
        int face;
        const char* background;
        const char* label;
        AutopilotSight::Face seen;
    } cases[] = {{0, "buy", "40#", AutopilotSight::Face::Buy},       {1, "buy", "40#", AutopilotSight::Face::Advert},
                 {0, "grey", "40#", AutopilotSight::Face::NoMoney},  {2, "grey", "40#", AutopilotSight::Face::NoAdvert},
                 {0, "buy", "MAX", AutopilotSight::Face::Max}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label + std::to_string(c.face) + c.background);
        // Exactly one face is active per case, as the index matches a single i.
        for (int i = 0; i < 3; ++i) faces[i]->SetActive(i == c.face);
        buttonImage.SetSprite(Engine::Sprite{{c.background}});
        button.price = 40;
        label.SetText(c.label);
        const AutopilotSight s = probe.Look();
        ASSERT_TRUE(s.upgradePanel);
        ASSERT_EQ(s.offers.size(), 1u);
        EXPECT_EQ(s.offers[0].face, c.seen);
        // The price is read from the component's field, not parsed from the label: it must be 40
        // even in the case where the label says "MAX".
        EXPECT_EQ(s.offers[0].price, 40);
        EXPECT_EQ(s.offers[0].button, Engine::UiDriver::ScreenCentre(buttonRect));
        EXPECT_FALSE(s.offerPanel) << "a hidden window is not seen";
    }

    // From here the windows trade places, so the same probe must drop the upgrade window and pick
    // up the offer without being rebuilt.
    panel.gameObject().SetActive(false);
    offer.gameObject().SetActive(true);
    // Switching advertLook changes offerAdvertLook and nothing else: the offer remains open and
    // both buttons keep their reported positions in either look.
    for (bool advert : {true, false}) {
        advertLook.SetActive(advert);
        const AutopilotSight s = probe.Look();
        EXPECT_FALSE(s.upgradePanel);
        ASSERT_TRUE(s.offerPanel);
        EXPECT_EQ(s.offerAdvertLook, advert);
        EXPECT_EQ(s.acceptButton, Engine::UiDriver::ScreenCentre(*accept.rectTransform()));
        EXPECT_EQ(s.refuseButton, Engine::UiDriver::ScreenCentre(*refuse.rectTransform()));
    }
}

// The robbery's banner and police button count while they are on the screen (they slide in and out),
// the button only on its police face; the player held shows on its figure, the bar's warning on its
// animation; a station sells "Security" by its upgrade's title.
TEST_F(SceneProbeTest, SeesTheRobberyTheHostageTheSecurityWarningAndTheSecurityStation) {
    // One controller serves both the player's figure and the security bar. It merely declares the
    // two flags, while the values set later belong to each animator.
    Engine::AnimatorController looks;
    looks.parameters = {{"IsHostage", Engine::AnimatorControllerParameterType::Bool},
                        {"IsWarning", Engine::AnimatorControllerParameterType::Bool}};
    GameObject& player = At("Player", {});
    player.AddComponent<PlayerComponent>();
    // The animator is on a child of the player, so the hostage flag has to be looked up below the
    // player object and not on it.
    auto& figure = At("Model", {}, &player.transform()).AddComponent<Engine::Animator>();
    figure.controller = Ref<Engine::AnimatorController>(&looks);

    Engine::Canvas& canvas = UiTest::MakeCanvas();
    // Both elements are active from the start and merely lie outside the screen, the banner by its
    // y of 2000 and the buttons by their x of 1000. Being active is therefore not enough to count
    // as seen.
    auto& banner = UiTest::MakeRect("Banner", &canvas.transform(), {.anchored = {0, 2000}, .size = {700, 120}});
    auto& panel = UiTest::MakeRect("Buttons", &canvas.transform(), {.anchored = {1000, -100}, .size = {300, 140}});
    auto& police = UiTest::MakeImage("Police", panel, {.size = {300, 140}}).gameObject().AddComponent<Engine::Button>();
    auto& robbery = GameObject::Create("Robbery").AddComponent<RobberyScreen>();
    robbery.robberyTextTransform = Ref<Engine::RectTransform>(&banner);
    robbery.buttonsPanel = Ref<Engine::RectTransform>(&panel);
    robbery.policeButton = Ref<Engine::Button>(&police);
    // The animator with the warning sits on the same object as the filler image, while the screen
    // component is on another one. The image reference is the way from the screen to the animator.
    auto& bar = UiTest::MakeImage("Bar", canvas.transform(), {});
    auto& barLooks = bar.gameObject().AddComponent<Engine::Animator>();
    barLooks.controller = Ref<Engine::AnimatorController>(&looks);
    GameObject::Create("Security screen").AddComponent<SecurityScreen>().fillerImage = Ref<Engine::Image>(&bar);

    // "Speed" is created first, so it becomes stations[0] and "Security" stations[1]. The zone
    // itself carries no title and is identified through its upgradeComponent reference.
    for (const char* title : {"Speed", "Security"}) {
        auto& upgrade = At(title, {}).AddComponent<UpgradeComponent>();
        upgrade.title = title;
        At("Zone", {}, &upgrade.transform()).AddComponent<UpgradezoneComponent>().upgradeComponent =
            Ref<UpgradeComponent>(&upgrade);
    }

    bankfloor::SceneProbe probe(world.world(), world.registry());
    AutopilotSight s = probe.Look();
    EXPECT_FALSE(s.robbery) << "parked above the screen";
    EXPECT_FALSE(s.policeButton) << "parked right of the screen";
    EXPECT_FALSE(s.hostage);
    EXPECT_FALSE(s.securityWarning);
    ASSERT_EQ(s.stations.size(), 2u);
    EXPECT_FALSE(s.stations[0].security);
    EXPECT_TRUE(s.stations[1].security);

    // Moving the two rects inside the screen is all it takes for the banner to count. No object is
    // activated for it.
    banner.SetAnchoredPosition({0, 600});
    panel.SetAnchoredPosition({300, -100});
    // The panel is on the screen now but its button is inactive, so the police button must still
    // be reported as absent.
    police.gameObject().SetActive(false);
    figure.SetBool("IsHostage", true);
    barLooks.SetBool("IsWarning", true);
    s = probe.Look();
    EXPECT_TRUE(s.robbery);
    EXPECT_FALSE(s.policeButton) << "its no-video face";
    EXPECT_TRUE(s.hostage);
    EXPECT_TRUE(s.securityWarning);

    police.gameObject().SetActive(true);
    s = probe.Look();
    EXPECT_TRUE(s.policeButton);
    // The reported point is the centre of the button's own rect, not that of the panel around it.
    EXPECT_EQ(s.policeAt, Engine::UiDriver::ScreenCentre(*police.rectTransform()));
}

} // namespace
