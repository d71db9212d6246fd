/*
 * Two milestone components wait for events and push one target upgrade up when their condition
 * holds: the first listens for upgrade events and compares levels, the second listens for item
 * events and compares the money balance. Both end in the shared Raise helper. The money component
 * also drives a label, which counts towards the balance with a tween on every check.
 */
#include "game/progression/Milestones.h"

#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "framework/core/Bootstrap.h"
#include "game/core/BigNumbersExtensions.h"
#include "game/core/ItemsSystem.h"
#include "game/core/UiTweens.h"
#include "sdk/ads/SdkSystem.h"

#include <algorithm>

namespace {
// The analytics event, the level, the save: the three steps of both milestones.
void Raise(UpgradeComponent& target) {
    // The event goes out before the level changes and the save comes last, so the save is made
    // after the raise. Without an SDK system the other two steps still run.
    if (SdkSystem::i) SdkSystem::i->SendEvent(target, "milestone");
    target.ProgressUpgrade(false);
    Tavrin::Bootstrap::SaveGame();
}
} // namespace

void ReqLevelComponent::Start() {
    UpgradeComponent::OnUpgraded.Add(this, &ReqLevelComponent::AttempUnlock);
}

void ReqLevelComponent::AttempUnlock(UpgradeComponent*) {
    bool holds = true;
    // A row without an upgrade fails the whole check, while an empty list passes it, so the target
    // then rises on the first upgrade event.
    for (const ReqLevelData& row : requiredLevels)
        holds = holds && row.Upgrade && row.Upgrade->GetLevel() >= row.Level;
    UpgradeComponent* target = successUpgrade.Get();
    if (!holds || !target || target->IsMaxed()) return;
    // Without a maximum the nested events would raise the target for ever: one level per outside
    // event then. A loop through other milestones ends here the same way.
    if (busy_ && target->GetMaxLevel() == 0) return;
    // Only the outermost call clears the flag. A nested call that cleared it would make the next
    // nested event look like an outside one and defeat the guard above.
    bool outer = !busy_;
    busy_ = true;
    Raise(*target);
    if (outer) busy_ = false;
}

void ReqMoneyLabelUI::SetText(int curValue, int maxValue, bool useEffects) {
    Engine::Ref<ReqMoneyLabelUI> self(this);
    // The count starts from the number now shown and stops at the goal: with a balance of 700 and
    // a goal of 500 the label ends on 500.
    Engine::Tweens::ToInt([self] { return self ? self->amount : 0; },
                          [self, maxValue](int v) {
                              if (!self) return;
                              self->amount = v;
                              if (!self->targetText) return;
                              // textFormat is data, so a bad pattern is logged here instead of
                              // throwing out of the tween's callback.
                              try {
                                  self->targetText->SetText(Engine::Invariant::Format(
                                      self->textFormat, BigNumbersExtensions::ConvertToBigNumberString(float(v)),
                                      BigNumbersExtensions::ConvertToBigNumberString(float(maxValue))));
                              } catch (const Engine::FormatException& e) {
                                  Engine::Log::Error(std::string("ReqMoneyLabelUI: ") + e.what());
                              }
                          },
                          std::min(curValue, maxValue), 0.4f, this);
    if (useEffects && targetText) UiTweens::RewindAndPunchScale(targetText->transform(), 0.05f, 0.3f, 6, 2);
}

void ReqMoneyComponent::Start() {
    ItemsSystem::OnItemAdded.Add(this, &ReqMoneyComponent::AttempUnlock);
    // The balance may already reach the goal before any item event arrives.
    AttempUnlock();
}

void ReqMoneyComponent::AttempUnlock() {
    // The label comes before the early returns, so it keeps following the balance after the target
    // is maxed.
    UpdateLabel(true);
    UpgradeComponent* target = successUpgrade.Get();
    if (!ItemsSystem::i || !target || target->IsMaxed()) return;
    if (!ItemsSystem::i->HasItemAmount(ItemType::Salary, requiredAmount)) return;
    Raise(*target);
}

void ReqMoneyComponent::UpdateLabel(bool useEffects) {
    if (!reqMoneyLabelUI || !ItemsSystem::i) return;
    reqMoneyLabelUI->SetText(ItemsSystem::i->GetItemAmount(ItemType::Salary), requiredAmount, useEffects);
}
