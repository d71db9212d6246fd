#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

// The HUD panel of one currency.
class ItemPanelUI : public Engine::Component {
public:
    Engine::Ref<Engine::Image> labelIcon;
    Engine::Ref<Engine::Text> labelText;
    int amount = 0;

    Engine::Image* GetLabelIcon() const { return labelIcon.Get(); }
    Engine::Text* GetLabelText() const { return labelText.Get(); }
    // Tweened: the panel pulses and the number counts to the amount over 0.8 s.
    void SetAmount(int value, bool tweened);

    // "{0:0,0}" and the money glyph: at least two digits, thousands separated.
    static std::string MoneyText(int value);

private:
    void Show(int value);
};

// A world bubble showing how many items are still missing.
class ItemBubbleUI : public Engine::Component {
public:
    std::string format;
    Engine::Ref<Engine::Image> mainIcon;
    Engine::Ref<Engine::Text> mainText;
    int maxAmount = 0;

    void SetMax(int value) { maxAmount = value; }
    void SetIcon(const Engine::Sprite& sprite);
    void SetAmount(int delivered);
};
