/*
 * Sets up a small bank floor on which customers can spawn, queue, walk and leave. SetUp first
 * builds the systems, marked points and customer template inside the scene, then lays the
 * navigation floor and registers the Cash item with its storage. Tests add queues with MakeQueue,
 * make customers with Create or let them come through StartArrivals, and follow them with
 * WalkToSpot. TearDown clears the static events and queue state that would otherwise pass from one
 * test to the next.
 */
#pragma once

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/pooling/PoolingSystem.h"
#include "game/bank/ClientComponent.h"
#include "game/bank/ClientsSystem.h"
#include "game/bank/DonationComponent.h"
#include "game/bank/QueueComponent.h"
#include "game/bank/QueueSystem.h"
#include "game/core/ItemsSystem.h"
#include "game/core/MoveComponent.h"
#include "game/core/ReactionComponent.h"
#include "game/core/StackComponent.h"
#include "game/core/StorageComponent.h"
#include "tests/game/CarrierFixture.h"
#include "tests/game/GameFixture.h"

#include <memory>
#include <string>

namespace GameTests {

// Customers on a 40 × 40 floor: the items, queue and customer systems, a spawn point at (−8, 0, −8), an
// exit trigger at (8, 0, −8), a Cash definition with pooled items (the spawn step waits until
// StartArrivals reports its storage), and a customer template (agent, movement, stack, hand-over child, reaction emitter, patience bar).
class CustomersFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Build([&] {
            items = &AddSystem<ItemsSystem>("ItemsSystem");
            probe = items;
            queues = &AddSystem<QueueSystem>("QueueSystem");
            queues->gapSize = 1;
            clients = &AddSystem<ClientsSystem>("ClientsSystem");
            clients->newClientCooldown = 10;
            clients->newCapacityCooldown = 30;
            clients->curCapacity = 3;
            clients->quickClientsStage = 3;
            spawn = &Point("Spawn", "ClientSpawnPoint", {-8, 0, -8});
            exitPoint = &Point("Exit", "ClientRemovePoint", {8, 0, -8});
            exitPoint->AddComponent<Engine::BoxCollider>().isTrigger = true;
            // Must follow the creation of the customer system, because it stores the finished
            // template there.
            BuildTemplate();
            // Comes last in the build, so an override can use the systems, points and template.
            // The floor, Cash definition and storage are made later and are still null at this
            // point.
            AddSystems();
        });
        Engine::NavMeshBuilder floor;
        // The box is 0.1 high and centred at −0.05, so its top is at y = 0, where the points
        // stand. It reaches from −20 to 20 on both axes.
        floor.AddBox({0, -0.05f, 0}, {40, 0.1f, 40}, Engine::Quaternion::identity, Engine::NavMeshSourceKind::Walkable);
        navData = floor.Build();
        Engine::NavMesh::AddNavMeshData(*navData);
        // Made before the lines below, which all refer to this one definition.
        cash = MakeDefinition();
        items->itemChances = {{1, Engine::Ref<ScriptableItem>(cash.get())}};
        items->defaultItemConfig = Engine::Ref<ScriptableItem>(cash.get());
        auto& storageObject = Engine::GameObject::Create("CashStorage");
        cashStorage = &storageObject.AddComponent<StorageComponent>();
        cashStorage->itemData = Engine::Ref<ScriptableItem>(cash.get());
        items->AddItemType(*cash);
    }
    // Further systems of the Gameplay state, for fixtures built on this one.
    virtual void AddSystems() {}
    // The spawn step runs once an item kind is known.
    void StartArrivals() { clients->AddItemType(cashStorage); }
    // Runs before the base class closes down. Static events live longer than a test, and a
    // listener left in them would point to objects of a finished one.
    void TearDown() override {
        QueueSystem::ResetStatics();
        for (auto* e : {&ClientComponent::OnQueueJoining, &ClientComponent::OnQueueLeaving, &ClientComponent::OnRemoveTriggered,
                        &ClientComponent::OnClientDestroyed})
            e->Clear();
        ReactionComponent::PlayReaction.Clear();
        GameFixture::TearDown();
    }

    static Engine::GameObject& Point(const std::string& name, const std::string& tag, const Engine::Vector3& at) {
        auto& go = Engine::GameObject::Create(name);
        // No system is handed these objects, so the tag is what marks their part in the scene.
        go.SetTag(tag);
        go.transform().SetPosition(at);
        return go;
    }

    // A queue whose front is `front` and whose line grows towards −z.
    QueueComponent& MakeQueue(const std::string& name, const Engine::Vector3& front, int maxSize = 8, int startItems = 10) {
        auto& go = Engine::GameObject::Create(name);
        // Kept inactive while it is filled in, so the queue wakes with its final size, items and
        // position.
        go.SetActive(false);
        go.transform().SetPosition(front);
        // Half a turn about y points the local z axis to world −z, the side on which the line
        // forms.
        go.transform().SetEulerAngles({0, 180, 0});
        auto& queue = go.AddComponent<QueueComponent>();
        queue.maxSize = maxSize;
        queue.startItems = startItems;
        go.SetActive(true);
        return queue;
    }

    void BuildTemplate() {
        Engine::AnimatorControllerParameter happy, trigger;
        happy.name = "happyAnimation";
        happy.type = Engine::AnimatorControllerParameterType::Int;
        trigger.name = "happyTrigger";
        trigger.type = Engine::AnimatorControllerParameterType::Trigger;
        controller.parameters = {happy, trigger};
        controller.layers = {{"Base", {"Idle", "Breathing"}, "Idle"}};
        auto& templates = Engine::GameObject::Create("Templates");
        // The inactive parent keeps the template asleep although its own active flag stays on. The
        // client is placed under it before its components are added, so none of them wakes here.
        templates.SetActive(false);
        auto& go = Engine::GameObject::Create("Client");
        go.transform().SetParent(&templates.transform());
        go.AddComponent<Engine::NavMeshAgent>().stoppingDistance = 0.05f;
        // Matches the MoveComponent speed below, so the agent and the movement code agree on the
        // pace.
        go.GetComponent<Engine::NavMeshAgent>()->speed = 4;
        go.AddComponent<MoveComponent>().speed = 4;
        go.AddComponent<Engine::AudioSource>().playOnAwake = false;
        go.AddComponent<StackComponent>().capacity = 12;
        // Kinematic, so forces do not push the customer about and its path is left to navigation;
        // the capsule is a trigger and does not block others.
        go.AddComponent<Engine::Rigidbody>().isKinematic = true;
        go.AddComponent<Engine::CapsuleCollider>().isTrigger = true;
        auto& client = go.AddComponent<ClientComponent>();
        Carriers::Child(go, "Hold").AddComponent<HoldpointComponent>();
        Carriers::Child(go, "Model").AddComponent<Engine::Animator>().controller = Engine::Ref<Engine::AnimatorController>(&controller);
        // A child with its own trigger, which keeps the hand-over area apart from the capsule on
        // the body.
        auto& handOver = Carriers::Child(go, "HandOver");
        handOver.AddComponent<Engine::BoxCollider>().isTrigger = true;
        handOver.AddComponent<DonationComponent>();
        Carriers::Child(go, "Reaction").AddComponent<ReactionComponent>();
        auto& bar = Carriers::Child(go, "Bar");
        client.bar = Engine::Ref<Engine::Canvas>(&bar.AddComponent<Engine::Canvas>());
        client.fillbarr = Engine::Ref<Engine::Image>(&Carriers::Child(bar, "Fill").AddComponent<Engine::Image>());
        clientTemplate = &go;
        clients->clientTemplate = Engine::Ref<Engine::GameObject>(&go);
    }

    // The caller owns the result. The prefab's item keeps a plain reference to it, which stays
    // valid when the pointer is moved, since the object itself stays where it is.
    std::unique_ptr<ScriptableItem> MakeDefinition() {
        auto definition = std::make_unique<ScriptableItem>();
        definition->ItemType = ItemType::Cash;
        definition->Name = "Cash";
        definition->DepositReward = 10;
        auto& prefab = Engine::GameObject::Create("CashItem");
        // Switched off before the item component is added, so the prefab does not act as an item
        // in the scene.
        prefab.SetActive(false);
        auto& item = prefab.AddComponent<ItemComponent>();
        item.itemType = ItemType::Cash;
        item.scriptableItem = Engine::Ref<ScriptableItem>(definition.get());
        Carriers::Child(prefab, "Model");
        // Set up after the item and its model child are in place, so the pool works from a
        // complete prefab.
        Tavrin::Pooling::PoolingSystem::InitPool(prefab, 8, false, 0);
        definition->GameObjects = {Engine::Ref<Engine::GameObject>(&prefab)};
        return definition;
    }

    // An important request copies the template as a VIP's would be: marked important.
    ClientComponent* Create(bool important = false) {
        // The mark is put on the shared template just for the copy and taken off afterwards;
        // otherwise later ordinary customers would be made important too.
        auto* client = clientTemplate->GetComponent<ClientComponent>();
        client->isImportant = important;
        ClientComponent* made = clients->CreateClient(clientTemplate, important);
        client->isImportant = false;
        return made;
    }
    static int Alive() { return static_cast<int>(ClientComponent::Hashset.size()); }
    // Where the agent is heading, which can differ from where the customer stands now.
    static Engine::Vector3 Destination(const ClientComponent& c) { return c.GetNavAgent()->destination(); }
    // Walks until the customer stands at its spot (or the time runs out).
    bool WalkToSpot(const ClientComponent& c, double seconds = 10) {
        // Looks before each step of 0.1 s, so a customer already at its spot costs no game time.
        // The last check after the loop counts an arrival during the final step.
        for (double t = 0; t < seconds; t += 0.1) {
            if (c.AtEndOfPath()) return true;
            world.RunFor(0.1);
        }
        return c.AtEndOfPath();
    }

    // The floor data, controller and definition are owned here because the scene only refers to
    // them; as members they last until after TearDown. The plain pointers below own nothing.
    std::unique_ptr<Engine::NavMeshData> navData;
    Engine::AnimatorController controller;
    std::unique_ptr<ScriptableItem> cash;
    ItemsSystem* items = nullptr;
    QueueSystem* queues = nullptr;
    ClientsSystem* clients = nullptr;
    StorageComponent* cashStorage = nullptr;
    Engine::GameObject* clientTemplate = nullptr;
    Engine::GameObject* spawn = nullptr;
    Engine::GameObject* exitPoint = nullptr;
};

} // namespace GameTests
