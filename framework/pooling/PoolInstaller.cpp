#include "framework/pooling/PoolInstaller.h"

#include "framework/detail/Interim.h"
#include "framework/pooling/PoolingSystem.h"

namespace Tavrin {

void PoolInstaller::Start() {
    if (!usePooling) return;
    std::vector<Pooling::IPoolData*> definitions;
    for (Pooling::Pool* pool : Interim::LoadAssets<Pooling::Pool>(loadingPath))
        definitions.push_back(pool);
    Pooling::PoolingSystem::Init(definitions, baseCapacity);
}

} // namespace Tavrin
