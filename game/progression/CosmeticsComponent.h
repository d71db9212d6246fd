#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

#include <map>
#include <string>
#include <vector>

// One cosmetic stage: the objects shown from one raw level.
struct CosmeticData {
    std::string Name;
    // Non-empty: the station shows this text instead of level figures.
    std::string Purpose;
    bool IsPushing = false;
    bool IsTweening = false;
    bool IsPersistent = false;
    std::vector<Engine::Ref<Engine::GameObject>> GameObjects;
};

// Marks a stage object that sinks and fades when its stage is left behind with animation.
class TweenUpgradeComponent : public Engine::Component {};

// The cosmetic stages of an upgrade; stage i belongs to raw level i.
class CosmeticsComponent : public Engine::Component {
public:
    std::vector<CosmeticData> cosmeticDatas;

    // Once per stage object a non-forced activation visits.
    static inline Engine::Event<> OnCosmeticChanged;

    const std::vector<CosmeticData>& GetData() const { return cosmeticDatas; }
    void ActivateCosmeticsLevel(int targetLevel, bool isActive, bool isForced);
    void ActivateCosmeticsLevel(const CosmeticData& inputData, bool isActive, bool isForced);
};

struct PriceData {
    int Level = 0;
    int Price = 0;
};

// Fixed prices by raw level.
class PriceComponent : public Engine::Component {
public:
    std::vector<PriceData> priceList;

    void Awake() override;
    const std::map<int, int>& GetPriceTable() const { return levelsPrices; }

private:
    std::map<int, int> levelsPrices;
};

// Swaps the upgrade's item models for a replacement model.
class ReplaceComponent : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> replacementPrefab;
    Engine::Vector3 replacementScale;

    void Replace();

private:
    // Replaced items die at the end of the frame and made models stay: neither is replaced again.
    std::vector<Engine::Ref<Engine::GameObject>> handled_;
};
