/*
 * Describes the reaction, emoji, popup, message, storage and drop zone classes to the type
 * registry. RegisterStorageTypes first calls RegisterFeedback for everything that shows something
 * to the player in passing, then registers the storage side in its own body. The entries pair a
 * string with a type, its base where it has one, and member pointers. Run-time values such as
 * timers and open-menu flags are listed too, marked NonPublic.
 */
#include "game/core/RegisterStorageTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "framework/core/GameSystem.h"
#include "game/core/DropzoneComponent.h"
#include "game/core/DropzoneSystem.h"
#include "game/core/MessageSystem.h"
#include "game/core/PopupSystem.h"
#include "game/core/ReactionComponent.h"
#include "game/core/ReactionSystem.h"
#include "game/core/StorageComponent.h"
#include "game/core/StorageSystem.h"
#include "game/core/StoragesScreenUI.h"
#include "game/core/VisualFillingComponent.h"
#include "game/progression/UpgradeComponent.h"

namespace {
// A helper private to this source; its entries reach the registry through the call at the top of
// RegisterStorageTypes.
void RegisterFeedback(Engine::TypeRegistry& reg) {
    // The names are independent strings: renaming an enumerator changes the right-hand side here
    // and leaves the registered name as it was.
    reg.Enum<ReactionType>("ReactionType")
        .Value("Happy", ReactionType::Happy)
        .Value("Angry", ReactionType::Angry)
        .Value("Confused", ReactionType::Confused)
        .Value("Sad", ReactionType::Sad)
        .Value("Shock", ReactionType::Shock);
    // A plain data class without a Base call. Its ReactionType field shares its name with the enum
    // registered above, and the class qualifier tells them apart.
    reg.Class<ReactionData>("ReactionData")
        .Field("ReactionType", &ReactionData::ReactionType)
        .Field("ReactionPrefabs", &ReactionData::ReactionPrefabs);
    // reactionData is registered as an ordinary field, while nextReaction is marked NonPublic.
    reg.Class<ReactionComponent>("ReactionComponent")
        .Base<Engine::Component>()
        .Field("reactionData", &ReactionComponent::reactionData)
        .Field("nextReaction", &ReactionComponent::nextReaction, Engine::FieldFlags::NonPublic);
    reg.Class<EmojiData>("EmojiData").Field("Name", &EmojiData::Name).Field("Prefab", &EmojiData::Prefab);
    // Holds the emoji entries as a ScriptableObject, the same kind of base that ScriptableItem
    // has, rather than as a component.
    reg.Class<EmojiConfig>("EmojiConfig").Base<Engine::ScriptableObject>().Field("Emojis", &EmojiConfig::Emojis);
    // No fields are given: the 2 second lifetime is a static constant of the class, so there is no
    // per-instance value to register.
    reg.Class<ReactionSystem>("ReactionSystem").Base<Tavrin::GameSystem>();
    reg.Class<PopupScreenUI>("PopupScreenUI").Base<Tavrin::UIScreen>();
    // This lifeTime belongs to the popup text and is marked NonPublic; PopupSystem below registers
    // a separate lifeTime of its own without the mark.
    reg.Class<PopupTextUI>("PopupTextUI")
        .Base<Engine::Component>()
        .Field("popupText", &PopupTextUI::popupText)
        .Field("lifeTime", &PopupTextUI::lifeTime, Engine::FieldFlags::NonPublic);
    reg.Class<PopupSystem>("PopupSystem")
        .Base<Tavrin::GameSystem>()
        .Field("popupPrefab", &PopupSystem::popupPrefab)
        .Field("lifeTime", &PopupSystem::lifeTime)
        .Field("popupSpeed", &PopupSystem::popupSpeed)
        .Field("scaleSpeed", &PopupSystem::scaleSpeed);
    using M = MessageSystem;
    // The anchor, lifetime and template are plain fields. The next-message value and the three
    // menu flags carry NonPublic, so code that skips marked fields would see the first three
    // alone.
    reg.Class<M>("MessageSystem")
        .Base<Tavrin::GameSystem>()
        .Field("messageAnchor", &M::messageAnchor)
        .Field("messageLifetime", &M::messageLifetime)
        .Field("messageTemplate", &M::messageTemplate)
        .Field("nextMessage", &M::nextMessage, Engine::FieldFlags::NonPublic)
        .Field("isUpgradesMenuOpen", &M::isUpgradesMenuOpen, Engine::FieldFlags::NonPublic)
        .Field("isUpgradesShopMenuOpen", &M::isUpgradesShopMenuOpen, Engine::FieldFlags::NonPublic)
        .Field("isUpgradesHubMenuOpen", &M::isUpgradesHubMenuOpen, Engine::FieldFlags::NonPublic);
}
} // namespace

