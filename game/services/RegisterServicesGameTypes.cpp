/*
 * Describes three game types to the reflection registry, each with its name, base and the fields
 * that can be reached by name.
 */
#include "game/services/RegisterServicesGameTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "game/services/SettingsScreenUI.h"
#include "game/services/SettingsSystem.h"
#include "game/services/VibrationsSystem.h"

void RegisterGameServicesTypes(Engine::TypeRegistry& reg) {
    using Engine::FieldFlags;
    // The quoted names are what scene files refer to, so they have to stay the same when a C++
    // member is renamed. NonPublic marks running state: OnInit sets nextVibration anew, whatever
    // was loaded.
    reg.Class<VibrationsSystem>("VibrationsSystem")
        .Base<Tavrin::GameSystem>()
        .Field("nextVibration", &VibrationsSystem::nextVibration, FieldFlags::NonPublic);
    reg.Class<SettingsSystem>("SettingsSystem")
        .Base<Tavrin::GameSystem>()
        .Field("audioMixerSound", &SettingsSystem::audioMixerSound);
    using S = SettingsScreenUI;
    // The click events are not registered; their listeners are attached in code, by
    // SettingsSystem::OnInit.
    reg.Class<S>("SettingsScreenUI")
        .Base<Tavrin::UIScreen>()
        .Field("mainPanel", &S::mainPanel)
        .Field("settingsButton", &S::settingsButton)
        .Field("buttonsHolder", &S::buttonsHolder)
        .Field("exitButton", &S::exitButton)
        .Field("musicButton", &S::musicButton)
        .Field("soundButton", &S::soundButton)
        .Field("hapticsButton", &S::hapticsButton)
        .Field("tosButton", &S::tosButton)
        .Field("privacyButton", &S::privacyButton)
        .Field("isPanelOpen", &S::isPanelOpen, FieldFlags::NonPublic)
        .Field("panelPosition", &S::panelPosition, FieldFlags::NonPublic)
        .Field("panelDisplacedPosition", &S::panelDisplacedPosition, FieldFlags::NonPublic);
}
