/*
 * Describes the framework's classes to the type registry: game state and installer components,
 * screens, pooling, config assets and the injected slots of game systems. Fields given without
 * flags take the defaults and are filled from content, while slots marked with Inject are kept out
 * of serialization and filled at run time. Shared bases are registered ahead of the classes that
 * name them. Short aliases such as S, I, U and P only shorten the member pointers.
 */
#include "framework/RegisterFrameworkTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Bootstrap.h"
#include "framework/core/BuildSettings.h"
#include "framework/core/GameStateInstaller.h"
#include "framework/core/GameStateSetuper.h"
#include "framework/core/InjectionsInstaller.h"
#include "framework/data/GameConfig.h"
#include "framework/data/GameData.h"
#include "framework/data/PlayerData.h"
#include "framework/data/PlayerDataInstaller.h"
#include "framework/data/PlayerGameData.h"
#include "framework/pooling/Pool.h"
#include "framework/pooling/PoolInstaller.h"
#include "framework/pooling/PoolingSystem.h"
#include "framework/ui/CullComponentUI.h"
#include "framework/ui/FadingScreenUI.h"
#include "framework/ui/GameplayScreenUI.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIScreen.h"
#include "framework/utility/CollisionListener.h"
#include "framework/utility/Screenshoter.h"

