/*
 * Describes the upgrade, milestone, station, hub and shop types to the type registry by name.
 * RegisterProgressionTypes is the entry point: it enters the enums, the plain data and the core
 * components itself, then calls three local helpers for the screens, the growth systems and the
 * hub and shop. The entries only describe types and create no objects of them.
 */
#include "game/progression/RegisterProgressionTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "game/progression/CosmeticsComponent.h"
#include "game/progression/Milestones.h"
#include "game/progression/MissionType.h"
#include "game/progression/UpgradeComponent.h"
#include "game/progression/UpgradezoneComponent.h"
#include "game/progression/PurchaseButtonUI.h"
#include "game/progression/UpgradeSystem.h"
#include "game/progression/UpgradesScreenUI.h"
#include "framework/core/GameSystem.h"
#include "game/progression/MultiTouchScrollRect.h"
#include "game/progression/ProgressionSystem.h"
#include "game/progression/UpgradeFirebaseSystem.h"
#include "game/progression/UpgradeHubSystem.h"
#include "game/progression/UpgradeShopSystem.h"

namespace {
// Covers the purchase button with its states, the single upgrade screen and its system. The short
// aliases keep the member pointers readable and are local to each function, so S stands for
// another screen in the shop helper.
void RegisterStationTypes(Engine::TypeRegistry& reg) {
    using Engine::FieldFlags;
    // These names are paired with the enumerators themselves, so a new ButtonState needs its own
    // line here before the registry knows it.
    reg.Enum<ButtonState>("ButtonState")
        .Value("Buy", ButtonState::Buy)
        .Value("Advert", ButtonState::Advert)
        .Value("NoMoney", ButtonState::NoMoney)
        .Value("NoAdvert", ButtonState::NoAdvert);
    using B = PurchaseButtonUI;
    // The button's current state and the image, button and rect references are not entered: the
    // state starts at Buy in each new object, and Awake looks the references up again. The price
    // is entered, but SetupPrice overwrites it as soon as an upgrade is bound.
    reg.Class<B>("PurchaseButtonUI")
        .Base<Engine::Component>()
        .Field("pricePreset", &B::pricePreset)
        .Field("advertPreset", &B::advertPreset)
        .Field("noAdvertPreset", &B::noAdvertPreset)
        .Field("upgradeComponent", &B::upgradeComponent)
        .Field("currentFormat", &B::currentFormat)
        .Field("priceTexts", &B::priceTexts)
        .Field("ReviewModeTextNormal", &B::ReviewModeTextNormal)
        .Field("ReviewModeTextNoNormal", &B::ReviewModeTextNoNormal)
        .Field("buyBackground", &B::buyBackground)
        .Field("advertBackground", &B::advertBackground)
        .Field("nomoneyBackground", &B::nomoneyBackground)
        .Field("price", &B::price, FieldFlags::NonPublic);
    using S = UpgradesScreenUI;
    // The base is the framework's UIScreen and not Component, as for the other two screens below.
    // The last three fields carry the NonPublic mark, which sets them apart from the settings
    // above them.
    reg.Class<S>("UpgradesScreenUI")
        .Base<Tavrin::UIScreen>()
        .Field("mainPanel", &S::mainPanel)
        .Field("purchaseButtonUI", &S::purchaseButtonUI)
        .Field("format", &S::format)
        .Field("mainIcon", &S::mainIcon)
        .Field("prevImage", &S::prevImage)
        .Field("fillerImage", &S::fillerImage)
        .Field("titleText", &S::titleText)
        .Field("valueText", &S::valueText)
        .Field("purposeText", &S::purposeText)
        .Field("fillColors", &S::fillColors)
        .Field("nextClick", &S::nextClick, FieldFlags::NonPublic)
        .Field("panelPosition", &S::panelPosition, FieldFlags::NonPublic)
        .Field("panelDisplacedPosition", &S::panelDisplacedPosition, FieldFlags::NonPublic);
    reg.Class<UpgradeSystem>("UpgradeSystem").Base<Tavrin::GameSystem>().Field("advertName", &UpgradeSystem::advertName);
}

// Covers the growth rows, the system that holds them and the progression system. EGrowthTag is
// already registered when this runs, because the entry point enters the enums before it calls the
// helpers.
void RegisterGrowthTypes(Engine::TypeRegistry& reg) {
    reg.Class<UpgradeGrowthData>("UpgradeGrowthData")
        .Field("Tag", &UpgradeGrowthData::Tag)
        .Field("RemoteName", &UpgradeGrowthData::RemoteName)
        .Field("GrowthAmount", &UpgradeGrowthData::GrowthAmount);
    reg.Class<UpgradeFirebaseSystem>("UpgradeFirebaseSystem")
        .Base<Tavrin::GameSystem>()
        .Field("growthDatas", &UpgradeFirebaseSystem::growthDatas);
    // The registered levelsRequired holds until the remote value arrives and replaces it. At 0 the
    // extra reward stays 0. The remote reader is left out, as OnInit sets it up anew.
    reg.Class<ProgressionSystem>("ProgressionSystem")
        .Base<Tavrin::GameSystem>()
        .Field("levelsRequired", &ProgressionSystem::levelsRequired);
}

// Covers three groups: the hub with its cards, the shop with its tabs and buttons, and the scroll
// view.
void RegisterHubAndShopTypes(Engine::TypeRegistry& reg) {
    using Engine::FieldFlags;
    reg.Class<HubComponent>("HubComponent").Base<Engine::Component>().Field("upgradeComponents", &HubComponent::upgradeComponents);
    using C = UpgradeCardUI;
    reg.Class<C>("UpgradeCardUI")
        .Base<Engine::Component>()
        .Field("iconImage", &C::iconImage)
        .Field("nameText", &C::nameText)
        .Field("numberText", &C::numberText)
        .Field("purchaseButton", &C::purchaseButton)
        .Field("upgradeComponent", &C::upgradeComponent);
    using H = UpgradeHubScreenUI;
    // clickCooldown is a plain field here, while nextClick and the two panel positions are marked
    // NonPublic.
    reg.Class<H>("UpgradeHubScreenUI")
        .Base<Tavrin::UIScreen>()
        .Field("mainPanel", &H::mainPanel)
        .Field("upgradeCardTemplate", &H::upgradeCardTemplate)
        .Field("upgradeCardsRoot", &H::upgradeCardsRoot)
        .Field("clickCooldown", &H::clickCooldown)
        .Field("nextClick", &H::nextClick, FieldFlags::NonPublic)
        .Field("panelPosition", &H::panelPosition, FieldFlags::NonPublic)
        .Field("panelDisplacedPosition", &H::panelDisplacedPosition, FieldFlags::NonPublic);
    reg.Class<UpgradeHubSystem>("UpgradeHubSystem").Base<Tavrin::GameSystem>().Field("advertName", &UpgradeHubSystem::advertName);
    // TabData has no base, as it is plain data and not a component.
    reg.Class<TabData>("TabData").Field("Name", &TabData::Name).Field("Upgrades", &TabData::Upgrades);
    reg.Class<ShopComponent>("ShopComponent")
        .Base<Engine::Component>()
        .Field("minLevelToShow", &ShopComponent::minLevelToShow)
        .Field("upgradeTabs", &ShopComponent::upgradeTabs);
    // Only the name and the base are entered, so the registry offers no fields of this type's own.
    reg.Class<TabButtonUI>("TabButtonUI").Base<Engine::Component>();
    using R = ShopButtonUI;
    reg.Class<R>("ShopButtonUI")
        .Base<Engine::Component>()
        .Field("backgroundImage", &R::backgroundImage)
        .Field("titleText", &R::titleText)
        .Field("subtitleText", &R::subtitleText)
        .Field("bubbleText", &R::bubbleText)
        .Field("mainButton", &R::mainButton)
        .Field("upgradeComponent", &R::upgradeComponent);
    using S = UpgradeShopScreenUI;
    // Here S is the shop screen. The field names nextClick, panelPosition and
    // panelDisplacedPosition recur on all three screens, but each class registers its own, so a
    // change to one has to be repeated by hand on the others.
    reg.Class<S>("UpgradeShopScreenUI")
        .Base<Tavrin::UIScreen>()
        .Field("mainPanel", &S::mainPanel)
        .Field("tabHolder", &S::tabHolder)
        .Field("contentHolder", &S::contentHolder)
        .Field("exitButton", &S::exitButton)
        .Field("activeTabSprite", &S::activeTabSprite)
        .Field("inactiveTabSprite", &S::inactiveTabSprite)
        .Field("tabTemplate", &S::tabTemplate)
        .Field("buttonTemplate", &S::buttonTemplate)
        .Field("levelPrefix", &S::levelPrefix)
        .Field("nextClick", &S::nextClick, FieldFlags::NonPublic)
        .Field("panelPosition", &S::panelPosition, FieldFlags::NonPublic)
        .Field("panelDisplacedPosition", &S::panelDisplacedPosition, FieldFlags::NonPublic);
    // nextTrigger is marked NonPublic, in contrast to the triggerCooldown setting beside it.
    reg.Class<UpgradeShopSystem>("UpgradeShopSystem")
        .Base<Tavrin::GameSystem>()
        .Field("advertName", &UpgradeShopSystem::advertName)
        .Field("triggerCooldown", &UpgradeShopSystem::triggerCooldown)
        .Field("nextTrigger", &UpgradeShopSystem::nextTrigger, FieldFlags::NonPublic);
    // The base is ScrollRect, so the entry matches the C++ inheritance. Both limits are entered as
    // raw numbers and are corrected only when the class reads them: a minimum of 0 acts as 1. The
    // finger count and last position of a running gesture are not entered.
    reg.Class<MultiTouchScrollRect>("MultiTouchScrollRect")
        .Base<Engine::ScrollRect>()
        .Field("minimumTouchCount", &MultiTouchScrollRect::minimumTouchCount)
        .Field("maximumTouchCount", &MultiTouchScrollRect::maximumTouchCount);
}
} // namespace

