#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/progression/UpgradeComponent.h"

#include <string>
#include <vector>

struct ReqLevelData {
    int Level = 0;
    Engine::Ref<UpgradeComponent> Upgrade;
};

// Raises its upgrade once every listed upgrade stands at its visible level; nested upgrade events
// carry the target up level by level to its maximum.
class ReqLevelComponent : public Engine::Component {
public:
    static constexpr int kStartPriority = 1500;
    int StartPriority() const override { return kStartPriority; }

    std::vector<ReqLevelData> requiredLevels;
    Engine::Ref<UpgradeComponent> successUpgrade;

    void Start() override;
    void AttempUnlock(UpgradeComponent* upgradeComponent);

private:
    bool busy_ = false;
};

// The money milestone's label: counts to the balance and shows it against the goal.
class ReqMoneyLabelUI : public Engine::Component {
public:
    Engine::Ref<Engine::Text> targetText;
    std::string textFormat;
    int amount = 0;

    void SetText(int curValue, int maxValue, bool useEffects);
};

// Raises its upgrade, one level per item event, while the money balance reaches the goal; spends nothing.
class ReqMoneyComponent : public Engine::Component {
public:
    static constexpr int kStartPriority = 1500;
    int StartPriority() const override { return kStartPriority; }

    int requiredAmount = 0;
    Engine::Ref<UpgradeComponent> successUpgrade;
    Engine::Ref<ReqMoneyLabelUI> reqMoneyLabelUI;

    void Start() override;
    void AttempUnlock();
    void UpdateLabel(bool useEffects);
};
