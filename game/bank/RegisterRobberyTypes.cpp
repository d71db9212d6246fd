/*
 * Describes RobberyScreenUI and RobberySystem to the reflection registry, each with its base class
 * and named fields.
 */
#include "game/bank/RegisterRobberyTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "framework/core/GameSystem.h"
#include "game/bank/RobberyScreenUI.h"
#include "game/bank/RobberySystem.h"

void RegisterRobberyTypes(Engine::TypeRegistry& reg) {
    using U = RobberyScreenUI;
    // robberyTextScaleSize is the swing of the banner's pulse around scale 1 and robberyTextSpeed
    // its rate; both default to 0, which holds the scale at 1.
    reg.Class<U>("RobberyScreenUI")
        .Base<Tavrin::UIScreen>()
        .Field("policeButton", &U::policeButton)
        .Field("noadButton", &U::noadButton)
        .Field("buttonsPanel", &U::buttonsPanel)
        .Field("robberyTextTransform", &U::robberyTextTransform)
        .Field("ReviewModeTextNormal", &U::ReviewModeTextNormal)
        .Field("ReviewModeTextNoNormal", &U::ReviewModeTextNoNormal)
        .Field("robberyTextSpeed", &U::robberyTextSpeed)
        .Field("robberyTextScaleSize", &U::robberyTextScaleSize);
    using S = RobberySystem;
    // Some registered values are not final: OnInit replaces a robberyLength that is not positive
    // and finite with 1 and a negative robberyCut with 0, and remote config can replace
    // robberyCooldown. robberyCut is a fraction of the balance, so 0.25 means a quarter.
    reg.Class<S>("RobberySystem")
        .Base<Tavrin::GameSystem>()
        .Field("minTutorialStage", &S::minTutorialStage)
        .Field("robberyCut", &S::robberyCut)
        .Field("robberyLength", &S::robberyLength)
        .Field("robberyCooldown", &S::robberyCooldown)
        .Field("thiefTemplate", &S::thiefTemplate)
        .Field("banditTemplate", &S::banditTemplate)
        .Field("policeSound", &S::policeSound)
        .Field("policeSource", &S::policeSource)
        .Field("robberySource", &S::robberySource)
        .Field("advertName", &S::advertName)
        .Field("minRobberyTime", &S::minRobberyTime)
        .Field("cameraPointTransform", &S::cameraPointTransform);
}
