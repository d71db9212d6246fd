/*
 * Shows amounts in two widgets: a currency panel and a bubble of missing items. The panel's amount
 * is both the number on show and the start of the next count, so each step of a count goes through
 * Show. The bubble recomputes its text from the maximum on each call.
 */
#include "game/core/ItemPanelUI.h"

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "game/core/UiTweens.h"

#include <algorithm>
#include <cstdint>

std::string ItemPanelUI::MoneyText(int value) {
    // 7 becomes "07#" and 1234567 becomes "1,234,567#".
    return Engine::Invariant::Format("{0:0,0}", value) + "#";
}

void ItemPanelUI::Show(int value) {
    amount = value;
    if (labelText) labelText->SetText(MoneyText(value));
}

void ItemPanelUI::SetAmount(int value, bool tweened) {
    if (!tweened) {
        Show(value);
        return;
    }
    UiTweens::RewindAndPunchScale(transform(), 0.075f, 0.4f, 4, 1);
    // The count belongs to the panel, not to its placement, so the punch above leaves a running
    // count alone; every count lasts as long, so the latest ends last.
    Engine::Ref<ItemPanelUI> self(this);
    // The count starts from the number on show, not from an older target: with 250 showing on the
    // way to 300, a new value of 400 counts on from 250.
    Engine::Tweens::ToInt([self] { return self ? self->amount : 0; },
                          [self](int v) {
                              if (self) self->Show(v);
                          },
                          value, 0.8f, this)
        .SetEase(Engine::Ease::OutQuad);
}

void ItemBubbleUI::SetIcon(const Engine::Sprite& sprite) {
    if (mainIcon) mainIcon->SetSprite(sprite);
}

void ItemBubbleUI::SetAmount(int delivered) {
    // Extra deliveries do not go negative: 12 delivered of 10 leaves 0 missing.
    int64_t missing = std::max<int64_t>(0, int64_t{maxAmount} - delivered);
    if (mainText) {
        // A malformed format string is logged and the text stays as it was; the pulse below still
        // plays.
        try {
            mainText->SetText(Engine::Invariant::Format(format, missing, maxAmount));
        } catch (const Engine::FormatException& e) {
            Engine::Log::Error(std::string("ItemBubbleUI: ") + e.what());
        }
    }
    UiTweens::RewindAndPunchScale(transform(), 0.2f, 0.3f, 6, 1);
}
