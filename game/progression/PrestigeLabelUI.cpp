/*
 * Shows a count against a requirement in two ways at once: a text that counts up or down and an
 * image that fills. UpdateInformation drives both, each with its own tween, and a forced call
 * skips the animation.
 */
#include "game/progression/PrestigeLabelUI.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "game/core/BigNumbersExtensions.h"

#include <algorithm>

void PrestigeLabelUI::UpdateInformation(int curAmount, int maxAmount, bool isForced) {
    if (isComplete) return;
    if (isForced) smoothAmount = curAmount;
    // A count still running would go on writing smoothAmount against the new one, so it is stopped
    // first.
    Engine::Tweens::Kill(*this);
    auto show = [this, maxAmount] {
        if (currencyText) currencyText->SetText(GetFormattedText(smoothAmount, maxAmount));
    };
    // Draws the text at once with the new requirement, without waiting for the tween's first
    // update.
    show();
    Engine::Tweens::ToInt([this] { return smoothAmount; }, [this](int v) { smoothAmount = v; }, curAmount, 0.8f, this)
        .OnUpdate(show);
    UpdateFiller(FillFor(curAmount, maxAmount), isForced);
}

std::string PrestigeLabelUI::GetFormattedText(int curAmount, int maxAmount) const {
    const std::string count = BigNumbersExtensions::ConvertToBigNumberString(static_cast<float>(curAmount));
    const std::string required = BigNumbersExtensions::ConvertToBigNumberString(static_cast<float>(maxAmount));
    try {
        return Engine::Invariant::Format(currencyFormat, count, required);
    } catch (const std::exception& e) {
        Engine::Log::Error("PrestigeLabelUI on " + gameObject().name() + ": the format \"" + currencyFormat +
                           "\" does not format: " + e.what());
        // The fallback ignores currencyFormat, so a count of 3 against 10 still reads as 3/10.
        return count + "/" + required;
    }
}

void PrestigeLabelUI::UpdateFiller(float newFillAmount, bool isForced) {
    if (!fillerImage) return;
    Engine::Image* image = fillerImage.Get();
    // The fill tween belongs to the image and not to this component, so the Kill in
    // UpdateInformation does not cover it.
    Engine::Tweens::Kill(*image);
    if (isForced) {
        image->SetFillAmount(newFillAmount);
        return;
    }
    Engine::Tweens::To([image] { return image->fillAmount(); }, [image](float v) { image->SetFillAmount(v); },
                       newFillAmount, 0.2f, image);
}

float PrestigeLabelUI::FillFor(int curAmount, int maxAmount) {
    if (maxAmount <= 0) return 1;
    // The casts come before the division, as whole numbers would turn 3 of 10 into 0 instead of
    // 0.3.
    return std::clamp(static_cast<float>(curAmount) / static_cast<float>(maxAmount), 0.f, 1.f);
}
