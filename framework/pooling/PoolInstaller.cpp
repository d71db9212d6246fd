/*
 * Hands the pool assets of the content folder to the pooling system at start, unless pooling is
 * switched off.
 */
#include "framework/pooling/PoolInstaller.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "framework/pooling/PoolingSystem.h"

namespace Tavrin {

void PoolInstaller::Start() {
    if (!usePooling) return;
    std::vector<Pooling::IPoolData*> definitions;
    for (Pooling::Pool* pool : Engine::ContentLoader::Of(Engine::World::Current()).LoadAssets<Pooling::Pool>(loadingPath))
        definitions.push_back(pool);
    // Only bare pointers are passed, so the assets must outlive their pools.
    Pooling::PoolingSystem::Init(definitions, baseCapacity);
}

} // namespace Tavrin
