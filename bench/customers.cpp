// Creating one customer from the shipped template: the copy of its objects, joining a queue and
// the items of its stack taken from the pool.
#include "engine/content/ContentLoader.h"
#include "engine/content/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/threads/MainThread.h"
#include "framework/pooling/PoolingSystem.h"
#include "game/RegisterGameTypes.h"
#include "game/bank/ClientComponent.h"
#include "game/bank/ClientsSystem.h"
#include "game/bank/QueueComponent.h"
#include "game/bank/QueueSystem.h"
#include "game/core/ItemsSystem.h"
#include "game/core/ScriptableItem.h"
#include "game/core/StackComponent.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct CustomerWorld {
    CustomerWorld() {
        // The pools are process-wide; each run of the benchmark builds its world afresh.
        Tavrin::Pooling::PoolingSystem::ResetForTests();
        QueueSystem::ResetStatics();
        Engine::RegisterEngineTypes(registry);
        RegisterLayerTypes(registry);
        Engine::MainThread::Record();
        auto& loader = Engine::ContentLoader::Of(world);
        loader.Configure(registry, Engine::ContentLoader::DefaultContentRoot());
        world.LoadScene("Customers", [&](Engine::Scene&) {
            // The item system only draws the kind here: kept asleep, it binds no screen.
            auto& itemsObject = Engine::GameObject::Create("Items");
            itemsObject.SetActive(false);
            items = &itemsObject.AddComponent<ItemsSystem>();
            auto& cash = loader.LoadAsset<ScriptableItem>("Items/1_Cash");
            items->defaultItemConfig = Engine::Ref<ScriptableItem>(&cash);
            auto& systems = Engine::GameObject::Create("Systems");
            queues = &systems.AddComponent<QueueSystem>();
            clients = &systems.AddComponent<ClientsSystem>();
            clients->curCapacity = 1 << 20;
            clients->clientTemplate = Engine::Ref<Engine::GameObject>(&loader.Prefab("Client"));
            auto& queue = Engine::GameObject::Create("Queue");
            // m = 4: four to six items per customer.
            auto& q = queue.AddComponent<QueueComponent>();
            q.maxSize = 1 << 20;
            q.startItems = 4 << 20;
            Engine::GameObject::Create("Spawn").SetTag("ClientSpawnPoint");
        });
        Engine::NavMeshBuilder floor;
        floor.AddBox({0, -0.05f, 0}, {40, 0.1f, 40}, Engine::Quaternion::identity, Engine::NavMeshSourceKind::Walkable);
        nav = floor.Build();
        Engine::NavMesh::AddNavMeshData(*nav);
        Tavrin::Pooling::PoolingSystem::InitPool(*items->defaultItemConfig->GameObjects.front(), 64, false, 0);
        clients->OnInit();
        queues->OnInit();
        ItemsSystem::i = items;
    }
    Engine::TypeRegistry registry;
    Engine::World world;
    std::unique_ptr<Engine::NavMeshData> nav;
    ItemsSystem* items = nullptr;
    QueueSystem* queues = nullptr;
    ClientsSystem* clients = nullptr;
};

void BM_CreateCustomerWithItems(benchmark::State& state) {
    CustomerWorld w;
    Engine::GameObject* prefab = w.clients->clientTemplate.Get();
    for (auto _ : state) {
        ClientComponent* client = w.clients->CreateClient(prefab, false);
        if (!client) {
            state.SkipWithError("the customer was refused");
            break;
        }
        // As in play, the items go back to the pool, the customer goes and a frame passes (its start
        // pass) before the next one comes.
        state.PauseTiming();
        client->GetStack()->EmptyStack();
        Engine::DestroyImmediate(client->gameObject());
        w.world.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateCustomerWithItems)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
