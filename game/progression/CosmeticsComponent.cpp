/*
 * Holds the working parts of three separate upgrade components: switching the objects of a
 * cosmetic stage, building a price table by level, and swapping item models for a prefab. They
 * share no state with one another.
 */
#include "game/progression/CosmeticsComponent.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/core/ItemComponent.h"

#include <algorithm>

void CosmeticsComponent::ActivateCosmeticsLevel(int targetLevel, bool isActive, bool isForced) {
    // Levels without a stage are ignored: with 3 stages, 0 to 2 act and 3 does nothing.
    if (targetLevel < 0 || static_cast<size_t>(targetLevel) >= cosmeticDatas.size()) return;
    ActivateCosmeticsLevel(cosmeticDatas[static_cast<size_t>(targetLevel)], isActive, isForced);
}

void CosmeticsComponent::ActivateCosmeticsLevel(const CosmeticData& inputData, bool isActive, bool isForced) {
    // A handler may touch the stage list; walk a copy of the handles.
    std::vector<Engine::Ref<Engine::GameObject>> objects = inputData.GameObjects;
    for (const auto& object : objects) {
        if (isForced) {
            if (object) object->SetActive(isActive);
            continue;
        }
        // Raised before the switch and for empty handles too: 3 handles with one marker give 3
        // events and 2 switched objects. The handle is tested afterwards because a handler may
        // have destroyed the object.
        OnCosmeticChanged.Raise();
        // Markers keep their scene state until their stage is passed.
        if (object && !object->GetComponent<TweenUpgradeComponent>()) object->SetActive(isActive);
    }
}

void PriceComponent::Awake() {
    levelsPrices.clear();
    bool reported = false;
    for (const PriceData& row : priceList) {
        // emplace keeps the first row of a level: (2, 100) then (2, 150) leaves 100. Only the
        // first duplicate is logged.
        if (levelsPrices.emplace(row.Level, row.Price).second || reported) continue;
        reported = true;
        Engine::Log::Error("PriceComponent on " + gameObject().name() + ": level " + std::to_string(row.Level) +
                           " has more than one price; the first one counts");
    }
}

void ReplaceComponent::Replace() {
    if (!replacementPrefab) return;
    auto handled = [this](const Engine::GameObject& go) {
        return std::any_of(handled_.begin(), handled_.end(), [&](const auto& r) { return r.Get() == &go; });
    };
    // Collected up front, because the loop adds models to the hierarchy being searched.
    std::vector<Engine::Ref<ItemComponent>> found;
    for (ItemComponent* item : GetComponentsInChildren<ItemComponent>())
        if (!handled(item->gameObject())) found.emplace_back(item);
    for (const auto& ref : found) {
        if (!ref) continue;
        Engine::Transform& original = ref->transform();
        Engine::GameObject& model = Engine::Instantiate(*replacementPrefab, original.parent());
        // The replacement scale is added, not multiplied: a prefab scale of 1 with 0.2 gives 1.2,
        // and zero leaves the prefab's scale.
        model.transform().SetLocalScale(model.transform().localScale() + replacementScale);
        model.transform().SetLocalPosition(original.localPosition());
        model.transform().SetLocalEulerAngles(original.localEulerAngles());
        handled_.emplace_back(&model);
        handled_.emplace_back(&ref->gameObject());
        Engine::World::Current().Destroy(ref->gameObject());
    }
    std::erase_if(handled_, [](const auto& r) { return !r; });
}
