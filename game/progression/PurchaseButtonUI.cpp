/*
 * Picks the face of a buy button from the upgrade's price, the money balance and whether an advert
 * is ready. Initialize binds an upgrade, and item and advert events then lead back to UpdateState,
 * which chooses a state, lets SetupState switch the visuals and lets UpdateText put special words
 * over the price.
 */
#include "game/progression/PurchaseButtonUI.h"

#include "engine/text/Format.h"
#include "game/core/BigNumbersExtensions.h"
#include "game/core/ItemsSystem.h"
#include "game/core/UiTweens.h"
#include "game/progression/UpgradeComponent.h"
#include "sdk/ads/SdkSystem.h"
#include "sdk/ads/ZVSDK.h"

using Quarlo::VarozIrivez::ZVSDK;

void PurchaseButtonUI::Awake() {
    image = Engine::Ref<Engine::Image>(GetComponent<Engine::Image>());
    button = Engine::Ref<Engine::Button>(GetComponent<Engine::Button>());
    // The cast yields null for a transform that is not a rect, and PressEffect then does nothing.
    rectTransform = Engine::Ref<Engine::RectTransform>(dynamic_cast<Engine::RectTransform*>(&transform()));
}

void PurchaseButtonUI::Subscribe(bool on) {
    // Removing before adding keeps one subscription per event even if Subscribe(true) runs twice
    // in a row.
    ZVSDK::VideoFailEvent.Remove(this, &PurchaseButtonUI::UpdateStateSuccess);
    ZVSDK::VideoSuccessEvent.Remove(this, &PurchaseButtonUI::UpdateStateSuccess);
    ItemsSystem::OnItemAdded.Remove(this, &PurchaseButtonUI::UpdateState);
    if (!on) return;
    ZVSDK::VideoFailEvent.Add(this, &PurchaseButtonUI::UpdateStateSuccess);
    ZVSDK::VideoSuccessEvent.Add(this, &PurchaseButtonUI::UpdateStateSuccess);
    ItemsSystem::OnItemAdded.Add(this, &PurchaseButtonUI::UpdateState);
}

void PurchaseButtonUI::SetUpgrade(UpgradeComponent* upgrade) {
    upgradeComponent = Engine::Ref<UpgradeComponent>(upgrade);
}

void PurchaseButtonUI::Initialize(UpgradeComponent* newUpgrade) {
    SetUpgrade(newUpgrade);
    // With a null upgrade the old price and face stay, since UpdateState returns early too.
    if (newUpgrade) SetupPrice(newUpgrade->GetPrice());
    UpdateState();
    if (SdkSystem::i) {
        if (ReviewModeTextNormal) SdkSystem::i->AddVideoText(ReviewModeTextNormal->transform());
        if (ReviewModeTextNoNormal) SdkSystem::i->AddVideoText(ReviewModeTextNoNormal->transform());
    }
}

void PurchaseButtonUI::SetPriceTexts(const std::string& text) {
    for (const auto& label : priceTexts)
        if (label) label->SetText(text);
}

void PurchaseButtonUI::SetupPrice(int newAmount) {
    price = newAmount;
    SetPriceTexts(Engine::Invariant::Format(currentFormat, BigNumbersExtensions::ConvertToBigNumberString(static_cast<float>(newAmount))));
}

void PurchaseButtonUI::UpdateState() {
    UpgradeComponent* upgrade = upgradeComponent.Get();
    if (!upgrade) return;
    // The price is read again first, because the balance test below uses the stored field and the
    // upgrade's price may have changed since.
    SetupPrice(upgrade->GetPrice());
    if (ItemsSystem::i && ItemsSystem::i->HasItemAmount(ItemType::Salary, price)) {
        SetupState(ButtonState::Buy);
    } else {
        // The later checks win over the earlier ones: with a ready advert the state becomes
        // Advert, but a stage with a purpose turns it back into NoMoney.
        ButtonState state = ButtonState::NoAdvert;
        if (SdkSystem::i && SdkSystem::i->IsNoRvsEnabled())
            state = ButtonState::NoMoney;
        else if (ZVSDK::IsRewardedReady(""))
            state = ButtonState::Advert;
        // No advert is offered for a stage that has a purpose of its own.
        const CosmeticData* stage = upgrade->GetCosmeticData();
        if (stage && !stage->Purpose.empty()) state = ButtonState::NoMoney;
        SetupState(state);
    }
    // Has to run last, since SetupPrice above has just overwritten the labels with the number.
    UpdateText();
}

void PurchaseButtonUI::UpdateText() {
    UpgradeComponent* upgrade = upgradeComponent.Get();
    if (!upgrade) return;
    if (price <= 0) SetPriceTexts("FREE");
    // A maxed upgrade wins over a free one, and it takes the Buy face whatever the balance, so
    // IsUsable answers true for it.
    if (upgrade->IsMaxed()) {
        SetupState(ButtonState::Buy);
        SetPriceTexts("MAX");
    }
}

void PurchaseButtonUI::SetupState(ButtonState newState) {
    // Without an image the state is not stored either, so GetState keeps its old answer. As
    // currentState starts at Buy, a first Buy changes no visuals.
    if (!image || newState == currentState) return;
    currentState = newState;
    const Engine::Sprite* background = &buyBackground;
    if (newState == ButtonState::Advert) background = &advertBackground;
    if (newState == ButtonState::NoMoney || newState == ButtonState::NoAdvert) background = &nomoneyBackground;
    image->SetSprite(*background);
    // NoMoney still shows the price, on the grey-out background it shares with NoAdvert, while
    // NoAdvert swaps the price for its own preset.
    bool priceShown = newState == ButtonState::Buy || newState == ButtonState::NoMoney;
    if (pricePreset) pricePreset->SetActive(priceShown);
    if (advertPreset) advertPreset->SetActive(newState == ButtonState::Advert);
    if (noAdvertPreset) noAdvertPreset->SetActive(newState == ButtonState::NoAdvert);
}

void PurchaseButtonUI::PressEffect() {
    if (rectTransform) UiTweens::RewindAndPunchScale(*rectTransform, -0.1f, 0.2f, 4, 1);
}

void PurchaseButtonUI::UpdateStateSuccess() {
    // Failed and successful adverts both end here. The state is worked out when the delay ends, so
    // it uses the balance of that moment.
    Invoke([this] { UpdateState(); }, kAdvertEndDelay);
}
