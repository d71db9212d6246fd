/*
 * Enters the loading systems, the bank types and the prestige label in the type registry, so that
 * they can be found by name with their fields. Each entry ties a text name to a C++ member through
 * a chain of calls, and nothing else happens here.
 */
#include "game/progression/RegisterPrestigeTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "framework/core/GameSystem.h"
#include "game/core/LoadingSystems.h"
#include "game/core/PlayerComponent.h"
#include "game/progression/BankSystem.h"
#include "game/progression/PrestigeLabelUI.h"

void RegisterPrestigeTypes(Engine::TypeRegistry& reg) {
    // The compiler checks the member pointers but not the texts. Renaming maxSlots in the class
    // breaks the build here, while a changed text compiles and simply registers another name.
    reg.Class<LoadingStoragesSystem>("LoadingStoragesSystem")
        .Base<Tavrin::GameSystem>()
        .Field("maxSlots", &LoadingStoragesSystem::maxSlots);
    reg.Class<LoadingUpgradesSystem>("LoadingUpgradesSystem")
        .Base<Tavrin::GameSystem>()
        .Field("maxSlots", &LoadingUpgradesSystem::maxSlots);
    // NonPublic is a mark in the registry and separate from C++ access: smoothAmount below is
    // public in its class and carries the mark as well.
    reg.Class<LoadingPlayerSystem>("LoadingPlayerSystem")
        .Base<Tavrin::GameSystem>()
        .Field("playerComponent", &LoadingPlayerSystem::playerComponent, Engine::FieldFlags::NonPublic);
    reg.Class<LoadingBankSystem>("LoadingBankSystem")
        .Base<Tavrin::GameSystem>()
        .Field("currentBank", &LoadingBankSystem::currentBank, Engine::FieldFlags::NonPublic)
        .Field("isDebugging", &LoadingBankSystem::isDebugging)
        .Field("debugBankNum", &LoadingBankSystem::debugBankNum)
        .Field("bankSystem", &LoadingBankSystem::bankSystem, Engine::FieldFlags::NonPublic);

    // smoothAmount is the number the text currently shows, so its value is where the next unforced
    // count starts.
    reg.Class<PrestigeLabelUI>("PrestigeLabelUI")
        .Base<Engine::Component>()
        .Field("fillerImage", &PrestigeLabelUI::fillerImage)
        .Field("currencyText", &PrestigeLabelUI::currencyText)
        .Field("currencyFormat", &PrestigeLabelUI::currencyFormat)
        .Field("smoothAmount", &PrestigeLabelUI::smoothAmount, Engine::FieldFlags::NonPublic)
        .Field("isComplete", &PrestigeLabelUI::isComplete);
    reg.Class<BankComponent>("BankComponent").Base<Engine::Component>().Field("particleEffect", &BankComponent::particleEffect);
    // The two point components enter only their name and base, with no fields.
    reg.Class<InsidePointComponent>("InsidePointComponent").Base<Engine::Component>();
    reg.Class<OutsidePointComponent>("OutsidePointComponent").Base<Engine::Component>();
    reg.Enum<EPlayerState>("EPlayerState")
        .Value("Idling", EPlayerState::Idling)
        .Value("Leaving", EPlayerState::Leaving)
        .Value("Entering", EPlayerState::Entering);
    // BankData is entered without a base, unlike the components and systems around it.
    reg.Class<BankData>("BankData")
        .Field("RequiredMoney", &BankData::RequiredMoney)
        .Field("BankConfig", &BankData::BankConfig)
        .Field("BankObject", &BankData::BankObject)
        .Field("BankNavMeshData", &BankData::BankNavMeshData)
        .Field("BankPrestigeLabelUI", &BankData::BankPrestigeLabelUI);
    reg.Class<BankSystem>("BankSystem")
        .Base<Tavrin::GameSystem>()
        .Field("banksList", &BankSystem::banksList)
        .Field("debugBankNum", &BankSystem::debugBankNum);
}
