#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

// The label at a bank's exit: the prestige count against the requirement, as text and as a fill.
class PrestigeLabelUI : public Engine::Component {
public:
    Engine::Ref<Engine::Image> fillerImage;
    Engine::Ref<Engine::Text> currencyText;
    // Argument 0 the count shown, argument 1 the requirement, both as money texts.
    std::string currencyFormat = "{0}/{1}";
    int smoothAmount = 0;
    bool isComplete = false;

    void UpdateInformation(int curAmount, int maxAmount, bool isForced);
    std::string GetFormattedText(int curAmount, int maxAmount) const;
    void UpdateFiller(float newFillAmount, bool isForced);
    // The share shown for a count: 1 when nothing is required, else clamped to [0, 1].
    static float FillFor(int curAmount, int maxAmount);
};
