/*
 * Describes the SecurityLevel record, SecuritySystem and SecurityScreenUI to the reflection
 * registry.
 */
#include "game/bank/RegisterSecurityTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "game/bank/SecurityScreenUI.h"
#include "game/bank/SecuritySystem.h"

void RegisterSecurityTypes(Engine::TypeRegistry& reg) {
    // There is no Base call here: SecurityLevel is registered on its own, with just its two
    // fields, ahead of the system that has a securityLevels field.
    reg.Class<SecurityLevel>("SecurityLevel")
        .Field("Color", &SecurityLevel::Color)
        .Field("FillAmount", &SecurityLevel::FillAmount);
    using S = SecuritySystem;
    // oldLevel and nextPopup are flagged NonPublic, as is nextShake on the screen below; the
    // remaining fields carry no flag.
    reg.Class<S>("SecuritySystem")
        .Base<Tavrin::GameSystem>()
        .Field("securityLevels", &S::securityLevels)
        .Field("safetyLevel", &S::safetyLevel)
        .Field("debugAdjust", &S::debugAdjust)
        .Field("oldLevel", &S::oldLevel, Engine::FieldFlags::NonPublic)
        .Field("nextPopup", &S::nextPopup, Engine::FieldFlags::NonPublic);
    using U = SecurityScreenUI;
    reg.Class<U>("SecurityScreenUI")
        .Base<Tavrin::UIScreen>()
        .Field("fillerImage", &U::fillerImage)
        .Field("mainPanel", &U::mainPanel)
        .Field("badWindowText", &U::badWindowText)
        .Field("goodWindowText", &U::goodWindowText)
        .Field("windowText", &U::windowText)
        .Field("windowImage", &U::windowImage)
        .Field("badText", &U::badText)
        .Field("goodText", &U::goodText)
        .Field("textLabel", &U::textLabel)
        .Field("nextShake", &U::nextShake, Engine::FieldFlags::NonPublic);
}
