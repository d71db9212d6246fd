/*
 * Moves one upgrade through its levels and works out what each level costs, yields and looks like.
 * Awake finds the sibling components and InitializeUpgrades sets the starting level and the stage
 * count; before that RebuildCosmetics has no stages to show. A level change rebuilds the stages
 * first, then raises OnUpgraded, then UpgradeAction, so listeners read a level that already
 * includes the push stages. The fields level and skipAmount must rise together when a push stage
 * fires, or the visible level would jump.
 */
#include "game/progression/UpgradeComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/progression/CosmeticsComponent.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr int kIntMax = std::numeric_limits<int32_t>::max();
// Saturates instead of overflowing and lifts any negative level straight to 0: -5 gives 0, 3 gives
// 4.
int Raised(int level) {
    return level == kIntMax ? kIntMax : std::max(level + 1, 0);
}
} // namespace

void UpgradeComponent::Awake() {
    priceComponent = Engine::Ref<PriceComponent>(GetComponent<PriceComponent>());
    cosmeticsComponent = Engine::Ref<CosmeticsComponent>(GetComponent<CosmeticsComponent>());
}

int UpgradeComponent::GetLevel() const {
    // The subtraction runs in 64 bits because a 32-bit one could overflow before the clamp sees
    // it.
    return static_cast<int>(std::clamp<int64_t>(int64_t{level} - skipAmount, std::numeric_limits<int32_t>::min(), kIntMax));
}

const CosmeticData* UpgradeComponent::Stage(int index) const {
    if (!cosmeticsComponent || index < 0 || static_cast<size_t>(index) >= cosmeticsComponent->cosmeticDatas.size())
        return nullptr;
    // Points into the component's own list, so the result is good only until that list changes.
    return &cosmeticsComponent->cosmeticDatas[static_cast<size_t>(index)];
}

int UpgradeComponent::GetVirtualPrice(int inputLevel) const {
    if (priceComponent) {
        // The table is keyed by the raw level; only the curve below takes off skipAmount and
        // priceFix.
        const auto& table = priceComponent->GetPriceTable();
        if (auto it = table.find(inputLevel); it != table.end()) return it->second;
    }
    // Without a table entry the curve gives startingPrice at n = 0, then cuts the result to a
    // multiple of ten. With a start of 100, a progression of 1.5 and n = 3, 337.5 floors to 337, q
    // is 33.7 and the price is 330.
    int64_t n = int64_t{inputLevel} - skipAmount - priceFix;
    float g = std::floor(std::pow(priceProgression, static_cast<float>(n)) * static_cast<float>(startingPrice));
    float q = g / 10.0f;
    // Beyond the 32-bit range (or no number at all) the price is the largest one, never a wrapped one.
    if (std::isnan(q) || q >= static_cast<float>(kIntMax / 10)) return kIntMax;
    if (q <= static_cast<float>(std::numeric_limits<int32_t>::min() / 10)) return std::numeric_limits<int32_t>::min();
    return static_cast<int>(std::trunc(q)) * 10;
}

float UpgradeComponent::GetValue(int levelValue) const {
    // Level 1 yields startingValue, so one step is taken off first: a start of 10 with a step of 5
    // gives 5 + 15 = 20 at level 3.
    float difference = startingValue - valueProgression;
    float step = valueProgression * static_cast<float>(levelValue);
    return difference + step;
}

void UpgradeComponent::ProgressUpgrade(bool isSkippingAnimation) {
    level = Raised(level);
    RebuildCosmetics(isSkippingAnimation);
    OnUpgraded.Raise(this);
    UpgradeAction.Raise(this, isSkippingAnimation);
    // Comes after both events, so their listeners run before the zone is switched off.
    if (IsMaxed() && zoneComponent) zoneComponent->gameObject().SetActive(false);
}

void UpgradeComponent::UpgradeToLevel(int targetLevel, bool isSkippingAnimation) {
    // A saved level beyond the maximum cannot make the restore climb for ever.
    if (maxLevel != 0) targetLevel = std::min(targetLevel, std::max(maxLevel, startingLevel));
    // Push stages can add further levels within one pass, so the final level may lie above the
    // target.
    while (level < targetLevel) {
        int before = level;
        ProgressUpgrade(isSkippingAnimation);
        // Handlers run inside ProgressUpgrade and may lower the level, for instance through
        // ResetProgress; without this exit the loop might never end.
        if (level <= before) break;
    }
}