// New types of this group are added here or in one of the helpers, which nothing outside this
// source can call.
void RegisterProgressionTypes(Engine::TypeRegistry& reg) {
    using Engine::FieldFlags;
    // The builder is kept in a variable so that the loop can add the values one at a time.
    auto mission = reg.Enum<MissionType>("MissionType");
    // The numbers repeat those of MissionType by hand and the cast accepts any int, so the
    // compiler does not notice a mismatch: with {"Stall", 5} the name Stall would stand for Money.
    // A new kind needs an entry here as well as in the enum. Only the first entry spells out
    // std::pair, as the element type is deduced from it and the other braces are converted to it.
    for (auto [name, value] : {std::pair{"None", 0}, {"Worker", 1}, {"GoldSafeUnlock", 2}, {"SecuritySafeUnlock", 3},
                               {"Stall", 4}, {"Money", 5}, {"Gold", 6}, {"Security", 7}, {"UpgradeCapacity", 8},
                               {"UpgradeSpeed", 9}, {"Credit", 10}, {"SecurityUpgrade", 11}, {"LoanOfficer", 12}})
        mission.Value(name, static_cast<MissionType>(value));
    // Unlike the loop above, these lines name the enumerators, so renumbering EGrowthTag needs no
    // change here.
    reg.Enum<EGrowthTag>("EGrowthTag")
        .Value("Default", EGrowthTag::Default)
        .Value("CashSafe", EGrowthTag::CashSafe)
        .Value("GoldSafe", EGrowthTag::GoldSafe)
        .Value("SecuritiesSafe", EGrowthTag::SecuritiesSafe)
        .Value("ProductionSafe", EGrowthTag::ProductionSafe);
    // Purpose affects more than text: when it is not empty, the purchase button shows NoMoney
    // instead of offering an advert for that stage.
    reg.Class<CosmeticData>("CosmeticData")
        .Field("Name", &CosmeticData::Name)
        .Field("Purpose", &CosmeticData::Purpose)
        .Field("IsPushing", &CosmeticData::IsPushing)
        .Field("IsTweening", &CosmeticData::IsTweening)
        .Field("IsPersistent", &CosmeticData::IsPersistent)
        .Field("GameObjects", &CosmeticData::GameObjects);
    // Entered without fields, by name and base alone.
    reg.Class<TweenUpgradeComponent>("TweenUpgradeComponent").Base<Engine::Component>();
    reg.Class<CosmeticsComponent>("CosmeticsComponent")
        .Base<Engine::Component>()
        .Field("cosmeticDatas", &CosmeticsComponent::cosmeticDatas);
    // PriceData is a plain pair of level and price without a base, entered just ahead of the
    // component with the price list.
    reg.Class<PriceData>("PriceData").Field("Level", &PriceData::Level).Field("Price", &PriceData::Price);
    reg.Class<PriceComponent>("PriceComponent").Base<Engine::Component>().Field("priceList", &PriceComponent::priceList);
    reg.Class<ReplaceComponent>("ReplaceComponent")
        .Base<Engine::Component>()
        .Field("replacementPrefab", &ReplaceComponent::replacementPrefab)
        .Field("replacementScale", &ReplaceComponent::replacementScale);
    reg.Class<UpgradezoneComponent>("UpgradezoneComponent")
        .Base<Engine::Component>()
        .Field("upgradeComponent", &UpgradezoneComponent::upgradeComponent);
    using U = UpgradeComponent;
    // The largest entry of the set. The last four fields are marked NonPublic, the current level
    // among them, while startingLevel and maxLevel are plain settings. The texts have to stay
    // unique within the class, so level and startingLevel are separate entries and must not be
    // swapped.
    reg.Class<U>("UpgradeComponent")
        .Base<Engine::Component>()
        .Field("type", &U::type)
        .Field("maxLevel", &U::maxLevel)
        .Field("bankValue", &U::bankValue)
        .Field("uniqueID", &U::uniqueID)
        .Field("title", &U::title)
        .Field("showValue", &U::showValue)
        .Field("addToGamedata", &U::addToGamedata)
        .Field("iconSprite", &U::iconSprite)
        .Field("upgradeSprite", &U::upgradeSprite)
        .Field("priceFix", &U::priceFix)
        .Field("startingPrice", &U::startingPrice)
        .Field("priceProgression", &U::priceProgression)
        .Field("eventName", &U::eventName)
        .Field("eventUnlockable", &U::eventUnlockable)
        .Field("entityInfo", &U::entityInfo)
        .Field("startingValue", &U::startingValue)
        .Field("valueProgression", &U::valueProgression)
        .Field("valueGrowthTag", &U::valueGrowthTag)
        .Field("startingLevel", &U::startingLevel)
        .Field("hideOnMaxed", &U::hideOnMaxed)
        .Field("upgradeSound", &U::upgradeSound)
        .Field("level", &U::level, FieldFlags::NonPublic)
        .Field("skipAmount", &U::skipAmount, FieldFlags::NonPublic)
        .Field("maxCosmetics", &U::maxCosmetics, FieldFlags::NonPublic)
        .Field("isFetchedGrowth", &U::isFetchedGrowth, FieldFlags::NonPublic);
    // A row defaults to level 0 and no upgrade. The level is an inclusive bound: a row with 3 is
    // met at level 3 and above. A row whose upgrade stays empty keeps its milestone from ever
    // being reached.
    reg.Class<ReqLevelData>("ReqLevelData").Field("Level", &ReqLevelData::Level).Field("Upgrade", &ReqLevelData::Upgrade);
    // The busy_ flag is left out, because it has meaning only while a raise is running and starts
    // as false in each new object.
    reg.Class<ReqLevelComponent>("ReqLevelComponent")
        .Base<Engine::Component>()
        .Field("requiredLevels", &ReqLevelComponent::requiredLevels)
        .Field("successUpgrade", &ReqLevelComponent::successUpgrade);
    // textFormat receives the counted balance as argument 0 and the goal as argument 1. It has no
    // default pattern in the class, so it has to come from data. The amount is the number shown
    // last and the start of the next count.
    reg.Class<ReqMoneyLabelUI>("ReqMoneyLabelUI")
        .Base<Engine::Component>()
        .Field("targetText", &ReqMoneyLabelUI::targetText)
        .Field("textFormat", &ReqMoneyLabelUI::textFormat)
        .Field("amount", &ReqMoneyLabelUI::amount, FieldFlags::NonPublic);
    // requiredAmount defaults to 0. The label reference may stay empty: the milestone then works
    // without showing its progress.
    reg.Class<ReqMoneyComponent>("ReqMoneyComponent")
        .Base<Engine::Component>()
        .Field("requiredAmount", &ReqMoneyComponent::requiredAmount)
        .Field("successUpgrade", &ReqMoneyComponent::successUpgrade)
        .Field("reqMoneyLabelUI", &ReqMoneyComponent::reqMoneyLabelUI);
    // The helpers share the registry passed in and run once per call of this function. A helper
    // that is not called here leaves its types unknown to the registry.
    RegisterStationTypes(reg);
    RegisterGrowthTypes(reg);
    RegisterHubAndShopTypes(reg);
}
