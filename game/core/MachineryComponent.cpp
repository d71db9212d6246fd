/*
 * Machines work on a timer: MachinerySystem steps each enabled machine every frame, and Process
 * lets a step through only when it is due. A step makes a product at once if the machine is ready,
 * or else takes an input item first and then makes the product. Speed and output capacities come
 * from the bound upgrades, or from the scene values kept in Awake, and a boost multiplies them
 * while it lasts. A machine announces itself at start, and the register files it by name, holding
 * it back until the run record is there.
 */
#include "game/core/MachineryComponent.h"

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "framework/data/GameData.h"
#include "game/core/ItemComponent.h"
#include "game/core/ItemsSystem.h"
#include "game/core/StockpileComponent.h"
#include "game/core/UiTweens.h"
#include "game/progression/UpgradeComponent.h"

#include <cmath>

void MachineryComponent::Awake() {
    animatorComponent = Engine::Ref<Engine::Animator>(GetComponentInChildren<Engine::Animator>(true));
    audioSource = Engine::Ref<Engine::AudioSource>(GetComponent<Engine::AudioSource>());
    // Silent until EnableVisuals fades the sound in.
    if (audioSource) audioSource->SetVolume(0);
    // The scene's values are kept before an upgrade or boost overwrites them; an empty output
    // still gets an entry, so that the indexes match outputStockpiles.
    sceneSpeed = speed;
    for (const auto& output : outputStockpiles)
        sceneCapacities.push_back(output ? output->capacity : 0);
}

void MachineryComponent::Start() {
    // Announced at start, not at wake: the machines of a bank wake before the systems that listen.
    OnMachineryCreated.Raise(entityName, this);
}

void MachineryComponent::OnEnable() {
    Hashset.Add(this);
    Subscribe(true);
}

void MachineryComponent::OnDisable() {
    Hashset.Remove(this);
    Subscribe(false);
}

// Removing before adding keeps a repeated call from leaving a handler on an upgrade twice.
void MachineryComponent::Subscribe(bool isSubbing) {
    if (speedUpgrade) speedUpgrade->UpgradeAction.Remove(this, &MachineryComponent::OnSpeedUpgrade);
    if (capacityUpgrade) capacityUpgrade->UpgradeAction.Remove(this, &MachineryComponent::OnCapacityUpgrade);
    if (!isSubbing) return;
    if (speedUpgrade) speedUpgrade->UpgradeAction.Add(this, &MachineryComponent::OnSpeedUpgrade);
    if (capacityUpgrade) capacityUpgrade->UpgradeAction.Add(this, &MachineryComponent::OnCapacityUpgrade);
}

void MachineryComponent::Process() {
    const float now = Engine::Time::time();
    // A stopped machine waits, and steps as soon as its speed is positive again.
    if (now < nextProcess || !(speed > 0) || !std::isfinite(speed)) return;
    if (CanCreateProduct())
        CreateProduct();
    else
        PrepareProcessor();
    // The next step counts from now, so a long frame brings no burst of missed steps: at speed 4
    // it is due 0.25 s from here. A step that made nothing waits just as long.
    nextProcess = now + 1 / speed;
}

// Without inputs a machine is ready at once; with them, isLoaded means that an item was taken and
// has not yet become a product.
bool MachineryComponent::CanCreateProduct() const {
    return inputStockpiles.empty() || isLoaded;
}

void MachineryComponent::CreateProduct() {
    StockpileComponent* output = FindOutputStockpile();
    // With all outputs full the load stays, so the item already taken is used once there is room
    // and no second one is taken meanwhile.
    if (!output) {
        EnableVisuals(false);
        return;
    }
    if (!inputStockpiles.empty()) isLoaded = false;
    const Engine::GameObject* product = productPrefabs.empty()
                                            ? nullptr
                                            : productPrefabs[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(productPrefabs.size())))].Get();
    ItemComponent* item = product && outputTransform ? ItemsSystem::CreateItem(*product, *outputTransform) : nullptr;
    if (!item) {
        Engine::Log::Error("Machine '" + entityName + "' has no product template or output node");
        return;
    }
    EnableVisuals(true);
    if (output->CanAddItem(item)) {
        output->AddItem(item, kProductMoveTime);
    } else {
        Engine::Log::Error("Machine '" + entityName + "': its output refused a product of another kind; the product went back to the pool");
        ItemsSystem::ReturnItem(*item);
    }
    // The product may have filled the last place; the machine then looks idle now and not only at
    // its next step.
    if (!FindOutputStockpile()) EnableVisuals(false);
}