void UpgradeComponent::InitializeUpgrades() {
    level = startingLevel;
    // Counted afresh, so a second initialisation passes the push stages to the same visible level.
    skipAmount = 0;
    zoneComponent = Engine::Ref<UpgradezoneComponent>(GetComponentInChildren<UpgradezoneComponent>());
    if (cosmeticsComponent) {
        maxCosmetics = static_cast<int>(cosmeticsComponent->cosmeticDatas.size());
        if (maxCosmetics > 0) {
            // With stage 0 as the starting point, the first rebuild that finds a current stage
            // records 0 as the previous one, not -1.
            currentCosmeticData = 0;
        } else if (!reportedNoStages_) {
            reportedNoStages_ = true;
            Engine::Log::Error("CosmeticsComponent on " + gameObject().name() + " has no stages");
        }
    }
    if (auto* replace = GetComponent<ReplaceComponent>()) replace->Replace();
    RebuildCosmetics(true);
    OnUpgraded.Raise(this);
    UpgradeAction.Raise(this, true);
}

void UpgradeComponent::ResetProgress() {
    level = 0;
    skipAmount = 0;
    RebuildCosmetics(true);
    OnUpgraded.Raise(this);
    UpgradeAction.Raise(this, true);
}

void UpgradeComponent::SetGrowthValue(int inputValue, bool isDisabling) {
    // Once a call with isDisabling set has got through, the step is locked: later calls change
    // nothing and raise no event.
    if (isFetchedGrowth) return;
    isFetchedGrowth = isDisabling;
    valueProgression = static_cast<float>(inputValue);
    UpgradeAction.Raise(this, true);
}

void UpgradeComponent::RebuildCosmetics(bool isSkippingAnimation) {
    // At or past the stage count, the display stays as the last rebuild left it.
    if (!cosmeticsComponent || level >= maxCosmetics) return;
    Engine::Ref<CosmeticsComponent> cosmetics = cosmeticsComponent;
    const int count = maxCosmetics;
    for (int i = 0; i < count && cosmetics; ++i) {
        const int last = count - 1;
        const int next = std::min(i + 1, last);
        // Copied: a handler of the stage event may change the list.
        const CosmeticData stage = cosmetics->cosmeticDatas[static_cast<size_t>(i)];
        if (i > level) {
            cosmetics->ActivateCosmeticsLevel(stage, false, false);
        } else if (i == level) {
            cosmetics->ActivateCosmeticsLevel(stage, true, false);
            // A push stage adds a raw level by itself, and skipAmount rises with it so the visible
            // level stays put. With nothing skipped yet and stage 1 pushing, raw level 1 becomes
            // 2, the visible level stays 1, and the next pass finds i == 2 and makes that stage
            // current. Neighbouring push stages chain this way within one rebuild.
            if (stage.IsPushing && level < kIntMax) {
                ++level;
                ++skipAmount;
                cosmetics->ActivateCosmeticsLevel(next, true, false);
            }
            previousCosmeticData = currentCosmeticData;
            currentCosmeticData = i;
        } else if (stage.IsPersistent) {
            cosmetics->ActivateCosmeticsLevel(stage, true, false);
        } else if (isSkippingAnimation || !stage.IsTweening) {
            cosmetics->ActivateCosmeticsLevel(stage, false, true);
        } else {
            for (const auto& object : stage.GameObjects) {
                if (!object) continue;
                if (object->GetComponent<TweenUpgradeComponent>())
                    Sink(*object, i);
                else
                    object->SetActive(false);
            }
        }
    }
}

void UpgradeComponent::Sink(Engine::GameObject& marker, int stage) {
    Engine::Transform& t = marker.transform();
    float y = t.localPosition().y;
    // A sink under way is left alone: y is the present height, so starting again midway would end
    // lower than 4.2 below the original place.
    if (!Engine::Tweens::IsTweening(t)) {
        Engine::Tweens::Kill(t);
        // The tween outlives this call, so its callback holds references and tests them on
        // completion.
        Engine::Ref<CosmeticsComponent> cosmetics = cosmeticsComponent;
        Engine::Ref<Engine::GameObject> weak(marker);
        Engine::Tweens::LocalMoveY(t, y - 4.2f, 1.2f).SetEase(Engine::Ease::InOutBack).OnComplete([cosmetics, weak, stage] {
            if (cosmetics) cosmetics->ActivateCosmeticsLevel(stage, false, false);
            if (weak) weak->SetActive(false);
        });
    }
    // The fade takes 0.8 and the move 1.2, so when both start together the images are gone before
    // the object is switched off.
    for (Engine::Image* sprite : marker.GetComponentsInChildren<Engine::Image>()) {
        Engine::Ref<Engine::Image> weak(sprite);
        Engine::Tweens::Fade(
            *sprite, [weak] { return weak ? weak->color() : Engine::Color{}; },
            [weak](Engine::Color c) {
                if (weak) weak->SetColor(c);
            },
            0, 0.8f);
    }
}
