#pragma once

#include "engine/core/AsyncOperation.h"
#include "engine/events/Event.h"

#include <string>

namespace Velmora {

// Waits for an engine background operation and reports its progress as it moves. Await it in a
// routine with Engine::Wait(instruction).
class AsyncOperationYieldInstruction : public Engine::CustomYieldInstruction {
public:
    // A null operation throws ("AsyncOperation that is assigned in the constructor is null. This is
    // not supported.").
    explicit AsyncOperationYieldInstruction(Engine::AsyncOperationPtr operation);

    bool keepWaiting() override;
    const Engine::AsyncOperationPtr& asyncOperation() const { return asyncOperation_; }

    Engine::Event<float> ProgressChangedTo;

protected:
    Engine::AsyncOperationPtr asyncOperation_;
    float lastCheckedProgress = 0.f;
};

// Starts loading the scene (by name, or by its index in the content's scene list) and waits for it.
class WaitForSceneLoad : public AsyncOperationYieldInstruction {
public:
    explicit WaitForSceneLoad(const std::string& sceneName);
    explicit WaitForSceneLoad(int sceneBuildIndex);
};

// Starts unloading the scene and waits for it.
class WaitForSceneUnload : public AsyncOperationYieldInstruction {
public:
    explicit WaitForSceneUnload(const std::string& sceneName);
    explicit WaitForSceneUnload(int sceneBuildIndex);
};

} // namespace Velmora