void MachineryComponent::PrepareProcessor() {
    // The item leaves its stockpile here, before the outputs are looked at.
    if (ItemComponent* input = FindInputItem()) {
        isLoaded = true;
        Engine::Vector3 to = inputTransform ? inputTransform->position() : transform().position();
        Engine::Ref<ItemComponent> consumed(input);
        // A placing move may still be running on the item and would pull against the flight.
        Engine::Tweens::Kill(input->transform());
        // The flight is only for show: the product is made in this same step, while the item goes
        // back to the pool 0.6 s later, if it still exists.
        Engine::Tweens::Move(input->transform(), to, kInputFlightTime).OnComplete([consumed] {
            if (consumed) ItemsSystem::ReturnItem(*consumed);
        });
    } else {
        isLoaded = false;
        EnableVisuals(false);
    }
    if (isLoaded) CreateProduct();
}

float MachineryComponent::GetProductionTime() const {
    int items = 0;
    for (const auto& input : inputStockpiles)
        if (input) items += input->GetStackCount();
    // Seconds to use up the waiting inputs: 6 items at speed 2 give 3. A stopped machine gives 0.
    return speed > 0 ? static_cast<float>(items) / speed : 0.f;
}

StockpileComponent* MachineryComponent::FindOutputStockpile() const {
    for (const auto& output : outputStockpiles)
        if (output && output->HasSpace()) return output.Get();
    return nullptr;
}

ItemComponent* MachineryComponent::FindInputItem() {
    for (const auto& input : inputStockpiles)
        if (input && input->GetStackCount() > 0) return input->PopItem();
    return nullptr;
}

float MachineryComponent::UpgradedSpeed() const {
    return speedUpgrade ? speedUpgrade->GetValue(speedUpgrade->GetLevel()) : sceneSpeed;
}

int MachineryComponent::UpgradedCapacity(size_t output) const {
    // The level itself is the capacity, the same for each output; the speed upgrade goes through
    // GetValue instead.
    if (capacityUpgrade) return capacityUpgrade->GetLevel();
    return output < sceneCapacities.size() ? sceneCapacities[output] : 0;
}

void MachineryComponent::SetBoosted(bool on, int modifier) {
    isBoosted = on;
    const int factor = on ? modifier : 1;
    // Built from the unboosted value, so a repeated call does not add up: base 2 with modifier 3
    // gives 6 both times.
    speed = UpgradedSpeed() * static_cast<float>(factor);
    for (size_t n = 0; n < outputStockpiles.size(); ++n)
        if (outputStockpiles[n]) outputStockpiles[n]->SetCapacity(UpgradedCapacity(n) * factor);
    UpgradeFeedback();
}

void MachineryComponent::OnSpeedUpgrade(UpgradeComponent* upgrade, bool) {
    // During a boost the new level is not applied here; SetBoosted reads it again when the boost
    // ends.
    if (!isBoosted && upgrade) speed = upgrade->GetValue(upgrade->GetLevel());
    UpgradeFeedback();
}

void MachineryComponent::OnCapacityUpgrade(UpgradeComponent* upgrade, bool) {
    if (!isBoosted && upgrade)
        for (const auto& output : outputStockpiles)
            if (output) output->SetCapacity(upgrade->GetLevel());
    UpgradeFeedback();
}

void MachineryComponent::UpgradeFeedback() {
    if (modelTransform) UiTweens::RewindAndPunchScale(*modelTransform, 0.1f, 0.6f, 8, 2);
}

void MachineryComponent::EnableVisuals(bool on) {
    isWorking = on;
    if (animatorComponent) animatorComponent->SetBool("IsWorking", on);
    if (!audioSource) return;
    Engine::AudioSource* source = audioSource.Get();
    // The earlier fade must stop first, or two would write the volume; the new one starts from the
    // volume reached so far. Passing the source as the target lets this call find the fade.
    Engine::Tweens::Kill(*source);
    Engine::Tweens::To([source] { return source->volume(); }, [source](float v) { source->SetVolume(v); }, on ? 1.f : 0.f,
                       0.2f, source);
}

void MachinerySystem::OnUpdate() {
    for (MachineryComponent* machine : MachineryComponent::Hashset)
        machine->Process();
}

void EntitiesRegisterSystem::Subscribe(bool isSubbing) {
    MachineryComponent::OnMachineryCreated.Remove(this, &EntitiesRegisterSystem::RegisterMachinery);
    if (isSubbing) MachineryComponent::OnMachineryCreated.Add(this, &EntitiesRegisterSystem::RegisterMachinery);
}

void EntitiesRegisterSystem::RegisterMachinery(std::string name, MachineryComponent* machine) {
    if (!game) {
        // Machines of the scene announce themselves before the run record is handed out.
        pending[name] = Engine::Ref<MachineryComponent>(machine);
        return;
    }
    // A later machine takes over the name from an earlier one.
    game->MachineryData.erase(name);
    game->MachineryData[name] = Engine::Ref<MachineryComponent>(machine);
}

void EntitiesRegisterSystem::OnInit() {
    if (!game) return;
    // An entry there already came later than these.
    for (auto& [name, machine] : pending)
        game->MachineryData.try_emplace(name, machine);
    // Emptied so that another init does not file old announcements again.
    pending.clear();
}