namespace Tavrin {

using Engine::FieldFlags;

// Injection slots: non-public and never serialised.
constexpr FieldFlags kSlot = FieldFlags::NonPublic;

// FieldAttribute applies to the Field just before it, so each Inject must directly follow its own
// slot; a field inserted between the two would take the mark instead. Systems that name GameSystem
// as their base get these three slots without listing them again.
void RegisterGameSystemTypes(Engine::TypeRegistry& reg) {
    reg.Class<GameSystem>("Tavrin.GameSystem")
        .Base<Engine::Component>()
        .Abstract()
        .Field("player", &GameSystem::player, kSlot)
        .FieldAttribute(Inject{})
        .Field("config", &GameSystem::config, kSlot)
        .FieldAttribute(Inject{})
        .Field("game", &GameSystem::game, kSlot)
        .FieldAttribute(Inject{});
}

void RegisterFrameworkTypes(Engine::TypeRegistry& reg) {
    // The state enum and the player data come first, so they are known by the time the component
    // chains below are built.
    RegisterGamestateEnum(reg);
    RegisterPlayerDataTypes(reg);
    // Has neither base nor fields here: only the class's name is registered. Bootstrap creates the
    // object itself and offers it for injection as a record, so it is not read from content
    // through this entry.
    reg.Class<GameData>("Tavrin.GameData");
    // Loaded as an asset; Bootstrap holds a reference to it and offers it for injection.
    reg.Class<GameConfig>("Tavrin.GameConfig").Base<Engine::ScriptableObject>().Field("missions", &GameConfig::missions);
    // The order of scenes matters: an entry's position is the build index that
    // Bootstrap::GameRestart takes.
    reg.Class<BuildSettings>("Tavrin.BuildSettings")
        .Base<Engine::ScriptableObject>()
        .Field("scenes", &BuildSettings::scenes);
    // Has to stay ahead of PlayerGameData, which names GameSystem as its base.
    RegisterGameSystemTypes(reg);

    using S = GameStateSetuper;
    // The strings are the keys content is matched by, so their spelling,
    // "additionalStatesInTheBegining" included, has to stay in step with existing scenes even if a
    // member is renamed.
    reg.Class<S>("Tavrin.GameStateSetuper")
        .Base<Engine::Component>()
        .Field("type", &S::type)
        .Field("isRestarting", &S::isRestarting)
        .Field("useAdditionalScreens", &S::useAdditionalScreens)
        .Field("useAdditionalStates", &S::useAdditionalStates)
        .Field("allowedTransitions", &S::allowedTransitions)
        .Field("additionalStatesInTheBegining", &S::additionalStatesInTheBegining)
        .Field("additionalStatesInTheEnd", &S::additionalStatesInTheEnd)
        .Field("additionalScreens", &S::additionalScreens);
    using I = GameStateInstaller;
    reg.Class<I>("Tavrin.GameStateInstaller")
        .Base<Engine::Component>()
        .Field("useArray", &I::useArray)
        .Field("getFromScene", &I::getFromScene)
        .Field("gameStatesOrder", &I::gameStatesOrder)
        .Field("firstGameState", &I::firstGameState)
        .Field("gameStateSetupers", &I::gameStateSetupers);
    // Only config is an instance field. The current state, the systems and the events are statics
    // of the class, so they are not part of a scene and do not travel with a copy.
    reg.Class<Bootstrap>("Tavrin.Bootstrap").Base<Engine::Component>().Field("config", &Bootstrap::config);
    reg.Class<InjectionsInstaller>("Tavrin.InjectionsInstaller")
        .Base<Engine::Component>()
        .Field("additionalInjections", &InjectionsInstaller::additionalInjections);
    reg.Class<PlayerDataInstaller>("Tavrin.PlayerDataInstaller").Base<Engine::Component>();
    // Registered without the namespace prefix, and content has to use that exact name. Both fields
    // are public, so NotSerialized is spelled out to keep them out of the content; they are filled
    // by injection. With the three slots from GameSystem, five fields are injected in all.
    reg.Class<PlayerGameData>("PlayerGameData")
        .Base<GameSystem>()
        .Field("PlayerData", &PlayerGameData::PlayerData, FieldFlags::Public | FieldFlags::NotSerialized)
        .FieldAttribute(Inject{})
        .Field("GameData", &PlayerGameData::GameData, FieldFlags::Public | FieldFlags::NotSerialized)
        .FieldAttribute(Inject{});

    using U = UIScreen;
    // The screens derived from this class inherit all ten fields, so a field added here appears in
    // each of them.
    reg.Class<U>("Tavrin.UIScreen")
        .Base<Engine::Component>()
        .Field("type", &U::type)
        .Field("getScreenFromChild", &U::getScreenFromChild)
        .Field("screen", &U::screen)
        .Field("useBackground", &U::useBackground)
        .Field("backgroundColor", &U::backgroundColor)
        .Field("backgroundSprite", &U::backgroundSprite)
        .Field("hideElementsOnOpen", &U::hideElementsOnOpen)
        .Field("showElementsOnHide", &U::showElementsOnHide)
        .Field("elementsToHideOnOpen", &U::elementsToHideOnOpen)
        .Field("elementsToShowOnHide", &U::elementsToShowOnHide);
    reg.Class<UIManager>("Tavrin.UIManager")
        .Base<Engine::Component>()
        .Field("backgroundScreen", &UIManager::backgroundScreen)
        .Field("previewScreen", &UIManager::previewScreen);
    // Adds two fields to the ten of UIScreen; like the next class, it is registered without the
    // namespace prefix.
    reg.Class<FadingScreenUI>("FadingScreenUI")
        .Base<UIScreen>()
        .Field("fadeImage", &FadingScreenUI::fadeImage)
        .Field("fadeColor", &FadingScreenUI::fadeColor);
    reg.Class<GameplayScreenUI>("GameplayScreenUI").Base<UIScreen>();
    reg.Class<CullComponentUI>("CullComponentUI")
        .Base<Engine::Component>()
        .Field("isEnabled", &CullComponentUI::isEnabled)
        .Field("rectTransform", &CullComponentUI::rectTransform);
    // Shares no base with CullComponentUI beyond Component, so neither sees the other's fields.
    reg.Class<OffScreenCullUI>("OffScreenCullUI")
        .Base<Engine::Component>()
        .Field("viewportRectangle", &OffScreenCullUI::viewportRectangle);

    using P = Pooling::Pool;
    // A pool is an asset, not a scene object: its settings and the prefab it refers to live
    // outside any scene, while PoolGroup below is a component.
    reg.Class<P>("Tavrin.Pooling.Pool")
        .Base<Engine::ScriptableObject>()
        .Field("capacity", &P::capacity)
        .Field("poolTime", &P::poolTime)
        .Field("dontDestroy", &P::dontDestroy)
        .Field("prefab", &P::prefab)
        .Field("cachedComponents", &P::cachedComponents);
    reg.Class<Pooling::PoolGroup>("Tavrin.Pooling.PoolGroup").Base<Engine::Component>();
    // Only the settings are described; what the installer loads or builds at run time is not part
    // of the content.
    reg.Class<PoolInstaller>("Tavrin.PoolInstaller")
        .Base<Engine::Component>()
        .Field("usePooling", &PoolInstaller::usePooling)
        .Field("baseCapacity", &PoolInstaller::baseCapacity)
        .Field("loadingPath", &PoolInstaller::loadingPath);
    // No fields, yet it must be registered for a scene to hold it by name.
    reg.Class<CollisionListener>("Tavrin.CollisionListener").Base<Engine::Component>();
    reg.Class<Screenshoter>("Tavrin.Screenshoter")
        .Base<Engine::Component>()
        .Field("screenshotKey", &Screenshoter::screenshotKey)
        .Field("targetResolutions", &Screenshoter::targetResolutions)
        .Field("path", &Screenshoter::path);
}

} // namespace Tavrin