// Unlike RegisterCoreTypes, this function also registers classes directly, so a new storage class
// can be added in this body.
void RegisterStorageTypes(Engine::TypeRegistry& reg) {
    RegisterFeedback(reg);
    reg.Class<VisualFillingComponent>("VisualFillingComponent")
        .Base<Engine::Component>()
        .Field("contents", &VisualFillingComponent::contents);
    using S = StorageComponent;
    // The base is EntityComponent, which RegisterPlayer registers in RegisterCoreTypes.cpp. The
    // amount and both capacity values are marked NonPublic, in contrast to StackComponent, whose
    // capacity is registered without a flag.
    reg.Class<S>("StorageComponent")
        .Base<EntityComponent>()
        .Field("type", &S::type)
        .Field("uniqueID", &S::uniqueID)
        .Field("extraLevels", &S::extraLevels)
        .Field("itemData", &S::itemData)
        .Field("upgradeComponent", &S::upgradeComponent)
        .Field("bubbleSprite", &S::bubbleSprite)
        .Field("canvas", &S::canvas)
        .Field("pathTransform", &S::pathTransform)
        .Field("dropzoneTransform", &S::dropzoneTransform)
        .Field("isForNpcs", &S::isForNpcs)
        .Field("amount", &S::amount, Engine::FieldFlags::NonPublic)
        .Field("capacity", &S::capacity, Engine::FieldFlags::NonPublic)
        .Field("nextCapacity", &S::nextCapacity, Engine::FieldFlags::NonPublic);
    reg.Class<DropzoneComponent>("DropzoneComponent")
        .Base<Engine::Component>()
        .Field("storageArray", &DropzoneComponent::storageArray);
    using D = DropzoneSystem;
    // advertName is registered here and again under StorageSystem; these are two members of two
    // classes, so changing one does not change the other.
    reg.Class<D>("DropzoneSystem")
        .Base<Tavrin::GameSystem>()
        .Field("dropCooldown", &D::dropCooldown)
        .Field("dropPathTime", &D::dropPathTime)
        .Field("advertName", &D::advertName)
        .Field("nextDrop", &D::nextDrop, Engine::FieldFlags::NonPublic);
    using U = StoragesScreenUI;
    // The working flag and the two panel positions are marked NonPublic, the same split that
    // ItemsScreenUI has for its shown flag and text positions.
    reg.Class<U>("StoragesScreenUI")
        .Base<Tavrin::UIScreen>()
        .Field("titleFormat", &U::titleFormat)
        .Field("miniIcon", &U::miniIcon)
        .Field("titleText", &U::titleText)
        .Field("bubblesHolder", &U::bubblesHolder)
        .Field("mainPanel", &U::mainPanel)
        .Field("advertButton", &U::advertButton)
        .Field("refuseButton", &U::refuseButton)
        .Field("advertContent", &U::advertContent)
        .Field("noadvertContent", &U::noadvertContent)
        .Field("reviewModeTextTransform", &U::reviewModeTextTransform)
        .Field("isWorking", &U::isWorking, Engine::FieldFlags::NonPublic)
        .Field("panelPosition", &U::panelPosition, Engine::FieldFlags::NonPublic)
        .Field("panelDisplacedPosition", &U::panelDisplacedPosition, Engine::FieldFlags::NonPublic);
    using Y = StorageSystem;
    // The alias is Y because S already stands for StorageComponent in this function.
    reg.Class<Y>("StorageSystem")
        .Base<Tavrin::GameSystem>()
        .Field("moveSpeed", &Y::moveSpeed)
        .Field("adjustPosition", &Y::adjustPosition)
        .Field("bubbleTemplate", &Y::bubbleTemplate)
        .Field("advertName", &Y::advertName)
        .Field("pointerSprite", &Y::pointerSprite);
}
