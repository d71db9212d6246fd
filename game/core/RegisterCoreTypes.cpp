/*
 * Describes the item, player, movement and camera classes to the type registry, pairing registered
 * names with C++ types, their bases and pointers to their members. RegisterCoreTypes is the way
 * in: it runs RegisterItems, then RegisterPlayer, which ends by calling RegisterControls. No state
 * is kept here; the result goes into the registry passed by reference. The names are plain
 * strings, so they do not follow a rename in C++, while a renamed member stops the build here
 * until its pointer is updated.
 */
#include "game/core/RegisterCoreTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "framework/core/GameSystem.h"
#include "game/core/ItemComponent.h"
#include "game/core/ItemPanelUI.h"
#include "game/core/ItemsScreenUI.h"
#include "game/core/ItemsSystem.h"
#include "game/core/LoadingItemsSystem.h"
#include "game/core/Billboard.h"
#include "game/core/CameraInstaller.h"
#include "game/core/CameraSystem.h"
#include "game/core/CustomJoystick.h"
#include "game/core/InputSystem.h"
#include "game/core/MoveSystem.h"
#include "game/core/Props.h"
#include "game/core/MoveComponent.h"
#include "game/core/PlayerComponent.h"
#include "game/core/ScriptableItem.h"

namespace {
// Covers item definitions, item components, their UI and the two item systems. The one-letter
// aliases are local shorthand for the member pointers, and C means another class in
// RegisterControls.
void RegisterItems(Engine::TypeRegistry& reg) {
    // Values are given as enumerators, not numbers, so reordering ItemType needs no change here. A
    // new enumerator gets a name only through a Value line of its own.
    reg.Enum<ItemType>("ItemType")
        .Value("Salary", ItemType::Salary)
        .Value("Cash", ItemType::Cash)
        .Value("Gold", ItemType::Gold)
        .Value("Jewelry", ItemType::Jewelry)
        .Value("Securities", ItemType::Securities)
        .Value("PrintingPaper", ItemType::PrintingPaper);
    using S = ScriptableItem;
    // ItemType is both an enum and a member of ScriptableItem: &S::ItemType below is the member,
    // while the unqualified ItemType above is the enum.
    reg.Class<S>("ScriptableItem")
        .Base<Engine::ScriptableObject>()
        .Field("Name", &S::Name)
        .Field("DepositReward", &S::DepositReward)
        .Field("CollectReward", &S::CollectReward)
        .Field("ItemType", &S::ItemType)
        .Field("GameObjects", &S::GameObjects)
        .Field("DepositRemoteName", &S::DepositRemoteName)
        .Field("CollectRemoteName", &S::CollectRemoteName)
        .Field("ShowInGui", &S::ShowInGui)
        .Field("Icon", &S::Icon)
        .Field("BigIcon", &S::BigIcon)
        .Field("CanLoad", &S::CanLoad);
    // A plain struct, so no Base is given. ItemConfig refers to a ScriptableItem, the class
    // registered just before.
    reg.Class<ItemChance>("ItemChance").Field("Chance", &ItemChance::Chance).Field("ItemConfig", &ItemChance::ItemConfig);
    using C = ItemComponent;
    // NonPublic is a mark for the registry and does not lift C++ access rules: &C::isOwned must
    // still be accessible here. StackComponent::AddToStack sets this same flag when the player
    // picks the item up.
    reg.Class<C>("ItemComponent")
        .Base<Engine::Component>()
        .Field("itemType", &C::itemType)
        .Field("defaultPosition", &C::defaultPosition)
        .Field("scriptableItem", &C::scriptableItem)
        .Field("takeSound", &C::takeSound)
        .Field("dropSound", &C::dropSound)
        .Field("isOwned", &C::isOwned, Engine::FieldFlags::NonPublic);
    reg.Class<ItemPanelUI>("ItemPanelUI")
        .Base<Engine::Component>()
        .Field("labelIcon", &ItemPanelUI::labelIcon)
        .Field("labelText", &ItemPanelUI::labelText)
        .Field("amount", &ItemPanelUI::amount, Engine::FieldFlags::NonPublic);
    // Fields given without a flag, such as format, take the default of Field; maxAmount is marked
    // explicitly.
    reg.Class<ItemBubbleUI>("ItemBubbleUI")
        .Base<Engine::Component>()
        .Field("format", &ItemBubbleUI::format)
        .Field("mainIcon", &ItemBubbleUI::mainIcon)
        .Field("mainText", &ItemBubbleUI::mainText)
        .Field("maxAmount", &ItemBubbleUI::maxAmount, Engine::FieldFlags::NonPublic);
    using U = ItemsScreenUI;
    // The base is Tavrin::UIScreen, where the panel and bubble above derive directly from
    // Engine::Component.
    reg.Class<U>("ItemsScreenUI")
        .Base<Tavrin::UIScreen>()
        .Field("itemHolder", &U::itemHolder)
        .Field("itemPanelTemplate", &U::itemPanelTemplate)
        .Field("maxTextTransform", &U::maxTextTransform)
        .Field("isShown", &U::isShown, Engine::FieldFlags::NonPublic)
        .Field("textPosition", &U::textPosition, Engine::FieldFlags::NonPublic)
        .Field("textDisplacedPosition", &U::textDisplacedPosition, Engine::FieldFlags::NonPublic);
    reg.Class<ItemsSystem>("ItemsSystem")
        .Base<Tavrin::GameSystem>()
        .Field("itemChances", &ItemsSystem::itemChances)
        .Field("defaultItemConfig", &ItemsSystem::defaultItemConfig)
        .Field("debugItemType", &ItemsSystem::debugItemType)
        .Field("debugAmount", &ItemsSystem::debugAmount);
    reg.Class<LoadingItemsSystem>("LoadingItemsSystem")
        .Base<Tavrin::GameSystem>()
        .Field("itemsPath", &LoadingItemsSystem::itemsPath)
        .Field("scriptableItems", &LoadingItemsSystem::scriptableItems, Engine::FieldFlags::NonPublic);
}

// The stick, the walking, the cameras and the small props around the characters.
void RegisterControls(Engine::TypeRegistry& reg) {
    reg.Class<CustomJoystick>("CustomJoystick").Base<Engine::FloatingJoystick>();
    reg.Class<InputSystem>("InputSystem").Base<Tavrin::GameSystem>();
    reg.Class<InputComponent>("InputComponent").Base<Engine::Component>();
    reg.Class<MoveSystem>("MoveSystem").Base<Tavrin::GameSystem>();
    using C = CameraSystem;
    reg.Class<C>("CameraSystem")
        .Base<Tavrin::GameSystem>()
        .Field("addOffset", &C::addOffset)
        .Field("debugText", &C::debugText)
        .Field("followingCamera", &C::followingCamera)
        .Field("targetingCamera", &C::targetingCamera);
    reg.Class<Billboard>("Billboard").Base<Engine::Component>().Field("_Camera", &Billboard::_Camera);
    reg.Class<PushComponent>("PushComponent").Base<Engine::Component>();
    reg.Class<PushingSystem>("PushingSystem").Base<Tavrin::GameSystem>().Field("pushSpeed", &PushingSystem::pushSpeed);
    reg.Class<CharacterComponent>("CharacterComponent")
        .Base<Engine::Component>()
        .Field("materials", &CharacterComponent::materials)
        .Field("characters", &CharacterComponent::characters);
}

// RegisterControls is called at the end, so its definition has to stay above this function unless
// it is declared first.
void RegisterPlayer(Engine::TypeRegistry& reg) {
    // Besides PlayerComponent below, this is the base named for MachineryComponent,
    // StorageComponent and WorkerBody in the other registration sources.
    reg.Class<EntityComponent>("EntityComponent").Base<Engine::Component>();
    reg.Class<MoveComponent>("MoveComponent")
        .Base<Engine::Component>()
        .Field("speed", &MoveComponent::speed)
        .Field("rotationSpeed", &MoveComponent::rotationSpeed);
    // Lists the two settings that vary per carrier. Item spacing and flight time come from
    // constants in StackComponent, so they have no entry.
    reg.Class<StackComponent>("StackComponent")
        .Base<Engine::Component>()
        .Field("weight", &StackComponent::weight)
        .Field("capacity", &StackComponent::capacity);
    reg.Class<PlayerComponent>("PlayerComponent").Base<EntityComponent>();
    reg.Class<PlayerSpeedComponent>("PlayerSpeedComponent").Base<Engine::Component>();
    reg.Class<PlayerCapacityComponent>("PlayerCapacityComponent").Base<Engine::Component>();
    using I = Tavrin::CameraInstaller;
    // The registered name includes the namespace, with a dot where C++ writes two colons, so it
    // differs from the bare names used around it.
    reg.Class<I>("Tavrin.CameraInstaller")
        .Base<Engine::Component>()
        .Field("scaleFOV", &I::scaleFOV)
        .Field("allCameras", &I::allCameras)
        .Field("clampAspectRatio", &I::clampAspectRatio)
        .Field("cameras", &I::cameras)
        .Field("targetResolution", &I::targetResolution)
        .Field("screenRatioClamp", &I::screenRatioClamp);
    reg.Class<GateComponent>("GateComponent").Base<Engine::Component>().Field("gatesSpeed", &GateComponent::gatesSpeed);
    reg.Class<GateSystem>("GateSystem").Base<Tavrin::GameSystem>();
    // The name speed also appears under MoveComponent; the two stay apart because a Field call
    // belongs to the Class chain it is written in.
    reg.Class<HeadbobComponent>("HeadbobComponent")
        .Base<Engine::Component>()
        .Field("speed", &HeadbobComponent::speed)
        .Field("amplitude", &HeadbobComponent::amplitude);
    RegisterControls(reg);
}
} // namespace

// A class added to one of the helpers is reached from here without further wiring; a new helper
// needs its own call.
void RegisterCoreTypes(Engine::TypeRegistry& reg) {
    RegisterItems(reg);
    RegisterPlayer(reg);
}
