/*
 * Lets a routine wait on an engine operation: each poll reads the progress, raises an event when
 * it moved and answers whether to go on waiting. The scene classes request their load or unload
 * while building the base, which throws if they get no operation back.
 */
#include "sdk/core/utility/AsyncOperationYieldInstruction.h"

#include "engine/content/SceneLoads.h"
#include "sdk/core/locator/Exceptions.h"

#include <cmath>
#include <limits>

namespace Velmora {

AsyncOperationYieldInstruction::AsyncOperationYieldInstruction(Engine::AsyncOperationPtr operation)
    : asyncOperation_(std::move(operation)) {
    // Tests the member, because the parameter has already been moved from.
    if (!asyncOperation_)
        throw ArgumentException("AsyncOperation that is assigned in the constructor is null. This is not supported.");
}

bool AsyncOperationYieldInstruction::keepWaiting() {
    const float progress = asyncOperation_->progress();
    // The remembered progress starts at 0, so an operation still at 0 raises nothing, and a step
    // to 0.5 raises 0.5 once.
    if (std::fabs(progress - lastCheckedProgress) > std::numeric_limits<float>::epsilon()) {
        lastCheckedProgress = progress;
        ProgressChangedTo.Raise(progress);
    }
    // Asked after the report, so listeners get the final change on the poll that ends the wait.
    return !asyncOperation_->isDone();
}

namespace {
Engine::SceneLoads& Loads() { return Engine::SceneLoads::Of(Engine::World::Current()); }
} // namespace

WaitForSceneLoad::WaitForSceneLoad(const std::string& sceneName)
    : AsyncOperationYieldInstruction(Loads().LoadSceneAsync(sceneName)) {}
WaitForSceneLoad::WaitForSceneLoad(int sceneBuildIndex)
    : AsyncOperationYieldInstruction(Loads().LoadSceneAsync(sceneBuildIndex)) {}
WaitForSceneUnload::WaitForSceneUnload(const std::string& sceneName)
    : AsyncOperationYieldInstruction(Loads().UnloadSceneAsync(sceneName)) {}
WaitForSceneUnload::WaitForSceneUnload(int sceneBuildIndex)
    : AsyncOperationYieldInstruction(Loads().UnloadSceneAsync(sceneBuildIndex)) {}

} // namespace Velmora
