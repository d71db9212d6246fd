#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>
#include <vector>

class UpgradeComponent;

enum class ButtonState : int32_t { Buy = 0, Advert = 1, NoMoney = 2, NoAdvert = 3 };

// The buy button of the upgrade stations: a price, an advert offer or the advert-missing face,
// following the money, the advert's end and every initialisation.
class PurchaseButtonUI : public Engine::Component {
public:
    static constexpr float kAdvertEndDelay = 0.4f;

    Engine::Ref<Engine::GameObject> pricePreset;
    Engine::Ref<Engine::GameObject> advertPreset;
    Engine::Ref<Engine::GameObject> noAdvertPreset;
    Engine::Ref<UpgradeComponent> upgradeComponent;
    // Argument 0: the price as money text.
    std::string currentFormat = "{0}";
    std::vector<Engine::Ref<Engine::Text>> priceTexts;
    Engine::Ref<Engine::GameObject> ReviewModeTextNormal;
    Engine::Ref<Engine::GameObject> ReviewModeTextNoNormal;
    Engine::Sprite buyBackground;
    Engine::Sprite advertBackground;
    Engine::Sprite nomoneyBackground;
    int price = 0;

    void Awake() override;
    void OnEnable() override { Subscribe(true); }
    void OnDisable() override { Subscribe(false); }

    void Initialize(UpgradeComponent* newUpgrade);
    void SetupPrice(int newAmount);
    void UpdateState();
    void SetupState(ButtonState newState);
    void UpdateText();
    bool IsUsable() const { return currentState != ButtonState::NoMoney; }
    void PressEffect();
    // A rewarded advert ended: the state follows a little later.
    void UpdateStateSuccess();

    Engine::Button* GetButton() const { return button.Get(); }
    ButtonState GetState() const { return currentState; }
    UpgradeComponent* GetUpgrade() const { return upgradeComponent.Get(); }
    void SetUpgrade(UpgradeComponent* upgrade);

private:
    void Subscribe(bool on);
    void SetPriceTexts(const std::string& text);

    ButtonState currentState = ButtonState::Buy;
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::RectTransform> rectTransform;
};
